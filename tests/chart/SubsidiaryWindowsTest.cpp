/*
 * Works the windows for subsidiaries and second-level subsidiaries through clicks and key strokes,
 * and reads the tables and the audit trail for the result. The typed full code selects the parent
 * account in a combo, the parent decides whether the nature is fixed, and a save stores only the
 * code's own last part beside the parent's id. A refused save must leave the window editing and
 * the tables untouched. Further tests cover the links to detail groups, the rights on their
 * buttons, and the menu with its turnover dialog. Audit totals depend on every earlier save and
 * delete in a test, so a new step changes them.
 */
#include "base/Codes.h"
#include "base/JalaliCalendar.h"
#include "chart/windows/ChartWindows.h"
#include "chart/windows/frmAccAgent.h"
#include "chart/windows/frmAccAgentSub.h"
#include "chart/windows/frmAccRemainDlg.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Rights.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/chart/ChartWindowSession.h"
#include "tests/server/ChartFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kWarning = QStringLiteral("اخطار");
const QString kDuplicate = QStringLiteral("اين كد تكراري است");
const QString kTooLong = QStringLiteral("طول كد بزرگتر از مقدار مجاز است");
// Titles under which the audit trail files the two kinds of account; actions() matches them
// exactly.
const QString kAgent = QStringLiteral("حساب معين 1");
const QString kAgentSub = QStringLiteral("حساب معين 2");
// One message serves two causes, a general account that does not exist and one that takes no
// subsidiaries. kNoSubsidiary is shared in the same way.
const QString kNoGeneral = QStringLiteral("كل حساب معين تعريف نشده است  ");
const QString kNoSubsidiary = QStringLiteral("حساب معين تعريف نشده يا داراي معين سطح دوم نمي باشد");

