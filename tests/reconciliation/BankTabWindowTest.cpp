/*
 * Drives the bank tab of FrmConflicts through its controls and reads back message boxes, grids and
 * printed previews. SetUp books the same items for the head office and for branch Shobe1; each
 * test then opens the form, chooses an account and period, prepares with CmdReport2 and prints
 * with Command3 or Command2. Those prints are accepted only for the choice last prepared, while
 * Command4 needs no preparation. Preferences that decide the form's mode must be set before
 * open().
 */
#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "reconciliation/conflicts/FrmConflicts.h"
#include "tests/server/BankFixture.h"
#include "tests/support/ReportPages.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using reconciliation::FrmConflicts;

namespace {

class BankTabWindowTest : public BankDbTest {
protected:
    void SetUp() override {
        BankDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        openMainConnection();
        boxes = std::make_unique<mb::ScopedScript>();
        setPreference(QStringLiteral("DifAgent1"), QStringLiteral("10102"));
        setPreference(QStringLiteral("BankLedgerCode"), QStringLiteral("10102"));
        standardItems();
        bill(QStringLiteral("040109"), 10000, 10400, {{"040101", 0, 400, "5"}});
        // One bill covers the whole period and one day more: 10,400 - 250 + 500 + 1,000 - 80 + 999
        // = 12,569. The balance at 040120 is therefore 11,570, which stands in no bill and has to
        // be worked out from the lines.
        bill(QStringLiteral("040121"), 10400, 12569,
             {{"040110", 250, 0, "31"},
              {"040112", 0, 500, "077"},
              {"040116", 0, 1000, "055"},
              {"040120", 80, 0, ""},
              {"040121", 0, 999, "8"}});
        docs(10000, standardLines());
    }
    void TearDown() override {
        // Previews and form go before the script, so a box raised while they close is still
        // caught. After a skipped SetUp both pointers are null and reset() does nothing.
        closeOpenPreviews();
        w.reset();
        boxes.reset();
        ResetLoginState();
    }
    FrmConflicts& open() {
        closeOpenPreviews();
        // A new form for each call, loaded at once: it takes the preferences as they stand at this
        // moment.
        w = std::make_unique<FrmConflicts>();
        w->load();
        return *w;
    }
    void choosePeriod(FrmConflicts& f, const QString& from = QStringLiteral("040110"),
                      const QString& to = QStringLiteral("040120")) {
        f.JdclFromDate->setText(from);
        f.JdcToDate->setText(to);
    }
    void chooseHeadOffice(FrmConflicts& f) {
        f.DataCombo1->setBoundText(QStringLiteral("0001"));
        f.DataCombo3->setBoundText(QStringLiteral("10102"));
    }
    // The texts of the last box, and forgets the boxes.
    QString lastBox() {
        // The text is copied before the script that holds it is destroyed. Queued answers go with
        // the old script too, so call answer() after lastBox(), not before.
        const QString text = boxes->shown().isEmpty() ? QString() : boxes->shown().last().text;
        // One script at a time: the old one puts back the service it replaced.
        boxes.reset();
        boxes = std::make_unique<mb::ScopedScript>();
        return text;
    }
    // The one preview open: its report's pages.
    const report::ReportDocument* shownPages(const QString& layout) {
        const QList<report::ReportViewer*> v = openPreviews();
        // Null unless the named layout is the only preview open. The pages belong to the preview,
        // so the pointer must not be used after closeOpenPreviews().
        if (v.size() != 1 || v[0]->report().name != layout) return nullptr;
        return v[0]->report().Pages.get();
    }
    static QString printed(const report::ReportDocument* doc, const QString& control) {
        // Dereferences doc, so callers first assert that shownPages() found something.
        return printedTexts(*doc, control).value(0, QStringLiteral("<none>"));
    }

