/*
 * Drives the account browser through its own buttons, boxes and keys, with vouchers stored in a
 * test database. A Command1 button lists one level of accounts, the current grid row becomes the
 * code chosen at that level, and the codes chosen so far narrow the next level listed. Label6 and
 * Label5 show this path, and the tests read it back together with the grid. From there they follow
 * the chosen account into the turnover, matching, print, chart and balance windows. The last test
 * checks the report's header lines on a bare path, without a window or database.
 */
#include "chart/windows/frmAccRemainDlg.h"
#include "inquiry/browser/DocReviewHeader.h"
#include "inquiry/browser/frmShowChart.h"
#include "inquiry/browser/frmViewGeneral.h"
#include "inquiry/InquiryWindows.h"
#include "inquiry/turnover/frmShowCycle.h"
#include "tests/vouchers/VoucherEditorCommandsFixture.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QInputDialog>
#include <QListWidget>
#include <QRadioButton>

using namespace inquiry;
using namespace vouchers::rows;

namespace {

// The account browser of the demo company, from its menu command, over vouchers stored as the
// editor stores them.
class AccountBrowserWindowTest : public EditorCommandsTest {
protected:
    // The inquiry windows are registered before login, ahead of the first menu command that opens
    // one. The two vouchers give the figures used below: 2,500 debited to 10101 and credited to
    // 40101, then 700 debited to 10201 with detail 0101 and credited to 10101. That makes three
    // subsidiaries, with balances of 1,800 debit, 700 debit and 2,500 credit.
    void SetUp() override {
        EditorCommandsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerInquiryWindows();
        list = loginAndOpen(1);
        ASSERT_NE(list, nullptr);
        cash = stored(yy() + QStringLiteral("0105"), 2500);
        stored(yy() + QStringLiteral("0210"), 700, QStringLiteral("10201-0101-"), QStringLiteral("10101--"));
    }

    // EXPECT records a wrong or missing window but does not leave the function, and ASSERT cannot
    // be used in one that returns a value. Callers therefore assert on the pointer before using
    // it.
    frmViewGeneral* openBrowser() {
        auto* b = qobject_cast<frmViewGeneral*>(window->openMenuWindow(QStringLiteral("mnu24")));
        EXPECT_NE(b, nullptr);
        return b;
    }
    // A snapshot of the data rows, header left out, for comparing the grid before and after a step
    // that must not change it.
    static QStringList rows(const frmViewGeneral& b) {
        QStringList out;
        for (int r = 1; r < b.VSFlexGrid1->Rows(); ++r)
            out << b.VSFlexGrid1->RowTexts(r).join(QLatin1Char('|'));
        return out;
    }
    // One entry for each of the seven levels, as "position:code". The position is the order in
    // which levels were visited, not the level number, and a level outside the path gives ":".
    static QStringList path(const frmViewGeneral& b) {
        QStringList out;
        for (int i = 0; i < 7; ++i)
            out << b.Label6[i]->text() + QLatin1Char(':') + b.Label5[i]->text();
        return out;
    }

    frmAccountMaster* list = nullptr;
    // Kept so that a test can open the 2,500 voucher again in the editor.
    VoucherDbTest::Saved cash;
};

TEST_P(AccountBrowserWindowTest, OpensListsDrillsAndStepsBack) {
    frmViewGeneral* b = openBrowser();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("مرور حسابها"));
    EXPECT_EQ(b->YearText->text(), QString::number(gFiscalYear));
    EXPECT_EQ(b->JalaliDateControl1->text(), yy() + QStringLiteral("0101"));
    // The year's last day: 1405 is not a leap year.
    EXPECT_EQ(b->JalaliDateControl2->text(), yy() + QStringLiteral("1229"));
    EXPECT_EQ(b->List1->selectedItems().size(), b->List1->count());
    EXPECT_EQ(b->theIndex(), BrowsePath::kNone);

    b->Command1[1]->click();
    EXPECT_EQ(b->theIndex(), 1);
    ASSERT_EQ(b->VSFlexGrid1->DataRows(), 3);
    EXPECT_TRUE(b->VSFlexGrid1->ColHidden(2));
    EXPECT_EQ(b->VSFlexGrid1->TextMatrix(1, 0), QStringLiteral("10101"));
    // Cash box balance: 2,500 debited less 700 credited.
    EXPECT_EQ(b->VSFlexGrid1->TextMatrix(1, 4), QStringLiteral("1,800"));
    // The totals add up balances, not turnover: 1,800 + 700 on the debit side against 2,500 on the
    // credit side. Turnover would give 3,200 on both.
    EXPECT_EQ(b->Label1->text(), QStringLiteral("2,500"));
    EXPECT_EQ(b->Label2->text(), QStringLiteral("2,500"));
    EXPECT_TRUE(b->windowTitle().startsWith(QStringLiteral("مرور حسابهاي معين1  تا ")));
    // Nobody has picked a row yet; listing a level already takes its first row as the choice.
    EXPECT_EQ(path(*b).value(1), QStringLiteral("1:10101"));

