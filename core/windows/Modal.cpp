#include "core/windows/Modal.h"

#include <QApplication>
#include <QMainWindow>

namespace {
ModalRunner& runner() {
    static ModalRunner r;
    return r;
}

// The window a dialog without a parent opens over: the active one, else the main window.
QWidget* windowBehind() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}
} // namespace

int RunModal(QDialog& dialog) {
    // A dialog without a parent would open in the screen's corner where no window manager places
    // it: it opens centred over the program's window.
    if (!dialog.parentWidget()) {
        if (QWidget* behind = windowBehind(); behind && behind != &dialog) {
            dialog.adjustSize();
            dialog.move(behind->frameGeometry().center() - dialog.rect().center());
        }
    }
    if (runner()) return runner()(dialog);
    return dialog.exec();
}

ModalRunner setModalRunner(ModalRunner r) {
    ModalRunner previous = std::move(runner());
    runner() = std::move(r);
    return previous;
}
