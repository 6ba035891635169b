#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"

#include "server/api/VoucherConditions.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

class AccountBalanceBenchmark : public VoucherDbTest {
protected:
    QVariantList top(int level, const QStringList& codes) {
        QVariantList v{QStringLiteral("04"), QStringLiteral("12"), level};
        for (int i = 0; i < 7; ++i)
            v << codes.value(i);
        for (int i = 0; i < 4; ++i)
            v << QString();
        v << QVariant::fromValue(server::VoucherConditions()) << QStringLiteral("040101") << QStringLiteral("041229");
        return v;
    }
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
    largecompany::addVouchers(db(), 500000);
    ASSERT_EQ(count(QStringLiteral("AccountDetail")), 1000000);
    const Times level1 = listing(1, {}, 1004);
    const Times level3 = listing(3, {agents[0].left(3), agents[0]}, 0);
    const Times level0 = listing(0, {}, 22);
    std::printf("%s, 1,000,000 rows: Command1(1) %lld ms best, %lld median; Command1(3) under %s %lld ms best, "
                "%lld median; Command1(0) %lld ms best, %lld median\n",
                qPrintable(server::engineName(GetParam())), level1.best, level1.median, qPrintable(agents[0]),
                level3.best, level3.median, level0.best, level0.median);
}

// Not a test: the median of 31 saves of a voucher of 20 rows with the sums kept and, the triggers
// dropped, without (after as many saves to warm up).
TEST_P(AccountBalanceBenchmark, DISABLED_SaveOf20RowsWithAndWithoutTheSums) {
    QList<Row> rows;
    for (int i = 0; i < 10; ++i)
        rows << Row{"10101--", 100.0 + i, 0} << Row{"30101--01", 0, 100.0 + i};
    const auto medianSave = [&] {
        std::vector<qint64> micros;
        for (int i = 0; i < 31; ++i) {
            QElapsedTimer t;
            t.start();
            const Saved s = saveVoucher(*conn, QStringLiteral("040120"), rows);
            micros.push_back(t.nsecsElapsed() / 1000);
            EXPECT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        }
        std::sort(micros.begin(), micros.end());
        return micros[15] / 1000.0;
    };
    medianSave();
    const double with = medianSave();
    for (const char* name : {"AccountSums_rowInsert", "AccountSums_rowDelete", "AccountSums_rowUpdate", "AccountSums_head"})
        db().exec(db().isSQLite() ? QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(name))
                                  : QStringLiteral("DROP TRIGGER %1 ON %2")
                                        .arg(QLatin1String(name), QString::fromLatin1(name).endsWith(QLatin1String("head"))
                                                                      ? QStringLiteral("AccountMaster")
                                                                      : QStringLiteral("AccountDetail")));
    const double without = medianSave();
    std::printf("%s, save of 20 rows: median %.2f ms with the sums kept, %.2f ms without\n",
                qPrintable(server::engineName(GetParam())), with, without);
}

DAFTAR_ENGINES(AccountBalanceBenchmark);

} // namespace