    // The same level again does nothing; another level is narrowed by the chosen code.
    b->Command1[1]->click();
    EXPECT_EQ(b->VSFlexGrid1->DataRows(), 3);
    b->VSFlexGrid1->setRow(2);
    EXPECT_EQ(b->Label5[1]->text(), QStringLiteral("10201"));
    b->Command1[3]->click();
    // Compares the list with its own first row, which holds only if there is exactly one row:
    // 10201 was used with the single detail 0101.
    EXPECT_EQ(rows(*b), QStringList{b->VSFlexGrid1->RowTexts(1).join(QLatin1Char('|'))});
    EXPECT_EQ(b->VSFlexGrid1->TextMatrix(1, 0), QStringLiteral("0101"));
    // Level 2 was skipped and stays empty, while level 3 gets position 2 as the second step of the
    // path.
    EXPECT_EQ(path(*b).mid(0, 4), (QStringList{QStringLiteral(":"), QStringLiteral("1:10201"),
                                               QStringLiteral(":"), QStringLiteral("2:0101")}));

    // Back lists the first subsidiaries again, standing on the code chosen there.
    b->Command3->click();
    EXPECT_EQ(b->theIndex(), 1);
    EXPECT_EQ(b->VSFlexGrid1->DataRows(), 3);
    // Row 2 is 10201, the code chosen before drilling down; a plain new listing would stand on row
    // 1. The step that was left is gone from the path.
    EXPECT_EQ(b->VSFlexGrid1->Row(), 2);
    EXPECT_EQ(path(*b).mid(0, 4), (QStringList{QStringLiteral(":"), QStringLiteral("1:10201"),
                                               QStringLiteral(":"), QStringLiteral(":")}));
    b->Command3->click();
    EXPECT_EQ(b->theIndex(), BrowsePath::kNone);
    EXPECT_EQ(b->VSFlexGrid1->DataRows(), 0);
    EXPECT_EQ(b->Label1->text(), QStringLiteral("0"));
    b->Command3->click(); // nothing listed: nothing happens
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();

    b->Command1[0]->click();
    b->Command2->click();
    EXPECT_EQ(b->windowTitle(), QStringLiteral("مرور حسابها"));
    // Seven bare colons: position and code are empty at all seven levels.
    EXPECT_EQ(path(*b).join(QString()), QString(7, QLatin1Char(':')));
}

// The turnover of the chosen subsidiary opens with the browser's period and types; nothing of an
// earlier opening (a group or a number range) stays.
TEST_P(AccountBrowserWindowTest, TheTurnoverWindowListsTheChosenAccount) {
    frmViewGeneral* b = openBrowser();
    ASSERT_NE(b, nullptr);
    // frmShowCycle is reached through a single instance, so a request from an earlier opening
    // could linger. Group 6 and voucher number 999 are set first; if either survived, the checks
    // for empty fields below would fail.
    TurnoverRequest earlier;
    earlier.groupcode = QStringLiteral("6");
    earlier.DocNFrom = earlier.DocNTo = QStringLiteral("999");
    openTurnover(earlier, window.get());
    b->Command1[1]->click();
    b->VSFlexGrid1->setRow(1);
    ASSERT_EQ(b->Label5[1]->text(), QStringLiteral("10101"));
    b->Gardesh_c->click();
    settle();
    frmShowCycle* w = frmShowCycle::instance();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->request().moiencode1, QStringLiteral("10101"));
    EXPECT_TRUE(w->request().groupcode.isEmpty());
    EXPECT_TRUE(w->request().DocNFrom.isEmpty());
    EXPECT_EQ(w->request().FromDate, b->JalaliDateControl1->text());
    // The cash box's two rows: the stored voucher's debit and the receipt's credit.
    ASSERT_EQ(w->rows().size(), 2);
    EXPECT_EQ(w->rows()[0].debit, Money::fromRials(2500));
    EXPECT_EQ(w->rows()[1].credit, Money::fromRials(700));
    // The window is closed and the events are run, so that the shared instance is not left open at
    // the end of the test.
    w->close();
    settle();
}

