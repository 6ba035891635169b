#include "periods/closing/ClosingVoucher.h"
#include "base/Money.h"
#include "tests/server/ClosingFixture.h"
#include "tests/server/LargeCompany.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <vector>

namespace {

// The closing voucher of a final rule set, issued the way its window issues it.
class ClosingVoucherTest : public ClosingDbTest {
protected:
    void SetUp() override {
        ClosingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        set = addSet(QStringLiteral("بستن حسابهاي دارايي"));
        ASSERT_TRUE(
            addLine(set, {QStringLiteral("1101"), QStringLiteral("1199"), QStringLiteral("3101")}).isEmpty());
    }
    ClosingVoucher::Result issue(const QString& from = QStringLiteral("040101"),
                                 const QString& to = QStringLiteral("041229")) {
        return ClosingVoucher(*conn, 2).issue(set, QStringLiteral("بستن حسابهاي دارايي"), from, to);
    }
    // The rows of a head as "code debit credit description", in the order written.
    QStringList rows(const QVariant& head) {
        const server::RowSet r = db().select(
            QStringLiteral(
                "SELECT LedgerCode, Debit_Amount, Credit_Amount, Description, ACC_DOC_ROW, CntrCode FROM "
                "AccountDetail WHERE masterid = ? ORDER BY Uniqueid"),
            {head});
        QStringList out;
        for (const QVariantList& row : r.rows)
            out << QStringLiteral("%1 %2 %3 %4 %5%6")
                       .arg(row.value(0).toString(), Money::fromColumn(row.value(1)).toString(),
                            Money::fromColumn(row.value(2)).toString(), row.value(3).toString(),
                            row.value(4).toString(),
                            row.value(5).isNull() ? QString()
                                                  : QStringLiteral(" ") + row.value(5).toString());
        return out;
    }
    int heads() { return count(QStringLiteral("AccountMaster")); }
    qint64 set = 0;
};

const QString kCredit500 = QStringLiteral("1101 0 500 بستن بدهكار 1"),
              kDebit200 = QStringLiteral("1150 200 0 بستن بستانكار 1"),
              kTarget300 = QStringLiteral("3101 300 0 بستن بستانكار 1");

// The example: 1101 (balance 500) is credited with DebitDesc, 1150 (balance -200) debited with
// CreditDesc, 1120 (balance 0) gets nothing, and the target 3101 takes the net 300; every row is
// numbered 1 under a note of the year-closing type dated the range's end.
TEST_P(ClosingVoucherTest, TheWorkedExample) {
    exampleBalances();
    const ClosingVoucher::Result r = issue();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows(r.head), (QStringList{kCredit500, kDebit200, kTarget300}));
    const server::RowSet h =
        db().select(QStringLiteral("SELECT Note, Typeid, ISSUE_DATE, subsystem_code, Description, userid, "
                                   "ACC_DOC_NO FROM AccountMaster WHERE Uniqueid = ?"),
                    {r.head});
    EXPECT_EQ(h.value(0, 0).toInt(), 1);
    EXPECT_EQ(h.value(0, 1).toInt(), 4);
    EXPECT_EQ(h.value(0, 2).toString(), QStringLiteral("041229"));
    EXPECT_EQ(h.value(0, 3).toInt(), 5);
    EXPECT_EQ(h.value(0, 4).toString(), QStringLiteral("بستن حسابهاي دارايي"));
    EXPECT_EQ(h.value(0, 5).toInt(), 2);
    EXPECT_TRUE(h.value(0, 6).isNull());
    // The rows keep the source rows' chain: 1101's row is on 1101's ids, the target on 3101's.
    EXPECT_EQ(conn->Scalar(QStringLiteral(
                               "SELECT COUNT(*) FROM AccountDetail WHERE masterid = ? AND ((ACC_AGENT_CODE "
                               "= ? AND ACC_MAIN_CODE = ?) OR (ACC_AGENT_CODE = ? AND ACC_MAIN_CODE = ?))"),
                           {r.head, a1101, main11, a3101, main31})
                  .toInt(),
              2);
}

// What is summed: vouchers of every type, temporary or final, dated in the range; not notes, not
// rows outside the range or outside the lines' ranges. A second issue makes a second note and does
// not count the first.
TEST_P(ClosingVoucherTest, OnlyVouchersOfTheRangeAreClosedAndEachIssueIsANoteOfItsOwn) {
    exampleBalances();
    sourceVoucher(QStringLiteral("040301"), {{a1101, 1000, 0}, {a3101, 0, 1000}}, 1);
    sourceVoucher(QStringLiteral("031229"), {{a1101, 70, 0}, {a3101, 0, 70}});
    const qint64 final = sourceVoucher(QStringLiteral("040110"), {{a1199, 0, 40}, {a3101, 40, 0}});
    db().exec(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 1, Typeid = 4 WHERE Uniqueid = ?"),
              {final});
    const ClosingVoucher::Result first = issue(), second = issue();
    ASSERT_TRUE(first.ok && second.ok) << first.error.toStdString() << second.error.toStdString();
    EXPECT_NE(first.head, second.head);
    const QStringList expected{kCredit500, kDebit200, QStringLiteral("1199 40 0 بستن بستانكار 1"),
                               QStringLiteral("3101 260 0 بستن بستانكار 1")};
    EXPECT_EQ(rows(first.head), expected);
    EXPECT_EQ(rows(second.head), expected);
    // A range that holds none of the balances: the head alone.
    const ClosingVoucher::Result empty = issue(QStringLiteral("041201"), QStringLiteral("041229"));
    ASSERT_TRUE(empty.ok) << empty.error.toStdString();
    EXPECT_TRUE(rows(empty.head).isEmpty());
    // A first day after the last is not refused: nothing qualifies.
    const ClosingVoucher::Result reversed = issue(QStringLiteral("041229"), QStringLiteral("040101"));
    ASSERT_TRUE(reversed.ok) << reversed.error.toStdString();
    EXPECT_TRUE(rows(reversed.head).isEmpty());
}

