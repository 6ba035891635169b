#include "reports/ReportWindows.h"

#include "core/MainWindow.h"
#include "reports/compare/frmRepAccRemCompare.h"
#include "reports/monthly/frmRep1.h"
#include "reports/monthly/frmRep2.h"

void registerReportWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu46"), [] {
        auto* w = new reports::frmRep1;
        w->load();
        return w;
    });
    MainWindow::registerMenuWindow(QStringLiteral("mnu47"), [] {
        auto* w = new reports::frmRep2;
        w->load();
        return w;
    });
    MainWindow::registerMenuWindow(QStringLiteral("mnuRemComp"), [] {
        auto* w = new reports::frmRepAccRemCompare;
        w->load();
        return w;
    });
}