// The subsidiary windows on a logged-in session with G 2, M 2, L1 2, L2 2: subsidiary codes have
// six digits, second-level codes eight. The chart: group 10; general accounts 1001 (debtor),
// 1002 (neutral) and 1003 (takes no subsidiaries).
class SubsidiaryWindowTest : public ChartWindowSession {
protected:
    void SetUp() override {
        ChartWindowSession::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        group(QStringLiteral("10"), QStringLiteral("دارايي"));
        debtor = mainAccount(QStringLiteral("1001"), QStringLiteral("صندوق"));
        // Kind 2 is the debtor nature, and the same 2 is expected later in the Acc_Kind of a
        // subsidiary below this account.
        db().exec(QStringLiteral("UPDATE AccMain SET ACC_KIND = 2 WHERE Uniqueid = ?"), {debtor});
        neutral = mainAccount(QStringLiteral("1002"), QStringLiteral("بانك"));
        // The trailing 0 is what keeps 1003 from taking subsidiaries.
        closed = mainAccount(QStringLiteral("1003"), QStringLiteral("تنخواه"), 0);
    }
    // A command button of one command bar: the main view's (picCmd) or a link view's.
    static QPushButton* button(QWidget* bar, const char* name) {
        // The search starts at the bar and not at the window, because the bars use the same button
        // names: cmdNew looked up from the window could be that of another bar.
        return bar->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static void click(QWidget* bar, const char* name) {
        QPushButton* b = button(bar, name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Replaces the text by key strokes, so the window reacts as it does to a user. With an empty
    // text the box is just emptied, which the paste case below relies on.
    static void typeBox(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }
    // A disabled option ignores the key, so the frame around it must be enabled before this is
    // called.
    static void choose(QRadioButton* option) {
        option->setFocus();
        QTest::keyClick(option, Qt::Key_Space);
    }

    // Chooses a detail group in the link grid's row being edited, with the arrow keys of the
    // cell's list, and closes the list with Enter.
    static void chooseGroup(CDataView* link, const char* column, qint64 groupId) {
        // The cell opens only if the link row may be edited, so a test clicks cmdNew or cmdEdit
        // first.
        FlexGrid* g = link->Grid();
        const int col = g->ColIndex(QString::fromLatin1(column));
        ASSERT_GE(col, 0) << column;
        g->setCol(col);
        ASSERT_TRUE(g->EditCell()) << column;
        auto* list = qobject_cast<QComboBox*>(g->editorWidget());
        ASSERT_NE(list, nullptr);
        // The list keeps the group ids as text, so the id is converted before the search; a number
        // would not be looked up in the same form.
        const int index = list->findData(QString::number(groupId));
        ASSERT_GE(index, 0);
        // Presses the key once more than the index, because a list without a selection starts at
        // -1: for index 1, two presses lead through 0 to 1. A list that starts on an entry could
        // be carried too far, which the check after the loop would report.
        for (int i = 0; i <= index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex(), index);
        QTest::keyClick(list, Qt::Key_Return);
        // Lets the pending events run, so that the cell's editor is finished before the caller
        // clicks cmdSave.
        QCoreApplication::processEvents();
    }

    int count(const QString& sql, const QVariantList& binds = {}) { return db().scalar(sql, binds).toInt(); }
    // Counts the entries that match in action, title and account number together. The number is
    // the logged text, which is not built in the same way for each kind of entry.
    int actions(const char* action, const QString& title, const QString& key) {
        return count(
            QStringLiteral(
                "SELECT COUNT(*) FROM UserAction WHERE ActionType = ? AND AccType = ? AND AccNumber = ?"),
            {QString::fromLatin1(action), title, key});
    }
    // The total shows that nothing was logged beyond the entries a test has looked for one by one.
    int allActions() { return count(QStringLiteral("SELECT COUNT(*) FROM UserAction")); }

    // Changes the row directly and not through a window, so no audit entry arises and an open view
    // does not learn of it by itself.
    void setStatus(const char* table, qint64 id, int status) {
        db().exec(
            QStringLiteral("UPDATE %1 SET Status = ? WHERE Uniqueid = ?").arg(QString::fromLatin1(table)),
            {status, id});
    }

    qint64 debtor = 0, neutral = 0, closed = 0;
};

// ---- subsidiaries -------------------------------------------------------------------------

TEST_P(SubsidiaryWindowTest, SubsidiaryFollowsItsGeneralAccountAndInheritsItsNature) {
    // Declared before the window, so it is destroyed after it and still in force while the window
    // goes away.
    mb::ScopedScript boxes;
    auto w = open<frmAccAgent>();
    EXPECT_FALSE(w->fra_KIND->isEnabled());
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    click(w->picCmd, "cmdNew");
    // A debtor general account imposes its nature.
    typeBox(w->txt_AGENT_CODE, QStringLiteral("100101"));
    // The first 2 + 2 digits, 1001, name the general account. The combo is bound to the id, not to
    // the code.
    EXPECT_EQ(w->cmbMain->BoundText(), QString::number(debtor));
    EXPECT_TRUE(w->optKIND3->isChecked());
    EXPECT_FALSE(w->fra_KIND->isEnabled());
    // A code that names no general account empties the combo and makes the nature neutral again.
    typeBox(w->txt_AGENT_CODE, QStringLiteral("300101"));
    EXPECT_TRUE(w->cmbMain->BoundText().isEmpty());
    EXPECT_TRUE(w->optKIND1->isChecked());
    typeBox(w->txt_AGENT_CODE, QStringLiteral("100101"));
    typeBox(w->txt_AGENT_DESC, QStringLiteral("صندوق ريالي"));
    click(w->picCmd, "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(w->view()->State(), CDataView::stBrowse);
    EXPECT_FALSE(w->editing());
    // The code is split on saving: the general account is stored by id and only 01 as the own
    // code. The nature 2 comes from the general account, nobody having chosen it, and the
    // descriptions left empty are stored as one space. The date is today's in the Jalali calendar.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM AccAgents WHERE ACC_MAIN_CODE = ? AND ACC_AGENT_CODE = '01' "
                        "AND Acc_Kind = 2 AND Status = 1 AND Userid = 7 AND CREATE_DATE = ? "
                        "AND TIME_DESC = ' ' AND QNTY_DESC = ' '"),
                    {debtor, GetTodayShamsi(QString())}),
              1);
    // The audit trail holds the own part of the code.
    EXPECT_EQ(actions("INSERT", kAgent, QStringLiteral("01")), 1);
    // The box goes on showing the full code, although the table holds only its last two digits.
    EXPECT_EQ(w->txt_AGENT_CODE->text(), QStringLiteral("100101"));

    // Outside adding and editing a code changes nothing in the combo.
    w->txt_AGENT_CODE->setText(QStringLiteral("100201"));
    EXPECT_EQ(w->cmbMain->BoundText(), QString::number(debtor));

    // Under a neutral general account the user chooses the nature.
    click(w->picCmd, "cmdNew");
    typeBox(w->txt_AGENT_CODE, QStringLiteral("100201"));
    EXPECT_EQ(w->cmbMain->BoundText(), QString::number(neutral));
    EXPECT_TRUE(w->optKIND1->isChecked());
    // Asserted and not merely expected, because choosing an option in a disabled frame would have
    // no effect and the later count would mislead.
    ASSERT_TRUE(w->fra_KIND->isEnabled());
    choose(w->optKIND2);
    typeBox(w->txt_AGENT_DESC, QStringLiteral("بانك ملي"));
    click(w->picCmd, "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // The option's number is one above the stored value: optKIND2 is stored as 1, just as optKIND3
    // stood for 2 under the debtor account.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM AccAgents WHERE ACC_MAIN_CODE = ? AND ACC_AGENT_CODE = '01' "
                        "AND Acc_Kind = 1"),
                    {neutral}),
              1);

    // An edit keeps the frame closed under a general account of fixed nature.
    w->view()->Grid()->setRow(1);
    click(w->picCmd, "cmdEdit");
    EXPECT_FALSE(w->fra_KIND->isEnabled());
    typeBox(w->txt_AGENT_DESC, QStringLiteral("صندوق مركزي"));
    click(w->picCmd, "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // 100101 and 100201 share the own part 01, so this key does not tell them apart; counting
    // INSERT here would already give 2. The test edits only one of them, which makes the count of
    // UPDATE exact.
    EXPECT_EQ(actions("UPDATE", kAgent, QStringLiteral("01")), 1);

    // The answer has to be waiting before the click, because the delete asks for confirmation
    // while the click is still being handled.
    boxes.answer(mb::Yes);
    click(w->picCmd, "cmdDelete");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccAgents WHERE ACC_MAIN_CODE = ?"), {debtor}), 0);
    EXPECT_EQ(actions("DELETE", kAgent, QStringLiteral("01")), 1);
    // Two inserts, one update and one delete.
    EXPECT_EQ(allActions(), 4);
}

