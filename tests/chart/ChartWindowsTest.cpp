/*
 * Drives the chart windows as a user would, through their buttons, grid cells and text boxes, and
 * checks what follows in three places: the message boxes shown, the rows stored and the audit rows
 * in UserAction. A typical test puts a script in place to catch the boxes, opens a window, clicks
 * cmdNew or cmdEdit, types, clicks cmdSave and then queries the database. A refused save leaves
 * the window in its adding or editing state, so a test either corrects the entry and saves again
 * or clicks cmdAbort before going on. The logged-in user, the fiscal year and the code lengths
 * come from globals set by the session fixture, and some tests change them. The last test checks
 * the turnover call's arguments alone, without a window or a database.
 */
#include "base/Codes.h"
#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "chart/windows/frmAccDetail.h"
#include "chart/windows/frmAccDetailsGroup.h"
#include "chart/windows/frmAccGroup.h"
#include "chart/windows/frmAccMain.h"
#include "chart/windows/frmAccRemainDlg.h"
#include "chart/windows/frmCostCenter.h"
#include "chart/windows/frmCostCenterSub.h"
#include "chart/windows/frmExchange.h"
#include "chart/windows/frmMasterDocDsc.h"
#include "chart/windows/frmSubSystems.h"
#include "core/LoginState.h"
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
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The tests compare box texts and titles whole, so a reworded message in the windows must be
// changed here too, down to its spaces and letter forms.
const QString kWarning = QStringLiteral("اخطار");
const QString kDuplicate = QStringLiteral("اين كد تكراري است");
const QString kTooLong = QStringLiteral("طول كد بزرگتر از مقدار مجاز است");

// The chart windows on a logged-in session: G 2, M 2, L1 2, L2 2, D1 3, D2 3, C1 3, C2 2.
class ChartWindowTest : public ChartWindowSession {
protected:
    void SetUp() override {
        ChartWindowSession::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so it has
        // to be tested again here before anything is added below.
        if (IsSkipped() || HasFatalFailure()) return;
    }

    // Finds the button by its object name. A disabled button would swallow the mouse click without
    // a sign, so that is made a failure. The ASSERT macros leave just this helper; the calling
    // test runs on after a failure here.
    static void click(QWidget* w, const char* button) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Types (or pastes) into a grid cell of the row being edited and closes the editor with Enter.
    static void typeCell(CDataView* v, const char* field, const QString& text, bool paste = false) {
        // Works on the grid's current row, so the caller must have started a new row or an edit,
        // or have chosen the row, beforehand.
        FlexGrid* g = v->Grid();
        const int col = g->ColIndex(QString::fromLatin1(field));
        ASSERT_GE(col, 0) << field;
        // EditCell takes no position and opens the current cell, so the column has to be set
        // first.
        g->setCol(col);
        ASSERT_TRUE(g->EditCell()) << field;
        QWidget* editor = g->editorWidget();
        ASSERT_NE(editor, nullptr);
        // Without this the new text would be added to what the cell already holds, such as the old
        // name in an edit. Editors that are not line edits keep their content.
        if (auto* e = qobject_cast<QLineEdit*>(editor)) e->clear();
        if (paste)
            pasteText(editor, text);
        else
            typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits through a queued call.
        QCoreApplication::processEvents();
    }

    // Chooses an option button with the keyboard, as its centre may lie outside the button's text.
    static void choose(QRadioButton* option) {
        // Taking the focus first also makes the control used before lose it, as it would under a
        // user's hands. Space then checks the option.
        option->setFocus();
        QTest::keyClick(option, Qt::Key_Space);
    }

    // Replaces the whole content through key events, so the window's handlers see each change. An
    // empty text leaves the box empty and focused, ready for a paste. The focus stays in the box,
    // so whatever the window does on leaving it waits until another control takes the focus.
    static void typeBox(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }

    // The turnover dialog shows its heading and its one row whole, without scrolling.
    static void expectRowShown(frmAccRemainDlg& dlg) {
        // The dialog must be shown before measuring, because its layout gives the grid its final
        // size only then.
        dlg.show();
        FlexGrid* g = dlg.grid();
        ASSERT_EQ(g->DataRows(), 1);
        for (int c = 1; c <= 3; ++c) {
            // Row 0 holds the headings, so row 1 is the first data row; columns 1 to 3 are debit,
            // credit and balance.
            const QRect cell = g->visualRect(g->indexOf(1, c));
            EXPECT_TRUE(g->viewport()->rect().contains(cell)) << c;
            // Lying inside the viewport is not enough, as the grid itself could reach past the
            // dialog's edge. The cell is therefore mapped to the dialog's coordinates and tested
            // there as well.
            const QRect inWindow(g->viewport()->mapTo(&dlg, cell.topLeft()), cell.size());
            EXPECT_TRUE(dlg.rect().contains(inWindow)) << c;
        }
    }

