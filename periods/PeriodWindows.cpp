/*
 * Ties menu command names to the fiscal period windows by handing MainWindow a lambda for each
 * name. Running such a lambda builds a new window, loads it and returns it; the year close runs
 * its work directly and returns null.
 */
#include "periods/PeriodWindows.h"

#include "core/MainWindow.h"
#include "periods/carry/frmTrans.h"
#include "periods/closing/frmCloseMasterexport.h"
#include "periods/closing/frmClosingYear.h"
#include "periods/final/frmExportFinaldoc.h"
#include "periods/final/YearClose.h"
#include "periods/journal/frmJournal.h"
#include "periods/windows/frmBlockSanad.h"
#include "periods/windows/FrmCalender.h"
#include "periods/windows/frmMakeCalender.h"
#include "periods/windows/frmYears.h"

#include <QApplication>

namespace {
// W needs a constructor that takes no arguments and a load() method, which has finished by the
// time MainWindow receives the window.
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
    registerWindow<frmExportFinaldoc>("mnu23");
    registerWindow<frmJournal>("mnu50");
    registerWindow<frmTrans>("mnu25");
    registerWindow<frmClosingYear>("mnu26");
    registerWindow<frmCloseMasterexport>("mnu27");
    // A command, not a window: nothing opens and nothing is logged as a window.
    MainWindow::registerMenuWindow(QStringLiteral("mnuyearclose"), []() -> QWidget* {
        // Read when the command runs, since at registration another window, or none, may be
        // active.
        closeFiscalYear(QApplication::activeWindow());
        return nullptr;
    });
}