// Each case starts a new record, types a code, saves and expects exactly one box. The record is
// then aborted, so the window is back in browsing and the next case can click cmdNew.
TEST_P(SubsidiaryWindowTest, RefusedSubsidiaryCodesShowTheirMessageAndStoreNothing) {
    agent(debtor, QStringLiteral("01"), QStringLiteral("صندوق ريالي"));
    // A short code and a long one get different messages: 1001 has four of the six digits, 1001011
    // has seven. The code 100101 has the right length and is refused because of the account seeded
    // above.
    const struct {
        const char* typed;
        bool chooseDebtor; // the debtor general account chosen after typing
        QString message;
        bool pasted = false; // letters reach a code box only from the clipboard
    } cases[] = {
        {"100101", false, kDuplicate},
        {"1001", false, QStringLiteral("طول كد بايد6 رقمي باشد")},
        {"1001011", false, kTooLong},
        {"10010a", false, codes::codeDigitsOnlyMessage(), true},
        {"100301", false, kNoGeneral}, // its general account takes no subsidiaries
        {"300101", false, kNoGeneral}, // no such general account
        {"100202", true, QStringLiteral("كد معين با كد كل همخواني ندارد")},
    };
    auto w = open<frmAccAgent>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new script for each case, so one recorded box means one box from this save.
        mb::ScopedScript boxes;
        click(w->picCmd, "cmdNew");
        typeBox(w->txt_AGENT_CODE, c.pasted ? QString() : QString::fromUtf8(c.typed));
        if (c.pasted) pasteText(w->txt_AGENT_CODE, QString::fromUtf8(c.typed));
        // Has to follow the typing, which moves the combo by itself: 100202 selects 1002, and 1001
        // is then put in its place so that code and combo disagree.
        if (c.chooseDebtor) w->cmbMain->setBoundText(QString::number(debtor));
        click(w->picCmd, "cmdSave");
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(boxes.shown()[0].title, kWarning);
        EXPECT_EQ(boxes.shown()[0].icon(), mb::Information);
        // A refusal does not end the adding; the user can correct the code at once.
        EXPECT_EQ(w->view()->State(), CDataView::stAdding);
        // The flag is up again: the combo still follows the code.
        EXPECT_TRUE(w->editing());
        typeBox(w->txt_AGENT_CODE, QStringLiteral("100205"));
        EXPECT_EQ(w->cmbMain->BoundText(), QString::number(neutral));
        click(w->picCmd, "cmdAbort");
        EXPECT_FALSE(w->editing());
    }
    // The one row is the seeded one. Seeding goes past the window and is not logged, so the audit
    // trail must still be empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccAgents")), 1);
    EXPECT_EQ(allActions(), 0);
}

