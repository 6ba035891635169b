/*
 * Gives the period windows their common setup, failure box, procedure call and help key.
 */
#include "periods/windows/PeriodWindow.h"

#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "platform/CConnection.h"
#include "platform/MessageBox.h"

#include <QKeyEvent>

PeriodWindow::PeriodWindow(const char* name, const QString& caption, const QString& helpTopic,
                           QWidget* parent)
    : QWidget(parent), m_helpTopic(helpTopic) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    // Closing deletes the window, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
}

void PeriodWindow::showFailure(const QString& text) {
    TemplateMsgBox(text, mb::OKOnly, QString(), this);
}

// Errors are cleared first, so the text shown belongs to this call. Any result but kCallFailed
// goes back to the caller, and output values come back in `args`.
std::optional<int> PeriodWindow::call(const QString& procedure, QVariantList& args) {
    gMainConn->ClearErrors();
    const int r = gMainConn->ExecSP(procedure, args);
    if (r != CConnection::kCallFailed) return r;
    showFailure(gMainConn->FirstErrorText());
    gMainConn->ClearErrors();
    return std::nullopt;
}

void PeriodWindow::keyPressEvent(QKeyEvent* e) {
    // Shift+F1 is left to QWidget.
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & Qt::ShiftModifier)) {
        ShowHelpTopic(m_helpTopic);
        return;
    }
    QWidget::keyPressEvent(e);
}