// Automatic matching needs a general account and a subsidiary; then the cash box's debit and credit
// of equal amounts pair.
TEST_P(AccountBrowserWindowTest, AutomaticMatchingPairsTheChosenAccountsRows) {
    // Debits the cash box with 700, the same amount the second voucher credits to it. Its rows are
    // then 2,500 and 700 debit and 700 credit, so exactly one pair of equal amounts exists.
    stored(yy() + QStringLiteral("0301"), 700);
    frmViewGeneral* b = openBrowser();
    ASSERT_NE(b, nullptr);
    // Nothing is listed or chosen yet, so the command must stop with its message.
    b->cmdAutoAnalyse->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("حساب كل يا حساب معين بايد انتخاب شود"));
    // The general account is chosen first and the subsidiary below it, so that both codes are in
    // the path when matching starts.
    b->Command1[0]->click();
    b->VSFlexGrid1->setRow(1);
    b->Command1[1]->click();
    b->VSFlexGrid1->setRow(1);
    ASSERT_EQ(b->Label5[1]->text(), QStringLiteral("10101"));
    b->OptAutoAnalayse[1]->setChecked(true);
    // The refusal above is already among the boxes, so success is measured as no further box
    // rather than none at all.
    const int shown = boxes->shown().size();
    b->cmdAutoAnalyse->click();
    EXPECT_EQ(boxes->shown().size(), shown) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Analysis")), 1);
}

TEST_P(AccountBrowserWindowTest, AVoucherSavedInTheEditorChangesTheBalanceShown) {
    frmViewGeneral* b = openBrowser();
    ASSERT_NE(b, nullptr);
    b->Command1[1]->click();
    // Row 3 is 40101, the credit side of the voucher edited below. Standing on it shows later that
    // the selection survives a new listing.
    b->VSFlexGrid1->setRow(3);
    ASSERT_EQ(b->VSFlexGrid1->TextMatrix(3, 5), QStringLiteral("2,500"));
    frmAccountDetail* e = editStored(*list, cash);
    ASSERT_NE(e, nullptr);
    tabIntoGrid(*e);
    FlexGrid* g = e->MSHFlexGrid1;
    // Both sides are changed to 4,000, which keeps the voucher balanced for saving.
    g->setRow(1);
    g->setCol(Debit);
    type(QStringLiteral("4000"));
    press(Qt::Key_Return);
    g->setRow(2);
    g->setCol(Credit);
    type(QStringLiteral("4000"));
    press(Qt::Key_Return);
    saveByKeys(*e);
    ASSERT_TRUE(boxTexts().last().contains(QStringLiteral("ذخيره شد")))
        << boxTexts().join(" | ").toStdString();
    // No button of the browser is clicked after the save: it must list its level again by itself,
    // with the same path and row. The cash box now stands at 4,000 - 700 = 3,300.
    EXPECT_EQ(b->theIndex(), 1);
    EXPECT_EQ(b->VSFlexGrid1->DataRows(), 3)
        << rows(*b).join(" / ").toStdString() << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(b->VSFlexGrid1->TextMatrix(3, 5), QStringLiteral("4,000"));
    EXPECT_EQ(b->VSFlexGrid1->TextMatrix(1, 4), QStringLiteral("3,300"));
    EXPECT_EQ(b->VSFlexGrid1->Row(), 3);
    EXPECT_EQ(b->Label6[1]->text(), QStringLiteral("1"));
    EXPECT_EQ(b->Label5[1]->text(), QStringLiteral("40101"));
}