// ---- second-level subsidiaries ------------------------------------------------------------

TEST_P(SubsidiaryWindowTest, SecondLevelUnderItsSubsidiary) {
    // The last argument tells whether the subsidiary takes a second level: parent does and leaf
    // does not. The third one would, but it is switched off, so the two causes of refusal can be
    // tested apart.
    const qint64 parent = agent(debtor, QStringLiteral("01"), QStringLiteral("صندوق ريالي"), 0, 1);
    const qint64 leaf = agent(debtor, QStringLiteral("02"), QStringLiteral("صندوق ارزي"), 0, 0);
    const qint64 inactive = agent(debtor, QStringLiteral("03"), QStringLiteral("صندوق قديم"), 0, 1);
    setStatus("AccAgents", inactive, 0);
    mb::ScopedScript boxes;
    auto w = open<frmAccAgentSub>();
    // Neither the nature nor the cost centre flag can be chosen in this window.
    EXPECT_FALSE(w->fra_KIND->isVisible());
    EXPECT_FALSE(w->chk_CostCenter->isVisible());
    click(w->picCmd, "cmdNew");
    typeBox(w->txt_AGENT_SUB_CODE, QStringLiteral("10010101"));
    // The first six digits, 100101, name the subsidiary; the last two are the own code.
    EXPECT_EQ(w->cmbAgent->BoundText(), QString::number(parent));
    typeBox(w->txt_AGENT_SUB_DESC, QStringLiteral("شعبه مركزي"));
    click(w->picCmd, "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // Acc_kind is 0 although the general account above is a debtor: unlike a subsidiary, a
    // second-level account does not take over the nature. The parent is again stored by id beside
    // the own code 01.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccAgentsSub WHERE ACC_AGENT_CODE = ? AND "
                                   "ACC_AGENT_SUB_CODE = '01' AND Acc_kind = 0 AND Status = 1 AND Userid = 7 "
                                   "AND CREATE_DATE = ? AND TIME_DESC = ' '"),
                    {parent, GetTodayShamsi(QString())}),
              1);
    // The audit trail holds the full code here.
    EXPECT_EQ(actions("INSERT", kAgentSub, QStringLiteral("10010101")), 1);
    EXPECT_EQ(w->txt_AGENT_SUB_CODE->text(), QStringLiteral("10010101"));

    // The first row repeats the code saved just above, so this table depends on that save.
    // 10010202 would by itself be refused because 100102 takes no second level; with parent chosen
    // instead, the mismatch between code and combo is what is reported.
    const struct {
        const char* typed;
        qint64 chosen; // a subsidiary chosen after typing; 0 keeps the code's
        QString message;
    } cases[] = {
        {"10010101", 0, kDuplicate},
        {"1001010", 0, QStringLiteral("طول كد بايد8 رقمي باشد")},
        {"100101011", 0, kTooLong},
        {"10010201", 0, kNoSubsidiary}, // takes no second level
        {"10010301", 0, kNoSubsidiary}, // inactive
        {"10010901", 0, kNoSubsidiary}, // no such subsidiary
        {"10010202", parent, QStringLiteral("كد معين فرعي با كد معين اصلي همخواني ندارد")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // One script serves the whole test, so the boxes of the round before are dropped first;
        // otherwise the count of one would fail from the second round on.
        boxes.script().shown.clear();
        click(w->picCmd, "cmdNew");
        typeBox(w->txt_AGENT_SUB_CODE, QString::fromUtf8(c.typed));
        // Done after typing for the same reason as in the test above: each typed code moves the
        // combo.
        if (c.chosen) w->cmbAgent->setBoundText(QString::number(c.chosen));
        click(w->picCmd, "cmdSave");
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(boxes.shown()[0].title, kWarning);
        EXPECT_TRUE(w->editing());
        // The combo follows the code even to leaf, which takes no second level. Whether the
        // subsidiary is suitable is decided on saving, not while typing.
        typeBox(w->txt_AGENT_SUB_CODE, QStringLiteral("10010209"));
        EXPECT_EQ(w->cmbAgent->BoundText(), QString::number(leaf));
        click(w->picCmd, "cmdAbort");
    }
    // Under an inactive general account the subsidiary no longer takes a second level.
    setStatus("AccMain", debtor, 0);
    boxes.script().shown.clear();
    click(w->picCmd, "cmdNew");
    // The own part 02 is still free and 100101 itself is active, so only the status of the general
    // account can cause the refusal.
    typeBox(w->txt_AGENT_SUB_CODE, QStringLiteral("10010102"));
    click(w->picCmd, "cmdSave");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, kNoSubsidiary);
    click(w->picCmd, "cmdAbort");
    // The first save left one row and one audit entry, and none of the refused saves added to
    // either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccAgentsSub")), 1);
    EXPECT_EQ(allActions(), 1);

    // The general account is still inactive at this point: that stops new second-level accounts
    // but not the deletion of an existing one.
    boxes.answer(mb::Yes);
    click(w->picCmd, "cmdDelete");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccAgentsSub")), 0);
    EXPECT_EQ(actions("DELETE", kAgentSub, QStringLiteral("10010101")), 1);
}

