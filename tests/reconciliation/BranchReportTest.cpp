/*
 * Runs the branch cost report without a database: run() turns a list of branches into a row set
 * and three callbacks, and the tests read the printed texts back from the finished pages. The
 * callbacks stand for the cost query, the active flag and the final sales of a branch. The last
 * test leaves the report aside and asks BranchTotals directly, with other branch rules. Money is
 * given in whole rials, and the expected texts show whether a cost was printed as a share or as an
 * amount.
 */
#include "base/Money.h"
#include "platform/Recordset.h"
#include "reconciliation/branches/rptShoab.h"
#include "tests/support/ReportPages.h"

#include <gtest/gtest.h>
#include <QHash>

using reconciliation::BranchRules;
using reconciliation::BranchTotals;

namespace {

// An empty active means that no state is known for the branch, which the report treats differently
// from false; an empty sales means that no figure is there.
struct Branch {
    int code;
    std::optional<bool> active;
    std::optional<Money> sales;
    qint64 salary;
};

// Runs the report over branches whose only cost is the salary.
report::ReportDocument run(const QList<Branch>& branches, bool percent) {
    QHash<int, Branch> byCode;
    server::RowSet rows;
    rows.columns = {QStringLiteral("CityName"), QStringLiteral("citycode")};
    // The values below are appended by position, so each row must follow this order: name, code,
    // the cost fields, then SaleCity.
    rows.columns << layouts::rptShoab::costFields() << QStringLiteral("SaleCity");
    for (const Branch& b : branches) {
        byCode.insert(b.code, b);
        QVariantList row{QStringLiteral("شعبه %1").arg(b.code), b.code};
        // The salary goes into its own column and into the total, so that the two agree; the other
        // costs are zero.
        for (const QString& f : layouts::rptShoab::costFields())
            row << Money::fromRials(
                       f == QLatin1String("SalaryCost") || f == QLatin1String("TotalCost") ? b.salary : 0)
                       .toVariant();
        // SaleCity starts as a default amount, since the sales figure comes from the finalSales
        // callback.
        row << Money().toVariant();
        rows.rows << row;
    }
    layouts::rptShoab::Source source;
    QString asked;
    // The callback captures rows and asked by reference; both outlive the report, which runs and
    // is read inside this function.
    source.costs = [&](const QString& from, const QString& to, const QString& codes) {
        asked = from + QLatin1Char(' ') + to + QLatin1Char(' ') + codes;
        return Recordset(rows);
    };
    source.isActive = [&](int code) { return byCode.value(code).active; };
    source.finalSales = [&](int code, const QString&, const QString&) { return byCode.value(code).sales; };
    // The code list is fixed and needn't match the branches passed in: it is only checked for
    // reaching the cost callback unchanged.
    layouts::rptShoab r(
        {QStringLiteral("040101"), QStringLiteral("041229"), QStringLiteral("29,150"), percent, {}}, source);
    EXPECT_TRUE(r.run()) << r.lastError().toStdString();
    EXPECT_EQ(asked, QStringLiteral("040101 041229 29,150"));
    EXPECT_EQ(printedTexts(*r.Pages, QStringLiteral("lblFromDate")).value(0), QStringLiteral("1404/01/01"));
    return *r.Pages;
}

// Each share is 5,000,000 of 100,000,000, or 5%. The footer adds the printed shares, 5 + 5 = 10%,
// and doesn't divide the summed costs by the summed sales, which would give 5% again. The branch
// with no known state is counted like the active one.
TEST(BranchReport, SharesOfTheBranchesAddUpInTheFooter) {
    const QList<Branch> two = {{21, true, Money::fromRials(100000000), 5000000},
                               {22, std::nullopt, Money::fromRials(100000000), 5000000}};
    report::ReportDocument doc = run(two, true);
    EXPECT_EQ(printedTexts(doc, QStringLiteral("txtSalaryCost")),
              (QStringList{QStringLiteral("5.000%"), QStringLiteral("5.000%")}));
    EXPECT_EQ(printedTexts(doc, QStringLiteral("txtSumOfSalaryCost")),
              QStringList{QStringLiteral("10.000%")});
    EXPECT_EQ(printedTexts(doc, QStringLiteral("txtSumOfSaleCity")),
              QStringList{QStringLiteral("200,000,000")});
    doc = run(two, false);
    EXPECT_EQ(printedTexts(doc, QStringLiteral("txtSumOfSalaryCost")),
              QStringList{QStringLiteral("10,000,000")});
}

TEST(BranchReport, InactiveBranchesAndBranchesOutOfTheTotal) {
    const QList<Branch> branches = {
        {29, false, Money::fromRials(1000), 10}, // inactive, yet counted
        {30, false, Money::fromRials(5000), 7},  // inactive: "-1", its costs as amounts
        {150, true, Money::fromRials(2000), 20}, // out of the sales total, in the shares
        {31, true, Money::fromRials(-3), 700},   // no sales: divided by a hundred
    };
    const report::ReportDocument doc = run(branches, true);
    EXPECT_EQ(printedTexts(doc, QStringLiteral("txtSaleCity")),
              (QStringList{QStringLiteral("1,000"), QStringLiteral("-1"), QStringLiteral("2,000"),
                           QStringLiteral("-3")}));
    EXPECT_EQ(printedTexts(doc, QStringLiteral("txtSalaryCost")),
              (QStringList{QStringLiteral("1.000%"), QStringLiteral("7"), QStringLiteral("1.000%"),
                           QStringLiteral("700.000%")}));
    // 1,000 - 3 = 997: neither the 2,000 of branch 150 nor the -1 printed for branch 30 enters the
    // sum.
    EXPECT_EQ(printedTexts(doc, QStringLiteral("txtSumOfSaleCity")), QStringList{QStringLiteral("997")});
    // 1 + 1 + 700 = 702: branch 150 does count here, while the 7 of branch 30 is an amount and
    // stays out of the shares.
    EXPECT_EQ(printedTexts(doc, QStringLiteral("txtSumOfSalaryCost")),
              QStringList{QStringLiteral("702.000%")});
}

TEST(BranchReport, RulesOfTheBranchCodesAreSettings) {
    // With these rules branch 30 is asked for its sales although inactive, and 29 only when its
    // state isn't known to be false. Code 15 lies between 10 and 20 and is left out of the total,
    // so only the 7 of branch 25 remains.
    BranchTotals t(false, BranchRules{30, 10, 20});
    EXPECT_TRUE(t.asksSales(30, false));
    EXPECT_FALSE(t.asksSales(29, false));
    EXPECT_TRUE(t.asksSales(29, std::nullopt));
    t.add(15, {}, std::optional<Money>(Money::fromRials(5)));
    t.add(25, {}, std::optional<Money>(Money::fromRials(7)));
    EXPECT_EQ(t.salesTotal(), QStringLiteral("7"));
}

} // namespace
