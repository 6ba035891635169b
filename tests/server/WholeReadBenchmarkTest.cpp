/*
 * Measures how long a session takes to read a whole table into a RowSet and how much memory the
 * process needs at its peak. Each test gets a database from SetUp, fills one table through
 * addRows, then reads it in two passes of three runs and prints the figures. The memory figures
 * come from Linux's /proc.
 */
#include "server/Session.h"
#include "tests/support/Benchmark.h"
#include "tests/support/TestServer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// The process's peak resident memory in kilobytes since it was last reset.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The text after the six characters of "VmHWM:" is padding, a number and a unit; stol skips
    // the first and stops at the last. Without such a line the result is 0.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Writing 5 lowers the recorded peak to the memory resident now, not to zero, so later readings
// include what the process already holds. The temporary stream closes at the end of the statement,
// which puts the reset in force before the read starts.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

class WholeReadBenchmark : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        server::Session::createDatabase(server->address(), QStringLiteral("Bench"), server->user());
        db = server->open(QStringLiteral("Bench"));
    }

    // Rows of six columns as a voucher row has them: keys, codes, a date, a description, an amount.
    void addRows(int count) {
        db->exec(QStringLiteral("CREATE TABLE bench_rows (id BIGINT PRIMARY KEY, kind INTEGER, code "
                                "VARCHAR(10), day VARCHAR(6), description VARCHAR(100), amount BIGINT)"));
        // The day runs from 10 to 27, so it keeps two digits and fits VARCHAR(6): x = 20 gives
        // 040112. The cast to BIGINT comes before the multiplication because 1,000,000 * 12345
        // exceeds 32 bits.
        const QString values = QStringLiteral(
            "x, x % 7, '1010' || CAST(x % 100 AS VARCHAR(3)), '0401' || CAST(10 + x % 18 AS VARCHAR(2)), "
            "'شرح رديف سند شماره ' || CAST(x AS VARCHAR(10)), CAST(x AS BIGINT) * 12345");
        // Both branches yield x from 1 to count; SQLite counts up with a recursive query in place
        // of generate_series.
        if (db->isSQLite())
            db->exec(
                QStringLiteral("WITH RECURSIVE s(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM s WHERE x < "
                               "?) INSERT INTO bench_rows SELECT %1 FROM s")
                    .arg(values),
                {count});
        else
            db->exec(QStringLiteral("INSERT INTO bench_rows SELECT %1 FROM generate_series(1, ?) AS g(x)")
                         .arg(values),
                     {count});
    }

    // Every row read into memory three times, with and without a bound value.
    void readAll(int count) {
        // Filled once for both passes, as a second CREATE TABLE of the same name would fail.
        addRows(count);
        const QString all = QStringLiteral("SELECT id, kind, code, day, description, amount FROM bench_rows");
        // Ids start at 1, so "id > 0" keeps every row and the two passes differ just in having a
        // bound value.
        for (const bool bound : {false, true}) {
            long peak = 0;
            const Times t = threeRuns([&] {
                resetPeak();
                const server::RowSet rs =
                    bound ? db->select(all + QStringLiteral(" WHERE id > ?"), {0}) : db->select(all);
                // Keeps the highest peak of the three runs.
                peak = std::max(peak, peakKilobytes());
                ASSERT_EQ(rs.rowCount(), count);
            });
            std::printf(
                "%s, %d rows of 6 columns read whole%s: %lld ms best, %lld median; peak memory %ld MB\n",
                qPrintable(server::engineName(GetParam())), count, bound ? " (a bound value)" : "", t.best,
                t.median, peak / 1024);
        }
    }

    std::unique_ptr<server::Session> db;
};

// Not a test: the reading of whole results through the session.
TEST_P(WholeReadBenchmark, DISABLED_TwoHundredThousandRows) {
    readAll(200000);
}

TEST_P(WholeReadBenchmark, DISABLED_AMillionRows) {
    readAll(1000000);
}

DAFTAR_ENGINES(WholeReadBenchmark);

} // namespace
