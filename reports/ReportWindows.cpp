#include "reports/ReportWindows.h"

#include "core/MainWindow.h"
#include "reports/monthly/frmRep1.h"

void registerReportWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu46"), [] {
        auto* w = new reports::frmRep1;
        w->load();
        return w;
    });
}
