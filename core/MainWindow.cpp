/*
 * Builds the main window and runs a session from start-up to logout. The menus come from the menu
 * table and stay hidden until a login, either from command-line words or from the login window,
 * leads to the year choice and then to the steps that need an open main connection. A menu command
 * looks up a factory by lower-case name, and the widget it makes is wrapped in a frame inside the
 * central area and remembered for reuse. An application-wide event filter serves the clicks on the
 * status panels and the keys that working windows claim for themselves.
 */
#include "core/MainWindow.h"

#include "core/Audit.h"
#include "core/CommandLine.h"
#include "core/Login.h"
#include "core/LoginState.h"
#include "core/MenuTree.h"
#include "core/Program.h"
#include "core/report/ReportSetup.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/services/TemplateWrappers.h"
#include "core/Settings.h"
#include "core/windows/frmSelectYear.h"
#include "core/windows/frmUserSystemLocation.h"
#include "core/windows/frmXLogin.h"
#include "core/windows/Modal.h"
#include "platform/dataview/CXInterface.h"
#include "platform/dataview/Template.h"
#include "platform/MessageBox.h"
#include "server/api/Connection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QThread>
#include <QTimer>

namespace {

// Created on first use, so a registration made during static initialisation finds it ready. The
// keys are lower-case menu names, and the table is shared by the whole program, not held by one
// window.
QHash<QString, MainWindow::WindowFactory>& windowFactories() {
    static QHash<QString, MainWindow::WindowFactory> f;
    return f;
}

// Commands the main window carries out itself.
const QString kExit = QStringLiteral("mnu7");
// Compared with names already made lower-case and used directly as a key of m_items, so this
// constant must stay lower-case.
const QString kWindowList = QStringLiteral("mnu5");
// The account tree opens under the hourglass and only comes to the front: it takes no focus,
// keeps its window state and writes no audit entry.
const QString kAccountTree = QStringLiteral("mnu18");

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(defaultCaption());
    setLayoutDirection(Qt::RightToLeft);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(QColor(255, 255, 192));
    setCentralWidget(m_mdi);
    // The menus and panels must exist before DisableMenus: it goes through m_items and then calls
    // NewUserInfo, which uses the panels without a null check.
    buildMenus();
    buildStatusBar();
    DisableMenus();
    // Installed on the application rather than on this window, because the key and mouse events
    // wanted here are sent to other widgets: the focused one and the panel labels.
    qApp->installEventFilter(this);
    // Temporary tables do not outlive the connection that made them: the windows that keep some
    // (they say so by the property "holdsTemporaryTables") close when it is opened again.
    setConnectionRenewedHandler([this] {
        // The titles are collected before each close, so that one message can name the windows the
        // user has to open again.
        QStringList closed;
        for (QMdiSubWindow* w : m_mdi->subWindowList())
            if (w->widget() && w->widget()->property("holdsTemporaryTables").toBool()) {
                closed << w->windowTitle();
                w->close();
            }
        if (!closed.isEmpty())
            TemplateMsgBox(QStringLiteral("ارتباط با سرور دوباره برقرار شد و اين پنجره ها كه اطلاعات موقت "
                                          "داشتند بسته شدند؛ آنها را دوباره باز كنيد: ") +
                               closed.join(QStringLiteral("، ")),
                           mb::Information);
    });
    // While a statement waits for another program's hold on a data file the pointer shows it.
    server::Connection::setWaitNotice([](bool waiting) {
        // The notice can arrive on a worker thread, while the cursor may be changed only on the
        // GUI thread. Each true pushes a cursor and each false pops one, so the calls must come in
        // pairs.
        if (QThread::currentThread() != qApp->thread()) return;
        if (waiting)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    // The data-view library's callbacks; its report previews open inside this window.
    m_callbacks = new CXInterface(this);
    Template::instance().SetInterface(m_callbacks);
    Template::instance().ReportEngineClass = QStringLiteral("DDActiveReports2");
    Template::instance().setReportShower([](std::unique_ptr<report::Report> r) { ShowReport(std::move(r)); });
    setLocationChooser([this](qint32 userId, qint64& id, QString& name) {
        frmUserSystemLocation chooser(this);
        chooser.aUserID = userId;
        chooser.load();
        RunModal(chooser);
        id = chooser.chosenId();
        name = chooser.chosenName();
    });
}

MainWindow::~MainWindow() {
    setLocationChooser(nullptr);
    // Cleared only while this window's own object is registered, so destroying an old window does
    // not undo the registration of a newer one.
    if (Template::instance().Interface() == m_callbacks) {
        Template::instance().SetInterface(nullptr);
        Template::instance().setReportShower(nullptr);
    }
}

frmXLogin* MainWindow::loginWindow() const {
    return m_login.data();
}

QString MainWindow::defaultCaption() {
    return QStringLiteral("سيستم حسابداري مالي");
}

// The order of this list is the order of the panels on the bar, and each key is also the object
// name of its label, which the click handling relies on.
const QStringList& MainWindow::panelKeys() {
    static const QStringList keys = {
        QStringLiteral("NumLock"),     QStringLiteral("CapsLock"),       QStringLiteral("Version"),
        QStringLiteral("CurrentUser"), QStringLiteral("CurrentStation"), QStringLiteral("Alert"),
        QStringLiteral("Time"),        QStringLiteral("Date"),           QStringLiteral("FYear")};
    return keys;
}

void MainWindow::buildMenus() {
    const QList<MenuItemDef>& tree = menuTree();
    // Each item hangs under the nearest item above it of one level less.
    QList<QMenu*> parents;
    for (int i = 0; i < tree.size(); ++i) {
        const MenuItemDef& def = tree[i];
        // Keeps only the open menus above this item. Depth counts from 1: an item of depth 2 after
        // one of depth 3 finds two menus on the stack, drops one and hangs under the remaining
        // top-level menu, while an item of depth 1 empties the stack and goes on the menu bar. A
        // depth of 0 must not occur, since the loop would then pop an empty list.
        while (parents.size() >= def.depth)
            parents.removeLast();
        QMenu* parentMenu = parents.isEmpty() ? nullptr : parents.last();
        // The table has no marker for submenus: an item is one when the item right after it is
        // deeper. The window list is made a menu by name, because its entries are added only when
        // it is about to show.
        const bool hasChildren = i + 1 < tree.size() && tree[i + 1].depth > def.depth;
        QAction* action = nullptr;
        if (def.caption == QLatin1String("-")) {
            action = parentMenu ? parentMenu->addSeparator() : menuBar()->addSeparator();
        } else if (hasChildren || def.name == kWindowList) {
            auto* menu = new QMenu(def.caption, this);
            menu->setObjectName(def.name);
            action = parentMenu ? parentMenu->addMenu(menu) : menuBar()->addMenu(menu);
            parents.append(menu);
            if (def.name == kWindowList)
                connect(menu, &QMenu::aboutToShow, this, &MainWindow::fillWindowList);
        } else {
            action = parentMenu ? parentMenu->addAction(def.caption) : menuBar()->addAction(def.caption);
            // The handler runs long after this loop, so it keeps its own copy of the name.
            const QString name = def.name;
            connect(action, &QAction::triggered, this, [this, name] {
                if (name == kExit)
                    close();
                else
                    openMenuWindow(name);
            });
        }
        action->setObjectName(def.name);
        if (!def.shortcut.isEmpty()) action->setShortcut(QKeySequence(def.shortcut));
        // Separators and submenus are stored as well, so that the rights can show or hide them
        // like commands. The names must differ even when case is ignored, or a later item replaces
        // an earlier one here and the earlier one is no longer reached.
        m_items.insert(def.name.toLower(), action);
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (const QString& key : panelKeys()) {
        auto* label = new QLabel(this);
        label->setObjectName(key);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMargin(2);
        if (key == QLatin1String("NumLock")) label->setText(QStringLiteral("NUM"));
        if (key == QLatin1String("CapsLock")) label->setText(QStringLiteral("CAPS"));
        // The two panels with stretch 1 share the spare width; the others stay as wide as their
        // text needs.
        bar->addPermanentWidget(
            label, key == QLatin1String("CurrentStation") || key == QLatin1String("Alert") ? 1 : 0);
        m_panels.insert(key, label);
    }
    // Clicks on the other panels are signalled too but have no effect here.
    connect(this, &MainWindow::panelClicked, this, [this](const QString& key) {
        if (key == QLatin1String("FYear")) changeFiscalYear();
    });
}

// The keys are kept as a dynamic property, so a working window needs no special base class. A
// second call replaces the earlier list.
void MainWindow::setOwnKeys(QWidget* window, const QList<QKeySequence>& keys) {
    window->setProperty("daftarOwnKeys", QVariant::fromValue(keys));
}

bool MainWindow::windowOwnsKey(QEvent* event) const {
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    // Climbs from the focused widget to the main window, so a claim set on a working window also
    // holds while a grid or text box inside it has the focus.
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        const QVariant own = w->property("daftarOwnKeys");
        if (own.isValid() && own.value<QList<QKeySequence>>().contains(pressed)) return true;
    }
    return false;
}

// Qt sends ShortcutOverride before it tries the shortcuts; once accepted, the key arrives as an
// ordinary key press and the menu's shortcut does not fire. Only the event sent to the focused
// widget itself is looked at. Mouse releases are signalled and then passed on, so the label still
// receives them.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Accepting the override delivers the key to the focused widget, and so to its window.
    if (event->type() == QEvent::ShortcutOverride && watched == QApplication::focusWidget() &&
        windowOwnsKey(event)) {
        event->accept();
        return true;
    }
    // Comparing the label with the stored pointer, and not just its name, keeps a label elsewhere
    // with the same object name from counting as a panel.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* label = qobject_cast<QLabel*>(watched);
            label && m_panels.value(label->objectName()) == label)
            Q_EMIT panelClicked(label->objectName());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::DisableMenus() {
    for (QAction* a : std::as_const(m_items))
        a->setVisible(false);
    menuBar()->setVisible(false);
    NewUserInfo();
}

// Visibility follows the rights and the enabled state follows the factory table, so a permitted
// command without a registered window is seen but greyed. Factories must therefore be registered
// before this runs. Exit has no factory and is let through by name.
void MainWindow::EnableMenus() {
    bool anyTopLevel = false;
    for (const MenuItemDef& def : menuTree()) {
        QAction* a = m_items.value(def.name.toLower());
        const bool visible = GetMenuRights(def.name) != 0;
        a->setVisible(visible);
        // A command whose window the program does not have yet stays disabled.
        if (!a->menu() && !a->isSeparator())
            a->setEnabled(def.name == kExit || windowFactories().contains(def.name.toLower()));
        // The bar shows only if at least one top-level item is permitted; rights on deeper items
        // alone do not bring it up.
        if (def.depth == 1 && visible) anyTopLevel = true;
    }
    menuBar()->setVisible(anyTopLevel);
}

// Called both with and without a login. Without one, the station panel is blanked, while the date,
// the version and the caption keep what they last showed.
void MainWindow::NewUserInfo() {
    panel(QStringLiteral("CurrentUser"))->setText(gUserName);
    panel(QStringLiteral("CurrentStation"))->setText(gLoggedIn ? GetWindowsUserName() : QString());
    QLabel* alert = panel(QStringLiteral("Alert"));
    alert->setFrameShadow(QFrame::Sunken);
    alert->setVisible(true);
    if (gLoggedIn) {
        panel(QStringLiteral("Date"))->setText(TemplateDateToShamsi(QDate::currentDate(), 3));
        panel(QStringLiteral("Version"))->setText(QStringLiteral("نسخه : ") + ProgramVersion());
        setWindowTitle(QStringLiteral(" سيستم حسابداري مالي - ") + gSystemLocationName +
                       QStringLiteral(" - سرور : '") + gServerName + QStringLiteral("'"));
    }
}

// Serves as a check that the main connection answers: the returned date is not kept, only whether
// a row came back.
bool MainWindow::Init_Rst_DateTime() {
    const Recordset rs =
        gMainConn ? gMainConn->OpenRecordset(QStringLiteral("Select GetDate() as DateTime")) : Recordset();
    if (!rs.isValid() || rs.RecordCount() == 0) {
        TemplateMsgBox(QStringLiteral("خطا در تنظيم اوليه تاريخ و ساعت"), mb::Critical,
                       QStringLiteral("خطا"));
        // EndProgram returns when a handler is installed, so the callers still need the false
        // result to stop.
        EndProgram(1);
        return false;
    }
    return true;
}

bool MainWindow::After_Login() {
    if (!Init_Rst_DateTime()) return false;
    // User id 1 is the super user, and only for that user is the hidden flag for id columns set to
    // 0.
    gIsSuperUser = gUserID == 1;
    gIdColumnHidden = gIsSuperUser ? 0 : 1;
    if (LoadPreferences() != PreferencesResult::Loaded) {
        // Without its settings, or with a code length that cannot be read, the program cannot work.
        EndProgram(1);
        return false;
    }
    // Written only once the settings have loaded, so a start that fails earlier leaves no Login
    // entry from here.
    WriteLog(QStringLiteral("Login"), 0, -1, objectName(), windowTitle(), QStringLiteral("Version"),
             ProgramVersion());
    gUserYearsRecordset = OpenUserYearsRecordset();
    return true;
}

// The year is chosen first because the panel then shows it. Giving up the choice ends the program,
// and loginFinished(true) is sent only when After_Login has gone through.
void MainWindow::completeLogin() {
    if (!frmSelectYear::choose(this, false)) {
        EndProgram(1);
        return;
    }
    showFiscalYear();
    EnableMenus();
    NewUserInfo();
    if (After_Login()) Q_EMIT loginFinished(true);
}

void MainWindow::startUp(const QString& commandLine) {
    DisableMenus();
    gLoginDate = QDate::currentDate();
    const CommandLine words = ParseCommandLine(commandLine, 5);
    if (words.count < 2) {
        // The delay lets the event loop start, and the main window appear, before the login window
        // is placed in its area.
        QTimer::singleShot(100, this, &MainWindow::ShowLoginForm);
        return;
    }
    gCompanyNoText = CompanyNoFromCommandLine(commandLine);
    // Must come before LoginUser, since this word is one of the sources for the server that the
    // login connects to.
    setCommandLineServer(words.words.value(4));
    qint32 company = 0;
    qint64 location = 0;
    if (!LoginUser(kSystemNumber, words.words[0], words.words[1], company, location)) {
        Q_EMIT loginFinished(false);
        return;
    }
    // Replaces the text taken from the command line with the company number the login gave back.
    gCompanyNoText = QString::number(company);
    // Set before NewUserInfo, which fills the station, date, version and caption only when this is
    // true.
    gLoggedIn = true;
    NewUserInfo();
    completeLogin();
}

bool MainWindow::AllOtherFormsClosed() {
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        // The login window does not count as open work. The null test matters when there is no
        // login window: a frame without a widget would otherwise equal the null m_login and be
        // skipped.
        if (w->widget() && w->widget() == m_login.data()) continue;
        TemplateMsgBox(QStringLiteral("ابتدا كليه فرمهاي باز را ببنديد"), mb::Exclamation);
        return false;
    }
    return true;
}