    // Declared before the form, so that it is also destroyed after it.
    std::unique_ptr<mb::ScopedScript> boxes;
    std::unique_ptr<FrmConflicts> w;
};

// The head office: the commands' checks, the open items in the grid, the statement that carries
// the ledger balance to the statement balance and back, and the list of one side and source.
TEST_P(BankTabWindowTest, HeadOfficeStatementReconciles) {
    FrmConflicts& f = open();
    f.Command3->click();
    // The texts are compared exactly, trailing spaces included.
    EXPECT_EQ(lastBox(), QStringLiteral("قبل از چاپ صورت مغايرت بانكي گزارش را تهيه نماييد  "));
    f.CmdReport2->click();
    EXPECT_EQ(lastBox(), QStringLiteral("همه پارامترها را انتخاب كنبد "));
    chooseHeadOffice(f);
    choosePeriod(f, QStringLiteral("040120"), QStringLiteral("040110"));
    f.CmdReport2->click();
    EXPECT_EQ(lastBox(), QStringLiteral("تاريخ شروع دوره از تاريخ پايان آن بزرگتر است"));
    // None of the refused attempts may leave a choice behind that the print commands would accept.
    EXPECT_FALSE(f.preparedChoice());

    choosePeriod(f);
    f.CmdReport2->click();
    ASSERT_TRUE(boxes->shown().isEmpty()) << boxes->shown()[0].text.toStdString();
    ASSERT_EQ(f.VSFReport->DataRows(), 5);
    // Row 0 holds the headings; data rows count from 1.
    EXPECT_EQ(f.VSFReport->TextMatrix(0, 4), QStringLiteral("دفترمعين/صورتحساب"));
    EXPECT_EQ(f.VSFReport->TextMatrix(1, 1), QStringLiteral("200"));

    // Queued before the click that asks the question. Here the answer is Yes and the paper A4; the
    // branch test answers No and expects Letter.
    boxes->answer(mb::Yes);
    f.Command3->click();
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("پرسش"));
    const report::ReportDocument* statement = shownPages(QStringLiteral("RptSarbarg"));
    ASSERT_NE(statement, nullptr);
    ASSERT_EQ(statement->pages.size(), 1u);
    EXPECT_EQ(openPreviews()[0]->report().PageSettings.PaperSize, report::PaperA4);
    // The figures check each other: 1,400 + 10,170 = 11,570 on the way to the statement, and
    // 11,570 - 10,170 = 1,400 on the way back. The 1,030 in Field10 equals the open debits 200 and
    // 330 plus the ledger's opening 500.
    EXPECT_EQ(printed(statement, QStringLiteral("Field1")), QStringLiteral("1,400"));
    EXPECT_EQ(printed(statement, QStringLiteral("Field12")), QStringLiteral("11,570"));
    EXPECT_EQ(printed(statement, QStringLiteral("Field13")), QStringLiteral("11,570"));
    EXPECT_EQ(printed(statement, QStringLiteral("Field24")), QStringLiteral("1,400"));
    EXPECT_EQ(printed(statement, QStringLiteral("Field10")), QStringLiteral("(1,030)"));
    EXPECT_EQ(printed(statement, QStringLiteral("Field11")), QStringLiteral("10,170"));
    EXPECT_EQ(printed(statement, QStringLiteral("Field23")), QStringLiteral("(10,170)"));
    EXPECT_EQ(printed(statement, QStringLiteral("Label4")), QStringLiteral("0001"));
    EXPECT_EQ(printed(statement, QStringLiteral("lblCap")),
              QStringLiteral("از تاريخ 04/01/10 تا تاريخ 04/01/20"));
    // Called only to forget the question, not for its text.
    lastBox();
    closeOpenPreviews();

