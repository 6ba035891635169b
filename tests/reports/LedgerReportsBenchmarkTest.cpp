/*
 * Measures how long ledger and trial balance reports take over a year of a million voucher rows,
 * on each database engine the suite is instantiated for. A test first calls load() to fill the
 * database, then times three runs of each report and prints the best and the median. Reports are
 * timed at two depths: the query alone, and the query with its layout, to the first page or to the
 * last. Layouts that fetch their own data use gMainConn, so the tests swap their own connection
 * into it for that part and swap it back afterwards. The DISABLED_ prefix keeps googletest from
 * running these unless asked.
 */
#include "core/LoginState.h"
#include "platform/report/ReportExport.h"
#include "reports/analytic/GeneralReportLayouts.h"
#include "reports/daftarkol/DaftarkolQuery.h"
#include "reports/daftarkol/LedgerLayouts.h"
#include "reports/management/TrialBalanceLayouts.h"

#include "server/api/ReportConditions.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTemporaryDir>

using server::LedgerRange;
using server::LedgerReport;

namespace {

// Holds the data load and the timing helpers the tests share. load() has to come first in a test,
// since the helpers only read. Timings are printed and not checked; what the tests assert is that
// the queries succeed and return enough lines.
class LedgerReportsBenchmark : public VoucherDbTest {
protected:
    // A year of 500,000 vouchers of two rows over the 1,000 subsidiaries of general accounts
    // 102..121, 1,000 detail accounts and 1,000 cost sub-centres, amounts with four decimals. The
    // first row of each voucher takes a subsidiary by the voucher's id; the second takes one of
    // general account 102 for 3 vouchers in 20, another account for the rest, so that 102 has
    // 100,000 rows.
    void load() {
        // The subsidiaries, detail accounts and cost sub-centres have to exist before the
        // numbering tables below are filled from them.
        largecompany::addSubsidiaries(db());
        largecompany::addDetailsAndCostCentres(db(), 1000);
        server::Transaction t(db());
        largecompany::addVoucherHeads(db(), 500000);
        // Each table numbers its rows from 0 without gaps, so a remainder of the voucher id picks
        // exactly one row in the joins below. The joins are inner: a remainder with no matching k
        // would drop that voucher row silently, which the row count asserted by the first test
        // would show. bench_agents is numbered by Uniqueid, and the 102 share holds only if the
        // subsidiaries of 102 take k 0 to 49.
        db().execAll({
            QStringLiteral(
                "CREATE TEMPORARY TABLE bench_agents (k INTEGER PRIMARY KEY, main BIGINT, agent BIGINT)"),
            QStringLiteral("INSERT INTO bench_agents (k, main, agent) SELECT ROW_NUMBER() OVER (ORDER BY "
                           "a.Uniqueid) - 1, a.ACC_MAIN_CODE, a.Uniqueid FROM AccAgents a JOIN AccMain m ON "
                           "m.Uniqueid = a.ACC_MAIN_CODE WHERE m.ACC_MAIN_CODE BETWEEN '102' AND '121'"),
            QStringLiteral("CREATE TEMPORARY TABLE bench_details (k INTEGER PRIMARY KEY, id BIGINT)"),
            QStringLiteral(
                "INSERT INTO bench_details (k, id) SELECT ROW_NUMBER() OVER (ORDER BY Uniqueid) - 1, "
                "Uniqueid FROM AccDetails WHERE ACC_DET_CODE >= '5000'"),
            QStringLiteral(
                "CREATE TEMPORARY TABLE bench_costs (k INTEGER PRIMARY KEY, centre BIGINT, sub BIGINT)"),
            QStringLiteral(
                "INSERT INTO bench_costs (k, centre, sub) SELECT ROW_NUMBER() OVER (ORDER BY s.Uniqueid) "
                "- 1, s.cost_CODE, s.Uniqueid FROM costcentersub s"),
        });
        // The markers are, in order, the row number, debit, credit, and the k of the subsidiary,
        // detail account and cost sub-centre. All six are filled by a single arg() call, so the
        // percent signs of the SQL remainders in the inserted texts are not searched for markers.
        const QString insert = QStringLiteral(
            "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, ACC_DET_CODE, "
            "CostCode1, costcode2, Description, Debit_Amount, Credit_Amount) SELECT m.Uniqueid, %1, g.main, "
            "g.agent, t.id, c.centre, c.sub, 'رديف', %2, %3 FROM AccountMaster m JOIN bench_agents g ON g.k "
            "= "
            "%4 JOIN bench_details t ON t.k = %5 JOIN bench_costs c ON c.k = %6");
        // Both rows of a voucher use this same expression, one as debit and the other as credit,
        // so each voucher balances. Voucher 12345 gets 1250002345 on both sides.
        const QString amount = QStringLiteral("(1250000000 + m.Uniqueid % 10000)");
        // First rows spread evenly over k 0 to 999. The 50 subsidiaries of 102 take 50 of every
        // 1,000 vouchers, which is 25,000 of the 500,000. The factor 7 shares no divisor with
        // 1000, so the cost sub-centres are all reached too.
        db().exec(insert.arg(QStringLiteral("1"), amount, QStringLiteral("0"),
                             QStringLiteral("m.Uniqueid % 1000"), QStringLiteral("(m.Uniqueid / 3) % 1000"),
                             QStringLiteral("(m.Uniqueid * 7 + 1) % 1000")));
        // Second rows add 75,000 to account 102, 3 in 20 of the 500,000, which with the 25,000
        // first rows makes 100,000. Voucher 21 leaves 1 when divided by 20 and takes k 21, inside
        // 102; voucher 23 leaves 3 and takes 50 + 23 = 73, outside it. The highest k is 50 + 949 =
        // 999, still within the table.
        db().exec(insert.arg(QStringLiteral("2"), QStringLiteral("0"), amount,
                             QStringLiteral("(CASE WHEN m.Uniqueid % 20 < 3 THEN m.Uniqueid % 50 ELSE 50 + "
                                            "m.Uniqueid % 950 END)"),
                             QStringLiteral("(m.Uniqueid / 3 + 500) % 1000"),
                             QStringLiteral("(m.Uniqueid * 7 + 2) % 1000")));
        // DROP TABLE without IF EXISTS needs all four tables to be there. bench_digits is not
        // created in this method, so it depends on the helper calls above.
        db().execAll({QStringLiteral("DROP TABLE bench_digits"), QStringLiteral("DROP TABLE bench_agents"),
                      QStringLiteral("DROP TABLE bench_details"), QStringLiteral("DROP TABLE bench_costs")});
        t.commit();
        // Refreshes the planner's statistics after the bulk insert, so that the timed queries are
        // planned for tables of this size.
        db().exec(QStringLiteral("ANALYZE"));
    }

