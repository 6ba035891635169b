/*
 * Gives two menu commands a factory each, which builds a parentless access window and loads its
 * data before returning it.
 */
#include "core/windows/CoreWindows.h"

#include "core/MainWindow.h"
#include "core/windows/AccessGrantWindow.h"

void registerCoreWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu02"), [] {
        auto* w = new FrmDocAccess;
        w->load();
        return w;
    });
    MainWindow::registerMenuWindow(QStringLiteral("mnu03"), [] {
        auto* w = new frmTypeAccess1;
        w->load();
        return w;
    });
}
