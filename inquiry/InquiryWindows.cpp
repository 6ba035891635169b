/*
 * Ties three menu commands to functions that create their inquiry windows. The two account
 * browsers are loaded before they are handed over; the search window is returned as constructed.
 */
#include "inquiry/InquiryWindows.h"

#include "core/MainWindow.h"
#include "inquiry/browser/frmViewGeneral.h"
#include "inquiry/browser2/frmViewGeneral2.h"
#include "inquiry/search/frmSearch.h"

void registerInquiryWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu24"), [] {
        auto* w = new inquiry::frmViewGeneral;
        w->load();
        return w;
    });
    MainWindow::registerMenuWindow(QStringLiteral("mnuprice"), [] {
        auto* w = new inquiry::frmViewGeneral2;
        w->load();
        return w;
    });
    MainWindow::registerMenuWindow(QStringLiteral("docsearch"), [] { return new inquiry::frmSearch; });
}
