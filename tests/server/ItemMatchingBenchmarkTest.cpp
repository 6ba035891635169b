/*
 * Times MakeConf, which matches debit items with credit items by tracking number, together with
 * the read of its result through ConfRows. The data is written straight into the tables in one
 * committed transaction before the timing starts. The test is disabled by default and prints its
 * times without checking them against the target; only the row counts can fail it.
 */
#include "tests/server/LargeCompany.h"
#include "tests/server/ReconciliationFixture.h"
#include "tests/support/Benchmark.h"

#include <cstdio>

namespace {

// Adds nothing to the fixture; it gives the benchmark a suite name of its own.
class ItemMatchingBenchmark : public VoucherDbTest {};

// 100,000 vouchers, each a debit item and a credit item of one subsidiary and detail account with
// tracking numbers written with leading zeros: the matching of both sides and the read of its rows.
TEST_P(ItemMatchingBenchmark, DISABLED_MatchingOfAHundredThousandItemsPerSide) {
    constexpr int kItems = 100000;
    {
        // The block ends the transaction before the first timed run, so its commit is not part of
        // the figures.
        server::Transaction t(db());
        largecompany::addVoucherHeads(db(), kItems);
        const QVariant main =
            db().scalar(QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = '101'"));
        const QVariant agent = db().scalar(
            QStringLiteral(
                "SELECT Uniqueid FROM AccAgents WHERE ACC_MAIN_CODE = ? AND ACC_AGENT_CODE = '02'"),
            {main});
        const QVariant det =
            db().scalar(QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = '0001'"));
        // Row 1 is the debit side and row 2 the credit side of each voucher, for the same amount.
        // The remainder makes tracking numbers recur: vouchers 1 and 40001 both get 0001, so a
        // number alone does not single out one pair.
        for (int row : {1, 2})
            db().exec(QStringLiteral(
                          "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                          "ACC_DET_CODE, Description, Debit_Amount, Credit_Amount, PaygiriDesc, Paygiridate) "
                          "SELECT Uniqueid, ?, ?, ?, ?, 'چك', ?, ?, '000' || CAST(Uniqueid % 40000 AS "
                          "VARCHAR(10)), '040105' FROM AccountMaster"),
                      {row, main, agent, det, row == 1 ? 1250000000 : 0, row == 1 ? 0 : 1250000000});
        db().exec(QStringLiteral("DROP TABLE bench_digits"));
        t.commit();
    }
    // Kept outside the lambda so that the count of the last run can be checked after the timing.
    int rows = 0;
    const Times times = threeRuns([&] {
        QVariantList v{QStringLiteral("10102"), QString(), QStringLiteral("040101"), QStringLiteral("041230"),
                       1};
        // Success is not 0 here: the result is the number of items, 200,000 for both sides. A
        // failed ASSERT leaves only the lambda, not the test.
        ASSERT_EQ(conn->ExecSP(QStringLiteral("MakeConf"), v), 2 * kItems)
            << conn->FirstErrorText().toStdString();
        QVariantList filter{0};
        rows = conn->ExecSPRecordset(QStringLiteral("ConfRows"), filter).rows().rowCount();
    });
    std::printf(
        "%s, %d items per side: item matching by tracking number %lld ms best, %lld median (target 2000)\n",
        server::engineName(GetParam()).toUtf8().constData(), kItems, times.best, times.median);
    EXPECT_EQ(rows, 2 * kItems);
}

DAFTAR_ENGINES(ItemMatchingBenchmark);

} // namespace
