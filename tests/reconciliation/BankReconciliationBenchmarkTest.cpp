/*
 * Times a full bank reconciliation over 100,000 ledger rows and 100,000 statement lines, then
 * checks that its result is right. The ledger side is written through db() and the statement side
 * through the HeadBank database, both generated in SQL from a running number so that row k mirrors
 * line k. Both transactions commit before BankQueries reads the data through conn. The DISABLED_
 * prefix makes GoogleTest skip it unless disabled tests are asked for.
 */
#include "reconciliation/conflicts/BankReconciliation.h"
#include "tests/server/BankFixture.h"
#include "tests/server/LargeCompany.h"
#include "tests/support/Benchmark.h"

#include <cstdio>

using reconciliation::BankChoice;
using reconciliation::BankQueries;

namespace {

class BankReconciliationBenchmark : public BankDbTest {};

// A year of 100,000 ledger rows of the head office's bank account, half debits and half credits
// with their cheque numbers, against 100,000 statement lines that mirror them, one in twenty
// differing by a rial: the open items of both sides, their sums and the four balances.
TEST_P(BankReconciliationBenchmark, DISABLED_ReconciliationOfAHundredThousandLinesPerSide) {
    constexpr int kItems = 100000;
    // Amounts are stored in ten-thousandths of a rial. For k = 5 this is 10,000,000 + 50,000 =
    // 10,050,000, or 1,005 rials.
    const QString amount = QStringLiteral("(10000000 + (%1 % 997) * 10000)");
    {
        server::Transaction t(db());
        largecompany::addVoucherHeads(db(), kItems);
        // The bank subsidiary 10102 and its detail account 0001, by their keys.
        const server::RowSet keys = db().select(QStringLiteral(
            "SELECT am.Uniqueid, ag.Uniqueid, det.Uniqueid FROM AccMain am JOIN AccAgents ag ON "
            "ag.ACC_MAIN_CODE = "
            "am.Uniqueid JOIN AccDetails det ON det.ACC_DET_CODE = '0001' WHERE am.ACC_MAIN_CODE = '101' AND "
            "ag.ACC_AGENT_CODE = '02'"));
        ASSERT_EQ(keys.rowCount(), 1);
        // Voucher k (its import row number + 1) is mirrored by statement line k.
        const QString k = QStringLiteral("(rowid + 1)");
        // The same expression serves debit and credit: even k is a debit in the ledger, odd k a
        // credit. The statement below swaps the two, since the bank books the opposite side.
        const QString a = amount.arg(k);
        db().exec(
            QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                           "ACC_DET_CODE, Description, Debit_Amount, Credit_Amount, PaygiriDesc) SELECT "
                           "Uniqueid, 1, ?, ?, ?, 'چك', CASE WHEN %2 % 2 = 0 THEN %1 ELSE 0 END, CASE "
                           "WHEN %2 % 2 = 0 THEN 0 ELSE %1 END, CAST(%2 AS VARCHAR(12)) FROM AccountMaster")
                .arg(a, k),
            keys.rows[0]);
        db().exec(QStringLiteral("DROP TABLE bench_digits"));
        t.commit();
    }
    {
        auto b = bank(QStringLiteral("HeadBank"));
        server::Transaction t(*b);
        const qint64 id =
            b->insert(QStringLiteral("INSERT INTO BankBillMaster (AccountCode, Billdate, Sumbefore, "
                                     "Sumafter) VALUES (1, '040101', 0, 0)"),
                      {}, QStringLiteral("BillId"));
        // Line i mirrors voucher i (its date, amount and number), one in twenty a rial more.
        auto two = [](const QString& x) {
            // Pads to two characters, as the dates are compared as six-digit texts: 7 becomes 07,
            // 12 stays 12.
            return QStringLiteral("CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(2))").arg(x);
        };
        // Only multiples of 20 get the extra rial. They are all even, so each mismatch is a ledger
        // debit against a statement credit.
        const QString line =
            amount.arg(QStringLiteral("i")) + QStringLiteral(" + CASE WHEN i % 20 = 0 THEN 10000 ELSE 0 END");
        // The first arg fills %1 alone and the second fills %2 to %4 together. The SQL modulus
        // signs keep a space after them, so QString does not take them for placeholders. Days stop
        // at 28, which every month has: i = 29 gives month 5, day 1, or 040501.
        b->exec(QStringLiteral(
                    "INSERT INTO BankBillDetail (BillId, RowDate, Debit, Credit, DocNo) WITH RECURSIVE "
                    "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT ?, '04' || %2 || "
                    "%3, CASE WHEN i % 2 = 0 THEN 0 ELSE %4 END, CASE WHEN i % 2 = 0 THEN %4 ELSE 0 END, "
                    "CAST(i AS VARCHAR(12)) FROM n")
                    .arg(kItems)
                    .arg(two(QStringLiteral("(1 + (i - 1) % 12)")), two(QStringLiteral("(1 + (i - 1) % 28)")),
                         line),
                {id});
        t.commit();
    }
    BankChoice c;
    c.from = QStringLiteral("040101");
    c.to = QStringLiteral("041230");
    c.det = QStringLiteral("0001");
    c.agent = QStringLiteral("10102");
    BankQueries q(*conn);
    // Declared outside the timed lambda so that the last run's results can be checked after it.
    std::array<Money, 25> amounts{};
    int open = 0;
    const Times times = threeRuns([&] {
        ASSERT_TRUE(q.prepare(c, c.det)) << q.error().toStdString();
        open = q.openItems().rows().rowCount();
        const auto sums = q.openItemSums();
        const auto atTo = q.ledgerBalance(c.to, c.agent, c.det);
        // The opening ledger balance is taken at a date just before the period, which starts at
        // 040101.
        const auto atFrom = q.ledgerBalance(QStringLiteral("031230"), c.agent, c.det);
        const auto statement = q.statementBalances(c);
        ASSERT_TRUE(sums && atTo && atFrom && statement) << q.error().toStdString();
        amounts =
            reconciliation::statementAmounts(*sums, *atTo, *atFrom, statement->first, statement->second);
    });
    // The target is only printed; a slow run does not fail the test.
    std::printf(
        "%s, %d ledger rows against %d statement lines: bank reconciliation %lld ms best, %lld median "
        "(target 2000)\n",
        server::engineName(GetParam()).toUtf8().constData(), kItems, kItems, times.best, times.median);
    // 100,000 / 20 = 5,000 pairs differ, and each leaves both its ledger row and its statement
    // line open: 10,000 items.
    EXPECT_EQ(open, 2 * kItems / 20);
    EXPECT_EQ(amounts[12], amounts[13]);
    EXPECT_EQ(amounts[24], amounts[1]);
}

DAFTAR_ENGINES(BankReconciliationBenchmark);

} // namespace