// ---- links to detail groups ---------------------------------------------------------------

TEST_P(SubsidiaryWindowTest, LinksOfASubsidiaryAreAudited) {
    // The group codes 1 and 2 come back in the audit keys below, so they matter here as much as
    // the ids.
    const qint64 people = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
    const qint64 firms = detailGroup(QStringLiteral("2"), QStringLiteral("شركتها"));
    const qint64 cash = agent(debtor, QStringLiteral("01"), QStringLiteral("صندوق ريالي"));
    const qint64 other = agent(neutral, QStringLiteral("01"), QStringLiteral("بانك ملي"));
    // A link below the other subsidiary, seeded so that a grid showing rows of the wrong account
    // would be noticed when cash is expected to have none.
    link(other, QVariant(), firms, 1);
    mb::ScopedScript boxes;
    auto w = open<frmAccAgent>();
    // The fifth level is the column DetailsGroup1 with the bar picCmd1, the sixth is DetailsGroup2
    // with picCmd2. Both are stored in AgentDetailsGroup, where a saved row fills one of the two
    // columns and leaves the other null.
    CDataView* level5 = w->linkView(5);
    CDataView* level6 = w->linkView(6);
    // The links are saved for the current row of the main grid, so the test makes sure that this
    // is cash.
    ASSERT_EQ(w->view()->CurrentKey().toLongLong(), cash);
    EXPECT_EQ(level5->DataRows(), 0);

    click(w->picCmd1, "cmdNew");
    chooseGroup(level5, "DetailsGroup1", people);
    click(w->picCmd1, "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // A link of the subsidiary itself has no AgentsSubCode; a value there would make it a link of
    // a second-level account.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM AgentDetailsGroup WHERE AgentCode = ? AND DetailsGroup1 = ? "
                        "AND DetailsGroup2 IS NULL AND AgentsSubCode IS NULL"),
                    {cash, people}),
              1);
    // The logged key is the full code of the subsidiary, a dash and the group's code, not its id.
    EXPECT_EQ(actions("INSERT", QStringLiteral("گروه تفصيلي سطح پنجم"), QStringLiteral("100101-1")), 1);

    // The tab is turned first, as a user has to do to work on the other level.
    w->SSTab1->setCurrentIndex(1);
    click(w->picCmd2, "cmdNew");
    chooseGroup(level6, "DetailsGroup2", firms);
    click(w->picCmd2, "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM AgentDetailsGroup WHERE AgentCode = ? AND DetailsGroup2 = ? "
                        "AND DetailsGroup1 IS NULL"),
                    {cash, firms}),
              1);
    EXPECT_EQ(actions("INSERT", QStringLiteral("گروه تفصيلي سطح ششم"), QStringLiteral("100101-2")), 1);
    // The table now has two rows for cash, and each grid lists only the one of its own level.
    EXPECT_EQ(level5->DataRows(), 1);
    EXPECT_EQ(level6->DataRows(), 1);

    // A changed link is logged with its new group.
    w->SSTab1->setCurrentIndex(0);
    click(w->picCmd1, "cmdEdit");
    chooseGroup(level5, "DetailsGroup1", firms);
    click(w->picCmd1, "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // The text 100101-2 is also the key of the sixth-level insert above; only the title and the
    // action tell the entries apart.
    EXPECT_EQ(actions("UPDATE", QStringLiteral("گروه تفصيلي سطح پنجم"), QStringLiteral("100101-2")), 1);

    boxes.answer(mb::Yes);
    click(w->picCmd1, "cmdDelete");
    // The row that remains is the sixth-level link. Deleting in one grid must not touch the other
    // level.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgentDetailsGroup WHERE AgentCode = ?"), {cash}), 1);
    EXPECT_EQ(actions("DELETE", QStringLiteral("گروه تفصيلي سطح پنجم"), QStringLiteral("100101-2")), 1);

    // The grids follow the main grid's row; links to inactive groups are not listed.
    w->view()->Grid()->setRow(2);
    // Row 2 is the subsidiary of 1002, whose only link was seeded at the fifth level.
    ASSERT_EQ(w->view()->CurrentKey().toLongLong(), other);
    EXPECT_EQ(level5->DataRows(), 1);
    EXPECT_EQ(level6->DataRows(), 0);
    setStatus("AccDetailsGroup", firms, 0);
    // The status was changed in the table behind the view's back, so the list has to be read again
    // before the count can drop.
    level5->Refresh();
    EXPECT_EQ(level5->DataRows(), 0);
    // Two inserts, one update and one delete; the seeded link was never logged.
    EXPECT_EQ(allActions(), 4);
}

