/*
 * Ties main menu items to the chart and base-list windows they open, through factories that build
 * a window on demand.
 */
#include "chart/windows/ChartWindows.h"

#include "chart/windows/frmAccAgent.h"
#include "chart/windows/frmAccAgentSub.h"
#include "chart/windows/frmAccDetail.h"
#include "chart/windows/frmAccDetailsGroup.h"
#include "chart/windows/frmAccGroup.h"
#include "chart/windows/frmAccMain.h"
#include "chart/windows/frmAccType.h"
#include "chart/windows/frmCostCenter.h"
#include "chart/windows/frmCostCenterSub.h"
#include "chart/windows/frmExchange.h"
#include "chart/windows/frmMasterDocDsc.h"
#include "chart/windows/frmSubSystems.h"
#include "core/MainWindow.h"

namespace {
// W needs a default constructor and a load() method. load() is called here, after construction,
// because it relies on virtual methods of the finished object. The window is created without a
// parent and handed to the caller.
template <typename W> void registerWindow(const char* menuItem) {
    MainWindow::registerMenuWindow(QString::fromLatin1(menuItem), [] {
        auto* w = new W;
        w->load();
        return w;
    });
}
} // namespace

// The menu item names must match those of the main menu, and each is listed here once.
void registerChartWindows() {
    registerWindow<frmAccGroup>("mnu11");
    registerWindow<frmAccMain>("mnu12");
    registerWindow<frmAccAgent>("mnu131");
    registerWindow<frmAccAgentSub>("mnu132");
    registerWindow<frmAccDetailsGroup>("mnu14g");
    registerWindow<frmAccDetail>("mnu141");
    registerWindow<frmCostCenter>("mnu151");
    registerWindow<frmCostCenterSub>("mnu152");
    registerWindow<frmExchange>("mnu19");
    registerWindow<frmMasterDocDsc>("mnuMDocDsc");
    registerWindow<frmAccType>("mnu04");
    registerWindow<frmSubSystems>("mnu01");
}
