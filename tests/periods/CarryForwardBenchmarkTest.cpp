/*
 * Measures how long it takes to list the balances of a large year and issue its closing and
 * opening notes. The test fills the database once, then repeats loadBalances and issue three
 * times, removing the new notes after each run so that the next one meets the same data. The times
 * are printed beside the target and not asserted; the checks cover only the correctness of the
 * result.
 */
#include "core/LoginState.h"
#include "periods/carry/CarryForward.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <vector>

namespace {

// A year of 500,000 vouchers (1,000,000 rows) over 1,000 subsidiaries and ten detail accounts,
// carried from 1404 into 1405 with every balance ticked.
class CarryForwardBenchmark : public VoucherDbTest {};

// GoogleTest skips names that start with DISABLED_ unless disabled tests are asked for on the
// command line.
TEST_P(CarryForwardBenchmark, DISABLED_TenThousandBalancesOverAMillionRows) {
    db().execAll({
        QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (1405, 0)"),
        QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (2, 'افتتاحيه', 1)"),
        QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (3, 'اختتاميه', 1)"),
    });
    largecompany::addSubsidiaries(db());
    QList<qint64> details;
    for (int i = 0; i < 10; ++i)
        details << detail(QStringLiteral("09%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("تفصيلي"),
                          detailGroup(QStringLiteral("9%1").arg(i), QStringLiteral("گروه")));
    largecompany::addVouchers(db(), 500000);
    // Ten details per subsidiary: each (subsidiary, detail) pair is one balance.
    db().exec(QStringLiteral("CREATE TEMPORARY TABLE bench_details (k INTEGER, id BIGINT)"));
    for (int i = 0; i < details.size(); ++i)
        db().exec(QStringLiteral("INSERT INTO bench_details (k, id) VALUES (?, ?)"), {i, details[i]});
    // Integer division gives three neighbouring masterids the same detail: 30 to 32 yield 10 % 10
    // = 0, and 33 yields 1. Rows of one voucher share a masterid and so a detail.
    db().exec(
        QStringLiteral("UPDATE AccountDetail SET ACC_DET_CODE = (SELECT id FROM bench_details WHERE k = "
                       "(AccountDetail.masterid / 3) % 10)"));
    db().exec(QStringLiteral("DROP TABLE bench_details"));
    // Refreshes the planner's statistics after the bulk changes, so the timed queries are planned
    // for the real table sizes.
    db().exec(QStringLiteral("ANALYZE"));
    const server::SessionRight all{true, true, true, true};
    setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1404, {{"mnu22", all}, {"mnu25", all}});
    gUserID = 2;

    std::vector<qint64> ms;
    int balances = 0;
    for (int run = 0; run < 3; ++run) {
        // The clock covers both the listing and the issuing; the checks and the cleanup come after
        // elapsed() is read.
        QElapsedTimer t;
        t.start();
        const carry::BalanceList list = carry::loadBalances(*conn, 1404, false);
        ASSERT_TRUE(list.ok) << conn->FirstErrorText().toStdString();
        carry::IssueRequest request;
        request.year = 1404;
        request.closing = true;
        const carry::Proposal p = carry::proposalFor(1404);
        request.closingDate = p.closingDate;
        request.openingDate = p.openingDate;
        request.closingDescription = p.closingDescription;
        request.openingDescription = p.openingDescription;
        // Takes over every listed balance, numbered from 1.
        for (int i = 0; i < list.rows.size(); ++i)
            request.rows.append({i + 1, list.rows[i]});
        const carry::IssueResult r = carry::issue(*conn, request);
        ms.push_back(t.elapsed());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        balances = int(list.rows.size());
        EXPECT_EQ(r.opening.debit, r.opening.credit);
        // Each balance adds one row to the closing note and one to the opening note, so 10,000
        // balances make 1,020,000 rows.
        EXPECT_EQ(count(QStringLiteral("AccountDetail")), 1000000 + 2 * balances);
        // The rows go before their heads, because the subquery finds them through AccountMaster.
        db().exec(QStringLiteral("DELETE FROM AccountDetail WHERE masterid IN (SELECT Uniqueid FROM "
                                 "AccountMaster WHERE Typeid IN (2, 3))"));
        db().exec(QStringLiteral("DELETE FROM UserAction"));
        db().exec(QStringLiteral("DELETE FROM AccountMaster WHERE Typeid IN (2, 3)"));
    }
    gUserID = 0;
    // With three sorted times, the first is the fastest and the second the median.
    std::sort(ms.begin(), ms.end());
    std::printf(
        "carry-forward list and notes of %d balances over 1,000,000 rows: %lld ms (median %lld); target "
        "3000 ms\n",
        balances, (long long)ms[0], (long long)ms[1]);
}

DAFTAR_ENGINES(CarryForwardBenchmark);

} // namespace
