#include "server/api/VoucherConditions.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

class VoucherSearchBenchmark : public VoucherDbTest {};

// Not a test: a year of 1,000,000 voucher rows, one in a thousand with a distinct word in its
// description; the search by row description "contains" over the administrator's view of them.
TEST_P(VoucherSearchBenchmark, DISABLED_RowDescriptionContainsOverAMillionRows) {
    largecompany::addVouchers(db(), 500000);
    db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (1, 1)"));
    db().exec(
        QStringLiteral("UPDATE AccountDetail SET Description = 'رديف كالاي نادر' WHERE Uniqueid % 1000 = 0"));
    setTestSession(*conn, 1, QStringLiteral("مدير سيستم"));
    server::VoucherConditions rows;
    rows.add(
        {server::FilterColumn::RowDescription, server::FilterOp::Contains, QStringLiteral("کالای نادر")});
    const Times t = threeRuns([&] {
        QVariantList args{QVariant(), QVariant::fromValue(rows),
                          QVariant::fromValue(server::VoucherConditions())};
        server::RowSet found;
        db().call(QStringLiteral("Searchdoc_Find"), args, &found);
        EXPECT_EQ(found.rowCount(), 1000);
    });
    std::printf("%s, 1,000,000 rows: Searchdoc_Find by row description %lld ms best, %lld median\n",
                qPrintable(server::engineName(GetParam())), t.best, t.median);
}

DAFTAR_ENGINES(VoucherSearchBenchmark);

} // namespace
