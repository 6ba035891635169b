#include "base/Money.h"
#include "core/LoginState.h"
#include "platform/Recordset.h"
#include "reports/daftarkol/LedgerLayouts.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// The texts of the items of this name on a page, top down.
QStringList texts(const Page& page, const QString& name) {
    QStringList out;
    for (const PlacedItem& i : page.items)
        if (i.name == name) out << itemText(i, 0);
    return out;
}
QStringList texts(const ReportDocument& doc, const QString& name) {
    QStringList out;
    for (const Page& p : doc.pages)
        out << texts(p, name);
    return out;
}
QString text(const Page& page, const QString& name) {
    const QStringList t = texts(page, name);
    return t.isEmpty() ? QStringLiteral("<none>") : t.first();
}
Money amountOf(const QString& printed) {
    Money m;
    if (!printed.isEmpty()) {
        EXPECT_TRUE(Money::parse(QString(printed).remove(QLatin1Char(',')), m)) << printed.toStdString();
    }
    return m;
}
// The sum of a detail column as printed on a page.
Money pageSum(const Page& page, const QString& name) {
    Money m;
    for (const PlacedItem& i : page.items)
        if (i.section == QLatin1String("Detail") && i.name == name) m += amountOf(i.text);
    return m;
}

const QStringList kGeneralColumns = {"ACC_DOC_TEMP_NO", "ACC_DOC_NO",  "ISSUE_DATE", "ACC_MAIN_CODE",
                                     "ACC_MAIN_DESC",   "DESCRIPTION", "deb",        "cre"};
const QStringList kCombinedColumns = {"ACC_DOC_TEMP_NO", "ACC_DOC_NO",    "ISSUE_DATE",   "ACC_DET_CODE",
                                      "ACC_DET_DESC",    "DESCRIPTION",   "Debit_Amount", "Credit_Amount",
                                      "agentcode",       "ACC_AGENT_DESC"};

// One voucher line of the general ledger: temporary number `temp`, final number `final` (0: none).
QVariantList generalRow(const QString& account, int temp, int final, std::int64_t debit,
                        std::int64_t credit) {
    return {QString::number(temp),
            final ? QVariant(final) : QVariant(),
            QStringLiteral("040115"),
            account,
            QStringLiteral("حساب %1").arg(account),
            QStringLiteral("سند %1").arg(temp),
            Money::fromRials(debit).toVariant(),
            Money::fromRials(credit).toVariant()};
}

// One voucher row of the combined ledger, of subsidiary `agent` and detail account `det`.
QVariantList combinedRow(const QString& agent, const char* det, int temp, std::int64_t debit,
                         std::int64_t credit) {
    return {QString::number(temp),
            QVariant(),
            QStringLiteral("040201"),
            QString::fromLatin1(det),
            QStringLiteral("تفصيلي %1").arg(QString::fromLatin1(det)),
            QStringLiteral("رديف"),
            Money::fromRials(debit).toVariant(),
            Money::fromRials(credit).toVariant(),
            agent,
            QStringLiteral("حساب %1").arg(agent)};
}

Recordset recordset(const QStringList& columns, const QList<QVariantList>& rows) {
    server::RowSet set;
    set.columns = columns;
    set.rows = rows;
    return Recordset(set);
}

template <class Layout>
std::unique_ptr<Layout> fed(const QStringList& columns, const QList<QVariantList>& rows) {
    auto r = std::make_unique<Layout>();
    r->DataControl1()->Recordset = recordset(columns, rows);
    return r;
}

class LedgerLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLoginState();
        gCompanyTitle = QStringLiteral("شركت نمونه");
        gFiscalYear = 1404;
    }
    void TearDown() override { ResetLoginState(); }
};

