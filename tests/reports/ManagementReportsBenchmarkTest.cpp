/*
 * Times how long two management reports take to reach their first page over a large filled
 * database. SetUp fills the data and then swaps the fixture's connection into gMainConn, which the
 * test hands to its voucher query. The timed bodies build the report anew from the year's
 * conditions, so a run cannot reuse the pages of the one before. The DISABLED_ prefix keeps
 * GoogleTest from running the test unless disabled tests are asked for.
 */
#include "core/LoginState.h"
#include "platform/report/DataControl.h"
#include "reports/management/rptList.h"
#include "server/api/ReportConditions.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"
#include "vouchers/prints/docreport.h"
#include "vouchers/prints/VoucherPrintQuery.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Not tests: the management reports' control list and whole vouchers over a year of 1,000,000
// voucher rows on 1,000 subsidiaries, nothing marked, each up to the first page the preview shows.
class ManagementReportsBenchmark : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        largecompany::addSubsidiaries(db());
        largecompany::addVoucherRows(db(), 1000000, 1000);
        std::swap(gMainConn, conn);
    }
    // Undoes the swap made at the end of SetUp before the base class tears down.
    void TearDown() override {
        std::swap(gMainConn, conn);
        VoucherDbTest::TearDown();
    }
    // The page callback stops the run at the first page; run must still return true after that
    // Stop.
    static void firstPage(report::Report& r) {
        ASSERT_TRUE(r.run([&r](const report::Page&) { r.Stop(); })) << r.lastError().toStdString();
        ASSERT_GE(r.Pages->pageCount(), 1);
    }
    void print(const char* what, const Times& t) {
        std::printf("%s, 1,000,000 rows: %s %lld ms best, %lld median\n",
                    qPrintable(server::engineName(GetParam())), what, t.best, t.median);
    }
    static server::ReportConditions year() {
        server::ReportConditions c;
        c.fromDate = QStringLiteral("040101");
        c.toDate = QStringLiteral("041229");
        return c;
    }
};

TEST_P(ManagementReportsBenchmark, DISABLED_ControlListAndWholeVouchersFirstPages) {
    print("Conditions_Vouchers spControlList rptList", threeRuns([&] {
              layouts::rptList r(year());
              firstPage(r);
          }));
    print("Conditions_Vouchers Vouchers_DocReport docreport", threeRuns([&] {
              // Declared before r because the row source keeps a reference to q, so q has to
              // outlive the layout.
              vouchers::prints::VoucherPrintQuery q(*gMainConn);
              const auto ids = q.conditionsVouchers(year(), false);
              ASSERT_TRUE(ids.has_value()) << q.error().toStdString();
              layouts::docreport r;
              r.issuerName = [](const QVariant&) { return QString(); };
              r.setRowSource(std::make_unique<report::BatchedSource>(
                  *ids, 50, [&q](const QList<qint64>& part) { return q.vouchersDocReport(part, true); }));
              firstPage(r);
          }));
}

DAFTAR_ENGINES(ManagementReportsBenchmark);

} // namespace