    // Each run reads into a new Recordset, and lines keeps the count of the last successful run. A
    // failed ASSERT leaves only the lambda, so the remaining runs still go ahead.
    Times fetch(LedgerReport report, const LedgerRange& range, int& lines) {
        return threeRuns([&] {
            Recordset rows;
            ASSERT_TRUE(reports::DaftarkolQuery(*conn).fetch(report, range, rows))
                << conn->FirstErrorText().toStdString();
            lines = rows.rows().rowCount();
        });
    }

    // The lower bound on lines keeps a query that finds too little from passing as a fast one.
    // This member shares its name with the namespace report; report::Page still resolves inside
    // the class because lookup before :: ignores functions.
    void report(const char* what, LedgerReport report, const LedgerRange& range, int expectedAtLeast) {
        int lines = 0;
        const Times t = fetch(report, range, lines);
        EXPECT_GE(lines, expectedAtLeast);
        std::printf("%s, %s: %d lines, %lld ms best, %lld ms median of 3\n",
                    qPrintable(server::engineName(GetParam())), what, lines, t.best, t.median);
    }

    // Takes the vector by value because it sorts it. It needs exactly three times for index 1 to
    // be the median: 40, 31 and 35 give 31 best and 35 median.
    static Times bestAndMedian(std::vector<qint64> ms) {
        std::sort(ms.begin(), ms.end());
        return {static_cast<long long>(ms[0]), static_cast<long long>(ms[1])};
    }
    void print(const char* what, const Times& t) {
        std::printf("%s, %s: %lld ms best, %lld ms median of 3\n", qPrintable(server::engineName(GetParam())),
                    what, t.best, t.median);
    }