TEST_P(AccountBrowserWindowTest, TheYearBoxListsOnceItIsLeftAndAFailureLeavesTheGrid) {
    frmViewGeneral* b = openBrowser();
    ASSERT_NE(b, nullptr);
    b->Command1[1]->click();
    b->VSFlexGrid1->setRow(2);
    // Leaving the year box lists the level again, but the year ends up unchanged, so the rows must
    // equal this snapshot.
    const QStringList before = rows(*b);
    // Typing lists nothing; leaving a box that holds no year takes the fiscal year.
    b->YearText->clear();
    QTest::keyClicks(b->YearText, QStringLiteral("14"));
    EXPECT_EQ(rows(*b), before);
    QTest::keyClick(b->YearText, Qt::Key_Return);
    EXPECT_EQ(b->YearText->text(), QString::number(gFiscalYear));
    EXPECT_EQ(rows(*b), before);
    EXPECT_EQ(b->VSFlexGrid1->Row(), 2); // the chosen code found again
    EXPECT_EQ(b->Label6[1]->text(), QStringLiteral("1"));

    // A from-date of a year the user has not: the fiscal year's, month and day kept.
    b->JalaliDateControl1->setFocus();
    // Year 77 is replaced by the fiscal year's two digits while 0315 stays. The correction happens
    // on leaving the control, so focus is taken away and the events are run before the text is
    // read.
    b->JalaliDateControl1->setText(QStringLiteral("770315"));
    QApplication::focusWidget()->clearFocus();
    b->VSFlexGrid1->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(b->JalaliDateControl1->text(), yy() + QStringLiteral("0315"));
    EXPECT_EQ(rows(*b), before); // leaving a date box lists nothing

    // Without this table the next listing must fail. One message is expected, and the grid, the
    // level and the chosen code must remain as they were before the attempt.
    db->Execute(QStringLiteral("DROP TABLE AccountSums"));
    b->Command4->click();
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(rows(*b), before);
    EXPECT_EQ(b->theIndex(), 1);
    EXPECT_EQ(b->Label5[1]->text(), QStringLiteral("10201"));
}

