/*
 * Times how long each journal, legal, due-date and count report takes from its query to its first
 * preview page over a database of 1,000,000 voucher rows. The test fills the database once through
 * load(), makes it the main connection, then hands firstPage() a layout factory, a statement and
 * the names of its money columns for one report after another. firstPage() reads through
 * gMainConn, so it must come after becomeMainConnection().
 */
#include "reports/counts/rptCount.h"
#include "reports/duedates/DueDates.h"
#include "reports/duedates/RptPay.h"
#include "reports/journal/dockolrpt.h"
#include "reports/journal/JournalBooks.h"
#include "reports/journal/rooznamerpt.h"
#include "reports/legal/Journalrpt1.h"
#include "reports/legal/Journalrpt2.h"
#include "reports/legal/LegalBooks.h"
#include "tests/reports/ReportVoucherFixture.h"
#include "tests/server/LargeCompany.h"
#include "tests/support/Benchmark.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

class JournalReportsBenchmark : public ReportVoucherTest {
protected:
    // A year of 500,000 vouchers of two rows over every subsidiary; one row in ten has a follow-up
    // date in the first half of Shahrivar, and half of those are partly matched.
    void load() {
        largecompany::addSubsidiaries(db());
        largecompany::addVoucherRows(db(), 1000000, 0);
        server::Transaction t(db());
        // Only ids divisible by 10 get a date, put together as text. Id 20 gives 20 % 15 = 5, so
        // '0', and 1 + 20 % 9 = 3, hence '040603'; id 10 gives '1' and 2, hence '040612'.
        db().exec(QStringLiteral(
            "UPDATE AccountDetail SET Paygiridate = '0406' || CASE WHEN Uniqueid % 15 < 9 THEN "
            "'0' ELSE '1' END || CAST(1 + Uniqueid % 9 AS VARCHAR(1)) WHERE Uniqueid % 10 = 0"));
        db().exec(QStringLiteral(
            "INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) SELECT d.Uniqueid, "
            "c.Uniqueid, 10000 FROM AccountDetail d JOIN AccountDetail c ON c.masterid = "
            "d.masterid AND c.ACC_DOC_ROW = 2 WHERE d.ACC_DOC_ROW = 1 AND d.Uniqueid % 20 = 0"));
        t.commit();
        // Runs after the commit so that the planner's statistics cover the finished rows,
        // follow-up dates and matches included.
        db().exec(QStringLiteral("ANALYZE"));
    }

    // The rows read and the layout laid out up to its first page, as the preview shows it.
    void firstPage(const char* what, const std::function<std::unique_ptr<layouts::FramedReport>()>& make,
                   const reports::Statement& s, const QStringList& money) {
        // Stays 0 when the statement is empty, so such a report prints "0 rows" whatever its
        // layout reads for itself.
        int rows = 0;
        // Each of the three runs builds a new layout, so construction, query and layout are all
        // inside the measured time. An ASSERT in here leaves only the lambda; the figures are
        // still printed after a failure.
        const Times t = threeRuns([&] {
            std::unique_ptr<layouts::FramedReport> r = make();
            report::DataControl* dc = r->DataControl1();
            if (!s.sql.isEmpty()) {
                dc->Recordset = reports::openReportRows(*gMainConn, s, money);
                ASSERT_TRUE(dc->Recordset.isValid()) << gMainConn->FirstErrorText().toStdString();
                rows = dc->Recordset.rows().rowCount();
            }
            // Stopping in the page callback ends the run at the first page, and run() is still
            // expected to return true.
            ASSERT_TRUE(r->run([&](const report::Page&) { r->Stop(); })) << r->lastError().toStdString();
            ASSERT_GE(r->Pages->pageCount(), 1);
        });
        std::printf("%s, %s: %d rows, first page %lld ms best, %lld ms median of 3\n",
                    qPrintable(server::engineName(GetParam())), what, rows, t.best, t.median);
    }
};

// Not a test: each report over a year of 1,000,000 voucher rows, to its first preview page. It
// prints its figures.
TEST_P(JournalReportsBenchmark, DISABLED_FirstPageOfEachReportOverAMillionRows) {
    load();
    becomeMainConnection();
    const QStringList legalMoney{QStringLiteral("Debit"), QStringLiteral("Credit")};
    firstPage(
        "legal general ledger", [] { return std::make_unique<layouts::Journalrpt2>(); },
        reports::legalBookStatement(reports::legalBooks().at(0), 1404), legalMoney);
    firstPage(
        "legal journal", [] { return std::make_unique<layouts::Journalrpt1>(); },
        reports::legalBookStatement(reports::legalBooks().at(1), 1404), legalMoney);
    const reports::JournalPeriod year{QStringLiteral("040101"), QStringLiteral("041229"), 1404};
    firstPage(
        "journal of the year", [] { return std::make_unique<layouts::rooznamerpt>(); },
        reports::journalStatement(year), reports::journalAmountColumns());
    firstPage(
        "voucher summary of the year", [] { return std::make_unique<layouts::dockolrpt>(); },
        reports::summaryStatement(year), reports::journalAmountColumns());
    firstPage(
        "due dates", [] { return std::make_unique<layouts::RptPay>(); },
        reports::dueDatesStatement(QStringLiteral("040601"), QStringLiteral("040615"), 1404),
        reports::dueDatesAmountColumns());
    // The empty statement makes firstPage() skip opening a Recordset.
    firstPage("system counts", [] { return std::make_unique<layouts::rptCount>(); }, {}, {});
}

DAFTAR_ENGINES(JournalReportsBenchmark);

} // namespace
