/*
 * Feeds rights rows to the main window's menu and checks which items appear, which can be used,
 * and what a command leaves behind: a child window, a row in Logs, or a wait cursor. The database
 * cases share one path: the fixture creates a database and opens gMainConn, the test loads rows
 * with RefreshAccess, and EnableMenus applies them to the window. Rights, login state and
 * registered commands live outside the window, so a test registers its commands before
 * EnableMenus. The last case needs no database and checks who receives a shortcut that both the
 * menu and a child window want.
 */
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Rights.h"
#include "server/Schema.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each key becomes one row with Enabled 1 and the other rights 0, so {"mnu2", "mnu22"} gives two
// rows and a key left out has no row at all. Tests here differ only in which keys they pass.
Recordset rightsRows(const QStringList& keys) {
    server::RowSet r;
    r.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
    for (const QString& k : keys)
        r.rows << QVariantList{k, 1, 0, 0, 0, 0};
    return Recordset(r);
}

class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before server is used.
        if (IsSkipped() || HasFatalFailure()) return;
        server->createDatabase(QStringLiteral("Acc1"), server::DatabaseKind::Accounting);
        // The login state is reset before the connection and user id are set, so that this test
        // starts from its own values alone.
        ResetLoginState();
        gMainConn = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"),
                                                  server->user(), QString());
        ASSERT_TRUE(gMainConn->OpenConnection());
        gUserID = 5;
        // The factory runs when the command opens its window, not here. The object name and title
        // matter: the audit test expects them back in the Name and Value1 columns of Logs.
        MainWindow::registerMenuWindow(QStringLiteral("mnu22"), [] {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("frmAccountMaster"));
            w->setWindowTitle(QStringLiteral("اسناد"));
            return w;
        });
    }
    // Rights and login state are global, so they are cleared here to keep the next test from
    // starting with this one's rows or user.
    void TearDown() override {
        ClearAccess();
        ResetLoginState();
    }
};

TEST_P(MenuTest, ItemsFollowTheirOwnAndTheirAncestorsRows) {
    MainWindow w;
    w.show();
    RefreshAccess(rightsRows({"mnu2", "mnu22"}));
    w.EnableMenus();
    EXPECT_TRUE(w.menuBar()->isVisible());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu2"))->isVisible());
    EXPECT_EQ(w.menuItem(QStringLiteral("mnu2"))->text(), QStringLiteral("عمليات"));
    QMenu* operations = w.menuItem(QStringLiteral("mnu2"))->menu();
    ASSERT_NE(operations, nullptr);
    // Only visible actions are collected, so the comparison also proves that the siblings of
    // mnu22, which have no rows, stay hidden.
    QStringList shown;
    for (QAction* a : operations->actions())
        if (a->isVisible()) shown << a->text();
    EXPECT_EQ(shown, QStringList{QStringLiteral("اسناد")});
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu22"))->isEnabled());
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu1"))->isVisible());

    // Without its parent's row the item cannot be reached: no menu bar at all.
    RefreshAccess(rightsRows({"mnu22"}));
    // New rows reach the menu only through another EnableMenus call, and that call must also hide
    // what the first one had shown.
    w.EnableMenus();
    EXPECT_FALSE(w.menuBar()->isVisible());
}

TEST_P(MenuTest, OpeningTwiceShowsOneWindowAndLogsTwice) {
    MainWindow w;
    w.show();
    RefreshAccess(rightsRows({"mnu2", "mnu22", "mnu21"}));
    w.EnableMenus();
    // A command whose window the program does not have stays disabled.
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu21"))->isEnabled());

    // The second trigger finds the window already open and reuses it, yet it is logged again: one
    // child window, two Logs rows.
    w.menuItem(QStringLiteral("mnu22"))->trigger();
    w.menuItem(QStringLiteral("mnu22"))->trigger();
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w.mdiArea()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmAccountMaster"));
    Recordset logs = gMainConn->OpenRecordset(QStringLiteral("SELECT * FROM Logs WHERE Category = 'Form'"));
    ASSERT_EQ(logs.RecordCount(), 2);
    EXPECT_EQ(logs.Fields(QStringLiteral("Name")).toString(), QStringLiteral("frmAccountMaster"));
    EXPECT_EQ(logs.Fields(QStringLiteral("Value1")).toString(), QStringLiteral("اسناد"));

    // Closed, it opens anew.
    w.mdiArea()->closeAllSubWindows();
    // Qt deletes such windows through a posted event. No event loop runs here, so the deletion is
    // forced before the command is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(w.openMenuWindow(QStringLiteral("mnu22")), nullptr);
    EXPECT_EQ(w.mdiArea()->subWindowList().size(), 1);
}

