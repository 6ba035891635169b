/*
 * Runs the voucher editor's query object against a real database connection: loading, account
 * descriptions, number and date checks, and deletion. SetUp saves one balanced two-row voucher,
 * which the tests load, check for duplicates or delete. Each test builds its own query on the
 * fixture's connection, and the effects of a deletion are read back with plain SQL over that same
 * connection.
 */
#include "vouchers/voucher/VoucherEditorQuery.h"

#include "core/LoginState.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"
#include "vouchers/voucher/VoucherRows.h"

#include <gtest/gtest.h>

using namespace vouchers;
using namespace vouchers::rows;

namespace {

// The editor's reads and single calls against the small chart of the voucher fixture.
class VoucherEditorQueryTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this check
        // stops the voucher from being saved on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        gUserID = 2;
        gFiscalYear = 1404;
        // An account is written as agent, detail and cost joined by hyphens: 10102-0001- loads
        // back as agent 10102, detail 0001 and no cost. The debit row comes first, so it gets
        // counter 1.
        first = saveVoucher(*conn, QStringLiteral("040110"),
                            {{QStringLiteral("10102-0001-"), 2500, 0}, {QStringLiteral("10101--"), 0, 2500}});
        ASSERT_EQ(first.result, 0) << conn->FirstErrorText().toStdString();
    }
    void TearDown() override {
        // The user and fiscal year are globals, so they would otherwise carry over into the next
        // test of the process.
        ResetLoginState();
        VoucherDbTest::TearDown();
    }
    int audits(const QString& action) {
        return conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = ?"), {action})
            .toInt();
    }
    Saved first;
};

TEST_P(VoucherEditorQueryTest, HeadAndRowsOfAStoredVoucherInTheirOrder) {
    VoucherEditorQuery q(*conn);
    const std::optional<LoadedHead> h = q.head(first.id.toLongLong());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->tempNo, first.number);
    EXPECT_EQ(h->date, QStringLiteral("040110"));
    EXPECT_EQ(h->id, first.id.toLongLong());
    EXPECT_FALSE(h->version.isEmpty());
    EXPECT_FALSE(q.head(first.id.toLongLong() + 100));

    const std::optional<QList<VoucherRow>> rows = q.rows(first.id.toLongLong());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).counter, 1);
    EXPECT_EQ(rows->at(0).agent, QStringLiteral("10102"));
    EXPECT_EQ(rows->at(0).detail, QStringLiteral("0001"));
    EXPECT_EQ(rows->at(0).debit, Money::fromRials(2500));
    EXPECT_EQ(rows->at(1).agent, QStringLiteral("10101"));
    EXPECT_EQ(rows->at(1).credit, Money::fromRials(2500));
    // In the grid the amounts are plain amounts.
    EXPECT_EQ(rows->at(1).cells().value(Credit), QStringLiteral("2500"));
    EXPECT_EQ(rows->at(1).cells().value(Debit), QStringLiteral("0"));

    const std::optional<AccountDescs> d =
        q.descriptions(QStringLiteral("10102"), QStringLiteral("0001"), QString());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->agent, QStringLiteral("بانك"));
    EXPECT_EQ(d->detail, QStringLiteral("بانك ملي"));
    EXPECT_EQ(d->cost, QString());
}

// Leaving the number reads any answer but -1 as a number in use; leaving the date reads -1 as a
// date on which nothing may be written.
TEST_P(VoucherEditorQueryTest, TempCheckReadsNumberAndDate) {
    VoucherEditorQuery q(*conn);
    // A call without a value also becomes -1 here, so the check fails on a failed query as well as
    // on a number reported free.
    EXPECT_NE(q.tempCheckNumber(first.number, QStringLiteral("040201"), 0).value_or(-1), -1);
    // The voucher itself does not count as a duplicate.
    EXPECT_EQ(q.tempCheckNumber(first.number, QStringLiteral("040201"), first.id.toLongLong()), -1);
    EXPECT_EQ(q.tempCheckNumber(QStringLiteral("999"), QStringLiteral("040201"), 0), -1);
    // Dates are yymmdd: 040201 lies in 1404, the fiscal year set in SetUp, while 031201 lies in
    // 1403.
    EXPECT_EQ(q.tempCheckDate(0, QStringLiteral("040201"), 0), 0);
    EXPECT_EQ(q.tempCheckDate(0, QStringLiteral("031201"), 0), -1); // the closed year
}

TEST_P(VoucherEditorQueryTest, DeleteWritesItsAuditRowAndAFinalVoucherStays) {
    VoucherEditorQuery q(*conn);
    const Saved final =
        saveVoucher(*conn, QStringLiteral("040111"),
                    {{QStringLiteral("10101--"), 100, 0}, {QStringLiteral("10102-0001-"), 0, 100}});
    ASSERT_EQ(final.result, 0);
    // The final number is set straight in the table; the refused deletion must then leave both
    // heads and no audit row.
    conn->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 1 WHERE Uniqueid = ?"), {final.id});
    EXPECT_FALSE(q.deleteVoucher(final.id.toLongLong(), final.number));
    EXPECT_FALSE(q.error().isEmpty());
    EXPECT_EQ(audits(QStringLiteral("DELETE")), 0);
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), 2);

    ASSERT_TRUE(q.deleteVoucher(first.id.toLongLong(), first.number)) << q.error().toStdString();
    EXPECT_EQ(audits(QStringLiteral("DELETE")), 1);
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {first.id})
            .toInt(),
        0);
}

DAFTAR_ENGINES(VoucherEditorQueryTest);

} // namespace