// A target with a detail account and a cost centre carries them, its code and the centre's.
TEST_P(ClosingVoucherTest, ATargetCarriesItsDetailAccountAndCostCentre) {
    const qint64 other = addSet(QStringLiteral("بستن با مركز"));
    db().exec(QStringLiteral("DELETE FROM ClosingAgents"));
    const qint64 detail =
        conn->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccDetails WHERE Status = 1")).toLongLong();
    ASSERT_TRUE(addLine(other, {QStringLiteral("1101"), QStringLiteral("1199"), QStringLiteral("3101"),
                                detail, QStringLiteral("02")})
                    .isEmpty());
    exampleBalances();
    const ClosingVoucher::Result r = ClosingVoucher(*conn, 2).issue(
        other, QStringLiteral("مركز"), QStringLiteral("040101"), QStringLiteral("041229"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows(r.head).value(2), kTarget300 + QStringLiteral(" 02"));
    const server::RowSet t = db().select(
        QStringLiteral("SELECT d.ACC_DET_CODE, c.Cost_CODE, d.costcode2 FROM AccountDetail d JOIN "
                       "costcenter c ON c.Uniqueid = d.CostCode1 WHERE d.masterid = ?"),
        {r.head});
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, 0).toLongLong(), detail);
    EXPECT_EQ(t.value(0, 1).toString(), QStringLiteral("02"));
    EXPECT_TRUE(t.value(0, 2).isNull());
}

// A right on the issuing window is enough, without any on the voucher editor; without it, or for
// a set that is not final or of a closed year, nothing of the voucher stays.
TEST_P(ClosingVoucherTest, TheIssuingRightSufficesAndARefusalLeavesNothing) {
    exampleBalances();
    const int before = heads();
    logInWith({"mnu27"});
    const ClosingVoucher::Result allowed = issue();
    ASSERT_TRUE(allowed.ok) << allowed.error.toStdString();
    EXPECT_EQ(rows(allowed.head).size(), 3);

    struct Case {
        const char* what;
        std::function<void()> arrange;
    } const cases[] = {
        {"no right on the issuing window",
         [&] {
             logInWith({"mnu22", "mnu26"});
         }},
        {"a set that is not final",
         [&] { db().exec(QStringLiteral("UPDATE ClosingYearMaster SET Status = 0 WHERE TID = ?"), {set}); }},
        {"a closed year",
         [&] { db().exec(QStringLiteral("UPDATE FinantialYear SET YearOff = 1 WHERE YearValue = 1404")); }},
        {"a target gone from the chart",
         [&] {
             db().exec(QStringLiteral("UPDATE ClosingAgents SET AgentTo = '3150' WHERE MAsterID = ?"), {set});
         }},
    };
    for (const Case& c : cases) {
        logInWith({"mnu27"});
        db().exec(QStringLiteral("UPDATE ClosingYearMaster SET Status = 1"));
        db().exec(QStringLiteral("UPDATE FinantialYear SET YearOff = 0 WHERE YearValue = 1404"));
        db().exec(QStringLiteral("UPDATE ClosingAgents SET AgentTo = '3101'"));
        c.arrange();
        const ClosingVoucher::Result r = issue();
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(heads(), before + 1) << c.what;
        EXPECT_EQ(conn->TransactionDepth(), 0) << c.what;
    }
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), 8 + 3);
}

// The closing voucher of a set over a year of 1,000,000 rows (500,000 vouchers of two rows) on
// 1,000 subsidiaries in its range; each run issues a note of its own, which the next does not count.
TEST_P(ClosingVoucherTest, DISABLED_ClosingVoucherOverAMillionRows) {
    largecompany::addSubsidiaries(db());
    largecompany::addVouchers(db(), 500000);
    db().exec(QStringLiteral("DELETE FROM ClosingAgents"));
    const qint64 big = addSet(QStringLiteral("بستن سال"));
    ASSERT_TRUE(
        addLine(big, {QStringLiteral("10201"), QStringLiteral("12150"), QStringLiteral("3101")}).isEmpty());
    std::vector<qint64> ms;
    int firstRows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        const ClosingVoucher::Result r = ClosingVoucher(*conn, 2).issue(
            big, QStringLiteral("بستن سال"), QStringLiteral("040101"), QStringLiteral("041229"));
        ms.push_back(t.elapsed());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // Every run writes the same rows, balanced.
        const server::RowSet rows =
            db().select(QStringLiteral("SELECT COUNT(*), SUM(Debit_Amount) - SUM(Credit_Amount) FROM "
                                       "AccountDetail WHERE masterid = ?"),
                        {r.head});
        if (run == 0) firstRows = rows.value(0, 0).toInt();
        EXPECT_GT(firstRows, 1);
        EXPECT_EQ(rows.value(0, 0).toInt(), firstRows);
        EXPECT_EQ(rows.value(0, 1).toLongLong(), 0);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("closing voucher over 1,000,000 rows: best %lld ms, median %lld ms; target 2000 ms\n",
                (long long)ms[0], (long long)ms[1]);
}

DAFTAR_ENGINES(ClosingVoucherTest);

} // namespace
