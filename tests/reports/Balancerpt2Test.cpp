/*
 * Prints 120 made-up account rows through one layout and checks numbering, headings and grand
 * totals on the finished pages. Title, period and Recordset are set before the run; the texts are
 * read from Pages after it. The amounts follow simple formulas, so the expected totals can be
 * worked out by hand.
 */
#include "reports/Balancerpt2.h"
#include "base/Money.h"
#include "platform/Recordset.h"
#include "tests/reports/LayoutTexts.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// A caller's rows, column names in any case, amounts as the procedures give them; enough rows for
// a second page, so the row numbers and the page label are seen to run on.
TEST(Balancerpt2Test, PrintsTheCallersRowsNumberedWithGrandTotals) {
    server::RowSet rows;
    rows.columns = {"Code", "Dsc", "Debit", "CREDIT", "RemDebit", "RemCredit"};
    const int n = 120;
    for (int i = 1; i <= n; ++i)
        rows.rows << QVariantList{QStringLiteral("%1").arg(100 + i),        QStringLiteral("حساب %1").arg(i),
                                  Money::fromRials(i * 10).toVariant(),     Money::fromRials(5).toVariant(),
                                  Money::fromRials(i * 10 - 5).toVariant(), Money().toVariant()};
    auto r = std::make_unique<layouts::Balancerpt2>();
    r->setTitle(QStringLiteral("مرور در سطح كل"));
    r->setPeriod(QStringLiteral("از فروردين سال 04"), QStringLiteral("تا اسفند سال 04"));
    r->DataControl1()->Recordset = Recordset(rows);
    ASSERT_TRUE(r->run()) << r->lastError().toStdString();
    const ReportDocument& doc = *r->Pages;
    // The page label of the second page is read below, so the rows must really have filled more
    // than one page.
    ASSERT_GE(doc.pageCount(), 2);

    const QStringList numbers = texts(doc, QStringLiteral("rowl"));
    ASSERT_EQ(numbers.size(), n);
    EXPECT_EQ(numbers.first(), QStringLiteral("1"));
    EXPECT_EQ(numbers.last(), QString::number(n));
    EXPECT_EQ(texts(doc, QStringLiteral("Field20")).value(1), QStringLiteral("102"));
    EXPECT_EQ(texts(doc, QStringLiteral("Field9")).value(1), QStringLiteral("20"));
    EXPECT_EQ(texts(doc, QStringLiteral("pagel")).value(1), QStringLiteral("2 صفحه "));
    EXPECT_EQ(texts(doc, QStringLiteral("lblRep")).value(0), QStringLiteral("مرور در سطح كل"));
    EXPECT_EQ(texts(doc, QStringLiteral("lblAz")).value(0), QStringLiteral("از فروردين سال 04"));
    EXPECT_TRUE(texts(doc, QStringLiteral("lblAzDsc")).isEmpty());
    // Sums of 10..1200 step 10, of 5 each, of the balances.
    EXPECT_EQ(texts(doc, QStringLiteral("Field25")), QStringList{QStringLiteral("72600")});
    EXPECT_EQ(texts(doc, QStringLiteral("Field26")), QStringList{QStringLiteral("600")});
    EXPECT_EQ(texts(doc, QStringLiteral("Field27")), QStringList{QStringLiteral("72000")});
    EXPECT_EQ(texts(doc, QStringLiteral("Field28")), QStringList{QStringLiteral("0")});
}

} // namespace
