/*
 * Ties the menu commands mnu39 and mnu40 to factories that create a window, load its data and
 * return it; no window exists until its factory runs.
 */
#include "reconciliation/ReconciliationWindows.h"

#include "core/MainWindow.h"
#include "reconciliation/branches/frmDate.h"
#include "reconciliation/conflicts/FrmConflicts.h"

void registerReconciliationWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu39"), [] {
        auto* w = new reconciliation::frmDate;
        w->load();
        return w;
    });
    MainWindow::registerMenuWindow(QStringLiteral("mnu40"), [] {
        auto* w = new reconciliation::FrmConflicts;
        w->load();
        return w;
    });
}
