/*
 * Tests the older ledger layout on rows made in memory, and then the book window from its choices
 * through to the printed report. The layout test needs no database and checks running balances and
 * their restart. The window test drives the form's controls, presses run and compares the
 * previews, the message boxes and the table of marked accounts. Its steps build on each other:
 * marks and ranges set for one run are still there for the next.
 */
#include "base/JalaliCalendar.h"
#include "platform/dataview/CDataView.h"
#include "platform/Recordset.h"
#include "reports/books/BookLayouts.h"
#include "reports/books/frmRep4.h"
#include "tests/reports/ReportWindowFixture.h"
#include "tests/support/ReportPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace reports;

namespace {

// Two accounts: the first ends on the debit side, the second on the credit side; the running
// balances are exact to the ten-thousandth and start again at each account.
TEST(DaftarrptTest, RunningBalancesSplitBySideAndStartAgainPerAccount) {
    server::RowSet rows;
    rows.columns = {"Code", "Dsc", "DocNo", "DocDate", "RowDsc", "debit", "credit"};
    // Builds a row in the order of the columns above. The amounts are read from text, so no
    // floating-point value comes between, and the result is used without a check, so the text must
    // be a valid amount.
    const auto row = [&](const char* code, const char* debit, const char* credit) {
        rows.rows << QVariantList{QString::fromLatin1(code),
                                  QStringLiteral("حساب"),
                                  QStringLiteral("1"),
                                  QStringLiteral("030105"),
                                  QString(),
                                  Money::read(QString::fromLatin1(debit))->toVariant(),
                                  Money::read(QString::fromLatin1(credit))->toVariant()};
    };
    // At this size a double moves in steps of 1/64, too coarse for ten-thousandths, so only exact
    // arithmetic keeps the balances right.
    row("101", "90071992547409.9", "0");
    row("101", "0", "0.1");
    row("401", "0", "90071992547409.9");
    row("401", "300", "0");
    layouts::Daftarrpt layout;
    layout.setCaptions(QStringLiteral("گزارش دفتر كل"), QStringLiteral("از"), QStringLiteral("تا"));
    // The same layout object runs twice. A grand total left over from the first pass would make
    // the second print 600 and not 300.
    for (int pass = 0; pass < 2; ++pass) {
        layout.DataControl1()->Recordset = Recordset(rows);
        ASSERT_TRUE(layout.run()) << layout.lastError().toStdString();
        const report::ReportDocument& doc = *layout.Pages;
        EXPECT_EQ(printedTexts(doc, QStringLiteral("fldCodeGrp")), (QStringList{"101", "401"}));
        // Cells round to whole rials: 101 goes from ...409.9 to ...409.8 and prints ...410 both
        // times. Had 401 gone on from there, its first balance would be 0.1 credit and not
        // ...409.9.
        EXPECT_EQ(printedTexts(doc, QStringLiteral("fldRemBed")),
                  (QStringList{"90,071,992,547,410", "90,071,992,547,410", "0", "0"}));
        EXPECT_EQ(printedTexts(doc, QStringLiteral("fldRemBes")),
                  (QStringList{"0", "0", "90,071,992,547,410", "90,071,992,547,110"}));
        EXPECT_EQ(printedTexts(doc, QStringLiteral("fldRemBedG")), (QStringList{"90,071,992,547,410", "0"}));
        EXPECT_EQ(printedTexts(doc, QStringLiteral("fldRemBesG")), (QStringList{"0", "90,071,992,547,110"}));
        // 90,071,992,547,409.8 - 90,071,992,547,109.9: a run again starts from zero.
        EXPECT_EQ(printedTexts(doc, QStringLiteral("fldRemBedT")), QStringList{"300"}) << pass;
        EXPECT_EQ(printedTexts(doc, QStringLiteral("fldRemBesT")), QStringList{"0"});
        EXPECT_EQ(printedTexts(doc, QStringLiteral("lblRep")), QStringList{"گزارش دفتر كل"});
    }
}

class LedgerBooksWindowTest : public ReportWindowTest {
protected:
    frmRep4* open() { return ReportWindowTest::open<frmRep4>("mnu49"); }
    static FlexGrid* list(frmRep4& w, int tab) { return w.GridViews[tab]->Grid(); }
    // Clears the recorded boxes first, so that what is shown afterwards belongs to this run alone.
    void run(frmRep4* w) {
        boxes->script().shown.clear();
        w->cmdRun->click();
        settle();
    }
};

TEST_P(LedgerBooksWindowTest, LedgerAndJournalOverTheMarkedAccountsOfTheBooksTab) {
    frmRep4* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbYearFrom->currentText(), yy());
    EXPECT_EQ(w->cmbMonthTo->currentIndex(), 11);
    EXPECT_EQ(BuildExcludedTypeList(w->chkDocType), QStringLiteral("-1"));
    // Choosing the book also chooses its account tab, shuts the other tab and has the list loaded.
    w->cmbType->setCurrentIndex(1);
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_FALSE(w->SSTab1->isTabEnabled(0));
    EXPECT_TRUE(w->listLoaded[1]);
    // No marks: every subsidiary with rows.
    run(w);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    // With nothing marked no selection table is made, and the report is not narrowed to chosen
    // accounts.
    EXPECT_EQ(selectionTable(), QStringList{QStringLiteral("absent")});
    EXPECT_EQ(shown("lblRep"), QStringList{QStringLiteral("گزارش دفتر معين")});
    EXPECT_EQ(shown("lblAz"), QStringList{QStringLiteral("از فروردين سال ") + yy()});
    EXPECT_EQ(shown("lblTa"), QStringList{QStringLiteral("تا اسفند سال ") + yy()});
    EXPECT_EQ(shown("fldCodeGrp"), (QStringList{"10101", "10201", "40101"}));
    EXPECT_EQ(shown("fldRemBedG"), (QStringList{"1,800", "700", "0"}));
    EXPECT_EQ(shown("fldRemBesG"), (QStringList{"0", "0", "2,500"}));
    // Voucher 1 puts 2,500 on 10101 against 40101, and voucher 2 moves 700 from 10101 to 10201. So
    // 10101 runs 2,500 then 1,800, 10201 has 700, and 40101 shows 0 here with its 2,500 on the
    // credit side.
    EXPECT_EQ(shown("fldRemBed"), (QStringList{"2,500", "1,800", "700", "0"}));
    EXPECT_EQ(shown("fldDocNo"), (QStringList{"1", "2", "2", "1"}));
    closePreviews();