void MainWindow::ShowLoginForm() {
    if (!AllOtherFormsClosed()) return;
    auto* login = new frmXLogin;
    // Stored before the window can ask otherWindowsClosed, so that AllOtherFormsClosed recognises
    // it and does not count it against itself.
    m_login = login;
    login->otherWindowsClosed = [this] { return AllOtherFormsClosed(); };
    QMdiSubWindow* sub = addChildWindow(login);
    sub->setWindowFlags(Qt::FramelessWindowHint);
    // Centred again because addChildWindow placed the frame before the frameless flag was set.
    sub->move((m_mdi->width() - sub->width()) / 2, (m_mdi->height() - sub->height()) / 2);
    // The zero timer lets the login window finish its own signal handling first; otherwise the
    // modal year choice would run inside it.
    connect(login, &frmXLogin::loggedIn, this,
            [this] { QTimer::singleShot(0, this, &MainWindow::completeLogin); });
    connect(login, &frmXLogin::attemptFailed, this, [this] { DisableMenus(); });
    // Handles both outcomes. After a successful login only the frame is closed, and the waiting
    // completeLogin reports the result; after a cancelled one the menus are hidden again and
    // loginFinished(false) is sent from here.
    connect(login, &frmXLogin::finished, this, [this, sub] {
        if (!gLoggedIn) DisableMenus();
        sub->close();
        if (!gLoggedIn) Q_EMIT loginFinished(false);
    });
    sub->show();
    login->txtUserID->setFocus();
}

