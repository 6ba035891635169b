/*
 * Checks the report that compares account balances over two date ranges, from the typed codes to
 * the printed figures. compareRanges turns the code boxes into one range string or a refusal, and
 * the window keeps that string in strWhere when it prints. A refused input ends in a message box
 * with no preview opened. The last test skips the window and gives the layout its arguments
 * directly, to reach the refusal that comes from the run itself.
 */
#include "core/widgets/JalaliDateControl.h"
#include "reports/compare/CompareRanges.h"
#include "reports/compare/frmRepAccRemCompare.h"
#include "reports/compare/rptReport_.h"
#include "tests/reports/ReportWindowFixture.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace reports;

namespace {

// The code ranges as the print button reads them from the eight boxes.
TEST(CompareRangesTest, ApplyARangeOnlyWhenItsFirstBoxIsFilled) {
    // The boxes form four pairs of first and last code, joined by semicolons, with a colon inside
    // a pair that has both ends. Boxes missing from the end of the list count as empty. When no
    // pair applies the result is an empty string, not three bare semicolons; an equal pair stays
    // written out, as in 101:101.
    const struct {
        QStringList boxes;
        const char* ranges;
    } cases[] = {
        {{}, ""},
        {{"", "105"}, ""}, // the second box alone
        {{"101", "105"}, "101:105;;;"},
        {{" 101 ", ""}, "101;;;"},
        {{"101", "101", "", "", "0001"}, "101:101;;0001;"},
        {{"", "", "", "", "", "", "۰۱", "٠٢"}, ";;;01:02"}, // Persian and Arabic-Indic digits
    };
    for (const auto& c : cases) {
        const CompareRanges r = compareRanges(c.boxes);
        EXPECT_TRUE(r.refusal.isEmpty());
        EXPECT_EQ(r.ranges, QString::fromLatin1(c.ranges)) << c.boxes.join(QLatin1Char('|')).toStdString();
    }
    // A second box is checked even when its first box is empty and the range would not apply.
    // Spaces around a code are trimmed, as in the case of 101 above, but a space between digits is
    // refused.
    for (const QStringList& bad : {QStringList{"10a"}, QStringList{"", "1-2"}, QStringList{"", "", "1 2"}})
        EXPECT_EQ(compareRanges(bad).refusal, codes::codeDigitsOnlyMessage());
}

class BalanceComparisonWindowTest : public ReportWindowTest {
protected:
    frmRepAccRemCompare* open() { return ReportWindowTest::open<frmRepAccRemCompare>("mnuRemComp"); }
    // Fills both ranges, as two-digit year, month and day. The first runs from 01/01 to 01/31 and
    // the second starts on the same day, so the tests vary only where the second one ends.
    void dates(frmRepAccRemCompare& w, const QString& to2) {
        w.JalaliDateControl11->setText(yy() + QStringLiteral("0101"));
        w.JalaliDateControl12->setText(yy() + QStringLiteral("0131"));
        w.JalaliDateControl21->setText(yy() + QStringLiteral("0101"));
        w.JalaliDateControl22->setText(to2);
    }
};

// Missing dates and a code box holding anything but digits are refused; nothing is printed.
TEST_P(BalanceComparisonWindowTest, RefusesMissingDatesAndCodesThatAreNotDigits) {
    frmRepAccRemCompare* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("گزارش مقايسه مانده حسابها در دو تاريخ"));
    EXPECT_TRUE(w->Option2[0]->isChecked());
    // Three dates are filled and the last is left out, so one missing end is enough for the
    // refusal.
    dates(*w, JalaliDateControl::kNoDate);
    w->cmdReport->click();
    settle();
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown().last().text, QStringLiteral("بازه زماني را وارد كنيد"));
    EXPECT_EQ(boxes->shown().last().title, QStringLiteral("هشدار"));
    EXPECT_TRUE(previews().isEmpty());

    // Typed keys: digits in any form, nothing else; a paste is checked at the print.
    w->txtCol1->setFocus();
    QTest::keyClick(w->txtCol1, Qt::Key_1);
    QTest::keyClick(w->txtCol1, Qt::Key_A);
    // The Persian zero is sent as a hand-made key event that carries only its text, with no key
    // code. The box drops the A and stores the zero as an ASCII digit, so the four keys leave 101.
    QKeyEvent persian(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("۰"));
    QApplication::sendEvent(w->txtCol1, &persian);
    QTest::keyClick(w->txtCol1, Qt::Key_1);
    EXPECT_EQ(w->txtCol1->text(), QStringLiteral("101"));
    // The dates are now complete, so the next refusal can only come from the codes.
    dates(*w, yy() + QStringLiteral("0229"));
    // setText sends no key events, so this text gets past the filter on typed keys, as pasted text
    // would, and meets the check made at the print.
    w->txtMoin1->setText(QStringLiteral("101' OR '1'='1"));
    w->cmdReport->click();
    settle();
    EXPECT_EQ(boxes->shown().last().text, codes::codeDigitsOnlyMessage());
    EXPECT_TRUE(previews().isEmpty());
    // txtCol1 still holds the valid code 101, yet strWhere stays empty: one refused box stops the
    // whole range string from being stored.
    EXPECT_TRUE(w->strWhere.isEmpty());
}

