/*
 * Asks for a user number and password and runs the login attempts. The buttons lead to ok and
 * cancel; the keyboard reaches them through keyPressEvent, which clicks the same buttons. An
 * attempt hides the window, has LoginUser check the entry, and then either announces success and
 * closes, or shows the window again until the third failure. The outcome is shared through the
 * globals gLoggedIn, gCompanyNoText, gIsSuperUser and gUserName.
 */
#include "core/windows/frmXLogin.h"

#include "core/Login.h"
#include "core/LoginState.h"
#include "core/Program.h"
#include "platform/UserSecurity.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

frmXLogin::frmXLogin(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmXLogin"));
    setWindowTitle(QStringLiteral("ورود كاربر"));
    setLayoutDirection(Qt::RightToLeft);
    setAutoFillBackground(true);
    // The boxes and buttons are created in tab order, which Enter follows: user number, password,
    // then the confirm button, where a further Enter presses it.
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(4);
    txtUserID->setAlignment(Qt::AlignCenter);
    txtUserID->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), txtUserID));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(20);
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("تاييد"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("خروج"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* title = new QLabel(QStringLiteral("ورود كاربر"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("شماره كاربر"), txtUserID);
    form->addRow(QStringLiteral("كلمه رمز"), txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(buttons);
    for (QLineEdit* box : {txtUserID, txtPassword}) box->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &frmXLogin::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmXLogin::cancel);
    resize(340, 200);
}

void frmXLogin::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    txtUserID->setFocus();
}

bool frmXLogin::eventFilter(QObject* watched, QEvent* event) {
    // Each box selects its whole text when it gets the focus.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QWidget::eventFilter(watched, event);
}

void frmXLogin::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape: cmdCancel->click(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves to the next box; on the buttons it presses them.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
        else focusNextChild();
        return;
    default: QWidget::keyPressEvent(e);
    }
}

void frmXLogin::ok() {
    // A refusal here ends the call before anything changes, so it does not count as a failed
    // attempt. With no function set, the attempt goes ahead.
    if (otherWindowsClosed && !otherWindowsClosed()) return;
    gLoggedIn = false;
    hide();
    CUserSecurity security;
    security.Initialize(installationCipher());
    const QString token = security.MakePasswordToken(txtUserID->text().trimmed() + txtPassword->text().trimmed());
    qint32 company = 0;
    qint64 location = 0;
    if (LoginUser(kSystemNumber, txtUserID->text(), token, company, location)) {
        // The company and the flag are set before loggedIn is emitted, so its receivers can read
        // them. finished follows on success too; gLoggedIn tells the outcomes apart.
        gCompanyNoText = QString::number(company);
        gLoggedIn = true;
        Q_EMIT loggedIn();
        Q_EMIT finished();
        close();
        return;
    }
    gIsSuperUser = false;
    // The count lasts as long as the window: failures one and two bring it back with the password
    // selected for retyping, the third emits finished and closes it.
    ++m_failed;
    gUserName.clear();
    Q_EMIT attemptFailed(m_failed);
    if (m_failed >= 3) {
        Q_EMIT finished();
        close();
        return;
    }
    show();
    txtPassword->setFocus();
    txtPassword->selectAll();
}

void frmXLogin::cancel() {
    gLoggedIn = false;
    Q_EMIT finished();
    close();
}