// Registering the same name again, in any letter case, replaces the earlier factory.
void MainWindow::registerMenuWindow(const QString& menuName, WindowFactory factory) {
    windowFactories().insert(menuName.toLower(), std::move(factory));
}

void MainWindow::registerMenuCommand(const QString& menuName, std::function<void()> command) {
    // The null result is what makes openMenuWindow stop before it adds a child or writes the audit
    // entry. The guard restores the cursor even if the command throws.
    registerMenuWindow(menuName, [command = std::move(command)]() -> QWidget* {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        command();
        return nullptr;
    });
}

namespace {

// A child window that closes itself (its own return command, Esc) takes its frame with it; one that
// refuses to close keeps it.
class FrameCloser : public QObject {
public:
    // Owned by the frame, so it goes when the frame does. The pointers are guarded because the
    // child deletes itself on close and may be gone when the timer fires.
    FrameCloser(QWidget* window, QMdiSubWindow* frame) : QObject(frame), m_window(window), m_frame(frame) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // At this point the child has not yet decided whether to close. The check is put off to
        // the next turn of the event loop, when a child that refused is still visible and so keeps
        // its frame. Returning false lets the close event go on to the child.
        if (event->type() == QEvent::Close)
            QTimer::singleShot(0, m_frame, [window = m_window, frame = m_frame] {
                // The frame goes without closing its child again.
                if (frame && frame->isVisible() && (!window || !window->isVisible())) {
                    frame->hide();
                    frame->deleteLater();
                }
            });
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QMdiSubWindow> m_frame;
};

// The size a child opens at: its layout's, with each grid tall enough for several rows while that
// fits in `room`; a window that would not fit keeps its grids' own heights (they scroll).
QSize openingSize(QWidget* window, const QSize& room) {
    constexpr int kRows = 8;
    QList<std::pair<QTableView*, int>> grown;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(window)) continue;
        // Header, eight rows, both frame edges and the horizontal scroll bar. With a header of 25,
        // rows of 30, a frame of 1 and a scroll bar of 15 this is 25 + 240 + 2 + 15 = 282 pixels.
        const int want = grid->horizontalHeader()->sizeHint().height() +
                         kRows * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth() +
                         grid->horizontalScrollBar()->sizeHint().height();
        if (grid->minimumHeight() >= want) continue;
        // The old minimum is saved before it is raised, so that it can be put back if the window
        // turns out too tall.
        grown.append({grid, grid->minimumHeight()});
        grid->setMinimumHeight(want);
    }
    // Wide enough for the columns a grid shows, within the room.
    QList<std::pair<QTableView*, int>> widened;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(window) || !grid->model()) continue;
        int want = grid->verticalHeader()->isHidden() ? 0 : grid->verticalHeader()->sizeHint().width();
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) want += grid->columnWidth(c);
        // The cap stops one wide grid from filling the area: in a room 1000 wide a grid asks for
        // at most 750 and scrolls beyond that.
        want = std::min(want + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width(),
                        room.width() * 3 / 4);
        if (grid->minimumWidth() >= want) continue;
        widened.append({grid, grid->minimumWidth()});
        grid->setMinimumWidth(want);
    }
    // The raised minimums force the layout to grow here. The heights are undone only if the result
    // exceeds the room, and then the size is computed again.
    window->adjustSize();
    if (window->height() > room.height()) {
        for (const auto& [grid, height] : grown)
            grid->setMinimumHeight(height);
        window->adjustSize();
    }
    // The user may make it narrower again.
    for (const auto& [grid, width] : widened)
        grid->setMinimumWidth(width);
    return window->size();
}

} // namespace