    int count(const QString& sql, const QVariantList& binds = {}) { return db().scalar(sql, binds).toInt(); }
    // Counts the audit rows that match the action, the entity title and the key together. The key
    // is the code as stored, not as typed: a group typed as 1 is looked up as 10.
    int actions(const char* action, const QString& title, const QString& key) {
        return count(
            QStringLiteral(
                "SELECT COUNT(*) FROM UserAction WHERE ActionType = ? AND AccType = ? AND AccNumber = ?"),
            {QString::fromLatin1(action), title, key});
    }
    // Counts the audit rows of every kind. Beside a check with actions() it shows that a refused
    // save or delete has not left some other row behind.
    int allActions() { return count(QStringLiteral("SELECT COUNT(*) FROM UserAction")); }
};

// ---- account groups -----------------------------------------------------------------------

TEST_P(ChartWindowTest, GroupIsFilledOnTheRightAndAudited) {
    // Collects the boxes for the whole test, so shown() grows from step to step and a later index
    // belongs to a later box.
    mb::ScopedScript boxes;
    auto w = open<frmAccGroup>();
    CDataView* v = w->view();
    click(w.get(), "cmdNew");
    // Group codes have two digits here, so 1 is filled to 10, and both the stored row and the
    // audit key must carry 10.
    typeCell(v, "MainGroupCode", QStringLiteral("1"));
    typeCell(v, "MainGroupName", QStringLiteral("دارايي"));
    click(w.get(), "cmdSave");
    // Checked before the database, so that a refused save fails with the text of its box. value(0)
    // gives an empty box when there is none, so building the message cannot go out of range.
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(v->State(), CDataView::stBrowse);
    // The 7 is gUserID from the session's set-up, and the creation date is today's date in the
    // same form the window stores.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccGroups WHERE MainGroupCode = '10' AND Userid = 7 "
                                   "AND createdate = ?"),
                    {GetTodayShamsi(QString())}),
              1);
    const QString entity = QStringLiteral("حسابهاي گروه");
    EXPECT_EQ(actions("INSERT", entity, QStringLiteral("10")), 1);

    // Its name may change while accounts use it, its code may not.
    mainAccount(QStringLiteral("1001"), QStringLiteral("صندوق"));
    click(w.get(), "cmdEdit");
    typeCell(v, "MainGroupName", QStringLiteral("داراييها"));
    click(w.get(), "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(actions("UPDATE", entity, QStringLiteral("10")), 1);
    click(w.get(), "cmdEdit");
    // 3 is filled to 30, which would take the group away from account 1001, so this save is the
    // one refused.
    typeCell(v, "MainGroupCode", QStringLiteral("3"));
    click(w.get(), "cmdSave");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("براي اين گروه حساب كل تعريف شده و قابل تغيير نمي باشد"));
    EXPECT_EQ(boxes.shown()[0].title, kWarning);
    EXPECT_EQ(boxes.shown()[0].icon(), mb::Information);
    // The refusal keeps the edit open; cmdAbort has to end it before another command can be tried.
    EXPECT_EQ(v->State(), CDataView::stEditing);
    click(w.get(), "cmdAbort");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccGroups WHERE MainGroupCode = '30'")), 0);
    // One INSERT and one UPDATE from the two accepted saves; the refused one adds nothing.
    EXPECT_EQ(allActions(), 2);

    // A delete the database refuses (accounts use the group) leaves no audit row; a free group goes.
    boxes.answer(mb::Yes);
    // The delete asks for confirmation, so the answer has to be queued before the click. The group
    // count stays at 1 because account 1001 still refers to group 10.
    click(w.get(), "cmdDelete");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccGroups")), 1);
    EXPECT_EQ(actions("DELETE", entity, QStringLiteral("10")), 0);
    group(QStringLiteral("20"), QStringLiteral("بدهي"));
    // The group was put straight into the table, so the open view does not know it until it is
    // read again.
    v->Refresh();
    // With the headings in row 0 and group 10 in row 1, group 20 stands in row 2.
    v->Grid()->setRow(2);
    boxes.answer(mb::Yes);
    click(w.get(), "cmdDelete");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccGroups")), 1);
    EXPECT_EQ(actions("DELETE", entity, QStringLiteral("20")), 1);
}

