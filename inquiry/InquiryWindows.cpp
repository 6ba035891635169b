#include "inquiry/InquiryWindows.h"

#include "core/MainWindow.h"
#include "inquiry/browser/frmViewGeneral.h"

void registerInquiryWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu24"), [] {
        auto* w = new inquiry::frmViewGeneral;
        w->load();
        return w;
    });
}