    // Picks the statement's credit items. Of the five open items only number 077 with 500 is one,
    // and comparing the whole list shows that no other slipped in.
    f.Option1[3]->setChecked(true);
    f.Command2->click();
    const report::ReportDocument* list = shownPages(QStringLiteral("RptOpenCreDaftar"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(printedTexts(*list, QStringLiteral("fldpagiridesc")), QStringList{QStringLiteral("077")});
    EXPECT_EQ(printed(list, QStringLiteral("fldTotalcredit_Amount")), QStringLiteral("500"));
    EXPECT_TRUE(printed(list, QStringLiteral("LblCap"))
                    .startsWith(QStringLiteral(" ليست اقلام باز بستانكار صورتحساب بانك حساب جاري ") +
                                f.DataCombo1->currentText() + QLatin1Char('\n')));

    // Another period, or another account, than the last preparation's: both prints are refused.
    f.JdcToDate->setText(QStringLiteral("040121"));
    closeOpenPreviews();
    f.Command3->click();
    EXPECT_EQ(lastBox(), QStringLiteral("قبل از چاپ صورت مغايرت بانكي گزارش را تهيه نماييد  "));
    f.Command2->click();
    EXPECT_EQ(lastBox(), QStringLiteral("قبل از چاپ اقلام باز گزارش را تهيه نماييد  "));
    // The period is put back first, so that the cleared account alone makes the choice differ from
    // the prepared one.
    choosePeriod(f);
    f.DataCombo3->setCurrentIndex(-1);
    f.Command3->click();
    EXPECT_EQ(lastBox(), QStringLiteral("قبل از چاپ صورت مغايرت بانكي گزارش را تهيه نماييد  "));
    EXPECT_TRUE(openPreviews().isEmpty());
}

// A branch in multi-branch mode: the bank accounts listed at opening, a statement of the Bankdocs
// form on Letter paper, and a branch whose bank database names no form refused by name.
TEST_P(BankTabWindowTest, BranchOfTheListReconciles) {
    // Set before open(), because the branch list is filled while the form loads.
    setPreference(QStringLiteral("AppName"), QStringLiteral("TFINANCE"));
    FrmConflicts& f = open();
    ASSERT_EQ(f.VSFList->DataRows(), 2);
    EXPECT_EQ(f.VSFList->TextMatrix(2, 1), QStringLiteral("شيراز"));
    EXPECT_TRUE(f.VSFList->ColHidden(2));
    f.Check1->click();
    EXPECT_TRUE(f.VSFList->isEnabled());
    choosePeriod(f);
    // Row 1 is the branch kept in Shobe2, whose bank cannot be resolved; row 2 is Shobe1, which
    // has the bookings.
    f.VSFList->setRow(1);
    f.CmdReport2->click();
    EXPECT_TRUE(lastBox().contains(QStringLiteral("Shobe2")));
    EXPECT_FALSE(f.preparedChoice());

    f.VSFList->setRow(2);
    f.CmdReport2->click();
    ASSERT_TRUE(boxes->shown().isEmpty()) << boxes->shown()[0].text.toStdString();
    EXPECT_EQ(f.VSFReport->DataRows(), 5);
    boxes->answer(mb::No);
    f.Command3->click();
    const report::ReportDocument* statement = shownPages(QStringLiteral("RptSarbarg"));
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(openPreviews()[0]->report().PageSettings.PaperSize, report::PaperLetter);
    // The branch has to reach the same figures as the head office, from single lines in place of
    // bills.
    EXPECT_EQ(printed(statement, QStringLiteral("Field12")), printed(statement, QStringLiteral("Field13")));
    EXPECT_EQ(printed(statement, QStringLiteral("Field24")), QStringLiteral("1,400"));
    EXPECT_EQ(printed(statement, QStringLiteral("Label5")), QStringLiteral("شيراز -  بانك ملي شيراز"));
    // Another row of the list than the prepared one.
    f.VSFList->setRow(1);
    closeOpenPreviews();
    lastBox();
    f.Command3->click();
    EXPECT_EQ(lastBox(), QStringLiteral("قبل از چاپ صورت مغايرت بانكي گزارش را تهيه نماييد  "));
}

// The configured pair of detail codes: a branch's open items are read under the second code, its
// balances under its own; a setting that is not two codes is named and nothing runs.
TEST_P(BankTabWindowTest, SubstitutedCodeReachesOnlyTheOpenItems) {
    setPreference(QStringLiteral("AppName"), QStringLiteral("TFINANCE"));
    // One code where a pair is expected.
    setPreference(QStringLiteral("BankDetSubstitute"), QStringLiteral("0001"));
    // Without this account the bank would refuse code 0002. It has no bookings, so reading the
    // open items under it finds none.
    bank(QStringLiteral("Shobe1"))
        ->exec(QStringLiteral("INSERT INTO Accounts (Accountid, Acctcode) VALUES (8, '0002')"));
    FrmConflicts& f = open();
    f.Check1->click();
    choosePeriod(f);
    f.VSFList->setRow(2);
    f.CmdReport2->click();
    EXPECT_TRUE(lastBox().contains(QStringLiteral("BankDetSubstitute")));
    EXPECT_FALSE(f.preparedChoice());

    // The form is not reopened: the setting is read again at the click.
    setPreference(QStringLiteral("BankDetSubstitute"), QStringLiteral("0001, 0002"));
    f.CmdReport2->click();
    EXPECT_EQ(lastBox(), QStringLiteral("مغايرتي وجود ندارد "));
    EXPECT_EQ(f.VSFReport->DataRows(), 0);
    boxes->answer(mb::Yes);
    // A preparation that found nothing still counts, so the print goes ahead.
    f.Command3->click();
    const report::ReportDocument* statement = shownPages(QStringLiteral("RptSarbarg"));
    ASSERT_NE(statement, nullptr);
    // Both balances are those of the branch's own code 0001. Under 0002 the statement balance
    // would have no lines to come from. Only the open items follow the second code, hence the 0 in
    // Field7, where the head office test has 200.
    EXPECT_EQ(printed(statement, QStringLiteral("Field1")), QStringLiteral("1,400"));
    EXPECT_EQ(printed(statement, QStringLiteral("Field13")), QStringLiteral("11,570"));
    EXPECT_EQ(printed(statement, QStringLiteral("Field7")), QStringLiteral("0"));
}

// The statement-balance report needs no preparation; a failing Banklist shows its error and no
// layout, and leaves the grid as it was.
TEST_P(BankTabWindowTest, StatementListShowsItsErrorAndNoLayout) {
    setPreference(QStringLiteral("AppName"), QStringLiteral("TFINANCE"));
    FrmConflicts& f = open();
    f.Check1->click();
    choosePeriod(f, QStringLiteral("040101"), QStringLiteral("040131"));
    f.VSFList->setRow(2);
    // Fills the grid first, so there is something the failing list below could wrongly clear.
    f.CmdReport2->click();
    lastBox();
    const int listed = f.VSFReport->DataRows();
    ASSERT_GT(listed, 0);
    f.VSFList->setRow(1);
    f.Command4->click();
    EXPECT_TRUE(lastBox().contains(QStringLiteral("Shobe2")));
    EXPECT_TRUE(openPreviews().isEmpty());
    EXPECT_EQ(f.VSFReport->DataRows(), listed);

    f.VSFList->setRow(2);
    f.Command4->click();
    EXPECT_TRUE(boxes->shown().isEmpty());
    const report::ReportDocument* list = shownPages(QStringLiteral("RptBankConf"));
    ASSERT_NE(list, nullptr);
    // Each Bankdocs line is a statement of its own, so the month gives six, the first on 040101.
    EXPECT_EQ(printedTexts(*list, QStringLiteral("fldBILLDATE")).size(), 6);
    EXPECT_EQ(printedTexts(*list, QStringLiteral("fldBILLDATE")).first(), QStringLiteral("04/01/01"));
    // No statement comes before the first one, so its previous closing balance is 0 and not the
    // 10,000 it opens with.
    EXPECT_EQ(printedTexts(*list, QStringLiteral("fldlasTbefore")).first(), QStringLiteral("0"));
    EXPECT_EQ(f.VSFReport->DataRows(), 0);
    // The grid was emptied: the open-item list waits for the next preparation.
    closeOpenPreviews();
    f.Command2->click();
    EXPECT_EQ(lastBox(), QStringLiteral("قبل از چاپ اقلام باز گزارش را تهيه نماييد  "));
}

DAFTAR_ENGINES(BankTabWindowTest);

} // namespace