TEST_P(ChartWindowTest, RefusedGroupCodesShowTheirMessageAndStoreNothing) {
    group(QStringLiteral("10"), QStringLiteral("دارايي"));
    struct Case {
        const char* typed;
        QString message;     // empty: refused without a box
        bool pasted = false; // letters reach a code cell only from the clipboard
    };
    // With a group length of two, 1 becomes 10 and meets the group stored above, and 123 is one
    // digit too long. 1a has the right length and fails on its letter, while 0 is refused
    // silently.
    const Case cases[] = {
        {"1", kDuplicate}, // filled to the existing 10
        {"123", kTooLong},
        {"1a", codes::codeDigitsOnlyMessage(), true},
        {"0", {}},
    };
    auto w = open<frmAccGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh script for each case, so shown() holds the boxes of this case alone.
        mb::ScopedScript boxes;
        click(w.get(), "cmdNew");
        typeCell(w->view(), "MainGroupCode", QString::fromUtf8(c.typed), c.pasted);
        click(w.get(), "cmdSave");
        // For a refusal without a box this state is the only sign in the window that the save did
        // not go through, so it is checked before the abort.
        EXPECT_EQ(w->view()->State(), CDataView::stAdding);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty());
        } else {
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown()[0].text, c.message);
        }
        click(w.get(), "cmdAbort");
    }
    // The one row is the group put in at the start.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccGroups")), 1);
    EXPECT_EQ(allActions(), 0);
}

// ---- general accounts ---------------------------------------------------------------------

TEST_P(ChartWindowTest, GeneralAccountUnderItsGroup) {
    // Two groups are needed: 10 is the one the code leads to, and 20 serves later as an existing
    // group that does not fit the code.
    group(QStringLiteral("10"), QStringLiteral("دارايي"));
    group(QStringLiteral("20"), QStringLiteral("بدهي"));
    mb::ScopedScript boxes;
    auto w = open<frmAccMain>();
    click(w.get(), "cmdNew");
    typeBox(w->txt_MAIN_CODE, QStringLiteral("1001"));
    // The group follows the code as it is typed.
    EXPECT_EQ(w->cmbGroup->BoundText(), QStringLiteral("10"));
    typeBox(w->txt_MAIN_DESC, QStringLiteral("صندوق"));
    choose(w->optKIND3);
    click(w.get(), "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // The third option is stored as 2, so the stored kinds count from 0. FIN_KIND 0 and
    // ACC_AGENT_SITUATION 1 are what the new record holds when the user touches neither.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM AccMain WHERE ACC_MAIN_CODE = '1001' AND ACC_GROUP_CODE = '10' "
                  "AND ACC_KIND = 2 AND FIN_KIND = 0 AND ACC_AGENT_SITUATION = 1 AND Userid = 7")),
              1);
    EXPECT_EQ(actions("INSERT", QStringLiteral("حسابهاي كل"), QStringLiteral("1001")), 1);

    struct Case {
        const char* typed;
        const char* group; // chosen after typing; null keeps the one the code chose
        QString message;
        bool pasted = false; // letters reach a code box only from the clipboard
    };
    // A general code needs exactly four digits, two for the group and two of its own, and too
    // short and too long have separate messages. 3001 points to group 30, which does not exist;
    // 1001 was saved above; 1002 belongs to group 10 but gets group 20.
    const Case cases[] = {
        {"100", nullptr, QStringLiteral("طول كد بايد4 رقمي باشد")},
        {"10010", nullptr, kTooLong},
        {"3001", nullptr, QStringLiteral("گروه حساب كل تعريف نشده است  ")},
        {"1001", nullptr, kDuplicate},
        {"1002", "20", QStringLiteral("كد كل با كد گروه همخواني ندارد")},
        {"abcd", nullptr, codes::codeDigitsOnlyMessage(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The script is shared by all cases here, so the boxes of the case before must be dropped
        // for the count of one to hold.
        boxes.script().shown.clear();
        click(w.get(), "cmdNew");
        // For a pasted case the empty text just clears the box and gives it the focus; the paste
        // on the next line then supplies the code.
        typeBox(w->txt_MAIN_CODE, c.pasted ? QString() : QString::fromUtf8(c.typed));
        if (c.pasted) pasteText(w->txt_MAIN_CODE, QString::fromUtf8(c.typed));
        // Must come after the typing, which chooses the group itself: 1002 would set the combo
        // back to 10 and the mismatch would be gone.
        if (c.group) w->cmbGroup->setBoundText(QString::fromUtf8(c.group));
        click(w.get(), "cmdSave");
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(boxes.shown()[0].title, kWarning);
        click(w.get(), "cmdAbort");
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccMain")), 1);
    // The one audit row is the insert of 1001; none of the six refusals added another.
    EXPECT_EQ(allActions(), 1);
}

TEST_P(ChartWindowTest, NatureAndTypeStayWhileVouchersUseTheAccount) {
    group(QStringLiteral("10"), QStringLiteral("دارايي"));
    const qint64 main = mainAccount(QStringLiteral("1001"), QStringLiteral("صندوق"));
    const qint64 agentId = agent(main, QStringLiteral("01"), QStringLiteral("صندوق ريالي"));
    // A voucher is a head row in AccountMaster and a line that points to it through masterid. The
    // line refers to the account by the numbers the fixture helpers return, not by the codes 1001
    // and 01.
    const qint64 head = add(
        QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE) VALUES ('1', '040105')"), {});
    add(QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_MAIN_CODE, ACC_AGENT_CODE, Debit_Amount, "
                       "Credit_Amount) "
                       "VALUES (?, ?, ?, 1500, 0)"),
        {head, main, agentId});
    mb::ScopedScript boxes;
    auto w = open<frmAccMain>();
    click(w.get(), "cmdEdit");
    // Nature and type are changed together, yet the save shows one box: the nature is checked
    // first and its refusal ends the save.
    choose(w->optKIND2);
    choose(w->opt_FIN_KIND2);
    click(w.get(), "cmdSave");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("به علت گردش، ماهيت حساب قابل تغيير نمي باشد"));
    // With the nature put back, the next save gets past the first check and is stopped by the
    // type.
    choose(w->optKIND1);
    click(w.get(), "cmdSave");
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("به علت گردش، نوع حساب قابل تغيير نمي باشد"));
    // Both options are back at their stored values, so the description is the only change left,
    // and that is allowed for an account in use.
    choose(w->opt_FIN_KIND1);
    typeBox(w->txt_MAIN_DESC, QStringLiteral("صندوق مركزي"));
    click(w.get(), "cmdSave");
    // Still the two earlier boxes, so the third save was accepted.
    ASSERT_EQ(boxes.shown().size(), 2) << boxes.shown().last().text.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ACC_MAIN_DESC FROM AccMain")).toString(),
              QStringLiteral("صندوق مركزي"));
    EXPECT_EQ(actions("UPDATE", QStringLiteral("حسابهاي كل"), QStringLiteral("1001")), 1);
    EXPECT_EQ(allActions(), 1);
}

