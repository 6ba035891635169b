#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"

#include "base/Money.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using SpecialReportBenchmark = VoucherDbTest;

// Not a test: a run of a special report of 100 account items (a subsidiary each, every other one
// by a percentage) and 100 formula items of two formula rows each, 200 in all, over a year of
// 1,000,000 voucher rows on 1,000 subsidiaries, up to the middle of the year; then its preview tree.
TEST_P(SpecialReportBenchmark, DISABLED_ARunOf200FormulaRowsOverAMillionRows) {
    const QStringList agents = largecompany::addSubsidiaries(db());
    largecompany::addVoucherRows(db(), 1000000, 1000);
    ASSERT_EQ(count(QStringLiteral("AccountDetail")), 1000000);
    db().info().rights.insert(QStringLiteral("mnu42"), {true, true, true, true});
    const qint64 rep = db().insert(QStringLiteral("INSERT INTO tSpecialRep (RepDesc) VALUES ('بزرگ')"), {},
                                   QStringLiteral("RepID"));
    QList<qint64> items;
    for (int i = 0; i < 200; ++i)
        items << db().insert(
            QStringLiteral(
                "INSERT INTO tSrepDefinition (RepID, DefDesc, Priority, Visible) VALUES (?, ?, ?, 1)"),
            {rep, QStringLiteral("آيتم %1").arg(i), i / 20}, QStringLiteral("DefID"));
    for (int i = 0; i < 100; ++i) {
        QVariantList v{items[i],
                       agents[i * 10],
                       QString(),
                       i % 2,
                       i % 2 ? QVariant(Money::fromRials(40).toVariant()) : QVariant(),
                       QVariant()};
        ASSERT_EQ(conn->ExecSP(QStringLiteral("sp_SrepCodeLineSave"), v), 0)
            << conn->FirstErrorText().toStdString();
    }
    // Each formula item adds the account item of its number and the formula item before it.
    for (int i = 100; i < 200; ++i)
        for (qint64 term : {items[i - 100], items[i == 100 ? 0 : i - 1]})
            db().insert(
                QStringLiteral("INSERT INTO tSrepFormula (ParentID, DefID, Operation) VALUES (?, ?, ?)"),
                {items[i], term, i % 3 == 0 ? 1 : 0}, QStringLiteral("FormulaID"));
    ASSERT_EQ(count(QStringLiteral("tSrepFormula")), 200);

    const Times made = threeRuns([&] {
        QVariantList v{QStringLiteral("041230"), QStringLiteral("04"), QStringLiteral("040615"), rep,
                       QStringLiteral("نسخه")};
        ASSERT_EQ(conn->ExecSP(QStringLiteral("sp_SpecialRep1"), v), 0)
            << conn->FirstErrorText().toStdString();
    });
    const qint64 exec = db().scalar(QStringLiteral("SELECT MAX(ExecID) FROM tSrepExecution")).toLongLong();
    // The first account item holds its subsidiary's balance, as the rows themselves give it.
    const Money balance = Money::fromColumn(db().scalar(
        QStringLiteral(
            "SELECT SUM(d.Debit_Amount - d.Credit_Amount) FROM AccountDetail d JOIN AccountMaster h ON "
            "h.Uniqueid = d.masterid JOIN AccAgents a ON a.Uniqueid = d.ACC_AGENT_CODE JOIN AccMain m "
            "ON m.Uniqueid = a.ACC_MAIN_CODE WHERE h.ISSUE_DATE <= '040615' AND m.ACC_MAIN_CODE || "
            "a.ACC_AGENT_CODE = ?"),
        {agents[0]}));
    EXPECT_NE(balance, Money());
    EXPECT_EQ(
        Money::fromColumn(db().scalar(
            QStringLiteral("SELECT Value FROM tSrepExecDef WHERE ExecID = ? AND Kind = 0 AND SrcKey = ?"),
            {exec, items[0]})),
        balance);
    const Times tree = threeRuns([&] {
        const Recordset rs = conn->ExecSPRecordset(QStringLiteral("sp_SRepPreviewTree"), {exec, exec - 1});
        ASSERT_TRUE(conn->FirstErrorText().isEmpty()) << conn->FirstErrorText().toStdString();
        EXPECT_GT(rs.rows().rowCount(), 200);
    });
    std::printf("%s, 1,000,000 rows, 200 formula rows: sp_SpecialRep1 %lld ms best, %lld median; "
                "sp_SRepPreviewTree %lld ms best, %lld median\n",
                qPrintable(server::engineName(GetParam())), made.best, made.median, tree.best, tree.median);
}

DAFTAR_ENGINES(SpecialReportBenchmark);

} // namespace