QMdiSubWindow* MainWindow::addChildWindow(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // In a right-to-left area a child must have its size before it is added.
    const QSize area = m_mdi->viewport()->size();
    // The 8 and 30 pixels are set aside for the frame's borders and title bar, and the same
    // amounts are added back when the frame is sized below.
    const QSize size = openingSize(window, area - QSize(8, 30));
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Centred in the area; a window larger than the area is shrunk to fit it.
    const QSize frame = (size + QSize(8, 30)).boundedTo(area);
    // In an area of 1000 by 700, a child of 600 by 400 gets a frame of 608 by 430 at (196, 135). A
    // child of 1200 by 900 is cut to 1000 by 700 and sits at (0, 0).
    sub->resize(frame);
    sub->move(std::max(0, (area.width() - frame.width()) / 2),
              std::max(0, (area.height() - frame.height()) / 2));
    window->installEventFilter(new FrameCloser(window, sub));
    return sub;
}

QWidget* MainWindow::openMenuWindow(const QString& menuName) {
    const QString key = menuName.toLower();
    const bool tree = key == kAccountTree;
    if (tree) QApplication::setOverrideCursor(Qt::WaitCursor);
    // Covers the early returns as well, so a missing or empty factory does not leave the hourglass
    // on.
    const auto restoreCursor = qScopeGuard([tree] {
        if (tree) QApplication::restoreOverrideCursor();
    });
    // The stored pointer turns null when the window is deleted on closing, so the next call builds
    // a new one without any clean-up of the table.
    QWidget* window = m_openWindows.value(key);
    if (!window) {
        const auto factory = windowFactories().constFind(key);
        if (factory == windowFactories().constEnd()) return nullptr;
        window = (*factory)();
        // Nothing is stored for a command that makes no window, so it is carried out again at each
        // choice.
        if (!window) return nullptr;
        addChildWindow(window);
        m_openWindows.insert(key, window);
    }
    if (tree) {
        window->show();
        if (QWidget* frame = window->parentWidget()) {
            frame->show();
            frame->raise();
        }
        return window;
    }
    // An existing window may be minimised, so its frame is restored before it is activated.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        sub->showNormal();
        m_mdi->setActiveSubWindow(sub);
    }
    window->show();
    window->setFocus();
    WriteLog(QStringLiteral("Form"), 0, -1, window->objectName(), window->windowTitle(), QString(),
             QString());
    return window;
}