// ---- detail accounts ----------------------------------------------------------------------

TEST_P(ChartWindowTest, DetailAccountTakesThePrefixWhileTyped) {
    // The value is stored with blanks around it, and detailPrefix() must give it back trimmed. It
    // is written before the window opens, so the window can find it.
    db().exec(QStringLiteral(
                  "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES (?, ?, 1)"),
              {QStringLiteral("DetailPrefix"), QStringLiteral(" 9 ")});
    mb::ScopedScript boxes;
    auto w = open<frmAccDetail>();
    EXPECT_EQ(w->detailPrefix(), QStringLiteral("9"));
    click(w.get(), "cmdNew");
    // The code is first filled on the left to three digits, 005, and the prefix 9 then takes the
    // place of the leading zero: 905.
    typeBox(w->txt_DET_CODE, QStringLiteral("5"));
    w->txt_DET_DESC->setFocus(); // leaving the code box applies the prefix
    EXPECT_EQ(w->txt_DET_CODE->text(), QStringLiteral("905"));
    typeBox(w->txt_DET_DESC, QStringLiteral("شركت الف"));
    click(w.get(), "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AccDetails WHERE ACC_DET_CODE = '905' AND Userid = 7")),
        1);
    EXPECT_EQ(actions("INSERT", QStringLiteral("حساب تفصيلي 1"), QStringLiteral("905")), 1);

    // A digit the prefix would take the place of is refused, not silently changed.
    click(w.get(), "cmdNew");
    // 123 already uses all three places, so the prefix would overwrite the 1. The box appears on
    // leaving the field, before any save, and the text stays as typed.
    typeBox(w->txt_DET_CODE, QStringLiteral("123"));
    w->txt_DET_DESC->setFocus();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, CodeService::prefixRefusalMessage());
    EXPECT_EQ(w->txt_DET_CODE->text(), QStringLiteral("123"));
    // Outside typing the prefix does nothing.
    click(w.get(), "cmdAbort");
    // After the abort the box shows the saved account 905 again; entering and leaving it must not
    // change that text.
    w->txt_DET_CODE->setFocus();
    w->txt_DET_DESC->setFocus();
    EXPECT_EQ(w->txt_DET_CODE->text(), QStringLiteral("905"));
}