    // The report read and laid out as the window prints it: the time to its first page and to its
    // last, and, when `pdf` is given, the pages written there.
    void printed(const char* what, LedgerReport which, const LedgerRange& range, const QString& pdf = {}) {
        // One entry per run goes into each vector, but written stays empty when no PDF is asked
        // for. A failed ASSERT in the loop returns from printed(), so the figures below are only
        // reached with three complete runs.
        std::vector<qint64> first, whole, written;
        int pages = 0;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            // -1 means no page yet; 0 could not serve, as it is a possible elapsed time.
            qint64 firstPage = -1;
            Recordset rows;
            ASSERT_TRUE(reports::DaftarkolQuery(*conn).fetch(which, range, rows))
                << conn->FirstErrorText().toStdString();
            // A new layout is made for each run, and its recordset has to be set before run(). The
            // clock started before the fetch, so both page times include reading the rows.
            std::unique_ptr<layouts::FramedReport> layout = layouts::makeLedgerLayout(which);
            layout->DataControl1()->Recordset = rows;
            // The callback gets the pages as they are finished, and only the first call records a
            // time.
            ASSERT_TRUE(layout->run([&](const report::Page&) {
                if (firstPage < 0) firstPage = t.elapsed();
            }));
            first.push_back(firstPage);
            whole.push_back(t.elapsed());
            pages = layout->Pages->pageCount();
            // The export has its own timer and starts after the whole time is taken, so the
            // paginated figure does not include it. Each run writes to the same path.
            if (!pdf.isEmpty()) {
                QElapsedTimer w;
                w.start();
                QString error;
                ASSERT_TRUE(report::exportPdf(*layout->Pages, pdf, &error)) << error.toStdString();
                written.push_back(w.elapsed());
            }
        }
        std::printf("%s, %s: %d pages\n", qPrintable(server::engineName(GetParam())), what, pages);
        // The temporary byte array behind constData() lives until the end of the full expression,
        // long enough for print() to use it. Storing the pointer first would leave it dangling.
        print(QStringLiteral("%1 to its first page").arg(QString::fromUtf8(what)).toUtf8().constData(),
              bestAndMedian(first));
        print(QStringLiteral("%1 paginated").arg(QString::fromUtf8(what)).toUtf8().constData(),
              bestAndMedian(whole));
        // Without this check bestAndMedian() would index into an empty vector.
        if (!pdf.isEmpty())
            print(QStringLiteral("%1 written to PDF").arg(QString::fromUtf8(what)).toUtf8().constData(),
                  bestAndMedian(written));
    }
};

// Not a test: the trial balances of a year of 1,000,000 voucher rows, from the sums and grouped
// from the rows (a voucher range that takes every voucher), and the general ledger of an account
// of 100,000 rows; then the trial balances and that ledger read and laid out to their first and
// last page, and the ledger written to PDF. It prints its figures.
TEST_P(LedgerReportsBenchmark, DISABLED_TrialBalancesAndALedgerOverAMillionRows) {
    load();
    // These two counts confirm the spread that load() aims for, 500,000 vouchers of two rows and
    // 25,000 + 75,000 rows on 102. If either is off, the test stops before timing anything.
    ASSERT_EQ(count(QStringLiteral("AccountDetail")), 1000000);
    ASSERT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM AccountDetail d JOIN AccMain a ON a.Uniqueid = "
                                   "d.ACC_MAIN_CODE WHERE a.ACC_MAIN_CODE = '102'"))
            .toInt(),
        100000);
    const LedgerRange everyVoucher{QStringLiteral("0"), QStringLiteral("9"), {}, {}, {}, {}};
    // Each trial balance is run both ways with the same bound, so the two timings compare like
    // work: 20 lines for general accounts 102 to 121, 1,000 for their subsidiaries.
    report("general trial balance from the sums", LedgerReport::TrialGeneral, {}, 20);
    report("general trial balance from the rows", LedgerReport::TrialGeneral, everyVoucher, 20);
    report("subsidiary trial balance from the sums", LedgerReport::TrialSubsidiary, {}, 1000);
    report("subsidiary trial balance from the rows", LedgerReport::TrialSubsidiary, everyVoucher, 1000);
    report("cost-centre trial balance (rows)", LedgerReport::TrialCost, {}, 1000);
    report("general ledger of 102 (100,000 rows)", LedgerReport::General,
           {{}, {}, {}, {}, QStringLiteral("102"), QStringLiteral("102")}, 90000);

    // Read and laid out, every page, as the window prints them.
    printed("general trial balance", LedgerReport::TrialGeneral, {});
    printed("subsidiary trial balance", LedgerReport::TrialSubsidiary, {});
    // The directory and the PDF in it are removed when dir goes out of scope at the end of the
    // test.
    QTemporaryDir dir;
    printed("general ledger of 102", LedgerReport::General,
            {{}, {}, {}, {}, QStringLiteral("102"), QStringLiteral("102")},
            dir.filePath(QStringLiteral("102.pdf")));
}

