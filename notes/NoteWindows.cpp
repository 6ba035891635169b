/*
 * Ties menu command mnu21 to a factory that loads each new window before returning it.
 */
#include "notes/NoteWindows.h"

#include "core/MainWindow.h"
#include "notes/window/frmDocInsert_.h"

void registerNoteWindows() {
    MainWindow::registerMenuWindow(QStringLiteral("mnu21"), [] {
        auto* w = new frmDocInsert_;
        w->load();
        return w;
    });
}
