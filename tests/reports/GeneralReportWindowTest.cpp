#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/grid/FlexGrid.h"
#include "reports/analytic/frmGeneralReport.h"
#include "server/api/ReportConditions.h"
#include "tests/reports/ReportWindowFixture.h"
#include "tests/support/ReportPages.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace reports;

namespace {

class GeneralReportWindowTest : public ReportWindowTest {
protected:
    frmGeneralReport* open() {
        frmGeneralReport* w = ReportWindowTest::open<frmGeneralReport>("mnu36");
        if (!w) return nullptr;
        w->JalaliDateControl1[0]->setText(yy() + QStringLiteral("0101"));
        w->JalaliDateControl1[1]->setText(yy() + QStringLiteral("1229"));
        w->Command3->click();
        return w;
    }
    static QStringList codes(FlexGrid* g) {
        QStringList out;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1);
        return out;
    }
    static void mark(frmGeneralReport& w, int level, const QString& code) {
        FlexGrid* g = w.VSFlexGrid[level];
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == code) click(g, r, 1);
    }
    QStringList bookmarks() {
        const QList<report::ReportViewer*> opened = previews();
        QStringList out;
        if (opened.size() == 1)
            for (const report::Bookmark& b : opened.first()->report().Pages->bookmarks)
                out << b.text;
        return out;
    }
};

// The range the window opens with, and the lists of the range applied.
TEST_P(GeneralReportWindowTest, OpensWithTheFiscalYearsRangeAndListsItsItems) {
    auto* w = ReportWindowTest::open<frmGeneralReport>("mnu36");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("گزارش تراز مالي حسابها"));
    const QString today = GetTodayShamsi();
    if (gFiscalYear >= FullYearOfShortDate(today)) {
        EXPECT_EQ(w->JalaliDateControl1[0]->text(), yy() + QStringLiteral("0101"));
        EXPECT_EQ(w->JalaliDateControl1[1]->text(), today);
    } else {
        EXPECT_EQ(w->JalaliDateControl1[0]->text(), yy() + QStringLiteral("1201"));
        EXPECT_EQ(w->JalaliDateControl1[1]->text(), yy() + QStringLiteral("1229"));
    }
    for (FlexGrid* g : w->VSFlexGrid) {
        EXPECT_EQ(g->Rows(), 1);
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("كد"));
    }
    w->JalaliDateControl1[0]->setText(yy() + QStringLiteral("0201"));
    w->JalaliDateControl1[1]->setText(yy() + QStringLiteral("1229"));
    w->Command3->click();
    EXPECT_EQ(w->Label3->text(), QStringLiteral("از تاريخ: ") + yy() +
                                     QStringLiteral("/02/01     تا تاريخ: ") + yy() +
                                     QStringLiteral("/12/29"));
    w->chooseKind(0, 2);
    EXPECT_EQ(codes(w->VSFlexGrid[0]), QStringList({"10101", "10201"}));
    w->chooseKind(0, 3);
    EXPECT_EQ(codes(w->VSFlexGrid[0]), QStringList({"0101"}));
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// A kind chosen on a level is not offered below it; a lower level holding it loses it.
TEST_P(GeneralReportWindowTest, TakesTheChosenKindAwayFromTheLevelsBelow) {
    frmGeneralReport* w = open();
    ASSERT_NE(w, nullptr);
    w->chooseKind(1, 1);
    EXPECT_GT(w->VSFlexGrid[1]->DataRows(), 0);
    w->chooseKind(0, 1);
    EXPECT_EQ(w->chosenKind(1), frmGeneralReport::kNoKind);
    EXPECT_EQ(w->VSFlexGrid[1]->Rows(), 0);
    EXPECT_FALSE(w->Option[1][1]->isEnabled());
    EXPECT_FALSE(w->Option[2][1]->isEnabled());
    w->chooseKind(0, 2);
    EXPECT_TRUE(w->Option[1][1]->isEnabled());
    EXPECT_FALSE(w->Option[1][2]->isEnabled());
    // Checking a level again offers every kind.
    w->CheckLevel[1]->setChecked(false);
    w->CheckLevel[1]->setChecked(true);
    EXPECT_TRUE(w->Option[1][2]->isEnabled());
}

