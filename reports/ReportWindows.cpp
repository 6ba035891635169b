#include "reports/ReportWindows.h"

#include "core/MainWindow.h"
#include "reports/daftarkol/frmDaftarkol.h"

void registerReportWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu33"), []() -> QWidget* {
        auto* w = new reports::frmDaftarkol;
        if (!w->load()) {
            delete w;
            return nullptr;
        }
        return w;
    });
}