// Not a test: the analytic trial balance and ledger over the same year, by the procedures the
// layouts run. It prints its figures.
TEST_P(LedgerReportsBenchmark, DISABLED_AnalyticTrialBalanceAndLedgerOverAMillionRows) {
    load();
    // A temporary table belongs to the connection that made it. The request refers to this one by
    // name, so the procedures and layouts that use it must run on this same connection.
    ASSERT_TRUE(conn->Execute(QStringLiteral("CREATE TEMP TABLE #Level1 (Ctr VARCHAR(80))")));
    ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO #Level1 (Ctr) VALUES ('102')")));
    // Builds the procedures' argument list, which the layouts also take. Levels not given are
    // filled with 6, so {1, 2} is sent as 1, 2, 6. Going by the labels below, 1 is the general
    // account, 2 the subsidiary, 3 the detail account, 4 the cost centre and 5 the voucher.
    const auto request = [](QList<int> levels, bool only102) {
        server::ReportConditions c;
        if (only102) c.selections = {{server::ReportItem::Main, QStringLiteral("#Level1")}};
        QVariantList args{QStringLiteral("040101"), QStringLiteral("041229")};
        for (int i = 0; i < 3; ++i)
            args << levels.value(i, 6);
        args << 1 << 1 << 1 << QString() << QString() << QVariant::fromValue(c) << 0;
        return args;
    };
    const auto run = [&](const char* what, const char* procedure, QList<int> levels, bool only102,
                         int expectedAtLeast) {
        // The arguments are built once, outside the timed part.
        const QVariantList args = request(levels, only102);
        int lines = 0;
        const Times t = threeRuns([&] {
            const Recordset rows = conn->ExecSPRecordset(QString::fromLatin1(procedure), args);
            ASSERT_TRUE(rows.isValid()) << conn->FirstErrorText().toStdString();
            lines = rows.rows().rowCount();
        });
        EXPECT_GE(lines, expectedAtLeast);
        std::printf("%s, %s: %d lines, %lld ms best, %lld ms median of 3\n",
                    qPrintable(server::engineName(GetParam())), what, lines, t.best, t.median);
    };
    run("analytic trial balance, general by subsidiary", "spGeneralReport", {1, 2}, false, 1000);
    run("analytic trial balance, general by cost centre by detail", "spGeneralReport", {1, 4, 3}, false,
        1000);
    run("analytic trial balance, general by subsidiary by voucher", "spGeneralReport", {1, 2, 5}, false,
        1000);
    // With the selection on 102 the ledger must return at least one line for each of that
    // account's 100,000 rows.
    run("analytic ledger of 102 by subsidiary (100,000 rows)", "spGeneralReportdaftar", {1, 2}, true, 100000);

    // The layouts run the request themselves on the main connection, up to the first page.
    std::swap(gMainConn, conn);
    // Stop() is called from the page callback, so a run ends early, and it must still return true.
    // The time covers building the layout, its own query and the first page. make is a generic
    // parameter because each factory returns a pointer to a different layout class.
    const auto firstPage = [&](const char* what, auto make) {
        const Times t = threeRuns([&] {
            std::unique_ptr<layouts::FramedReport> r = make();
            ASSERT_TRUE(r->run([&r](const report::Page&) { r->Stop(); })) << r->lastError().toStdString();
            ASSERT_GE(r->Pages->pageCount(), 1);
        });
        print(QStringLiteral("%1 to its first page").arg(QString::fromUtf8(what)).toUtf8().constData(), t);
    };
    firstPage("rptGeneralReport2, general by subsidiary", [&] {
        return std::make_unique<layouts::rptGeneralReport2>(request({1, 2}, false));
    });
    firstPage("rptGeneralReport, general by cost centre by detail", [&] {
        return std::make_unique<layouts::rptGeneralReport>(request({1, 4, 3}, false));
    });
    firstPage("rptGeneralReportd, ledger of 102 by subsidiary", [&] {
        return std::make_unique<layouts::rptGeneralReportd>(request({1, 2}, true));
    });
    // Puts both connections back in their places before the test ends. A failed ASSERT inside the
    // lambdas does not leave the test body, so this line is still reached.
    std::swap(gMainConn, conn);
}

