#pragma once

#include <QHash>
#include <QMainWindow>

class QLabel;
class QMdiArea;
class QMenu;
class QAction;

// The main window: one multiple-document window that holds every working window, with the menu
// bar (hidden item by item until a login shows what the user's rights allow) and the status bar.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    static QString defaultCaption();

    QMdiArea* mdiArea() const { return m_mdi; }
    // A status-bar panel by its key ("NumLock", "CapsLock", "Version", "CurrentUser",
    // "CurrentStation", "Alert", "Time", "Date", "FYear").
    QLabel* panel(const QString& key) const { return m_panels.value(key); }
    static const QStringList& panelKeys();

    // The menu item (a menu or a command) with this name, or null.
    QAction* menuItem(const QString& name) const { return m_items.value(name.toLower()); }
    // Hides every menu item, so that no menu bar shows.
    void DisableMenus();

Q_SIGNALS:
    // A click on a status-bar panel, by its key.
    void panelClicked(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();

    QMdiArea* m_mdi = nullptr;
    QHash<QString, QLabel*> m_panels;
    QHash<QString, QAction*> m_items; // by lower-case name
};
