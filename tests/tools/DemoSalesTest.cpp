/*
 * Installs the demo company and asks its accounting database Acc1 for customer balances and final
 * sales, branch by branch. The rows of one query supply the arguments of the next: the branch list
 * feeds CustomerBalances, and the result of spSaleCity feeds spCaculateFinalSaleOfCity. The
 * session is set on the connection before the first of these calls, and the same connection serves
 * them all.
 */
#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "platform/CConnection.h"
#include "tests/support/DemoCompany.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

class DemoSalesTest : public EngineTest {};

// Every branch the demo lists has a sales database the map finds, with a customer of the branch's
// prefix; the head office's sales database is the one SaleDB names.
TEST_P(DemoSalesTest, EveryBranchComparesAgainstItsSalesDatabase) {
    QTemporaryDir config;
    const QString error = InstallDemoCompany(*server, config.path());
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    CConnection c(server->serverText(), QStringLiteral("Acc1"), server->user(), QString());
    ASSERT_TRUE(c.OpenConnection()) << c.FirstErrorText().toStdString();
    // Today's date starts with a two-digit year, so "05" becomes 1400 + 5 = 1405.
    setTestSession(c, 1, QStringLiteral("مديران"), 1400 + GetTodayShamsi().left(2).toInt());
    Recordset branches = c.OpenRecordset(QStringLiteral(
        "SELECT CityName, BankName, CustomerPrefix FROM DurvaneSecurity.SaleCities1 ORDER BY CityName"));
    // The loop below checks only the rows it is given, so a missing branch has to be caught here.
    ASSERT_EQ(branches.rows().rowCount(), 12);
    for (int b = 0; b < branches.rows().rowCount(); ++b) {
        const server::RowSet& r = branches.rows();
        // The query returns city, bank, prefix, but the procedure takes the bank before the city,
        // hence columns 1, 0, 2. The leading 0 goes with a branch; the head office call below
        // passes 1.
        QVariantList v{0, r.value(b, 1),    r.value(b, 0), r.value(b, 2),
                       3, GetTodayShamsi(), QString(),     QString(),
                       0, QString()};
        Recordset rows = c.ExecSPRecordset(QStringLiteral("CustomerBalances"), v);
        ASSERT_TRUE(rows.isValid()) << c.FirstErrorText().toStdString();
        ASSERT_EQ(rows.rows().rowCount(), 1) << r.value(b, 0).toString().toStdString();
        EXPECT_TRUE(rows.rows().value(0, 1).toString().startsWith(r.value(b, 2).toString()));
    }
    const QString saleDb =
        c.Scalar(QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = 'SaleDB'"))
            .toString();
    // The head office is asked for by database name alone, with city and prefix left empty.
    QVariantList v{1, saleDb, QString(), QString(), 3, GetTodayShamsi(), QString(), QString(), 0, QString()};
    Recordset head = c.ExecSPRecordset(QStringLiteral("CustomerBalances"), v);
    ASSERT_TRUE(head.isValid()) << c.FirstErrorText().toStdString();
    EXPECT_EQ(head.rows().rowCount(), 3);

    // The branch performance: every active branch, each with its final sales.
    QVariantList period{GetTodayShamsi().left(2) + QStringLiteral("0101"), GetTodayShamsi(), QString()};
    Recordset costs = c.ExecSPRecordset(QStringLiteral("spSaleCity"), period);
    ASSERT_TRUE(costs.isValid()) << c.FirstErrorText().toStdString();
    // One fewer than the 12 branches listed above, so a procedure that returned the whole list
    // would fail here.
    EXPECT_EQ(costs.rows().rowCount(), 11);
    for (int b = 0; b < costs.rows().rowCount(); ++b) {
        QVariantList args{costs.rows().value(b, 1), period[0], period[1], 0};
        Recordset sales = c.ExecSPRecordset(QStringLiteral("spCaculateFinalSaleOfCity"), args);
        ASSERT_TRUE(sales.isValid()) << c.FirstErrorText().toStdString();
        EXPECT_GT(sales.rows().value(0, 0).value<Money>(), Money());
    }
}

DAFTAR_ENGINES(DemoSalesTest);

} // namespace