// Not a test: the multi-column trial balances over the same year from its seventh month, by their
// procedures and by their layouts to the first page. It prints its figures.
TEST_P(LedgerReportsBenchmark, DISABLED_MultiColumnTrialBalancesOverAMillionRows) {
    load();
    // Thirteen arguments in all: two dates, the pairing, eight empty strings, default conditions
    // and a final 0. Only the pairing differs between calls.
    const auto args = [](int pairing) {
        QVariantList v{QStringLiteral("040701"), QStringLiteral("041229"), pairing};
        for (int i = 0; i < 8; ++i)
            v << QString();
        return v << QVariant::fromValue(server::ReportConditions()) << 0;
    };
    const struct {
        const char* what;
        int pairing;
    } pairings[] = {{"subsidiaries by general account", 1}, {"cost centres by subsidiary", 4}};
    // Two procedures by two pairings give four printed figures.
    for (const char* procedure : {"spReport", "spReport6c"})
        for (const auto& p : pairings) {
            int lines = 0;
            const Times t = threeRuns([&] {
                const Recordset rows = conn->ExecSPRecordset(QString::fromLatin1(procedure), args(p.pairing));
                ASSERT_TRUE(rows.isValid()) << conn->FirstErrorText().toStdString();
                lines = rows.rows().rowCount();
            });
            EXPECT_GE(lines, 1000);
            std::printf("%s, %s, %s: %d lines, %lld ms best, %lld ms median of 3\n",
                        qPrintable(server::engineName(GetParam())), procedure, p.what, lines, t.best,
                        t.median);
        }

    std::swap(gMainConn, conn);
    // Asks the layouts for the same period and the first of the pairings timed above; the other
    // members keep their defaults.
    layouts::MultiColumnRequest request;
    request.fromDate = QStringLiteral("040701");
    request.toDate = QStringLiteral("041229");
    request.pairing = 1;
    const auto firstPage = [&](const char* what, auto make) {
        const Times t = threeRuns([&] {
            std::unique_ptr<layouts::MultiColumnLayout> r = make();
            // Set on each new layout before run(), as every run builds its own.
            r->intPaperSize = 1;
            ASSERT_TRUE(r->run([&r](const report::Page&) { r->Stop(); })) << r->lastError().toStdString();
            ASSERT_GE(r->Pages->pageCount(), 1);
        });
        print(QStringLiteral("%1, subsidiaries by general account, to its first page")
                  .arg(QString::fromUtf8(what))
                  .toUtf8()
                  .constData(),
              t);
    };
    // The three layouts get the same request, so their times can be compared with one another.
    firstPage("rptReport", [&] { return std::make_unique<layouts::rptReport>(request); });
    firstPage("rptReport6c", [&] { return std::make_unique<layouts::rptReport6c>(request); });
    firstPage("rptReport8c", [&] { return std::make_unique<layouts::rptReport8c>(request); });
    std::swap(gMainConn, conn);
}

// TEST_P cases do not run until the suite is instantiated with parameters. The parameter here is
// the engine, which the helpers read through GetParam() to label each printed figure.
DAFTAR_ENGINES(LedgerReportsBenchmark);

} // namespace