void MainWindow::fillWindowList() {
    QMenu* menu = m_items.value(kWindowList)->menu();
    // Rebuilt at each opening, so closed windows drop out and changed titles are picked up.
    // Clearing also deletes the old actions, which the menu owns.
    menu->clear();
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        QAction* a = menu->addAction(sub->windowTitle());
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        // The frame is the context object, so the connection ends with it and the handler cannot
        // run for a deleted frame.
        connect(a, &QAction::triggered, sub, [this, sub] { m_mdi->setActiveSubWindow(sub); });
    }
}

void MainWindow::showFiscalYear() {
    panel(QStringLiteral("FYear"))->setText(QStringLiteral("سالمالي : ") + QString::number(gFiscalYear));
}

void MainWindow::changeFiscalYear() {
    // The panel can be clicked before a login, when there is no session whose year could change.
    if (!gLoggedIn) return;
    if (TemplateMsgBox(QStringLiteral("تغيير سال باعث بسته شدن همه پنجره ها خواهد شد مطمئنيد؟"),
                       mb::YesNo | mb::Question | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                       QStringLiteral("اخطار")) != mb::Yes)
        return;
    m_mdi->closeAllSubWindows();
    frmSelectYear::choose(this, true);
    showFiscalYear();
}

// Returns an empty string when the user cancels, so callers must test for that before using the
// name. The suffix is added only to a name typed without one.
QString MainWindow::ChooseFileName(const QString& filter, const QString& defaultExt, bool showOpen) {
    QFileDialog dialog(this);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(defaultExt);
    dialog.setAcceptMode(showOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The child windows close first; one that refuses keeps the program open.
    m_mdi->closeAllSubWindows();
    // A frame still visible after the closing round belongs to a child that refused. The login
    // window is left out, so it cannot hold the program open.
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->isVisible() && sub->widget() != m_login.data()) {
            event->ignore();
            return;
        }
    // The flag keeps a second close event from writing another Logout entry. The entry is written
    // while the main connection is still open.
    if (gMainConn && gMainConn->isOpen() && !m_loggingOut) {
        m_loggingOut = true;
        WriteLog(QStringLiteral("Logout"), 0, -1, objectName(), windowTitle(), QString(), QString());
    }
    ClearAccess();
    event->accept();
}
