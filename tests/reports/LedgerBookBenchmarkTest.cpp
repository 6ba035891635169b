/*
 * Times the first preview page of the ledger book and of the voucher summary, and then the stored
 * procedures by themselves, over 1,000,000 voucher rows. One request, built from a
 * subsidiary-level selection for the whole of 1404, serves both layouts and both procedures, so
 * their figures are comparable.
 */
#include "reports/management/LedgerBookLayouts.h"
#include "tests/reports/ReportVoucherFixture.h"
#include "tests/server/LargeCompany.h"
#include "tests/support/Benchmark.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

class LedgerBookBenchmark : public ReportVoucherTest {};

// Not a test: the ledger book and the voucher summary of the subsidiaries over a year of 1,000,000
// voucher rows (500,000 vouchers over the 1,000 subsidiaries), each to its first preview page, and
// the procedure alone. It prints its figures.
TEST_P(LedgerBookBenchmark, DISABLED_FirstPageOfEachOverAMillionRows) {
    // The DISABLED_ prefix keeps this slow load out of ordinary runs; GoogleTest runs it only when
    // disabled tests are asked for.
    largecompany::addSubsidiaries(db());
    largecompany::addVoucherRows(db(), 1000000, 0);
    becomeMainConnection();
    layouts::ManagementSelection selection;
    selection.level = 2;
    selection.conditions.fromDate = QStringLiteral("040101");
    selection.conditions.toDate = QStringLiteral("041229");
    const QVariantList request = layouts::levelReportRequest(selection);
    // Takes a factory and not a layout, because each of the three runs needs a fresh one.
    const auto report = [&](const char* what, auto make) {
        const Times first = threeRuns([&] {
            auto r = make();
            ASSERT_TRUE(r->run([&](const report::Page&) { r->Stop(); })) << r->lastError().toStdString();
            ASSERT_GE(r->Pages->pageCount(), 1);
        });
        std::printf("%s, %s: first page %lld ms best, %lld ms median of 3\n",
                    qPrintable(server::engineName(GetParam())), what, first.best, first.median);
    };
    report("ledger book of the subsidiaries",
           [&] { return std::make_unique<layouts::DaftarGeneral>(request); });
    report("voucher summary of the subsidiaries",
           [&] { return std::make_unique<layouts::SanadGeneral>(request); });
    // The request goes straight to the procedure here, so these times hold no page layout.
    for (const char* procedure : {"spGR", "spGeneralSanad"}) {
        const Times t = threeRuns([&] {
            ASSERT_TRUE(gMainConn->ExecSPRecordset(QString::fromLatin1(procedure), request).isValid())
                << gMainConn->FirstErrorText().toStdString();
        });
        std::printf("%s, %s alone: %lld ms best, %lld ms median of 3\n",
                    qPrintable(server::engineName(GetParam())), procedure, t.best, t.median);
    }
}

DAFTAR_ENGINES(LedgerBookBenchmark);

} // namespace
