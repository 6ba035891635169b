#include "reports/management/TrialBalanceLayouts.h"
#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "reports/management/ManagementPrints.h"
#include "tests/reports/ReportWindowFixture.h"

using layouts::TrialColumns;

namespace {

// The multi-column trial balances over the fixture's two vouchers: the cash box 10101 debited
// 2,500 against 40101 in Farvardin, and 10201 debited 700 against the cash box in Ordibehesht.
class TrialBalanceLayoutsTest : public ReportWindowTest {
protected:
    layouts::ManagementSelection selection(const QString& from, int pairing = 1) {
        layouts::ManagementSelection s;
        s.conditions.fromDate = yy() + from;
        s.conditions.toDate = yy() + QStringLiteral("1229");
        s.pairing = pairing;
        return s;
    }
    // Shows the layout and gives its preview's report, or null when none or more opened.
    report::Report* show(TrialColumns columns, bool paperA4, const layouts::ManagementSelection& s) {
        layouts::showTrialBalance(columns, paperA4, s);
        settle();
        const QList<report::ReportViewer*> opened = previews();
        return opened.size() == 1 ? &opened.first()->report() : nullptr;
    }
};

// Four columns over every account: the rows' turnover and balances, the totals, and a net line
// of 0 and 0 when the debit and credit balances are equal; A4 in landscape.
TEST_P(TrialBalanceLayoutsTest, PrintsFourColumnsWithTheirNetLine) {
    report::Report* r = show(TrialColumns::Four, true, selection(QStringLiteral("0101")));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, QStringLiteral("rptReport"));
    EXPECT_EQ(r->PageSettings.PaperSize, report::PaperA4);
    EXPECT_EQ(r->PageSettings.Orientation, report::Landscape);
    EXPECT_EQ(shown("Label13"), QStringList{QStringLiteral("دفتر معين برحسب كل")});
    EXPECT_EQ(shown("Label16"), QStringList{CenturyPrefix(yy()) + yy() + QStringLiteral("/01/01")});
    EXPECT_EQ(shown("Label17"), QStringList{CenturyPrefix(yy()) + yy() + QStringLiteral("/12/29")});
    EXPECT_EQ(shown("Label23"), QStringList{gCompanyTitle});
    EXPECT_EQ(shown("Field3"), QStringList({"10101", "10201", "40101"}));
    EXPECT_EQ(shown("Field5"), QStringList({"2,500", "700", "0"}));
    EXPECT_EQ(shown("Field7"), QStringList({"1,800", "700", "0"}));
    EXPECT_EQ(shown("Field8"), QStringList({"0", "0", "2,500"}));
    EXPECT_EQ(shown("Field9"), QStringList{QStringLiteral("3,200")});
    EXPECT_EQ(shown("Field11"), QStringList{QStringLiteral("2,500")});
    EXPECT_EQ(shown("Field12"), QStringList{QStringLiteral("2,500")});
    EXPECT_EQ(shown("Field17"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(shown("Field16"), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// Each pairing's title and level headings; the cost centre's name is headed apart in four columns.
TEST_P(TrialBalanceLayoutsTest, TitlesAndHeadsEachPairing) {
    const struct {
        int pairing;
        TrialColumns columns;
        const char *title, *headings;
    } cases[] = {
        {0, TrialColumns::Six, "دفتر كل برحسب گروه", "كدگروه|شرح گروه|كدكل|شرح كل"},
        {1, TrialColumns::Eight, "دفتر معين برحسب كل", "كدكل|شرح كل|كدمعين|شرح معين"},
        {2, TrialColumns::Four, "تراز تفصيلي برحسب معين", "كدمعين|شرح معين|كدتفصيلي|شرح تفصيلي"},
        {3, TrialColumns::Four, "تراز مركز ارزش برحسب تفصيلي",
         "كدتفصيلي|شرح تفصيلي|كدمركزارزش|شرح مركز ارزش"},
        {4, TrialColumns::Six, "تراز مركز ارزش برحسب معين", "كدمعين|شرح معين|كدمركزارزش|شرح مركزارزش"},
    };
    for (const auto& c : cases) {
        report::Report* r = show(c.columns, false, selection(QStringLiteral("0101"), c.pairing));
        ASSERT_NE(r, nullptr) << c.pairing;
        EXPECT_EQ(shown("Label13").value(0).toStdString(), c.title);
        QStringList heads;
        for (const char* l : {"Label1", "Label2", "Label3", "Label4"})
            heads << shown(l).value(0);
        EXPECT_EQ(heads.join(QLatin1Char('|')).toStdString(), c.headings) << c.pairing;
        closePreviews();
    }
    EXPECT_EQ(layouts::MultiColumnLayout::columnHeading(QStringLiteral("Debit"), TrialColumns::Six),
              QString());
}

// Six columns over two general accounts: the opening balances net to credit while the closing
// ones net to debit.
TEST_P(TrialBalanceLayoutsTest, NetsTheOpeningAndTheClosingBalancesApart) {
    stored(yy() + QStringLiteral("0215"), 5000, QStringLiteral("10201-0101-"), QStringLiteral("10101--"));
    ASSERT_TRUE(reports::SaveSelectionTable({QStringLiteral("102"), QStringLiteral("401")},
                                            QStringLiteral("#Filter1")));
    layouts::ManagementSelection s = selection(QStringLiteral("0201"));
    s.conditions.selections = {server::ItemSelection{server::ReportItem::Main, QStringLiteral("#Filter1")}};
    report::Report* r = show(TrialColumns::Six, true, s);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, QStringLiteral("rptReport6c"));
    EXPECT_EQ(shown("Field3"), QStringList({"10201", "40101"}));
    EXPECT_EQ(shown("Field14"), QStringList({"0", "0"}));
    EXPECT_EQ(shown("Field15"), QStringList({"0", "2,500"}));
    EXPECT_EQ(shown("Field7"), QStringList({"5,700", "0"}));
    EXPECT_EQ(shown("Field17"), QStringList{QStringLiteral("2,500")});
    // Closing: 5,700 against 2,500; opening: nothing against 2,500.
    EXPECT_EQ(shown("Field18"), QStringList{QStringLiteral("3,200")});
    EXPECT_EQ(shown("Field19"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(shown("Field20"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(shown("Field21"), QStringList{QStringLiteral("2,500")});
}

// Eight columns: the rows numbered through the report, each row's total turnover its opening
// plus its period amounts, and the footer's total turnover; fanfold paper in portrait.
TEST_P(TrialBalanceLayoutsTest, NumbersTheRowsAndAddsTheTotalTurnover) {
    report::Report* r = show(TrialColumns::Eight, false, selection(QStringLiteral("0201")));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, QStringLiteral("rptReport8c"));
    EXPECT_EQ(r->PageSettings.PaperSize, report::PaperFanfold);
    EXPECT_EQ(r->PageSettings.Orientation, report::Portrait);
    EXPECT_EQ(shown("Field18"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(shown("Field19"), QStringList({"2,500", "700", "0"}));
    EXPECT_EQ(shown("Field20"), QStringList({"700", "0", "2,500"}));
    EXPECT_EQ(shown("Field21"), QStringList{QStringLiteral("3,200")});
    EXPECT_EQ(shown("Field22"), QStringList{QStringLiteral("3,200")});
    for (const char* net : {"Field23", "Field24", "Field25", "Field26"})
        EXPECT_EQ(shown(net), QStringList{QStringLiteral("0")}) << net;
    // Run again (as a print runs it), the numbers and sums start over.
    ASSERT_TRUE(r->run());
    EXPECT_EQ(shown("Field18"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(shown("Field21"), QStringList{QStringLiteral("3,200")});
}

DAFTAR_ENGINES(TrialBalanceLayoutsTest);

} // namespace