// A link of a second-level account stores two ids, its own and that of its subsidiary. Both rows
// in this test share AgentCode and group, so AgentsSubCode alone tells them apart, and the grid
// must go by it.
TEST_P(SubsidiaryWindowTest, LinksOfASecondLevelCarryItsSubsidiary) {
    const qint64 people = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
    const qint64 parent = agent(debtor, QStringLiteral("01"), QStringLiteral("صندوق ريالي"), 0, 1);
    const qint64 sub = agentSub(parent, QStringLiteral("01"), QStringLiteral("شعبه مركزي"));
    // The subsidiary's own link is not the second level's.
    link(parent, QVariant(), people, 1);
    mb::ScopedScript boxes;
    auto w = open<frmAccAgentSub>();
    CDataView* level5 = w->linkView(5);
    ASSERT_EQ(w->view()->CurrentKey().toLongLong(), sub);
    // Unlike the lookup of valid groups, the grid shows no inherited links: the subsidiary has
    // one, and the list is still empty.
    EXPECT_EQ(level5->DataRows(), 0);
    click(w->picCmd1, "cmdNew");
    chooseGroup(level5, "DetailsGroup1", people);
    click(w->picCmd1, "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM AgentDetailsGroup WHERE AgentsSubCode = ? AND AgentCode = ? "
                        "AND DetailsGroup1 = ?"),
                    {sub, parent, people}),
              1);
    EXPECT_EQ(level5->DataRows(), 1);
    // The key starts with the full eight-digit code here, followed by the group's code.
    EXPECT_EQ(actions("INSERT", QStringLiteral("گروه تفصيلي سطح پنجم"), QStringLiteral("10010101-1")), 1);

    boxes.answer(mb::Yes);
    click(w->picCmd1, "cmdDelete");
    // Counted by AgentsSubCode, so the link of the subsidiary itself does not enter the result.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgentDetailsGroup WHERE AgentsSubCode = ?"), {sub}),
              0);
    EXPECT_EQ(actions("DELETE", QStringLiteral("گروه تفصيلي سطح پنجم"), QStringLiteral("10010101-1")), 1);
}

