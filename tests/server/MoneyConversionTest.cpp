/*
 * Upgrades a ledger whose amounts are doubles and checks that they come out as exact integers.
 * SetUp creates the database and lets OldLedger bring it to version 2 of the vouchers schema; the
 * test writes its vouchers in that old form, and only then runs installSchema and reads the rows
 * back through amounts. Vouchers that no longer balance after rounding must be reported in the
 * notes, and a repeated run must change nothing.
 */
#include "base/Money.h"
#include "server/Schema.h"
#include "server/Session.h"
#include "tests/server/OldLedger.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

namespace {

// A ledger written by the program when amounts were doubles, upgraded in place.
class MoneyConversionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it must be
        // checked before server is used.
        if (IsSkipped() || HasFatalFailure()) return;
        server::Session::createDatabase(server->address(), QStringLiteral("Old"), server->user());
        db = server->open(QStringLiteral("Old"));
        ledger = std::make_unique<OldLedger>(*db);
        ASSERT_EQ(server::schemaVersion(*db, QStringLiteral("vouchers")), 2);
    }

    qint64 voucher(const QString& number, const QList<double>& debits, const QList<double>& credits) {
        return ledger->voucher(number, debits, credits);
    }

    QStringList amounts(qint64 id, const char* column) {
        QStringList out;
        // A column name cannot be a bound value, so it is put into the text. Ordering by row
        // number lists the debit rows first, then the credit rows.
        for (const QVariantList& v :
             db->select(QStringLiteral("SELECT %1 FROM AccountDetail WHERE masterid = ? ORDER BY ACC_DOC_ROW")
                            .arg(QString::fromLatin1(column)),
                        {id})
                 .rows)
            out << Money::fromColumn(v.value(0)).toString();
        return out;
    }

    std::unique_ptr<server::Session> db;
    std::unique_ptr<OldLedger> ledger;
};

TEST_P(MoneyConversionTest, StoredDoublesBecomeTheSameAmountsAndUnbalancedVouchersAreReported) {
    // Both sides add up to 14686498117653.8556. Near that sum doubles lie about 0.002 apart, too
    // coarse for the fourth decimal, while near 274979310066.8555 they lie about 0.00006 apart, so
    // rounding each row to four decimals still recovers its amount.
    const qint64 exact = voucher(QStringLiteral("1"), {274979310066.8555, 14411518807587.0, 0.0001},
                                 {14411518807587.0, 274979310066.8556});
    // Fifth decimals round away: this voucher balanced only as doubles.
    const qint64 rounded = voucher(QStringLiteral("2"), {0.00005, 0.00005}, {0.0001});
    // SQLite's automatic indexes have no sql text and are left out. The count is compared after
    // the upgrade, to show that no index was lost.
    const int indexesBefore =
        int(db->scalar(db->isSQLite()
                           ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                            "tbl_name = 'AccountDetail' AND sql IS NOT NULL")
                           : QStringLiteral(
                                 "SELECT COUNT(*) FROM pg_indexes WHERE tablename = 'accountdetail' AND "
                                 "schemaname = current_schema()"))
                .toLongLong());

    QStringList notes;
    EXPECT_GE(server::installSchema(*db, server::DatabaseKind::Accounting, &notes), 1);
    EXPECT_EQ(server::schemaVersion(*db, QStringLiteral("vouchers")), 5);

    EXPECT_EQ(amounts(exact, "Debit_Amount"),
              (QStringList{"274979310066.8555", "14411518807587", "0.0001", "0", "0"}));
    EXPECT_EQ(amounts(exact, "Credit_Amount"),
              (QStringList{"0", "0", "0", "14411518807587", "274979310066.8556"}));
    EXPECT_EQ(amounts(exact, "EXCH_AMOUNT"),
              (QStringList{"274979310066.8555", "14411518807587", "0.0001", "0", "0"}));
    // Each 0.00005 becomes 0.0001, so the debits are now 0.0002 against a credit of 0.0001. The
    // voucher is converted all the same and named in the notes.
    EXPECT_EQ(amounts(rounded, "Debit_Amount"), (QStringList{"0.0001", "0.0001", "0"}));
    EXPECT_EQ(notes, QStringList{QStringLiteral("سند موقت 2 تاريخ 040110 تراز نيست")});

    // The columns hold integers now, their indexes and the views that read them are in place, and
    // sums are exact.
    const QString type =
        db->scalar(db->isSQLite() ? QStringLiteral("SELECT typeof(Debit_Amount) FROM AccountDetail LIMIT 1")
                                  : QStringLiteral("SELECT data_type FROM information_schema.columns WHERE "
                                                   "table_schema = current_schema() AND table_name = "
                                                   "'accountdetail' AND column_name = 'debit_amount'"))
            .toString();
    EXPECT_EQ(type, db->isSQLite() ? QStringLiteral("integer") : QStringLiteral("bigint"));
    EXPECT_EQ(
        int(db->scalar(db->isSQLite()
                           ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                            "tbl_name = 'AccountDetail' AND sql IS NOT NULL")
                           : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE tablename = "
                                            "'accountdetail' AND schemaname = current_schema()"))
                .toLongLong()),
        indexesBefore);
    // PostgreSQL sums bigint values as numeric, so the cast brings the result back to an integer
    // for fromColumn. In ten-thousandths the sum is 146864981176538556, above 2^53, where a double
    // could no longer hold every integer.
    EXPECT_EQ(
        Money::fromColumn(db->scalar(
            QStringLiteral("SELECT CAST(SUM(Debit_Amount) AS BIGINT) FROM doc WHERE MASTERID = ?"), {exact})),
        Money::read(QStringLiteral("14686498117653.8556")).value());
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT COUNT(*) FROM vw_RepDocIns WHERE masterid = ?"), {exact}).toInt(),
        5);

    // A second run finds nothing to do.
    notes.clear();
    // The notes were cleared first, so the unbalanced voucher 2 would show here if it were
    // reported again.
    EXPECT_EQ(server::installSchema(*db, server::DatabaseKind::Accounting, &notes), 0);
    EXPECT_TRUE(notes.isEmpty());
}

DAFTAR_ENGINES(MoneyConversionTest);

} // namespace
