/*
 * Checks the account tree form against a small chart of accounts that SetUp writes to a test
 * database. The tests find nodes through w.node() by key, a letter prefix followed by row ids, and
 * compare the texts of their children. One test covers the cost centres placed under accounts by
 * code ranges, another the detail accounts that appear when an account is expanded. The form reads
 * its data in load(), so ranges have to be inserted before that call. A further, disabled test
 * builds the demo company and shows the tree on screen.
 */
#include "chart/tree/AccountTree.h"
#include "chart/tree/frmChoos.h"
#include "core/LoginState.h"
#include "tests/server/ChartFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"
#include "tools/Admin.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>

namespace {

// G 1, M 2, L1 2, L2 2, D1 4, C1 2, C2 3: 101 with 10101 (no level 2, detail group 1) and 10102
// with its level-2 account 10102-01 (no links of its own); cost centres 05, 07, 08 and 08-001.
class TreeTest : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ResetLoginState();
        // The codes below must fit these lengths. Joined without separators they give the full
        // codes used in the ranges: 1 + 01 + 02 + 01 is 1010201, and 08 + 001 is 08001.
        lengths = {1, 2, 2, 2, 4, 3, 2, 3};
        gMainConn = connect();
        group(QStringLiteral("1"), QStringLiteral("دارايي"));
        m1 = mainAccount(QStringLiteral("101"), QStringLiteral("جاري"));
        a1 = agent(m1, QStringLiteral("01"), QStringLiteral("صندوق"));
        // The last argument is 1 only here and for cost centre 08, the two parents that are given
        // a level-2 child below.
        a2 = agent(m1, QStringLiteral("02"), QStringLiteral("بانك"), 0, 1);
        s1 = agentSub(a2, QStringLiteral("01"), QStringLiteral("ملت"));
        const qint64 g1 = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
        d1 = detail(QStringLiteral("0001"), QStringLiteral("علي"), g1);
        detail(QStringLiteral("0002"), QStringLiteral("رضا"), g1);
        // Both links hang on level-1 accounts. s1 gets none, which the expanding test relies on.
        link(a1, QVariant(), g1, 1);
        link(a2, QVariant(), g1, 1);
        cost(QStringLiteral("05"), QStringLiteral("ستاد"));
        c7 = cost(QStringLiteral("07"), QStringLiteral("اداري"));
        c8 = cost(QStringLiteral("08"), QStringLiteral("توليد"), 1);
        c8s = costSub(c8, QStringLiteral("001"), QStringLiteral("سالن"));
    }
    void TearDown() override { ResetLoginState(); }

    // Adds one range of cost centre codes, both ends included, to the account with the given full
    // code. Table and column names cannot be bound as parameters, so they are put into the SQL
    // text, while the values are bound.
    void range(const char* table, const char* owner, const QString& code, const char* from, const char* to) {
        db().exec(QStringLiteral("INSERT INTO %1 (%2, FromCostCode, ToCostCode) VALUES (?, ?, ?)")
                      .arg(QString::fromLatin1(table), QString::fromLatin1(owner)),
                  {code, QString::fromLatin1(from), QString::fromLatin1(to)});
    }
    // Texts of the direct children in tree order. A null item gives an empty list, so a node that
    // was not found fails the comparison instead of crashing the test.
    static QStringList children(QTreeWidgetItem* item) {
        QStringList out;
        for (int i = 0; item && i < item->childCount(); ++i)
            out << item->child(i)->text(0);
        return out;
    }
    static QString id(qint64 v) { return QString::number(v); }
    qint64 m1 = 0, a1 = 0, a2 = 0, s1 = 0, d1 = 0, c7 = 0, c8 = 0, c8s = 0;
};

// Ranges are inserted at three account levels and each account must show only the cost centres of
// its own ranges. For 101 the ranges 07-07 and 05-07 together give 05 and 07, listed after its two
// level-1 accounts.
TEST_P(TreeTest, CostCentresShowUnderEveryAccountWhoseRangesHoldThem) {
    range("MainCost", "maincode", QStringLiteral("101"), "07", "07");
    range("MainCost", "maincode", QStringLiteral("101"), "05", "07"); // 07 again: shown once
    range("AgentCost", "Agentcode", QStringLiteral("10101"), "07", "07");
    range("AgentCost", "Agentcode", QStringLiteral("1010201"), "08001", "08001");
    range("AgentCost", "Agentcode", QStringLiteral("10102"), "05", "05"); // names no leaf: nothing
    frmChoos w;
    // The form lives on the stack, so closing it must not delete it.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.load();
    w.show();
    ASSERT_NE(w.node(QStringLiteral("M") + id(m1)), nullptr);
    EXPECT_EQ(children(w.node(QStringLiteral("M") + id(m1))),
              (QStringList{QStringLiteral("01- صندوق"), QStringLiteral("02- بانك"),
                           QStringLiteral("05- ستاد"), QStringLiteral("07- اداري")}));
    // The empty first text is the placeholder child. The cost centre from the range follows it.
    EXPECT_EQ(children(w.node(QStringLiteral("A") + id(a1))),
              (QStringList{QString(), QStringLiteral("07- اداري")}));
    // A cost centre's key also carries the key of the account above it, because the same centre
    // can stand under several accounts: 07 is under both 101 and 10101 here.
    EXPECT_NE(w.node(QStringLiteral("C") + id(c7) + QStringLiteral("A") + id(a1)), nullptr);
    // A level-1 subsidiary with level-2 accounts has no placeholder; the level-2 range is shown at level 2.
    EXPECT_EQ(children(w.node(QStringLiteral("A") + id(a2))), (QStringList{QStringLiteral("01- ملت")}));
    EXPECT_EQ(children(w.node(QStringLiteral("AS") + id(s1))),
              (QStringList{QString(), QStringLiteral("08001- توليد/سالن")}));
    EXPECT_NE(w.node(QStringLiteral("CS") + id(c8s) + QStringLiteral("AS") + id(s1)), nullptr);
    // A child widget counts as invisible until its window is shown, so this check means something
    // only after show().
    EXPECT_FALSE(w.cmdExit->isVisible());
    EXPECT_EQ(children(w.node(QStringLiteral("rrr"))).size(), 7);
}

