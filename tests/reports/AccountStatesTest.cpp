/*
 * Checks the stagnant accounts report and the report of accounts standing against their nature at
 * three levels. Plain tests call stagnantRun() for its arguments and titles, and run the two
 * layouts on rows held in memory. The window tests then open the forms by menu code, press the run
 * button and read the printed fields of the preview. Each run there needs settle() before its
 * fields are read, and previews are closed between runs so that old pages aren't taken for new
 * ones.
 */
#include "core/widgets/JalaliDateControl.h"
#include "platform/dataview/CDataView.h"
#include "platform/Recordset.h"
#include "reports/accounts/AccountListLayouts.h"
#include "reports/denature/frmRepDenature.h"
#include "reports/stagnant/frmRep5.h"
#include "tests/reports/ReportWindowFixture.h"
#include "tests/support/ReportPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

using namespace reports;

namespace {

TEST(StagnantRunTest, ThePeriodRunsFromDayOneToDayThirtyOne) {
    StagnantChoices c;
    c.level = 1;
    c.range.year = QStringLiteral("03");
    c.yearTo = QStringLiteral("04");
    // The months count from zero: 6 becomes month 07 and 8 becomes month 09. Day 31 closes every
    // month, even one of 30 days, because it only serves as an upper bound.
    c.range.monthFrom = 6;
    c.range.monthTo = 8;
    c.excludedTypes = QStringLiteral("3");
    StagnantRun r = stagnantRun(c);
    EXPECT_EQ(r.args, (QVariantList{"030701", "040931", "3", 1}));
    EXPECT_EQ(r.title, QStringLiteral("گزارش حسابهاي راكد در سرفصل معين"));
    EXPECT_EQ(r.from, QStringLiteral("از مهر سال 03"));
    EXPECT_EQ(r.to, QStringLiteral("تا آذر سال 04"));

    // Without turnover: every date and type, the chosen period still in the header.
    c.withoutTurnover = true;
    // Only the level still reaches the arguments in this mode; the excluded type 3 gives way to
    // -1.
    c.level = 3;
    r = stagnantRun(c);
    EXPECT_EQ(r.args, (QVariantList{"000000", "999999", "-1", 3}));
    EXPECT_EQ(r.title, QStringLiteral("گزارش حسابهاي فاقد گردش در سرفصل تفصيلي"));
    EXPECT_EQ(r.from, QStringLiteral("از مهر سال 03"));

    c.withoutTurnover = false;
    // With explicit dates the years and months set above are ignored, while the excluded type and
    // the level still count.
    c.range.byRange = true;
    c.range.dateFrom = QStringLiteral("030105");
    c.range.dateTo = QStringLiteral("030620");
    r = stagnantRun(c);
    EXPECT_EQ(r.args, (QVariantList{"030105", "030620", "3", 3}));
    EXPECT_EQ(r.from, QStringLiteral("از تاريخ 03/01/05"));
    EXPECT_EQ(r.to, QStringLiteral("تا  تاريخ 03/06/20"));
    // A missing end date is answered by the refusal text, which a caller has to look at before
    // using the arguments.
    c.range.dateTo = JalaliDateControl::kNoDate;
    EXPECT_EQ(stagnantRun(c).refusal, QStringLiteral("محدوده تاريخ درست وارد نشده است"));
}

TEST(AccountListLayoutsTest, StatusWordsAndTheSizeOfTheAmount) {
    server::RowSet stagnant;
    stagnant.columns = {"Code", "Dsc", "Status"};
    // Statuses 1 and 0 have words; the 2 has none and must print as the bare number, not as one of
    // the two.
    stagnant.rows = {{"101", "صندوق", 1}, {"102", "بانك", 0}, {"103", "ساير", 2}};
    layouts::Stagnantrpt s;
    s.DataControl1()->Recordset = Recordset(stagnant);
    ASSERT_TRUE(s.run()) << s.lastError().toStdString();
    EXPECT_EQ(printedTexts(*s.Pages, QStringLiteral("fldStatus")), (QStringList{"فعال", "غير فعال", "2"}));
    EXPECT_EQ(printedTexts(*s.Pages, QStringLiteral("rowl")), (QStringList{"1", "2", "3"}));

    server::RowSet against;
    against.columns = {"AgCode", "AgDsc", "Kind", "DocNo", "Date", "Rem1", "Rem2"};
    // The parsed amount is dereferenced without a check, so the literals given to it must be
    // readable numbers.
    const auto money = [](const char* t) { return Money::read(QString::fromLatin1(t))->toVariant(); };
    // The amount is the size of Rem1 + Rem2: -500 + 200 = -300 prints as 300 without a sign, and
    // 1,234,567.5 + 0 is rounded to 1,234,568.
    against.rows = {{"10101", "صندوق", "بدهكار", "", "030105", money("-500"), money("200")},
                    {"40101", "فروش", "بستانكار", "", "030105", money("1234567.5"), money("0")}};
    layouts::Denaturerpt d;
    d.DataControl1()->Recordset = Recordset(against);
    ASSERT_TRUE(d.run()) << d.lastError().toStdString();
    EXPECT_EQ(printedTexts(*d.Pages, QStringLiteral("fldRem")), (QStringList{"300", "1,234,568"}));
}

class AccountStatesWindowTest : public ReportWindowTest {};

// Stagnant in Ordibehesht: the subsidiaries without a row that month; without turnover: the ones
// without any row.
TEST_P(AccountStatesWindowTest, StagnantAccountsAreTheOnesWithoutRows) {
    auto* w = open<frmRep5>("mnu52");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbYearTo->currentText(), yy());
    EXPECT_EQ(BuildExcludedTypeList(w->chkDocType), QStringLiteral("-1"));
    w->cmbType->setCurrentIndex(1);
    // Index 1 is the second month, Ordibehesht, so both ends of the period fall in the same month.
    w->cmbMonthFrom->setCurrentIndex(1);
    w->cmbMonthTo->setCurrentIndex(1);
    w->cmdRun->click();
    settle();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    QStringList codes = shown("Field20");
    // 40101 is stagnant in this month only: the run without turnover further down must leave it
    // out, as it has rows at another time.
    EXPECT_TRUE(codes.contains(QStringLiteral("40101")));
    EXPECT_TRUE(codes.contains(QStringLiteral("10101")) == false);
    EXPECT_FALSE(codes.contains(QStringLiteral("10201")));
    EXPECT_EQ(shown("lblAz"), QStringList{QStringLiteral("از ارديبهشت سال ") + yy()});
    closePreviews();

