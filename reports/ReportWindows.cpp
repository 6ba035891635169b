#include "reports/ReportWindows.h"

#include "core/MainWindow.h"
#include "reports/coding/frmCoding.h"
#include "reports/special/frmSpecialReport1.h"
#include "reports/special/frmSrepDefinition1.h"

void registerReportWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu31"), [] {
        auto* w = new reports::frmCoding;
        w->load();
        return w;
    });
    MainWindow::registerMenuWindow(QStringLiteral("mnu42"), [] {
        auto* w = new frmSrepDefinition1;
        w->load();
        return w;
    });
    MainWindow::registerMenuWindow(QStringLiteral("mnu43"), [] {
        auto* w = new frmSpecialReport1;
        w->load();
        return w;
    });
}