    // The journal book: the general accounts' marks, rows by date.
    click(list(*w, 0), rowOf(list(*w, 0), QStringLiteral("101")), 1);
    w->cmbType->setCurrentIndex(frmRep4::kJournal);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    w->range.ChkDtNo->setChecked(true);
    w->range.OptDocNo->setChecked(true);
    // A Persian digit is accepted as a number, and the heading repeats it as typed.
    w->range.DocFrom->setText(QStringLiteral("۱"));
    w->range.DocTo->setText(QStringLiteral("99"));
    run(w);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(selectionTable(), QStringList{QStringLiteral("101")});
    EXPECT_EQ(shown("lblRep"), QStringList{QStringLiteral("گزارش دفتر روزنامه")});
    EXPECT_EQ(shown("lblAz"), QStringList{QStringLiteral("از سند ۱")});
    EXPECT_EQ(shown("lblTa"), QStringList{QStringLiteral("تا  سند 99")});
    // Only the two rows of 101 are left, 2,500 debit and 700 credit; the other sides of both
    // vouchers belong to unmarked accounts.
    EXPECT_EQ(shown("FldCode"), (QStringList{"101", "101"}));
    EXPECT_EQ(shown("fldDocDate"), (QStringList{yy() + "0105", yy() + "0210"}));
    EXPECT_EQ(shown("Field27"), QStringList{QStringLiteral("2,500")});
    EXPECT_EQ(shown("Field28"), QStringList{QStringLiteral("700")});
    closePreviews();

    // Refused ranges run nothing and leave the table of the last run.
    const struct {
        // Picks which pair of fields gets the range: the two dates or the two voucher numbers.
        bool byDate;
        // In the date case the next year is counted on the full year and then shortened, so that
        // 99 would be followed by 00 and not by 100.
        QString from, to;
        const char* box;
    } refused[] = {
        {true, yy() + "0101", ShortYearText(ShortYearToFull(yy().toInt()) + 1) + "0101",
         "محدوده تاريخ بايد در يك سال باشد"},
        {false, " ", "5", "محدوده اسناد مشخص نشده است"},
        {false, "1", "x5", "شماره سند بايد عدد باشد"},
    };
    // Touches the mark again before the refused runs; the table must still read 101 after each, as
    // the journal run left it.
    click(list(*w, 0), rowOf(list(*w, 0), QStringLiteral("101")), 1);
    for (const auto& c : refused) {
        (c.byDate ? w->range.OptDate : w->range.OptDocNo)->setChecked(true);
        if (c.byDate) {
            w->range.JalaliDateControl1->setText(c.from);
            w->range.JalaliDateControl2->setText(c.to);
        } else {
            w->range.DocFrom->setText(c.from);
            w->range.DocTo->setText(c.to);
        }
        run(w);
        ASSERT_EQ(boxes->shown().size(), 1);
        EXPECT_EQ(boxes->shown().first().text, QString::fromUtf8(c.box));
        // The earlier previews were closed, so any preview here would come from a run that should
        // have been refused.
        EXPECT_TRUE(previews().isEmpty());
        EXPECT_EQ(selectionTable(), QStringList{QStringLiteral("101")});
    }
}

DAFTAR_ENGINES(LedgerBooksWindowTest);

} // namespace