TEST_F(LedgerLayoutTest, AnAccountOverTwoPagesCarriesItsPageEndRowToTheNextPage) {
    // Account 101 over two pages: debit 1,000 and credit 300 in turn; then account 201 on page 2.
    QList<QVariantList> rows;
    for (int i = 1; i <= 50; ++i)
        rows << generalRow(QStringLiteral("101"), i, i, i % 2 ? 1000 : 0, i % 2 ? 0 : 300);
    rows << generalRow(QStringLiteral("201"), 51, 51, 0, 500)
         << generalRow(QStringLiteral("201"), 52, 52, 0, 200);
    auto r = fed<layouts::daftarkolrpt>(kGeneralColumns, rows);
    ASSERT_TRUE(r->run()) << r->lastError().toStdString();
    const ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 2);
    const Page &one = doc.pages[0], &two = doc.pages[1];

    // Page 1: the account starts here, so no carried row; its page-end row is what page 1 printed.
    EXPECT_EQ(text(one, "pagel"), "1 صفحه ");
    EXPECT_EQ(text(one, "CarriedCaption"), "<none>");
    EXPECT_EQ(text(one, "Field38"), "<none>");
    const Money debit1 = pageSum(one, "Field9"), credit1 = pageSum(one, "Field10");
    ASSERT_FALSE(debit1.isZero());
    EXPECT_EQ(amountOf(text(one, "Field30")), debit1);
    EXPECT_EQ(amountOf(text(one, "Field31")), credit1);
    EXPECT_EQ(amountOf(text(one, "Field32")), debit1 - credit1); // a debit balance
    EXPECT_EQ(text(one, "Field33"), "");
    // The last row of page 1 shows the same running balance.
    EXPECT_EQ(texts(one, "Field11").last(), text(one, "Field32"));

    // Page 2: the account's header again with page 1's page-end row as its carried row.
    EXPECT_EQ(text(two, "Field29"), "101");
    EXPECT_EQ(text(two, "CarriedCaption"), "نقل از صفحه قبل");
    for (const auto& [carried, pageEnd] : {std::pair{"Field38", "Field30"},
                                           {"Field39", "Field31"},
                                           {"Field40", "Field32"},
                                           {"Field41", "Field33"}})
        EXPECT_EQ(text(two, carried), text(one, pageEnd)) << carried;
    // Only account 101's header carries: account 201 starts on this page.
    EXPECT_EQ(texts(two, "CarriedCaption").size(), 1);
    EXPECT_EQ(texts(two, "Field29"), (QStringList{"101", "201"}));

    // Account totals and closing balances; 25 × 1,000 against 25 × 300, then 700 of credit.
    EXPECT_EQ(texts(doc, "Label37"), (QStringList{"101", "201"}));
    EXPECT_EQ(texts(doc, "Field21"), (QStringList{"25,000", ""}));
    EXPECT_EQ(texts(doc, "Field22"), (QStringList{"7,500", "700"}));
    EXPECT_EQ(texts(doc, "Field23"), (QStringList{"17,500", ""}));
    EXPECT_EQ(texts(doc, "Field24"), (QStringList{"", "700"}));
    // The balance starts again with the next account.
    EXPECT_EQ(texts(two, "Field12").last(), "700");
    // Page 2's page-end row is account 201's, a credit balance.
    EXPECT_EQ(text(two, "Field31"), "700");
    EXPECT_EQ(text(two, "Field32"), "");
    EXPECT_EQ(text(two, "Field33"), "700");
    EXPECT_EQ(text(two, "Field25"), "25,000");
    EXPECT_EQ(text(two, "Field26"), "8,200");
    // Rows numbered through the report; one entry of contents per account header printed.
    EXPECT_EQ(texts(doc, "rowl").last(), "52");
    QStringList contents;
    for (const Bookmark& b : doc.bookmarks)
        contents << b.text;
    EXPECT_EQ(contents, (QStringList{"101", "101", "201"}));
}

