/*
 * Times the account listing over a large year of vouchers, and the saving of a voucher with and
 * without the triggers that keep the account sums. Both measurements carry the DISABLED_ prefix,
 * so GoogleTest passes them over unless disabled tests are asked for. They print their times and
 * set no limit on them; the assertions only make sure that the work being timed succeeded and had
 * the expected size.
 */
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"

#include "server/api/VoucherConditions.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

class AccountBalanceBenchmark : public VoucherDbTest {
protected:
    // Arguments go by position: year, month, level, seven codes, four column filters, the
    // conditions, then the from and to dates. value(i) gives an empty string past the end of a
    // short list, so the places stay filled.
    QVariantList top(int level, const QStringList& codes) {
        QVariantList v{QStringLiteral("04"), QStringLiteral("12"), level};
        for (int i = 0; i < 7; ++i)
            v << codes.value(i);
        for (int i = 0; i < 4; ++i)
            v << QString();
        v << QVariant::fromValue(server::VoucherConditions()) << QStringLiteral("040101")
          << QStringLiteral("041229");
        return v;
    }
    // The checks sit inside the timed body, so a listing that fails or returns the wrong number of
    // rows cannot pass for a fast one.
    Times listing(int level, const QStringList& codes, int expected) {
        return threeRuns([&] {
            const Recordset rs = conn->ExecSPRecordset(QStringLiteral("spTop3"), top(level, codes));
            ASSERT_TRUE(conn->FirstErrorText().isEmpty()) << conn->FirstErrorText().toStdString();
            EXPECT_EQ(rs.rows().rowCount(), expected);
        });
    }
};

// Not a test: a year of 1,000,000 voucher rows over 1,000 subsidiaries, the browser's listing of
// the subsidiaries and of the detail level under one of them.
TEST_P(AccountBalanceBenchmark, DISABLED_ListingsOverAMillionRows) {
    const QStringList agents = largecompany::addSubsidiaries(db());
    largecompany::addVoucherRows(db(), 1000000, 1000);
    ASSERT_EQ(count(QStringLiteral("AccountDetail")), 1000000);
    const Times level1 = listing(1, {}, 1000);
    // The first three characters of a subsidiary's code are its general account. No details are
    // expected under it, so this times a listing that finds nothing.
    const Times level3 = listing(3, {agents[0].left(3), agents[0]}, 0);
    const Times level0 = listing(0, {}, 22);
    std::printf(
        "%s, 1,000,000 rows: Command1(1) %lld ms best, %lld median; Command1(3) under %s %lld ms best, "
        "%lld median; Command1(0) %lld ms best, %lld median\n",
        qPrintable(server::engineName(GetParam())), level1.best, level1.median, qPrintable(agents[0]),
        level3.best, level3.median, level0.best, level0.median);
}

// Not a test: saves of a voucher of 20 rows with the sums kept and with their triggers off, in turns
// (the machine's other work falls on both alike); the median of each, after saves to warm up.
TEST_P(AccountBalanceBenchmark, DISABLED_SaveOf20RowsWithAndWithoutTheSums) {
    // Ten pairs of 100 to 109, debit against credit, so the voucher balances at 1,045 a side.
    QList<Row> rows;
    for (int i = 0; i < 10; ++i)
        rows << Row{"10101--", 100.0 + i, 0} << Row{"30101--01", 0, 100.0 + i};
    const QStringList triggers = db().isSQLite()
                                     ? QStringList()
                                     : QStringList{QStringLiteral("AccountDetail AccountSums_rowInsert"),
                                                   QStringLiteral("AccountDetail AccountSums_rowDelete"),
                                                   QStringLiteral("AccountDetail AccountSums_rowUpdate"),
                                                   QStringLiteral("AccountMaster AccountSums_head")};
    // SQLite cannot switch a trigger off, so it is dropped and created again. Its text must be
    // read before the first drop, which also removes it from sqlite_master.
    QStringList sqliteTriggers;
    if (db().isSQLite())
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                                        "'AccountSums%'"))
                 .rows)
            sqliteTriggers << r.value(0).toString();
    bool kept = true;
    const auto keep = [&](bool on) {
        // Dropping a missing trigger or creating an existing one would fail, so a call that
        // changes nothing returns here.
        if (on == kept) return;
        kept = on;
        if (db().isSQLite()) {
            for (const QString& sql : sqliteTriggers) {
                // Takes the third word as the name, which relies on the text starting with CREATE
                // TRIGGER and the name, parted by single spaces.
                const QString name = sql.section(QLatin1Char(' '), 2, 2);
                db().exec(on ? sql : QStringLiteral("DROP TRIGGER %1").arg(name));
            }
            return;
        }
        for (const QString& t : triggers)
            db().exec(QStringLiteral("ALTER TABLE %1 %2 TRIGGER %3")
                          .arg(t.section(QLatin1Char(' '), 0, 0),
                               on ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE"),
                               t.section(QLatin1Char(' '), 1, 1)));
    };
    const auto save = [&] {
        QElapsedTimer t;
        t.start();
        const Saved s = saveVoucher(*conn, QStringLiteral("040120"), rows);
        EXPECT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        // Microseconds; the report divides by 1000.0 again to print milliseconds.
        return t.nsecsElapsed() / 1000;
    };
    for (int i = 0; i < 20; ++i)
        save();
    std::vector<qint64> with, without;
    // Even turns save with the sums and odd ones without, ten saves a turn, which makes 40 of
    // each.
    for (int turn = 0; turn < 8; ++turn) {
        keep(turn % 2 == 0);
        for (int i = 0; i < 10; ++i)
            (turn % 2 == 0 ? with : without).push_back(save());
    }
    // The last turn, 7, is odd and leaves the triggers off, so they are put back.
    keep(true);
    // The median is read by position, which needs sorted times; of 40 it is the upper of the two
    // middle ones.
    std::sort(with.begin(), with.end());
    std::sort(without.begin(), without.end());
    std::printf("%s, save of 20 rows: median %.2f ms with the sums kept, %.2f ms without (40 saves each)\n",
                qPrintable(server::engineName(GetParam())), with[with.size() / 2] / 1000.0,
                without[without.size() / 2] / 1000.0);
}

DAFTAR_ENGINES(AccountBalanceBenchmark);

} // namespace
