/*
 * Times the report procedures together with what shows their rows, over one large filled year.
 * Most bodies call a procedure through gMainConn, check its result and hand the rows to a layout
 * that is stopped at its first page; the comparative balances fill a grid instead, and some
 * layouts read their own rows. SetUp has to fill the data, assign the detail account and refresh
 * the statistics before it swaps the connections, since the timed code relies on all of it. The
 * tests are disabled by name, so GoogleTest runs them on request only.
 */
#include "core/LoginState.h"
#include "platform/grid/FlexGrid.h"
#include "platform/report/DataControl.h"
#include "reports/accounts/AccountListLayouts.h"
#include "reports/Balancerpt2.h"
#include "reports/books/BookLayouts.h"
#include "reports/compare/rptReport_.h"
#include "reports/management/rptList.h"
#include "reports/monthly/BalanceAnalysisReport.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"
#include "vouchers/prints/docreport.h"
#include "vouchers/prints/VoucherPrintQuery.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Not tests: a year of 1,000,000 voucher rows over 1,000 subsidiaries, half of them with the detail
// account 0001; each report's procedure and its layout up to the first page the preview shows.
class ReportBenchmark : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that call alone, so it is checked
        // here before the long fill starts.
        if (IsSkipped() || HasFatalFailure()) return;
        largecompany::addSubsidiaries(db());
        largecompany::addVoucherRows(db(), 1000000, 1000);
        // Rows with an even masterid get the detail account, the odd ones stay as they were
        // filled. The subquery needs the account 0001 to exist; without it the column would be set
        // to NULL.
        server::Transaction t(db());
        db().exec(
            QStringLiteral("UPDATE AccountDetail SET ACC_DET_CODE = (SELECT Uniqueid FROM AccDetails WHERE "
                           "ACC_DET_CODE = '0001') WHERE masterid % 2 = 0"));
        t.commit();
        // Refreshes the planner's statistics after the bulk changes, so that the timed queries are
        // planned for the filled tables.
        db().exec(QStringLiteral("ANALYZE"));
        // The layouts that run their procedure themselves do it on the main connection.
        std::swap(gMainConn, conn);
    }
    // Swaps back first, so that the base class tears down with its own connection in conn.
    void TearDown() override {
        std::swap(gMainConn, conn);
        VoucherDbTest::TearDown();
    }

    // The first page of a layout fed with the rows (or running its own procedure).
    static void firstPage(report::Report& r) {
        // Stop is called from within the run, on the first page delivered; the run must still
        // report success.
        ASSERT_TRUE(r.run([&r](const report::Page&) { r.Stop(); })) << r.lastError().toStdString();
        ASSERT_GE(r.Pages->pageCount(), 1);
    }
    // Clears old errors first, so that an error found afterwards belongs to this call. The checks
    // are EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value; the rows are returned even when a check fails. atLeast keeps an empty or short result
    // from passing as a fast one.
    Recordset called(const QString& procedure, const QVariantList& args, int atLeast) {
        gMainConn->ClearErrors();
        Recordset rs = gMainConn->ExecSPRecordset(procedure, args);
        EXPECT_TRUE(gMainConn->FirstErrorText().isEmpty()) << gMainConn->FirstErrorText().toStdString();
        EXPECT_GE(rs.rows().rowCount(), atLeast) << procedure.toStdString();
        return rs;
    }
    void print(const char* what, const Times& t) {
        std::printf("%s, 1,000,000 rows: %s %lld ms best, %lld median\n",
                    qPrintable(server::engineName(GetParam())), what, t.best, t.median);
    }
};

TEST_P(ReportBenchmark, DISABLED_MonthlyAnalyticAndComparisonFirstPages) {
    print("sp_BalanceAg1 Balancerpt2", threeRuns([&] {
              // The procedure is called inside the timed body, so the figure covers both the query
              // and the layout.
              const Recordset rs =
                  called(QStringLiteral("sp_BalanceAg1"),
                         {QStringLiteral("04"), QStringLiteral("12"), QStringLiteral("-1"), 0}, 1000);
              layouts::Balancerpt2 r;
              r.DataControl1()->Recordset = rs;
              firstPage(r);
          }));
    print("sp_BalanceAnalysis BalanceAnl8rpt", threeRuns([&] {
              const Recordset rs =
                  called(QStringLiteral("sp_BalanceAnalysis"),
                         {QStringLiteral("04"), QStringLiteral("12"), QStringLiteral("-1"), 0, 2, 0}, 1000);
              layouts::BalanceAnl8rpt r;
              r.groupBySubsidiary(false);
              r.DataControl1()->Recordset = rs;
              firstPage(r);
          }));
    print("spReport_ rptReport_", threeRuns([&] {
              // Compares the two halves of the year, months 01 to 06 with 07 to 12. No rows are
              // handed over: this layout runs its own procedure.
              layouts::rptReport_ r({QStringLiteral("040101"), QStringLiteral("040631"),
                                     QStringLiteral("040701"), QStringLiteral("041229"), 1, QString()});
              firstPage(r);
          }));
}