TEST_P(MenuTest, TheAccountTreeComesForwardWithoutAnAuditEntry) {
    MainWindow::registerMenuWindow(QStringLiteral("mnu18"), [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmChoos"));
        w->setWindowTitle(QStringLiteral("نمودار درختي ساختار حسابها"));
        return w;
    });
    MainWindow w;
    w.show();
    RefreshAccess(rightsRows({"mnu1", "mnu18", "mnu2", "mnu22"}));
    w.EnableMenus();
    // Counts afresh on each call, so the same lambda can show that the tree adds nothing while
    // mnu22 adds one row.
    auto formLogs = [] {
        return gMainConn->OpenRecordset(QStringLiteral("SELECT * FROM Logs WHERE Category = 'Form'"))
            .RecordCount();
    };
    QAction* tree = w.menuItem(QStringLiteral("mnu18"));
    ASSERT_TRUE(tree->isEnabled());
    tree->trigger();
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* frame = w.mdiArea()->subWindowList().first();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(formLogs(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is taken back";

    // Behind another window and maximised, a second click brings it forward as it is.
    w.menuItem(QStringLiteral("mnu22"))->trigger();
    EXPECT_EQ(formLogs(), 1);
    frame->showMaximized();
    // The default list is in creation order, so last() is the window of mnu22. In stacking order,
    // used below, last() is the topmost one.
    w.mdiArea()->subWindowList().last()->raise();
    tree->trigger();
    EXPECT_EQ(w.mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), frame);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(formLogs(), 1);
}

// A command that shows a report opens no child window and writes no audit entry; it runs under the
// hourglass, which is taken back.
TEST_P(MenuTest, AReportCommandRunsUnderTheHourglassWithoutAnAuditEntry) {
    // The table outlives the test: what the command writes does too.
    static int runs;
    static bool hourglass;
    // Statics keep their values between runs of this test, so both are reset before the command is
    // registered.
    runs = 0;
    hourglass = false;
    MainWindow::registerMenuCommand(QStringLiteral("mnu38"), [] {
        ++runs;
        // overrideCursor() is null when no override is set, so the pointer is tested before its
        // shape is read.
        hourglass =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    MainWindow w;
    w.show();
    RefreshAccess(rightsRows({"mnu3", "mnu38"}));
    w.EnableMenus();
    QAction* counts = w.menuItem(QStringLiteral("mnu38"));
    ASSERT_TRUE(counts->isEnabled());
    counts->trigger();
    counts->trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(
        gMainConn->OpenRecordset(QStringLiteral("SELECT * FROM Logs WHERE Category = 'Form'")).RecordCount(),
        0);
}

DAFTAR_ENGINES(MenuTest);

} // namespace

namespace {

// A working window that saves with Ctrl+S, the shortcut the menu gives "اسناد".
class SavingWindow : public QWidget {
public:
    SavingWindow() {
        setObjectName(QStringLiteral("frmSaving"));
        edit = new QLineEdit(this);
        // Declaring Ctrl+S as the window's own key keeps the menu from taking it. Without this the
        // key would trigger mnu22, as the end of the test shows.
        MainWindow::setOwnKeys(this, {QKeySequence(QStringLiteral("Ctrl+S"))});
    }
    QLineEdit* edit;
    int saves = 0;

protected:
    // The line edit has no use for Ctrl+S and ignores it, so the event travels up to this window
    // and is counted. Other keys go to the base class.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier))
            ++saves;
        else
            QWidget::keyPressEvent(e);
    }
};

TEST(MenuKeys, WorkingWindowKeysWinOverMenuShortcuts) {
    ClearAccess();
    server::RowSet r;
    r.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
    r.rows = {{"mnu2", 1, 0, 0, 0, 0}, {"mnu22", 1, 0, 0, 0, 0}};
    RefreshAccess(Recordset(r));
    MainWindow::registerMenuWindow(QStringLiteral("mnu22"), [] { return new QWidget; });
    MainWindow w;
    w.show();
    w.EnableMenus();
    QSignalSpy menuFired(w.menuItem(QStringLiteral("mnu22")), &QAction::triggered);
    auto* child = new SavingWindow;
    w.addChildWindow(child)->show();
    // A widget gets keyboard focus, and a shortcut matches, only in the active window, so the main
    // window is activated before the edit is focused.
    QApplication::setActiveWindow(&w);
    child->edit->setFocus();
    QTest::keyClick(child->edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(child->saves, 1);
    EXPECT_EQ(menuFired.count(), 0);
    // Outside the window the menu's shortcut works.
    MainWindow::setOwnKeys(child, {});
    // The same key on the same edit now fires the menu once, and saves stays at 1: a key goes to
    // one side or the other, not to both.
    QTest::keyClick(child->edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(menuFired.count(), 1);
    EXPECT_EQ(child->saves, 1);
    ClearAccess();
}

} // namespace