TEST_P(ChartWindowTest, DetailCodesAreFilledOnTheLeftAndTestedFilled) {
    // The combo is bound to the number returned here and the account stores the same number, not
    // the group's code 1.
    const qint64 g = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
    mb::ScopedScript boxes;
    auto w = open<frmAccDetail>();
    click(w.get(), "cmdNew");
    // Detail codes are filled on the left, unlike group codes: with a length of three, 42 is
    // stored as 042.
    typeBox(w->txt_DET_CODE, QStringLiteral("42"));
    typeBox(w->txt_DET_DESC, QStringLiteral("حسن"));
    w->cmbDetGroup->setBoundText(QString::number(g));
    click(w.get(), "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(
        count(QStringLiteral(
                  "SELECT COUNT(*) FROM AccDetails WHERE ACC_DET_CODE = '042' AND ACC_DET_GROUP_CODE = ?"),
              {g}),
        1);
    // 042 and 42 both come to the stored 042, so the duplicate check has to run on the filled
    // code. 1234 has more than three digits and is refused for its length.
    for (const char* typed : {"042", "42", "1234"}) {
        SCOPED_TRACE(typed);
        boxes.script().shown.clear();
        click(w.get(), "cmdNew");
        typeBox(w->txt_DET_CODE, QString::fromUtf8(typed));
        click(w.get(), "cmdSave");
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(typed).size() > 3 ? kTooLong : kDuplicate);
        click(w.get(), "cmdAbort");
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccDetails")), 1);
    EXPECT_EQ(allActions(), 1);
}

TEST_P(ChartWindowTest, DetailGroupsAreSavedWithoutChecks) {
    mb::ScopedScript boxes;
    auto w = open<frmAccDetailsGroup>();
    click(w.get(), "cmdNew");
    // The code is stored as typed, without filling, and the status of 1 comes from the window, as
    // the test types none.
    typeCell(w->view(), "ACC_DET_GROUP_CODE", QStringLiteral("7"));
    typeCell(w->view(), "ACC_DET_GROUP_DESC", QStringLiteral("پيمانكاران"));
    click(w.get(), "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM AccDetailsGroup WHERE ACC_DET_GROUP_CODE = '7' AND Status = 1 "
                  "AND Userid = 7")),
              1);
    EXPECT_EQ(actions("INSERT", QStringLiteral("گروه حسابهاي تفصيلي"), QStringLiteral("7")), 1);
}

// ---- cost centres -------------------------------------------------------------------------

