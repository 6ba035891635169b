/*
 * Starts the desktop program and runs it until its event loop ends. The application object comes
 * first, since the error box and the main window are widgets that need it. If the installation key
 * fails to load, the run ends before any window is registered; otherwise the window registrations
 * come before the main window is built and given the command line.
 */
#include "base/JalaliCalendar.h"
#include "chart/ranges/RangeWindows.h"
#include "chart/windows/ChartWindows.h"
#include "core/Application.h"
#include "core/CommandLine.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Program.h"
#include "core/windows/CoreWindows.h"
#include "inquiry/InquiryWindows.h"
#include "notes/NoteWindows.h"
#include "periods/PeriodWindows.h"
#include "platform/MessageBox.h"
#include "reconciliation/ReconciliationWindows.h"
#include "reports/ReportWindows.h"
#include "vouchers/VoucherWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    applyApplicationStyle(app);
    InitMonthTables();
    QString error;
    if (!LoadInstallationKey(&error)) {
        TemplateMsgBox(error, mb::Critical, QStringLiteral("خطا"));
        return 1;
    }
    SetWorkDate(QDate::currentDate());
    registerCoreWindows();
    registerChartWindows();
    registerChartRangeWindows();
    registerVoucherWindows();
    registerReportWindows();
    registerReconciliationWindows();
    registerNoteWindows();
    registerPeriodWindows();
    registerInquiryWindows();
    MainWindow main;
    // Without a window manager nothing maximises the window: it takes the screen itself.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    main.startUp(ProgramCommandLine());
    // The exit code is held so that the login state can be reset while the window and the
    // application object still exist.
    const int code = app.exec();
    // The connections go before the database drivers do.
    ResetLoginState();
    return code;
}