// The request by position: checked levels' kinds in order, the display boxes by level, the marks
// of each level in its selection table; a click flips a mark.
TEST_P(GeneralReportWindowTest, SendsTheCheckedLevelsAndTheirMarks) {
    frmGeneralReport* w = open();
    ASSERT_NE(w, nullptr);
    w->chooseKind(1, 2);
    w->chooseKind(2, 1);
    w->CheckLevel[0]->setChecked(false);
    w->CheckShow[0]->setChecked(false);
    mark(*w, 1, QStringLiteral("10201"));
    mark(*w, 1, QStringLiteral("10101"));
    mark(*w, 1, QStringLiteral("10101"));
    w->chkCreateDate->setChecked(true);
    const QVariantList args = w->buildRequest();
    ASSERT_EQ(args.size(), 12);
    EXPECT_EQ(args[2].toInt(), 2);
    EXPECT_EQ(args[3].toInt(), 1);
    EXPECT_EQ(args[4].toInt(), 6);
    EXPECT_EQ(args[5].toInt(), 0);
    EXPECT_EQ(args[6].toInt(), 1);
    EXPECT_EQ(args[11].toInt(), 1);
    const auto c = args[10].value<server::ReportConditions>();
    ASSERT_EQ(c.selections.size(), 1);
    EXPECT_EQ(c.selections[0].kind, server::ReportItem::Agent);
    EXPECT_EQ(selectionTable(c.selections[0].table), QStringList{QStringLiteral("10201")});
}

// The A4 trial balance over two levels, and the ledger with its index of level keys.
TEST_P(GeneralReportWindowTest, PrintsTheTrialBalanceAndTheLedger) {
    frmGeneralReport* w = open();
    ASSERT_NE(w, nullptr);
    w->chooseKind(0, 1);
    w->chooseKind(1, 2);
    boxes->answer(mb::Yes);
    w->Command1->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->report().name, QStringLiteral("rptGeneralReport2"));
    EXPECT_EQ(boxes->shown().value(0).title, QStringLiteral("پرسش"));
    EXPECT_EQ(shown("Field18"), QStringList({"101", "102", "401"}));
    EXPECT_EQ(shown("Label24").value(0), QStringLiteral("كدكل: "));
    EXPECT_EQ(shown("Field1"), QStringList({"10101", "10201", "40101"}));
    // Each row's own balance, split by sign; the group's sums of the two sides.
    EXPECT_EQ(shown("Field7"), QStringList({"1,800", "700", ""}));
    EXPECT_EQ(shown("Field8"), QStringList({"", "", "2,500"}));
    EXPECT_EQ(shown("Field16"), QStringList({"1,800", "700", ""}));
    EXPECT_EQ(shown("Field17"), QStringList({"", "", "2,500"}));
    EXPECT_EQ(shown("Label16"), QStringList{CenturyPrefix(yy()) + yy() + QStringLiteral("/01/01")});
    closePreviews();

    w->Command7->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->report().name, QStringLiteral("rptGeneralReportd"));
    EXPECT_EQ(bookmarks(), QStringList({"101\\10101", "101\\10101", "102\\10201", "401\\40101"}));
    EXPECT_EQ(shown("Label74").value(0), QStringLiteral(":10101 جمع معين"));
    EXPECT_EQ(shown("Field49"), QStringList{QStringLiteral("3,200")});
    // With two levels the second heads the rows; the first keeps its caption line only.
    EXPECT_TRUE(shown("Label54").isEmpty());
    EXPECT_EQ(shown("Label62").size(), 3);
    closePreviews();
    EXPECT_EQ(boxes->shown().size(), 1) << boxTexts().join(" | ").toStdString();
}