TEST_P(ChartWindowTest, CostCentreAndItsSecondLevel) {
    mb::ScopedScript boxes;
    {
        // The block ends the first window's life before the level-2 window opens.
        auto w = open<frmCostCenter>();
        click(w.get(), "cmdNew");
        typeCell(w->view(), "Cost_CODE", QStringLiteral("1"));
        typeCell(w->view(), "cost_DESC", QStringLiteral("توليد"));
        // This flag allows the centre to have second-level centres, and the level-2 window depends
        // on it below. It is set on the field directly, while the code and the description go
        // through the cells.
        w->view()->Fields().Item(QStringLiteral("cost_SUB_SITUATION"))->setValue(1);
        click(w.get(), "cmdSave");
        ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
        EXPECT_EQ(actions("INSERT", QStringLiteral("مركزارزش 1"), QStringLiteral("001")), 1);
        click(w.get(), "cmdNew");
        typeCell(w->view(), "Cost_CODE", QStringLiteral("001"));
        click(w.get(), "cmdSave");
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, kDuplicate);
        click(w.get(), "cmdAbort");
    }
    // Put straight into the table with the flag at 0: a centre that exists but may not have a
    // second level. No window saves it, so it adds no audit row.
    cost(QStringLiteral("002"), QStringLiteral("اداري"), 0);
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM costcenter WHERE Cost_CODE = '001' AND cost_SUB_SITUATION = 1")),
              1);

    boxes.script().shown.clear();
    auto w = open<frmCostCenterSub>();
    click(w.get(), "cmdNew");
    // Leading zeros of the level-1 part do not count: 105 is 001 + 05.
    typeCell(w->view(), "cost_SUB_CODE1", QStringLiteral("105"));
    typeCell(w->view(), "cost_SUB_DESC", QStringLiteral("خط يك"));
    click(w.get(), "cmdSave");
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // The typed code is split when stored: the parent's Uniqueid goes into cost_CODE and just 05
    // into cost_SUB_CODE. The audit key joins both parts again in full length, 00105.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM costcentersub s JOIN costcenter c ON c.Uniqueid = s.cost_CODE "
                  "WHERE c.Cost_CODE = '001' AND s.cost_SUB_CODE = '05' AND s.Userid = 7")),
              1);
    EXPECT_EQ(actions("INSERT", QStringLiteral("مركز ارزش 2"), QStringLiteral("00105")), 1);
    // The parent combo now offers only centres that may have level 2.
    EXPECT_EQ(w->view()->Fields().Item(QStringLiteral("cost_CODE"))->choices().size(), 1);

    struct Case {
        const char* typed;
        QString message;
    };
    // 105 was stored above. 205 means centre 002, which may not have a second level, and 305 means
    // 003, which does not exist; the two share one message. 123456 has six digits where three and
    // two allow five.
    const Case cases[] = {
        {"105", kDuplicate},
        {"205", QStringLiteral("مركزارزش 1 تعريف نشده يا داراي مركزارزش سطح دوم نمي باشد")},
        {"305", QStringLiteral("مركزارزش 1 تعريف نشده يا داراي مركزارزش سطح دوم نمي باشد")},
        {"123456", kTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.script().shown.clear();
        click(w.get(), "cmdNew");
        typeCell(w->view(), "cost_SUB_CODE1", QString::fromUtf8(c.typed));
        click(w.get(), "cmdSave");
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        click(w.get(), "cmdAbort");
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM costcentersub")), 1);
    // One insert for centre 001 and one for 00105.
    EXPECT_EQ(allActions(), 2);
}

TEST_P(ChartWindowTest, SecondLevelCostCodeMustAgreeWithTheChosenParent) {
    const qint64 parent = cost(QStringLiteral("001"), QStringLiteral("توليد"), 1);
    mb::ScopedScript boxes;
    auto w = open<frmCostCenterSub>();
    click(w.get(), "cmdNew");
    w->view()->Fields().Item(QStringLiteral("cost_CODE"))->setValue(parent);
    // 205 leads to centre 002 while 001 is chosen. No centre 002 exists in this test, yet the box
    // reports the disagreement, so that check comes before the one for a missing parent.
    typeCell(w->view(), "cost_SUB_CODE1", QStringLiteral("205"));
    click(w.get(), "cmdSave");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("كد مركز ارزش 2 با كد مركز ارزش 1 همخواني ندارد"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM costcentersub")), 0);
    EXPECT_EQ(allActions(), 0);
}

// ---- base lists ---------------------------------------------------------------------------

TEST_P(ChartWindowTest, CurrencyReportsTheFirstMissingTextAndStampsEverySave) {
    mb::ScopedScript boxes;
    auto w = open<frmExchange>();
    CDataView* v = w->view();
    click(w.get(), "cmdNew");
    // A name of blanks counts as missing, but the first box asks for the Latin name, because the
    // order of the checks is Latin name, name, symbol. Each refusal leaves the new row open, so
    // the typing goes on without another cmdNew.
    typeCell(v, "EXCH_NAME", QStringLiteral("   "));
    click(w.get(), "cmdSave");
    typeCell(v, "EXCH_LATIN", QStringLiteral("Dollar"));
    click(w.get(), "cmdSave");
    typeCell(v, "EXCH_NAME", QStringLiteral("دلار"));
    click(w.get(), "cmdSave");
    // One box for each of the three refused saves, in the order they were made.
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("نام لاتين ارز را وارد كنيد"));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("نام ارز را وارد كنيد"));
    EXPECT_EQ(boxes.shown()[2].text, QStringLiteral("علامت ارز را وارد كنيد"));
    EXPECT_EQ(allActions(), 0);
    typeCell(v, "ExchangeSymbol", QStringLiteral("$"));
    click(w.get(), "cmdSave");
    ASSERT_EQ(boxes.shown().size(), 3) << boxes.shown().last().text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExchangeKind WHERE Userid = 7")), 1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'INSERT' AND AccType = ?"),
              {QStringLiteral("ارز")}),
        1);

    // Editing rewrites the owner with the current user.
    gUserID = 9;
    click(w.get(), "cmdEdit");
    typeCell(v, "EXCH_NAME", QStringLiteral("دلار آمريكا"));
    click(w.get(), "cmdSave");
    // The currency code is not typed anywhere, so it is read back from the table to find the audit
    // key of the update.
    const QString code = db().scalar(QStringLiteral("SELECT EXCH_CODE FROM ExchangeKind")).toString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ExchangeKind WHERE Userid = 9")), 1);
    EXPECT_EQ(actions("UPDATE", QStringLiteral("ارز"), code), 1);
}