// Expands accounts with the keyboard, as a user would. No cost ranges exist in this test, so the
// children of an expanded account must be exactly the two detail accounts, with no placeholder
// left.
TEST_P(TreeTest, ExpandingLoadsDetailAccountsOnce) {
    frmChoos w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.load();
    w.show();
    QTreeWidget* tree = w.TreeView1;
    QTreeWidgetItem* agent1 = w.node(QStringLiteral("A") + id(a1));
    QTreeWidgetItem* sub1 = w.node(QStringLiteral("AS") + id(s1));
    ASSERT_TRUE(agent1 && sub1);
    // a1 and a2 share the parent m1. Opening the ancestors of a1 and then a2 itself uncovers both
    // accounts, and the click further down needs a row that is laid out.
    for (QTreeWidgetItem* i = agent1->parent(); i; i = i->parent())
        i->setExpanded(true);
    sub1->parent()->setExpanded(true);
    const QStringList details{QStringLiteral("0001- علي"), QStringLiteral("0002- رضا")};
    tree->setFocus();
    // Later rounds would show the details twice if expanding again loaded them again.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        tree->setCurrentItem(agent1);
        // Plus and minus are the tree view's own keys for expanding and collapsing the current
        // item.
        QTest::keyClick(tree, Qt::Key_Plus);
        EXPECT_TRUE(agent1->isExpanded());
        EXPECT_EQ(children(agent1), details);
        QTest::keyClick(tree, Qt::Key_Minus);
        EXPECT_FALSE(agent1->isExpanded());
    }
    // The level-2 account has no detail groups of its own: those of its level-1 account, with keys
    // of their own, though the same accounts are in the tree already.
    tree->setCurrentItem(sub1);
    QTest::keyClick(tree, Qt::Key_Plus);
    EXPECT_EQ(children(sub1), details);
    EXPECT_NE(frmChoos::key(sub1->child(0)), frmChoos::key(agent1->child(0)));
    EXPECT_TRUE(frmChoos::key(sub1->child(0)).startsWith(QStringLiteral("D") + id(d1)));

    // Item views receive mouse events on their viewport, and visualItemRect() is in viewport
    // coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(sub1->child(0)).center());
    // The path shows each level's own short code, 02 and 01, not the joined code 1010201.
    EXPECT_EQ(w.Text1->text(),
              QStringLiteral("حسابهاي شركت\\1- دارايي\\101- جاري\\02- بانك\\01- ملت\\0001- علي"));
}

DAFTAR_ENGINES(TreeTest);

// Opens the tree on the demo company and leaves it on screen for a look:
// xvfb-run -a ./tests/test_chart --gtest_also_run_disabled_tests --gtest_filter='*DemoTreeOnScreen*'
class DemoTreeOnScreen : public EngineTest {};

// The DISABLED_ prefix keeps this out of normal runs, as it needs a display and waits for someone
// to look.
TEST_P(DemoTreeOnScreen, DISABLED_Show) {
    if (GetParam() != server::Engine::SQLite) GTEST_SKIP();
    QTemporaryDir config;
    QString out, err, in;
    // The admin command reads and writes strings in memory. Its error text is printed only if the
    // command fails.
    QTextStream o(&out), e(&err), i(&in);
    AdminStreams io{o, e, i};
    // The variables must be set before runAdmin(), which runs inside this process and sees its
    // environment.
    qputenv("DAFTAR_DEMO_ADMIN_PASSWORD", "admin-secret");
    qputenv("DAFTAR_DEMO_USER_PASSWORD", "user-secret");
    ASSERT_EQ(runAdmin({QStringLiteral("demo"), QStringLiteral("--server"), server->serverText(),
                        QStringLiteral("--config-dir"), config.path()},
                       io),
              0)
        << err.toStdString();
    ResetLoginState();
    gMainConn = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"), server->user(),
                                              QString());
    ASSERT_TRUE(gMainConn->OpenConnection());
    frmChoos w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.load();
    w.resize(600, 760);
    w.move(0, 0);
    w.show();
    w.TreeView1->expandToDepth(2);
    // Opens the first account node that has children and is still closed. The prefix A matches the
    // keys of both account levels, A and AS.
    for (QTreeWidgetItem* item : w.TreeView1->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive))
        if (frmChoos::key(item).startsWith(QLatin1Char('A')) && item->childCount() && !item->isExpanded()) {
            item->setExpanded(true);
            break;
        }
    w.TreeView1->setCurrentItem(w.node(QStringLiteral("aaa")));
    const QByteArray wait = qgetenv("DAFTAR_SHOW_SECONDS");
    // Unset or empty waits 8 seconds, and a value of 3 waits 3000 ms. Text that is no number
    // converts to 0, so there is no wait. qWait() keeps the event loop running, so the window is
    // painted and can be used.
    QTest::qWait((wait.isEmpty() ? 8 : wait.toInt()) * 1000);
    // This fixture has no TearDown of its own to do it.
    ResetLoginState();
}

DAFTAR_ENGINES(DemoTreeOnScreen);

} // namespace
