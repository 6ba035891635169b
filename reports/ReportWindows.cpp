#include "reports/ReportWindows.h"

#include "core/MainWindow.h"
#include "reports/counts/rptCount.h"
#include "reports/duedates/frmRptPay.h"
#include "reports/journal/frmCompare.h"
#include "reports/legal/frmRepJournal.h"

void registerReportWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu34"), [] { return new frmCompare; });
    MainWindow::registerMenuWindow(QStringLiteral("mnu51"), [] { return new frmRepJournal; });
    MainWindow::registerMenuWindow(QStringLiteral("mnusar"), [] { return new frmRptPay; });
    MainWindow::registerMenuCommand(QStringLiteral("mnu38"), [] { layouts::rptCount::show(); });
}