// The comparative trial balances up to their grid filled, the books, the stagnant accounts and
// the accounts against their nature up to the first page.
TEST_P(ReportBenchmark, DISABLED_ComparativeBooksAndAccountStatesFirstPages) {
    // Stands in for firstPage where the result goes to a grid: turns the rows into text and loads
    // them under two fixed heading rows.
    const auto filled = [](const Recordset& rs) {
        FlexGrid g;
        g.setCols(rs.rows().columnCount());
        g.setFixedRows(2);
        g.setRows(2);
        QList<QStringList> rows;
        for (const QVariantList& row : rs.rows().rows) {
            QStringList texts;
            // Money is a custom type inside the variant, so its own toString makes the text; other
            // values use the variant's conversion.
            for (const QVariant& v : row)
                texts << (v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString()
                                                                       : v.toString());
            rows << texts;
        }
        g.setDataRows(std::move(rows));
        // The number format starts at column 2; columns 0 and 1 keep their text as it is.
        for (int c = 2; c < g.Cols(); ++c)
            g.setColFormat(c, QStringLiteral("###,#;(###,#)"));
        g.setMergeCells(true);
        g.setMergeRow(0, true);
    };
    // The eight leading arguments shared by the procedures below. Calls that need more append them
    // to a copy, so sp_MonthlySimpBlnc_ gets 11 and sp_MonthlyAnlyzBlnc_ 16 while this list stays
    // unchanged.
    const QVariantList months{QStringLiteral("04"),
                              QStringLiteral("01"),
                              QStringLiteral("12"),
                              QString(),
                              QString(),
                              QString(),
                              QString(),
                              QStringLiteral("-1")};
    print("sp_MonthlySimpBlnc_ subsidiaries, 12 balances", threeRuns([&] {
              filled(
                  called(QStringLiteral("sp_MonthlySimpBlnc_"), QVariantList(months) << 0 << 0 << 2, 1000));
          }));
    print("sp_MonthlyAnlyzBlnc_ subsidiary and detail, 12 turnovers", threeRuns([&] {
              filled(called(QStringLiteral("sp_MonthlyAnlyzBlnc_"),
                            QVariantList(months) << 1 << 1 << 0 << 0 << 1 << 0 << 1 << 0, 500));
          }));
    print("sp_Daftar subsidiaries Daftarrpt", threeRuns([&] {
              layouts::Daftarrpt r;
              r.DataControl1()->Recordset =
                  called(QStringLiteral("sp_Daftar"), QVariantList(months) << 1, 1000);
              firstPage(r);
          }));
    print("sp_DaftarDaily DaftarDailyrpt", threeRuns([&] {
              layouts::DaftarDailyrpt r;
              r.DataControl1()->Recordset = called(QStringLiteral("sp_DaftarDaily"), months, 1000);
              firstPage(r);
          }));
    print("StagnantCode detail accounts Stagnantrpt", threeRuns([&] {
              layouts::Stagnantrpt r;
              r.DataControl1()->Recordset =
                  called(QStringLiteral("StagnantCode"),
                         {QStringLiteral("040701"), QStringLiteral("040931"), QStringLiteral("-1"), 3}, 1);
              firstPage(r);
          }));
    print("sp_CodeDenature Denaturerpt", threeRuns([&] {
              layouts::Denaturerpt r;
              // A minimum of 0 lets an empty result through, so here only an error fails the call;
              // firstPage still asks for at least one page.
              r.DataControl1()->Recordset =
                  called(QStringLiteral("sp_CodeDenature"), {QStringLiteral("041229")}, 0);
              firstPage(r);
          }));
}

// The management reports' control list and whole vouchers of the year, nothing marked, each read a
// part at a time as its pages reach it.
TEST_P(ReportBenchmark, DISABLED_ControlListAndWholeVouchersFirstPages) {
    server::ReportConditions year;
    year.fromDate = QStringLiteral("040101");
    year.toDate = QStringLiteral("041229");
    print("Conditions_Vouchers spControlList rptList", threeRuns([&] {
              layouts::rptList r(year);
              firstPage(r);
          }));
    print("Conditions_Vouchers Vouchers_DocReport docreport", threeRuns([&] {
              // q is declared before r and so destroyed after it, which the row source needs
              // because its lambda reads through q.
              vouchers::prints::VoucherPrintQuery q(*gMainConn);
              const auto ids = q.conditionsVouchers(year, false);
              // A failure leaves only this lambda, so the timing line is still printed.
              ASSERT_TRUE(ids.has_value()) << q.error().toStdString();
              layouts::docreport r;
              r.issuerName = [](const QVariant&) { return QString(); };
              // The ids are all read up front, but the voucher rows come in parts of 50 ids, so
              // stopping at the first page spares reading the whole year's rows.
              r.setRowSource(std::make_unique<report::BatchedSource>(
                  *ids, 50, [&q](const QList<qint64>& part) { return q.vouchersDocReport(part, true); }));
              firstPage(r);
          }));
}

DAFTAR_ENGINES(ReportBenchmark);

} // namespace