TEST_F(LedgerLayoutTest, RowBalancesSplitBySignAndAZeroBalancePrintsEmpty) {
    struct Case {
        std::int64_t debit, credit;
        const char *debitBalance, *creditBalance;
    };
    // B = credit − debit running through the account: negative a debit balance, positive a credit.
    const Case cases[] = {
        {100, 0, "100", ""}, {0, 250, "", "150"}, {150, 0, "", ""}, {20, 0, "20", ""}, {0, 20, "", ""},
    };
    QList<QVariantList> rows;
    int n = 0;
    for (const Case& c : cases)
        rows << generalRow(QStringLiteral("301"), ++n, 0, c.debit, c.credit);
    // A voucher with its final number prints that number.
    rows[1][1] = 907;
    auto r = fed<layouts::daftarkolrpt>(kGeneralColumns, rows);
    ASSERT_TRUE(r->run());
    const ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList debit = texts(doc, "Field11"), credit = texts(doc, "Field12");
    ASSERT_EQ(debit.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(debit[i], cases[i].debitBalance) << i;
        EXPECT_EQ(credit[i], cases[i].creditBalance) << i;
    }
    // Temporary numbers where there is no final one.
    EXPECT_EQ(texts(doc, "Field8"), (QStringList{"1", "907", "3", "4", "5"}));
    // An account on one page has no carried row; equal debit and credit close with no balance.
    EXPECT_TRUE(texts(doc, "CarriedCaption").isEmpty());
    EXPECT_EQ(texts(doc, "Field21"), QStringList{"270"});
    EXPECT_EQ(texts(doc, "Field22"), QStringList{"270"});
    EXPECT_EQ(texts(doc, "Field23"), QStringList{""});
    EXPECT_EQ(texts(doc, "Field24"), QStringList{""});
    EXPECT_EQ(text(doc.pages[0], "Field32"), "");
    EXPECT_EQ(text(doc.pages[0], "Field33"), "");
}

TEST_F(LedgerLayoutTest, ARunAgainPrintsTheSamePages) {
    QList<QVariantList> rows;
    for (int i = 1; i <= 50; ++i)
        rows << generalRow(i <= 30 ? QStringLiteral("101") : QStringLiteral("102"), i, i, 7 * i, 0);
    auto r = fed<layouts::daftarkolrpt>(kGeneralColumns, rows);
    ASSERT_TRUE(r->run());
    const QStringList first =
        texts(*r->Pages, "Field11") + texts(*r->Pages, "rowl") + texts(*r->Pages, "pagel");
    ASSERT_TRUE(r->run());
    EXPECT_EQ(texts(*r->Pages, "Field11") + texts(*r->Pages, "rowl") + texts(*r->Pages, "pagel"), first);
}

TEST_F(LedgerLayoutTest, CombinedLedgerPrintsEachDetailAccountThenTheSubsidiaryTogether) {
    auto row = [](const char* det, int temp, std::int64_t debit, std::int64_t credit) {
        return combinedRow(QStringLiteral("10101"), det, temp, debit, credit);
    };
    auto r =
        fed<layouts::daftarmoienjame>(kCombinedColumns, {row("0001", 1, 500, 0), row("0001", 2, 0, 200),
                                                         row("0002", 3, 0, 900), row("0002", 4, 100, 0)});
    ASSERT_TRUE(r->run()) << r->lastError().toStdString();
    const ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texts(doc, "Field31"), QStringList{"10101"});
    EXPECT_EQ(texts(doc, "Field29"), (QStringList{"0001", "0002"}));
    // Each detail block with its own sums and balance, running from zero.
    EXPECT_EQ(texts(doc, "Field11"), (QStringList{"500", "300", "", ""}));
    EXPECT_EQ(texts(doc, "Field12"), (QStringList{"", "", "900", "800"}));
    EXPECT_EQ(texts(doc, "Label37"), (QStringList{"0001", "0002"}));
    EXPECT_EQ(texts(doc, "Field21"), (QStringList{"500", "100"}));
    EXPECT_EQ(texts(doc, "Field22"), (QStringList{"200", "900"}));
    EXPECT_EQ(texts(doc, "Field23"), (QStringList{"300", ""}));
    EXPECT_EQ(texts(doc, "Field24"), (QStringList{"", "800"}));
    // The subsidiary's footer: both detail accounts together.
    EXPECT_EQ(texts(doc, "Label41"), QStringList{"10101"});
    EXPECT_EQ(texts(doc, "Field32"), QStringList{"600"});
    EXPECT_EQ(texts(doc, "Field33"), QStringList{"1,100"});
    EXPECT_EQ(texts(doc, "Field34"), QStringList{""});
    EXPECT_EQ(texts(doc, "Field35"), QStringList{"500"});
    // The page-end row is the subsidiary's.
    EXPECT_EQ(text(doc.pages[0], "Field36"), "600");
    EXPECT_EQ(text(doc.pages[0], "Field37"), "1,100");
    EXPECT_EQ(text(doc.pages[0], "Field39"), "500");
    EXPECT_TRUE(texts(doc, "CarriedCaption").isEmpty());
}

