#include "reports/ReportWindows.h"

#include "core/MainWindow.h"
#include "reports/coding/frmCoding.h"

void registerReportWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu31"), [] {
        auto* w = new reports::frmCoding;
        w->load();
        return w;
    });
}
