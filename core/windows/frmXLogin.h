#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

// The login window: user id and password; three failed attempts close it for the run.
class frmXLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmXLogin(QWidget* parent = nullptr);
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    int failedAttempts() const { return m_failed; }
    // Asked before each attempt: false when other windows are still open (it shows the box).
    std::function<bool()> otherWindowsClosed;

Q_SIGNALS:
    // The login and the year choice succeeded.
    void loggedIn();
    // An attempt failed (the window stays open unless it was the third).
    void attemptFailed(int attempts);
    // The window closes: cancelled, or after the third failure.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();
    void cancel();
    int m_failed = 0;
};
