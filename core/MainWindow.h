#pragma once

#include <functional>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class CXInterface;
class frmXLogin;

// The main window: one multiple-document window that holds every working window, with the menu
// bar (hidden item by item until a login shows what the user's rights allow) and the status bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    static QString defaultCaption();

    QMdiArea* mdiArea() const { return m_mdi; }
    // A status-bar panel by its key ("NumLock", "CapsLock", "Version", "CurrentUser",
    // "CurrentStation", "Alert", "Time", "Date", "FYear").
    QLabel* panel(const QString& key) const { return m_panels.value(key); }
    static const QStringList& panelKeys();

    // The menu item (a menu or a command) with this name, or null.
    QAction* menuItem(const QString& name) const { return m_items.value(name.toLower()); }
    // Hides every menu item, so that no menu bar shows; then refreshes the status bar.
    void DisableMenus();
    // Shows each menu item the user's rights allow (any right bit).
    void EnableMenus();
    // Status bar and caption from the login state.
    void NewUserInfo();
    // The steps after a login and the year choice; false when the program was ended.
    bool After_Login();
    bool Init_Rst_DateTime();

    // Start-up: the command-line login with two or more words, else the login window after 100 ms.
    void startUp(const QString& commandLine);
    void ShowLoginForm();
    bool AllOtherFormsClosed();
    frmXLogin* loginWindow() const;

    // The windows a menu command opens, by the command's name: one instance each.
    using WindowFactory = std::function<QWidget*()>;
    static void registerMenuWindow(const QString& menuName, WindowFactory factory);
    // A command that shows what is not a window of its own (a report's preview), by the same
    // table: carried out under the hourglass, it opens no child and writes no audit entry.
    static void registerMenuCommand(const QString& menuName, std::function<void()> command);
    // Opens (or brings forward) the window of a menu command; null when it has none or its
    // factory made none.
    QWidget* openMenuWindow(const QString& menuName);
    QMdiSubWindow* addChildWindow(QWidget* window);

    // Shows the chosen fiscal year in its panel.
    void showFiscalYear();
    // The year re-choice from the "FYear" panel.
    void changeFiscalYear();

    // Keys a working window handles itself (in its key handlers): while the focus is inside it they
    // reach the window instead of the menu's shortcuts.
    static void setOwnKeys(QWidget* window, const QList<QKeySequence>& keys);

    QString ChooseFileName(const QString& filter, const QString& defaultExt, bool showOpen);

Q_SIGNALS:
    // A click on a status-bar panel, by its key.
    void panelClicked(const QString& key);
    void loginFinished(bool loggedIn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool windowOwnsKey(QEvent* event) const;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void completeLogin();
    void fillWindowList();

    QMdiArea* m_mdi = nullptr;
    QHash<QString, QLabel*> m_panels;
    QHash<QString, QAction*> m_items; // by lower-case name
    QHash<QString, QPointer<QWidget>> m_openWindows;
    QPointer<frmXLogin> m_login;
    CXInterface* m_callbacks = nullptr; // the data-view library's callbacks
    bool m_loggingOut = false;
};
