#include "tests/server/MatchingFixture.h"
#include "tests/support/Benchmark.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

class AutoAnalysisTest : public MatchingDbTest {
protected:
    // AutoAnalysis on the cash fund; `a`, `b` the criterion flags.
    int autoMatch(const QString& from, const QString& to, int a, int b, const QString& docFrom = QString(),
                  const QString& docTo = QString()) {
        conn->ClearErrors();
        QVariantList v{from,      to,        QString(), QStringLiteral("10101"),
                       QString(), QString(), qint16(a), qint16(b),
                       docFrom,   docTo};
        return conn->ExecSP(QStringLiteral("AutoAnalysis"), v);
    }
};

// One fixture walked through the three criteria: by dates, then by voucher numbers of the year.
// Only the cash fund's rows are matched (their counter rows on the payables are not listed).
TEST_P(AutoAnalysisTest, PairsOpenRowsOldestFirstByTheChosenCriterion) {
    const qint64 d1 = cashRow(1000, 0, QStringLiteral("040105"), QStringLiteral("A1")); // no. 1
    const qint64 c2 = cashRow(0, 1000, QStringLiteral("040106"), QStringLiteral("A1")); // 2
    const qint64 c3 = cashRow(0, 1000, QStringLiteral("040107"), QStringLiteral("Z9")); // 3
    const qint64 d4 = cashRow(700, 0, QStringLiteral("040120"), QStringLiteral("B2"));  // 4
    const qint64 c5 = cashRow(0, 400, QStringLiteral("040115"), QStringLiteral("B2"));  // 5
    const qint64 c6 = cashRow(0, 300, QStringLiteral("040125"), QStringLiteral("B2 ")); // 6
    const qint64 c7 = cashRow(0, 700, QStringLiteral("040126"));                        // 7
    const qint64 d8 = cashRow(1000, 0, QStringLiteral("040108"), QStringLiteral("A1")); // 8, newer than 1
    const qint64 d9 = cashRow(600, 0, QStringLiteral("040128"));                        // 9
    // Amount and tracking number, the first days of the year: the older debit takes the credit.
    ASSERT_EQ(autoMatch(QStringLiteral("040101"), QStringLiteral("040112"), 1, 0), 0)
        << conn->FirstErrorText().toStdString();
    QStringList expected{match(d1, c2, 1000)};
    EXPECT_EQ(matches(), expected);

    // Already matched in part: 100 of the debit row 4 and of the credit row 7.
    db().exec(
        QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) VALUES (?, ?, ?)"),
        {d4, c7, units(100)});
    // Tracking numbers, vouchers 4 to 7 of the session's year: the oldest credit first, the rest
    // only as far as the debit row is still open; row 7 has no tracking number.
    ASSERT_EQ(autoMatch(QString(), QString(), 0, 0, QStringLiteral("4"), QStringLiteral("7")), 0)
        << conn->FirstErrorText().toStdString();
    expected << match(d4, c5, 400) << match(d4, c6, 200) << match(d4, c7, 100);
    expected.sort();
    EXPECT_EQ(matches(), expected);

    // Equal open amounts over the whole year, tracking numbers aside: 600 is open on rows 7 and 9,
    // 1000 on rows 3 and 8; row 1's 1000 is settled already.
    ASSERT_EQ(autoMatch(QStringLiteral("040101"), QStringLiteral("041229"), 0, 1), 0)
        << conn->FirstErrorText().toStdString();
    expected << match(d9, c7, 600) << match(d8, c3, 1000);
    expected.sort();
    EXPECT_EQ(matches(), expected);
    for (const qint64 k : {d1, d4, d8, d9})
        EXPECT_LE(matched(k, true), Money::fromRials(1000));

    // A second run finds nothing open that pairs.
    ASSERT_EQ(autoMatch(QStringLiteral("040101"), QStringLiteral("041229"), 0, 1), 0);
    EXPECT_EQ(matches(), expected);
    EXPECT_EQ(autoMatch(QStringLiteral("0401"), QString(), 1, 0), CConnection::kCallFailed);
    EXPECT_EQ(autoMatch(QString(), QString(), 1, 0, QStringLiteral("1 OR 1=1")), CConnection::kCallFailed);
}

// Automatic matching of 100,000 open rows of one account: 50,000 debit rows and as many credit
// rows, each debit with one credit of its amount and tracking number.
TEST_P(AutoAnalysisTest, DISABLED_Benchmark100000OpenRowsOfOneAccount) {
    const qint64 cash =
        db().scalar(QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = '101'")).toLongLong();
    const qint64 fund =
        db().scalar(QStringLiteral("SELECT Uniqueid FROM AccAgents WHERE ACC_MAIN_CODE = ? AND "
                                   "ACC_AGENT_CODE = '01'"),
                    {cash})
            .toLongLong();
    db().exec(QStringLiteral(
        "INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Note, Typeid, subsystem_code, userid) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "SELECT CAST(i AS VARCHAR(20)), '0401' || CASE WHEN i % 28 < 9 THEN '0' ELSE '' END || "
        "CAST(i % 28 + 1 AS VARCHAR(2)), 0, 1, 5, 2 FROM n"));
    const qint64 first = db().scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccountMaster")).toLongLong();
    db().exec(
        QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                       "Debit_Amount, Credit_Amount, PaygiriDesc) "
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                       "SELECT ? + i / 100, i % 100 + 1, ?, ?, CASE WHEN i % 2 = 0 THEN CAST(i / 2 % 500 + 1 "
                       "AS BIGINT) * "
                       "10000000 ELSE 0 END, CASE WHEN i % 2 = 1 THEN CAST(i / 2 % 500 + 1 AS BIGINT) * "
                       "10000000 ELSE 0 END, "
                       "'T' || CAST(i / 2 AS VARCHAR(10)) FROM n"),
        {first, cash, fund});
    // The engine's statistics of the new rows, as a server that has run a while keeps them.
    const bool pg = GetParam() == server::Engine::PostgreSQL;
    db().exec(pg ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE"));
    for (const auto& [name, a, b] : {std::tuple{"amount and tracking number", 1, 0},
                                     std::tuple{"amount", 0, 1}, std::tuple{"tracking number", 0, 0}}) {
        // Each run starts from no match at all, the deleted ones cleared away.
        const Times t = threeRuns(
            [&] {
                db().exec(QStringLiteral("DELETE FROM Analysis"));
                if (pg) db().exec(QStringLiteral("VACUUM ANALYZE Analysis"));
            },
            [&] {
                ASSERT_EQ(autoMatch(QStringLiteral("040101"), QStringLiteral("041229"), a, b), 0)
                    << conn->FirstErrorText().toStdString();
            });
        EXPECT_EQ(count(QStringLiteral("Analysis")), 50000);
        std::cout << "AutoAnalysis of 100,000 open rows by " << name << " ("
                  << server::engineName(GetParam()).toStdString() << "): best " << t.best << " ms, median "
                  << t.median << " ms" << std::endl;
    }
}

DAFTAR_ENGINES(AutoAnalysisTest);

} // namespace