// A group over a page break: the page footer shows the group's turnover and running balance as of
// the page's last row, and the next page's header shows them again as carried.
TEST_P(GeneralReportWindowTest, CarriesTheGroupsTurnoverAcrossAPageBreak) {
    setPreference(QStringLiteral("AppName"), QStringLiteral("tfinance"));
    for (int i = 1; i <= 70; ++i)
        stored(yy() + QStringLiteral("03%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), i);
    frmGeneralReport* w = open();
    ASSERT_NE(w, nullptr);
    w->chooseKind(0, 1);
    w->chooseKind(1, 5);
    boxes->answer(mb::Yes);
    w->Command1->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    const std::vector<report::Page>& pages = previews().first()->report().Pages->pages;
    ASSERT_GE(pages.size(), 2u);
    const auto money = [](const QString& t) {
        Money m;
        EXPECT_TRUE(t.isEmpty() || Money::parse(QString(t).remove(QLatin1Char(',')), m)) << t.toStdString();
        return m;
    };
    // Group 101 runs from the first page onto the second.
    EXPECT_EQ(reportpages::texts(pages[0], QStringLiteral("Field18")).value(0), QStringLiteral("101"));
    EXPECT_EQ(reportpages::texts(pages[1], QStringLiteral("Field18")).value(0), QStringLiteral("101"));
    EXPECT_EQ(reportpages::text(pages[0], QStringLiteral("Field34")), QString());
    Money debit, credit;
    for (const QString& t : reportpages::texts(pages[0], QStringLiteral("Field5")))
        debit += money(t);
    for (const QString& t : reportpages::texts(pages[0], QStringLiteral("Field6")))
        credit += money(t);
    const QString footerDebit = reportpages::text(pages[0], QStringLiteral("Field30"));
    EXPECT_EQ(money(footerDebit), debit);
    EXPECT_EQ(reportpages::text(pages[1], QStringLiteral("Field34")), footerDebit);
    EXPECT_EQ(money(reportpages::text(pages[0], QStringLiteral("Field31"))), credit);
    // The running balance of the last row on the page, in the footer and carried.
    const QString lastBalance = reportpages::texts(pages[0], QStringLiteral("Field7")).last();
    EXPECT_EQ(money(lastBalance), debit - credit);
    EXPECT_EQ(reportpages::text(pages[0], QStringLiteral("Field32")), lastBalance);
    EXPECT_EQ(reportpages::text(pages[1], QStringLiteral("Field36")), lastBalance);
}

// Three levels on A3: the second and third in the rows.
TEST_P(GeneralReportWindowTest, PrintsThreeLevelsOnA3AndAnEarlierYearsLastMonth) {
    frmGeneralReport* w = open();
    ASSERT_NE(w, nullptr);
    w->chooseKind(0, 0);
    w->chooseKind(1, 1);
    w->chooseKind(2, 2);
    boxes->answer(mb::No);
    w->Command1->click();
    settle();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->report().name, QStringLiteral("rptGeneralReport"));
    EXPECT_EQ(shown("Field1"), QStringList({"101", "102", "401"}));
    EXPECT_EQ(shown("Field3"), QStringList({"10101", "10201", "40101"}));
    EXPECT_EQ(shown("Label3").value(0), QStringLiteral("كدمعين"));
}

// A fiscal year before the current one opens on its last month's days and prints them in full.
TEST_P(GeneralReportWindowTest, OpensAnEarlierFiscalYearOnItsLastMonth) {
    const FiscalYearFor earlier(1399);
    auto* w = ReportWindowTest::open<frmGeneralReport>("mnu36");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->JalaliDateControl1[0]->text(), QStringLiteral("991201"));
    EXPECT_EQ(w->JalaliDateControl1[1]->text(), QStringLiteral("991229"));
    w->chooseKind(0, 1);
    w->Command7->click();
    settle();
    EXPECT_EQ(shown("Label16"), QStringList{QStringLiteral("1399/12/01")});
    EXPECT_EQ(shown("Label17"), QStringList{QStringLiteral("1399/12/29")});
}

// A box that names no real day stops the print with a message.
TEST_P(GeneralReportWindowTest, RefusesADateThatIsNoDay) {
    frmGeneralReport* w = open();
    ASSERT_NE(w, nullptr);
    w->chooseKind(0, 1);
    w->JalaliDateControl1[1]->setText(QStringLiteral("041232"));
    w->Command7->click();
    settle();
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("تاريخ وارد شده معتبر نيست.")});
}

DAFTAR_ENGINES(GeneralReportWindowTest);

} // namespace