TEST_P(AccountBrowserWindowTest, PrintsTheSelectedRowsAndChartsEveryRow) {
    frmViewGeneral* b = openBrowser();
    ASSERT_NE(b, nullptr);
    b->Command1[1]->click();
    // Rows 1 and 3 are selected and row 2 left out, to show that a selection with a gap is kept.
    // selectedLines counts data rows from 0, hence 0 and 2.
    b->VSFlexGrid1->selectionModel()->select(b->VSFlexGrid1->indexOf(1, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    b->VSFlexGrid1->selectionModel()->select(b->VSFlexGrid1->indexOf(3, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(b->selectedLines(), (QList<int>{0, 2}));
    b->CmdPrint->click();
    QList<report::ReportViewer*> shown = previews();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(printed(shown[0], QStringLiteral("Field1")), (QStringList{"1", "2"}));
    EXPECT_EQ(printed(shown[0], QStringLiteral("Field2")), (QStringList{"10101", "40101"}));
    EXPECT_EQ(printed(shown[0], QStringLiteral("Field6")), QStringList{QStringLiteral("1,800")});
    // Balance of the two printed rows alone: 1,800 debit against 2,500 credit leaves 700, printed
    // without a sign.
    EXPECT_EQ(printed(shown[0], QStringLiteral("FldRem")), QStringList{QStringLiteral("700")});
    EXPECT_EQ(printed(shown[0], QStringLiteral("Label3")), QStringList{QStringLiteral("-: معين")});
    // Closed before the second print, as the count of one preview below would otherwise include
    // this one.
    closePreviews();
    b->ChkPrintType->setChecked(true);
    b->CmdPrint->click();
    shown = previews();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->report().name, QStringLiteral("DocReview4"));
    // This layout shows turnover where the first showed balances: 10101 was debited 2,500 in all,
    // 40101 nothing. The remainder is 700 either way.
    EXPECT_EQ(printed(shown[0], QStringLiteral("Field8")), (QStringList{"2,500", "0"}));
    EXPECT_EQ(printed(shown[0], QStringLiteral("FldRemG")), QStringList{QStringLiteral("700")});
    closePreviews();

    b->Chart_c->click();
    frmShowChart* chart = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* c = qobject_cast<frmShowChart*>(w)) chart = c;
    ASSERT_NE(chart, nullptr);
    auto* series = qobject_cast<QBarSeries*>(chart->Chartfx1->chart()->series().value(0));
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->barSets().value(0)->label(), QStringLiteral("بدهكار"));
    // Three bars although two rows are selected: the chart takes the whole list. The second set is
    // the credit side, and its third bar is the 2,500 of 40101.
    EXPECT_EQ(series->barSets().value(0)->count(), 3);
    EXPECT_EQ(series->barSets().value(1)->at(2), 2500.0);
    chart->ok_c->click();
}

TEST_P(AccountBrowserWindowTest, GridKeysOpenTheTurnoverDialogAndGoToARow) {
    frmViewGeneral* b = openBrowser();
    ASSERT_NE(b, nullptr);
    b->Command1[1]->click();
    // Set before the key is pressed, since the input dialog blocks until it is answered. Another
    // kind of dialog gets 0, which is rejection, so it cannot be accepted by mistake.
    modal = [](QDialog& d) {
        auto* in = qobject_cast<QInputDialog*>(&d);
        if (!in) return 0;
        EXPECT_EQ(in->windowTitle(), QStringLiteral("حركت به خط"));
        in->setTextValue(QStringLiteral("3"));
        return int(QDialog::Accepted);
    };
    b->VSFlexGrid1->setFocus();
    QTest::keyClick(b->VSFlexGrid1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(b->VSFlexGrid1->Row(), 3);
    EXPECT_EQ(b->Label5[1]->text(), QStringLiteral("40101"));

    b->VSFlexGrid1->setRow(1);
    QTest::keyClick(b->VSFlexGrid1, Qt::Key_Return);
    frmAccRemainDlg* dialog = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* d = qobject_cast<frmAccRemainDlg*>(w)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    // Debit, credit and balance of 10101, the account in the row where Return was pressed; this
    // grid shows them without thousands separators.
    EXPECT_EQ(dialog->grid()->RowTexts(1).mid(1, 3), (QStringList{"2500", "700", "1800"}));
}

TEST_P(AccountBrowserWindowTest, ColumnFiltersListTheLevelAgainAndAnotherLevelEmptiesThem) {
    frmViewGeneral* b = openBrowser();
    ASSERT_NE(b, nullptr);
    b->Command1[1]->click();
    EXPECT_FALSE(b->Text1[0]->isEnabled());
    b->Check1->setChecked(true);
    ASSERT_TRUE(b->Text1[0]->isEnabled());
    // Ticking the box only enables the filters; the list stays as it is until a filter is entered
    // with Return.
    EXPECT_EQ(b->VSFlexGrid1->DataRows(), 3);
    QTest::keyClicks(b->Text1[0], QStringLiteral("10a1"));
    EXPECT_EQ(b->Text1[0]->text(), QStringLiteral("101")); // digits and commas only
    QTest::keyClick(b->Text1[0], Qt::Key_Return);
    // The filter matches from the start of the code: 40101 also contains 101, but at its end, and
    // drops out with 10201. 10101 remains.
    EXPECT_EQ(b->VSFlexGrid1->DataRows(), 1);
    EXPECT_EQ(b->Text1[0]->text(), QStringLiteral("101"));
    EXPECT_EQ(b->theIndex(), 1);
    b->Command1[0]->click();
    EXPECT_TRUE(b->Text1[0]->text().isEmpty());
    // Narrowed by the subsidiary chosen: its general account alone.
    EXPECT_EQ(b->VSFlexGrid1->DataRows(), 1);
    EXPECT_EQ(b->VSFlexGrid1->TextMatrix(1, 0), QStringLiteral("101"));
}

TEST(DocReviewHeaderTest, ContextLinesOfTheDrillPath) {
    BrowsePath p;
    // Follows the order the window uses: a level is listed, joins the path, then receives its
    // chosen code.
    const auto choose = [&](int level, const char* code) {
        p.setListed(level);
        p.joined(level);
        p.choose(QString::fromLatin1(code), QStringLiteral("شرح"));
    };
    choose(0, "101");
    DocReviewHeader h = DocReviewHeader::of(p, QStringLiteral("050101"), QStringLiteral("051229"));
    EXPECT_EQ(h.general, QStringLiteral("-: كل")); // the last level of the path
    EXPECT_EQ(h.from, QStringLiteral("از تاريخ : 05/01/01"));
    choose(1, "10101");
    choose(2, "1010101");
    choose(3, "0001");
    choose(4, "0002");
    choose(5, "01");
    // Several levels share a header line and the deeper one wins: 1010101 of level 2 replaces
    // 10101, and 0002 of level 4 replaces 0001. Level 5 is the end of the path, so its line
    // carries "-:" in place of a code.
    h = DocReviewHeader::of(p, QString(), QString());
    EXPECT_EQ(h.general, QStringLiteral("كل:101 شرح"));
    EXPECT_EQ(h.subsidiary, QStringLiteral("معين : 1010101 شرح"));
    EXPECT_EQ(h.detail, QStringLiteral("تفصيلي : 0002 شرح"));
    EXPECT_EQ(h.cost, QStringLiteral("-: مركز ارزش"));
    choose(4, "0002"); // already in the path: still not the last level
    choose(6, "0102");
    // Level 4 is listed again after level 6, so the cost line now prints a code instead of "-:".
    // It is the 0102 of level 6, not the 01 of level 5.
    choose(4, "0003");
    EXPECT_EQ(DocReviewHeader::of(p, QString(), QString()).cost, QStringLiteral("مركز ارزش : 0102 شرح"));
}

DAFTAR_ENGINES(AccountBrowserWindowTest);

} // namespace
