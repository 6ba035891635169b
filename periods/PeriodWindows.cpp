#include "periods/PeriodWindows.h"

#include "core/MainWindow.h"
#include "periods/windows/frmBlockSanad.h"
#include "periods/windows/FrmCalender.h"
#include "periods/windows/frmMakeCalender.h"
#include "periods/windows/frmYears.h"

namespace {
template <typename W> void registerWindow(const char* menu) {
    MainWindow::registerMenuWindow(QString::fromLatin1(menu), [] {
        auto* w = new W;
        w->load();
        return w;
    });
}
} // namespace

void registerPeriodWindows() {
    registerWindow<frmYears>("mnuyear");
    registerWindow<frmBlockSanad>("mnuBlockSanad");
    registerWindow<frmMakeCalender>("calmnu");
    registerWindow<FrmCalender>("mnu41");
}
