#include "vouchers/VoucherWindows.h"

#include "core/MainWindow.h"
#include "vouchers/list/frmAccountMaster.h"

void registerVoucherWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu22"), [] {
        auto* w = new frmAccountMaster;
        w->load();
        return w;
    });
}