    w->OptRepType[1]->setChecked(true);
    w->cmdRun->click();
    settle();
    codes = shown("Field20");
    // Without this the loop below would also pass on an empty report.
    EXPECT_FALSE(codes.isEmpty());
    for (const char* moved : {"10101", "10201", "40101"})
        EXPECT_FALSE(codes.contains(QString::fromLatin1(moved))) << moved;
    EXPECT_EQ(shown("lblRep"), QStringList{QStringLiteral("گزارش حسابهاي فاقد گردش در سرفصل معين")});
    closePreviews();
}

// 10201 debited 700 and credited 1,000 stands against its debit nature by 300; marks limit the
// accounts; the selection tables live on the run's own connection only.
TEST_P(AccountStatesWindowTest, AgainstNatureOnARunsOwnConnection) {
    stored(yy() + QStringLiteral("0301"), 1000, QStringLiteral("10101--"), QStringLiteral("10201-0101-"));
    // Accounts 10101 and 10201 belong to these two general accounts, so both are now measured
    // against a debit nature. The row stored above debits the first and credits the second, and
    // only the second may show up.
    ASSERT_TRUE(gMainConn->Execute(
        QStringLiteral("UPDATE AccMain SET ACC_KIND = 0 WHERE ACC_MAIN_CODE IN ('101', '102')")));
    auto* w = open<frmRepDenature>("mnu53");
    ASSERT_NE(w, nullptr);
    w->JalaliDateControl1->setText(yy() + QStringLiteral("1229"));
    w->cmdRun->click();
    settle();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(shown("fldAgCode"), QStringList{QStringLiteral("10201")});
    EXPECT_EQ(shown("fldRem"), QStringList{QStringLiteral("300")});
    EXPECT_EQ(shown("fldKind"), QStringList{QStringLiteral("بدهكار")});
    EXPECT_EQ(shown("lblRep"), QStringList{QStringLiteral("گزارش حسابهاي خلاف ماهيت تا تاريخ ") + yy() +
                                           QStringLiteral("/12/29")});
    closePreviews();

    // Only a subsidiary marked: the others are left out.
    w->SSTab1->setCurrentIndex(1);
    ASSERT_TRUE(w->subsidiariesLoaded);
    FlexGrid* agents = w->DataViewCode[1]->Grid();
    click(agents, rowOf(agents, QStringLiteral("10101")), 1);
    w->cmdRun->click();
    settle();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(shown("fldAgCode").isEmpty());
    closePreviews();
    // With its general account marked as well, 10201 counts again.
    FlexGrid* mains = w->DataViewCode[0]->Grid();
    // The mark on 10101 is still set and isn't part of 102. That 10201 returns shows that marks of
    // the two levels add up and don't have to agree.
    click(mains, rowOf(mains, QStringLiteral("102")), 1);
    w->cmdRun->click();
    settle();
    EXPECT_EQ(shown("fldAgCode"), QStringList{QStringLiteral("10201")});
    closePreviews();
    for (const char* table : {"#DenatureCtr1", "#DenatureCtr2"})
        EXPECT_FALSE(gMainConn->TempTableExists(QString::fromLatin1(table))) << table;

    w->JalaliDateControl1->setText(JalaliDateControl::kNoDate);
    w->cmdRun->click();
    settle();
    // Earlier runs left the script empty, so this one box must come from the missing date.
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown().first().text, QStringLiteral("تاريخ درست وارد نشده است"));
    EXPECT_EQ(boxes->shown().first().title, QStringLiteral("هشدار"));
    EXPECT_TRUE(previews().isEmpty());
}

DAFTAR_ENGINES(AccountStatesWindowTest);

} // namespace