TEST_F(LedgerLayoutTest, CombinedLedgerCarriesTheDetailAccountAndEndsPagesWithTheSubsidiary) {
    // One detail account over two pages inside a subsidiary that had another detail account first.
    QList<QVariantList> rows;
    auto row = [](const char* det, int temp, std::int64_t debit) {
        return combinedRow(QStringLiteral("20101"), det, temp, debit, 0);
    };
    rows << row("0001", 1, 1000);
    for (int i = 2; i <= 50; ++i)
        rows << row("0002", i, 10);
    auto r = fed<layouts::daftarmoienjame>(kCombinedColumns, rows);
    ASSERT_TRUE(r->run());
    const ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 2);
    const Page &one = doc.pages[0], &two = doc.pages[1];
    const Money detailOnOne = pageSum(one, "Field9") - Money::fromRials(1000);
    // Carried: the detail account's sums so far; page end: the subsidiary's.
    EXPECT_EQ(amountOf(text(two, "Field44")), detailOnOne);
    EXPECT_EQ(amountOf(text(two, "Field46")), detailOnOne);
    EXPECT_EQ(amountOf(text(one, "Field36")), detailOnOne + Money::fromRials(1000));
    EXPECT_EQ(text(two, "Field36"), "1,490");
}

TEST_F(LedgerLayoutTest, TrialBalanceLinesStandAloneAndTotalTheTurnover) {
    const QStringList columns = {"debit", "credit", "ACC_MAIN_CODE", "ACC_MAIN_DESC"};
    auto line = [](std::int64_t debit, std::int64_t credit, const char* code) {
        return QVariantList{Money::fromRials(debit).toVariant(), Money::fromRials(credit).toVariant(),
                            QString::fromLatin1(code), QStringLiteral("حساب")};
    };
    auto r =
        fed<layouts::Balancekolrpt>(columns, {line(900, 0, "1"), line(400, 400, "2"), line(100, 1000, "3")});
    ASSERT_TRUE(r->run()) << r->lastError().toStdString();
    const ReportDocument& doc = *r->Pages;
    EXPECT_EQ(texts(doc, "Field20"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(texts(doc, "Field11"), (QStringList{"900", "", ""}));
    EXPECT_EQ(texts(doc, "Field12"), (QStringList{"", "", "900"}));
    EXPECT_EQ(texts(doc, "Field9"), (QStringList{"900", "400", "100"}));
    EXPECT_EQ(texts(doc, "Field25"), QStringList{"1,400"});
    EXPECT_EQ(texts(doc, "Field26"), QStringList{"1,400"});
    // The balance columns have no total.
    EXPECT_TRUE(texts(doc, "Field27").isEmpty());
    EXPECT_EQ(texts(doc, "rowl"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(doc.bookmarks.size(), 3);
    EXPECT_EQ(text(doc.pages[0], "Label2"), "تراز حساب كل");
    EXPECT_EQ(text(doc.pages[0], "fyear"), " سال مالي : 1404");
    EXPECT_EQ(text(doc.pages[0], "rptcap"), "شركت نمونه");
}

} // namespace