TEST_P(BalanceComparisonWindowTest, PrintsBothRangesSideBySide) {
    frmRepAccRemCompare* w = open();
    ASSERT_NE(w, nullptr);
    dates(*w, yy() + QStringLiteral("0229"));
    w->Option2[1]->setChecked(true);
    w->txtCol1->setText(QStringLiteral("101"));
    w->txtCol2->setText(QStringLiteral("102"));
    w->cmdReport->click();
    settle();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(w->strWhere, QStringLiteral("101:102;;;"));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->report().PageSettings.PaperSize, report::PaperFanfold);
    EXPECT_EQ(shown("Label13"), QStringList{QStringLiteral("دفتر معين برحسب كل")});
    EXPECT_EQ(shown("Label3"), QStringList{QStringLiteral("شماره معين")});
    // The six typed digits print as a full date with the century put in front: 0101 after the year
    // becomes 14yy/01/01.
    EXPECT_EQ(shown("td1"), QStringList{QStringLiteral(": از 14") + yy() + QStringLiteral("/01/01")});
    EXPECT_EQ(shown("fd2"), QStringList{QStringLiteral(": تا 14") + yy() + QStringLiteral("/02/29")});
    // Both ends of the range 101:102 are included, and each general account brings one subsidiary
    // row.
    EXPECT_EQ(shown("Field1"), (QStringList{"101", "102"}));
    EXPECT_EQ(shown("Field3"), (QStringList{"10101", "10201"}));
    // The cash box: 2,500 debit in Farvardin, 1,800 by the end of Ordibehesht.
    EXPECT_EQ(shown("Field5"), (QStringList{"2,500", "0"}));
    // The second range also takes in Ordibehesht, up to 02/29: 10101 goes down from 2,500 to
    // 1,800, and the difference of 700 stands on the row of 10201.
    EXPECT_EQ(shown("Field7"), (QStringList{"1,800", "700"}));
    EXPECT_EQ(shown("SumC21"), QStringList{QStringLiteral("2,500")});
    // The page header's grand totals are the whole report's from the first page on.
    EXPECT_EQ(shown("Field14"), QStringList{QStringLiteral("2,500")});
    EXPECT_EQ(shown("Field15"), QStringList{QStringLiteral("0")});
}

// A run the server refuses is told, not printed as an empty report.
TEST_P(BalanceComparisonWindowTest, TellsARefusedRun) {
    // The arguments are the two date ranges as from, to, from, to, then a number, then the range
    // string. Building the layout here leaves out the window's digit check, so the malformed
    // string reaches the run.
    layouts::rptReport_ r({yy() + QStringLiteral("0101"), yy() + QStringLiteral("0131"),
                           yy() + QStringLiteral("0101"), yy() + QStringLiteral("0229"), 1,
                           QStringLiteral("101' OR '1'='1")});
    // run() returns true even for a refused run, so its result alone does not tell a caller that
    // the report was refused; the message box does.
    ASSERT_TRUE(r.run());
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown().first().text, QStringLiteral("بازه كدها نادرست است"));
    EXPECT_EQ(boxes->shown().first().title, QStringLiteral("خطا"));
}

DAFTAR_ENGINES(BalanceComparisonWindowTest);

} // namespace
