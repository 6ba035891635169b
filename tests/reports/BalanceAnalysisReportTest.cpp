/*
 * Runs three analysis rows through four report layouts and checks the texts placed on the finished
 * pages, looked up by control name. A layout is prepared in a set order: choose the grouping, hand
 * over a Recordset, then run it, after which Pages holds the result. The same rows are then
 * grouped the other way round, by detail account, and the test reorders them for that grouping
 * before handing them over.
 */
#include "reports/monthly/BalanceAnalysisReport.h"
#include "base/Money.h"
#include "platform/Recordset.h"
#include "tests/support/ReportPages.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Two subsidiaries, the first with two detail accounts: rows numbered from 1 in each group, each
// group's totals over its own rows, grand totals over all, in the columns each layout shows.
TEST(BalanceAnalysisReportTest, GroupsNumberAndTotalTheirOwnRows) {
    server::RowSet rows;
    rows.columns = {"MCode",    "MDsc",      "DCode", "DDsc",   "debitBefore", "creditBefore",
                    "debitCur", "creditCur", "debit", "credit", "RemDebit",    "RemCredit"};
    const auto row = [&](const char* m, const char* d, int amount) {
        QVariantList r{QString::fromLatin1(m), QStringLiteral("معين"), QString::fromLatin1(d),
                       QStringLiteral("تفصيلي")};
        // The eight amounts are 1 to 8 times the given figure, in column order, so a printed sum
        // tells which column it came from: 1000 gives 1,000 in debitBefore and 8,000 in RemCredit.
        for (int i = 0; i < 8; ++i)
            r << Money::fromRials(amount * (i + 1)).toVariant();
        rows.rows << r;
    };
    row("10101", "0001", 1000);
    row("10101", "0002", 10);
    row("10201", "0001", 1);
    const struct {
        // The case owns its layout and so keeps the finished pages alive for the checks after the
        // loop.
        std::unique_ptr<layouts::BalanceAnalysisReport> layout;
        const char *first, *last; // the first and last amount fields shown
    } cases[] = {{std::make_unique<layouts::BalanceAnl8rpt>(), "Field29", "Field12"},
                 {std::make_unique<layouts::BalanceAnl6rpt>(), "Field31", "Field12"},
                 {std::make_unique<layouts::BalanceAnl4rpt>(), "Field9", "Field12"},
                 {std::make_unique<layouts::BalanceAnl2rpt>(), "Field11", "Field12"}};
    for (const auto& c : cases) {
        layouts::BalanceAnalysisReport& r = *c.layout;
        r.setTitle(QStringLiteral("تراز تحليلي معين سال 04 تا ماه مهر"));
        r.groupBySubsidiary(true);
        r.DataControl1()->Recordset = Recordset(rows);
        ASSERT_TRUE(r.run()) << r.lastError().toStdString();
        const ReportDocument& doc = *r.Pages;
        EXPECT_EQ(printedTexts(doc, QStringLiteral("rowl")), (QStringList{"1", "2", "1"})) << r.name.toStdString();
        EXPECT_EQ(printedTexts(doc, QStringLiteral("fldCodeGrp")), (QStringList{"10101", "10201"}));
        EXPECT_EQ(printedTexts(doc, QStringLiteral("fldCodeDtl")), (QStringList{"0001", "0002", "0001"}));
        const QString last = QString::fromLatin1(c.last);
        // Field12 shows RemCredit, eight times the row's figure: 8 × (1000 + 10) = 8,080 for 10101
        // and 8 × 1 = 8 for 10201, together 8,088. A group total that was not reset would show
        // 8,088 in the second group.
        EXPECT_EQ(printedTexts(doc, QStringLiteral("Grp") + last), (QStringList{"8,080", "8"}));
        EXPECT_EQ(printedTexts(doc, QStringLiteral("All") + last), QStringList{"8,088"});
        EXPECT_EQ(printedTexts(doc, QString::fromLatin1(c.first)).size(), 3);
        EXPECT_TRUE(printedTexts(doc, QStringLiteral("lblAz")).isEmpty());
    }
    // A narrower layout must not print the field that opens the next wider one: Field29 belongs to
    // cases[0] and Field9 to cases[2].
    EXPECT_TRUE(printedTexts(*cases[1].layout->Pages, QStringLiteral("Field29")).isEmpty());
    EXPECT_TRUE(printedTexts(*cases[3].layout->Pages, QStringLiteral("Field9")).isEmpty());

    // Grouped by the detail account, the subsidiaries are the rows.
    layouts::BalanceAnl2rpt byDetail;
    byDetail.groupBySubsidiary(false);
    server::RowSet sorted = rows;
    // Brings the two 0001 rows together: the order becomes 10101/0001, 10201/0001, 10101/0002, so
    // the groups hold two rows and one.
    std::swap(sorted.rows[1], sorted.rows[2]);
    byDetail.DataControl1()->Recordset = Recordset(sorted);
    ASSERT_TRUE(byDetail.run());
    EXPECT_EQ(printedTexts(*byDetail.Pages, QStringLiteral("fldCodeGrp")), (QStringList{"0001", "0002"}));
    EXPECT_EQ(printedTexts(*byDetail.Pages, QStringLiteral("fldCodeDtl")), (QStringList{"10101", "10201", "10101"}));
    EXPECT_EQ(printedTexts(*byDetail.Pages, QStringLiteral("rowl")), (QStringList{"1", "2", "1"}));
}

} // namespace