TEST_P(ChartWindowTest, StandardDescriptionsAreNeitherCheckedNorAudited) {
    mb::ScopedScript boxes;
    auto w = open<frmMasterDocDsc>();
    // Saving at once stores a row without a text, where other windows would show a box.
    click(w.get(), "cmdNew");
    click(w.get(), "cmdSave");
    click(w.get(), "cmdNew");
    typeCell(w->view(), "MDocDsc", QStringLiteral("بابت خريد"));
    click(w.get(), "cmdSave");
    // Two rows are stored by now, the empty one included. The confirmed delete takes one away, and
    // none of the three actions is audited.
    boxes.answer(mb::Yes);
    click(w.get(), "cmdDelete");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MasterDocDsc")), 1);
    EXPECT_EQ(allActions(), 0);
}

TEST_P(ChartWindowTest, SubsystemsNeedAName) {
    mb::ScopedScript boxes;
    auto w = open<frmSubSystems>();
    click(w.get(), "cmdNew");
    click(w.get(), "cmdSave");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("زيرسيستم را وارد كنيد"));
    // The refused save left the new row open, so the name can be filled in and saved without a
    // second cmdNew.
    typeCell(w->view(), "Typename", QStringLiteral("حقوق"));
    click(w.get(), "cmdSave");
    EXPECT_EQ(
        count(QStringLiteral(
                  "SELECT COUNT(*) FROM AccountType WHERE Typename = ? AND Editable = 0 AND Userid = 7"),
              {QStringLiteral("حقوق")}),
        1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'INSERT' AND AccType = ?"),
              {QStringLiteral("زير سيستم")}),
        1);
}

// ---- rights -------------------------------------------------------------------------------

TEST_P(ChartWindowTest, RightsAndTheGeneralDescription) {
    // The session logs in as a super user; this is switched off so that the rows below decide what
    // is allowed.
    gIsSuperUser = false;
    server::RowSet r;
    r.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
    // The account-group window answers to mnu11, whose Ins of 0 disables cmdNew, and the
    // general-account window to mnu12, whose Ins of 1 keeps it enabled. With no mnu0 row, the
    // general description stays hidden in both.
    r.rows << QVariantList{"mnu11", 1, 0, 1, 0, 1} << QVariantList{"mnu12", 1, 1, 1, 1, 2};
    RefreshAccess(Recordset(r));
    auto groups = open<frmAccGroup>();
    EXPECT_FALSE(groups->findChild<QPushButton*>(QStringLiteral("cmdNew"))->isEnabled());
    const int descript = groups->view()->Grid()->ColIndex(QStringLiteral("Descript"));
    EXPECT_TRUE(groups->view()->Grid()->ColHidden(descript));
    auto mains = open<frmAccMain>();
    EXPECT_TRUE(mains->findChild<QPushButton*>(QStringLiteral("cmdNew"))->isEnabled());
    EXPECT_FALSE(mains->txtDescript->isVisible());

    // Enabled is the only right set in the mnu0 row, and that is enough to show the description.
    // The whole set is handed over again, and the result is checked on a window opened after the
    // refresh.
    r.rows << QVariantList{"mnu0", 1, 0, 0, 0, 3};
    RefreshAccess(Recordset(r));
    auto seen = open<frmAccMain>();
    EXPECT_TRUE(seen->txtDescript->isVisible());
}

// ---- turnover -----------------------------------------------------------------------------

