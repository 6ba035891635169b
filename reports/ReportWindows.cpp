/*
 * Ties menu keys to report windows. Registration stores only a factory for each key, so no window
 * exists until the main window calls it. Windows that need `load` go through the template, others
 * are given to the main window directly, and one command shows its report without creating a
 * window here.
 */
#include "reports/ReportWindows.h"

#include "core/MainWindow.h"
#include "reports/analytic/frmGeneralReport.h"
#include "reports/books/frmRep4.h"
#include "reports/coding/frmCoding.h"
#include "reports/comparative/frmRep3.h"
#include "reports/compare/frmRepAccRemCompare.h"
#include "reports/counts/rptCount.h"
#include "reports/daftarkol/frmDaftarkol.h"
#include "reports/denature/frmRepDenature.h"
#include "reports/duedates/frmRptPay.h"
#include "reports/journal/frmCompare.h"
#include "reports/legal/frmRepJournal.h"
#include "reports/management/frmAsnad.h"
#include "reports/monthly/frmRep1.h"
#include "reports/monthly/frmRep2.h"
#include "reports/special/frmSpecialReport1.h"
#include "reports/special/frmSrepDefinition1.h"
#include "reports/stagnant/frmRep5.h"

namespace {

// `Window` must have a constructor callable without arguments and a `load` method. The key is
// copied into a QString at once, and the factory captures nothing.
template <typename Window> void registerWindow(const char* key) {
    MainWindow::registerMenuWindow(QString::fromLatin1(key), [] {
        auto* w = new Window;
        w->load();
        return w;
    });
}

} // namespace

void registerReportWindows() {
    registerWindow<reports::frmCoding>("mnu31");
    registerWindow<reports::frmDaftarkol>("mnu33");
    registerWindow<reports::frmAsnad>("mnu35");
    registerWindow<reports::frmGeneralReport>("mnu36");
    registerWindow<frmSrepDefinition1>("mnu42");
    registerWindow<frmSpecialReport1>("mnu43");
    registerWindow<reports::frmRep1>("mnu46");
    registerWindow<reports::frmRep2>("mnu47");
    registerWindow<reports::frmRep3>("mnu48");
    registerWindow<reports::frmRep4>("mnu49");
    registerWindow<reports::frmRep5>("mnu52");
    registerWindow<reports::frmRepDenature>("mnu53");
    registerWindow<reports::frmRepAccRemCompare>("mnuRemComp");
    // These are returned as constructed, with no `load` call.
    MainWindow::registerMenuWindow(QStringLiteral("mnu34"), [] { return new frmCompare; });
    MainWindow::registerMenuWindow(QStringLiteral("mnu51"), [] { return new frmRepJournal; });
    MainWindow::registerMenuWindow(QStringLiteral("mnusar"), [] { return new frmRptPay; });
    MainWindow::registerMenuCommand(QStringLiteral("mnu38"), [] { layouts::rptCount::show(); });
}