// The link buttons have no rights of their own; they take those of the window's menu key, mnu131
// or mnu132.
TEST_P(SubsidiaryWindowTest, LinksTakeTheRightsOfTheMainView) {
    const qint64 people = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
    const qint64 cash = agent(debtor, QStringLiteral("01"), QStringLiteral("صندوق ريالي"), 0, 1);
    const qint64 sub = agentSub(cash, QStringLiteral("01"), QStringLiteral("شعبه مركزي"));
    // One link for each window, because changing and deleting need a row: without it the buttons
    // could be disabled for that reason and the test would prove nothing about rights.
    link(cash, QVariant(), people, 1);
    link(cash, sub, people, 1);
    gIsSuperUser = false;
    // The last row grants adding and deleting but not changing, which shows that each button
    // follows its own right and not a common switch.
    const struct {
        const char* key;
        int ins, upd, del;
    } cases[] = {{"mnu131", 0, 0, 0}, {"mnu132", 0, 0, 0}, {"mnu131", 1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.ins) + std::to_string(c.upd) +
                     std::to_string(c.del));
        server::RowSet r;
        r.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
        r.rows << QVariantList{QString::fromLatin1(c.key), 1, c.ins, c.upd, c.del, 1};
        // The rights are in place before the window is opened, and each case opens a new one, so
        // no state is carried over from the case before.
        RefreshAccess(Recordset(r));
        std::unique_ptr<SubsidiaryWindow> w;
        if (QByteArray(c.key) == "mnu131")
            w = open<frmAccAgent>();
        else
            w = open<frmAccAgentSub>();
        // Adding needs no row and is tested on both bars. Changing and deleting are tested at the
        // fifth level, where a link was seeded.
        for (QWidget* bar : {w->picCmd1, w->picCmd2})
            EXPECT_EQ(button(bar, "cmdNew")->isEnabled(), c.ins != 0);
        CDataView* level5 = w->linkView(5);
        ASSERT_EQ(level5->DataRows(), 1);
        EXPECT_EQ(button(w->picCmd1, "cmdEdit")->isEnabled(), c.upd != 0);
        EXPECT_EQ(button(w->picCmd1, "cmdDelete")->isEnabled(), c.del != 0);
        // Nor can the cell be opened for typing.
        FlexGrid* g = level5->Grid();
        // The cell needs a current row and column before it can be opened, so a refusal must come
        // from the missing right and not from an unset position.
        g->setRow(1);
        g->setCol(g->ColIndex(QStringLiteral("DetailsGroup1")));
        EXPECT_EQ(g->EditCell(), c.upd != 0);
        // The refused attempt must not have started an edit either.
        EXPECT_EQ(level5->State(), CDataView::stBrowse);
    }
    // Both seeded links are still there, and nothing was logged for merely looking at the windows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgentDetailsGroup")), 2);
    EXPECT_EQ(allActions(), 0);
}

// ---- menu and turnover -------------------------------------------------------------------

TEST_P(SubsidiaryWindowTest, MenuItemsOpenTheWindowsWhoseTurnoverNamesTheAccount) {
    // Each window lists a single account in this chart, so the turnover dialog can only be about
    // that one.
    const qint64 cash = agent(debtor, QStringLiteral("01"), QStringLiteral("صندوق ريالي"), 0, 1);
    agentSub(cash, QStringLiteral("01"), QStringLiteral("شعبه مركزي"));
    // The menu opens windows by item name, so they are registered before the first item is asked
    // for.
    registerChartWindows();
    MainWindow main;
    mb::ScopedScript boxes;
    // The turnover texts start with a space because they are appended directly to the dialog's
    // base caption. They hold the full code and the description, for example 10010101 for 100101
    // with own part 01.
    const struct {
        const char* item;
        const char* window;
        QString caption;
        QString turnover;
    } cases[] = {
        {"mnu131", "frmAccAgent", QStringLiteral("حسابهاي معين"), QStringLiteral(" 100101 - صندوق ريالي")},
        {"mnu132", "frmAccAgentSub", QStringLiteral("حسابهاي معين در معين"),
         QStringLiteral(" 10010101 - شعبه مركزي")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The cast gives null both when no window came back and when it is of another class, so
        // the assertion after it covers both.
        auto* w = qobject_cast<SubsidiaryWindow*>(main.openMenuWindow(QString::fromLatin1(c.item)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(c.window));
        EXPECT_EQ(w->windowTitle(), c.caption);
        // Looked up from the whole window this time, since its name is not shared between the bars
        // in these tests.
        click(w, "cmdBalance");
        ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
        frmAccRemainDlg* dlg = w->turnoverDialog();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), frmAccRemainDlg::baseCaption() + c.turnover);
        // Nothing was posted to the account, and the dialog still shows one row, with zero in the
        // column read below.
        ASSERT_EQ(dlg->grid()->DataRows(), 1);
        EXPECT_EQ(dlg->grid()->TextMatrix(1, 3).toLongLong(), 0);
    }
}

DAFTAR_ENGINES(SubsidiaryWindowTest);

} // namespace