TEST_P(ChartWindowTest, TurnoverShowsZerosThenTheSumsOfTheYear) {
    group(QStringLiteral("10"), QStringLiteral("دارايي"));
    const qint64 main = mainAccount(QStringLiteral("1001"), QStringLiteral("صندوق"));
    mb::ScopedScript boxes;
    auto w = open<frmAccMain>();
    // The account has no vouchers yet; the dialog must still open with one row, holding zeros.
    click(w.get(), "cmdBalance");
    frmAccRemainDlg* dlg = w->turnoverDialog();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("گردش حساب  1001 - صندوق"));
    FlexGrid* g = dlg->grid();
    ASSERT_EQ(g->DataRows(), 1);
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("بدهكار"));
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("بستانكار"));
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("مانده"));
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(g->TextMatrix(1, c).toLongLong(), 0) << c;
    expectRowShown(*dlg);

    // Rows of this year up to this month count; other years do not.
    const qint64 agentId = agent(main, QStringLiteral("01"), QStringLiteral("صندوق ريالي"));
    // The date has the form yymmdd, so mid(2, 2) below takes out the month.
    const QString today = GetTodayShamsi(QString());
    // Whole rials, stored as the amount columns hold them.
    auto voucher = [&](const QString& date, qint64 debit, qint64 credit) {
        const qint64 head =
            add(QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE) VALUES (?, ?)"),
                {date, date});
        add(QStringLiteral(
                "INSERT INTO AccountDetail (masterid, ACC_MAIN_CODE, ACC_AGENT_CODE, Debit_Amount, "
                "Credit_Amount) VALUES (?, ?, ?, ?, ?)"),
            {head, main, agentId, Money::fromRials(debit).toVariant(), Money::fromRials(credit).toVariant()});
    };
    // The year is fixed at 04 to fit gFiscalYear 1404, while the month is taken from today so that
    // the rows stay within the period whenever the test runs. If today is 040715, the dates are
    // 040701, 040702 and, for the other year, 030701.
    voucher(QStringLiteral("04") + today.mid(2, 2) + QStringLiteral("01"), 2500000, 0);
    voucher(QStringLiteral("04") + today.mid(2, 2) + QStringLiteral("02"), 0, 700000);
    voucher(QStringLiteral("03") + today.mid(2, 2) + QStringLiteral("01"), 999, 0);
    click(w.get(), "cmdBalance");
    // The second click fills the same dialog again, which is why the grid pointer taken earlier
    // still holds.
    EXPECT_EQ(w->turnoverDialog(), dlg);
    // toLongLong accepts plain digits only, so the cell text must come without thousands
    // separators. Had the voucher of year 03 been counted, 2500999 would stand here.
    EXPECT_EQ(g->TextMatrix(1, 1).toLongLong(), 2500000);
    EXPECT_EQ(g->TextMatrix(1, 2).toLongLong(), 700000);
    // 2500000 debit less 700000 credit.
    EXPECT_EQ(g->TextMatrix(1, 3).toLongLong(), 1800000);
}

TEST_P(ChartWindowTest, TurnoverShowsItsRowWholeInALargerFont) {
    group(QStringLiteral("10"), QStringLiteral("دارايي"));
    mainAccount(QStringLiteral("1001"), QStringLiteral("صندوق"));
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSize(20);
    // The font belongs to the whole application and is set before the window and its dialog are
    // made, so both are built with it.
    QApplication::setFont(large);
    auto w = open<frmAccMain>();
    click(w.get(), "cmdBalance");
    // Put back before the first ASSERT of this test, which could leave early and pass the large
    // font on to the tests that follow.
    QApplication::setFont(before);
    ASSERT_NE(w->turnoverDialog(), nullptr);
    expectRowShown(*w->turnoverDialog());
}

TEST_P(ChartWindowTest, TurnoverOfAnEmptyRowDoesNothingAndAFailingCallShowsItsError) {
    auto w = open<frmAccMain>();
    // The chart is empty, so there is no account to report on, and the dialog is not even created.
    click(w.get(), "cmdBalance");
    EXPECT_EQ(w->turnoverDialog(), nullptr);

    mb::ScopedScript boxes;
    frmAccRemainDlg dlg;
    // The procedure does not exist, so the call fails in the database. The error appears in one
    // box without a title, and the grid is left without data rows.
    dlg.Fillgrid({QStringLiteral("NoSuchProcedure"), {}});
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].title.isEmpty());
    EXPECT_EQ(dlg.grid()->DataRows(), 0);
}

// A TEST_P case runs only for the parameters its suite is given, so the window tests above depend
// on this line. The plain TEST below runs without it.
DAFTAR_ENGINES(ChartWindowTest);

// ---- the turnover call --------------------------------------------------------------------

TEST(FlowCallTest, ZerosBeforeTheLevelAndTheIdentityAtIt) {
    // The first two arguments are the two-digit year and the month: 1404 with 040715 gives 04 and
    // 07. Zeros follow for the levels before the requested one, then the identity, 42.
    const ProcedureCall main = flowCall(TurnoverLevel::Main, 42, 1404, QStringLiteral("040715"));
    EXPECT_EQ(main.name, QStringLiteral("Flow_"));
    EXPECT_EQ(main.args, (QVariantList{QStringLiteral("04"), QStringLiteral("07"), 0, qint64(42)}));
    // The list ends at the requested level instead of being padded to a fixed length: Main has one
    // zero and four arguments, Cost2 six zeros and nine arguments.
    const ProcedureCall cost2 = flowCall(TurnoverLevel::Cost2, 5, 1399, QStringLiteral("991201"));
    EXPECT_EQ(cost2.args,
              (QVariantList{QStringLiteral("99"), QStringLiteral("12"), 0, 0, 0, 0, 0, 0, qint64(5)}));
}

} // namespace
