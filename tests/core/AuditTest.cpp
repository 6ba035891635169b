/*
 * Checks the two audit trails, the Logs table filled by WriteLog() and the UserAction table filled
 * by LogUserAction(), and the date text that UserActionDate() builds. The fixture creates an
 * accounting database, connects to it and fills the global login state, which the audit functions
 * read instead of taking it as arguments. The values set there are the ones expected in the stored
 * rows. LogUserAction() gets the caller's connection, so its row shares the transaction of the
 * change it describes.
 */
#include "core/Audit.h"
#include "core/LoginState.h"
#include "server/Schema.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>
#include <QDateTime>

namespace {

class AuditTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The database has to exist before the connection below can open it.
        server->createDatabase(QStringLiteral("Acc1"), server::DatabaseKind::Accounting);
        ResetLoginState();
        gMainConn = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"),
                                                  server->user(), QString());
        ASSERT_TRUE(gMainConn->OpenConnection());
        gUserID = 12;
        gUserName = QStringLiteral("علي");
        gFiscalYear = 1405;
        gIdentifier = 70000;
        gCompanyNo = 40000; // not narrowed to 16 bits
        // A plain table whose rows play the part of the business change that an audit row goes
        // with.
        ASSERT_TRUE(gMainConn->Execute(
            QStringLiteral("CREATE TABLE Things (Id INTEGER PRIMARY KEY, Name VARCHAR(20))")));
    }
    void TearDown() override { ResetLoginState(); }

    int count(const QString& table) {
        return gMainConn->Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
};

// Modes 0, 1 and 6 are stored as 1, modes 2 and 3 as themselves and -1 as 4. Modes 4, 5 and 7
// write no row, yet WriteLog() still returns true: having nothing to log is no failure.
TEST_P(AuditTest, LogModesAndValues) {
    struct Case {
        int mode;
        int code; // 0: nothing written
    } cases[] = {{0, 1}, {1, 1}, {6, 1}, {2, 2}, {3, 3}, {-1, 4}, {4, 0}, {5, 0}, {7, 0}};
    for (const Case& c : cases) {
        // Rows of earlier cases stay in the table, so the test compares the count before and after
        // the call.
        const int before = count(QStringLiteral("Logs"));
        ASSERT_TRUE(WriteLog(QStringLiteral("Form"), 0, c.mode, QStringLiteral("frmX"),
                             QStringLiteral("عنوان"), QString(), QString()));
        EXPECT_EQ(count(QStringLiteral("Logs")) - before, c.code ? 1 : 0) << c.mode;
        if (c.code) {
            // The highest LogID comes first, so the scalar is the mode of the row just written.
            EXPECT_EQ(gMainConn->Scalar(QStringLiteral("SELECT Mode FROM Logs ORDER BY LogID DESC")).toInt(),
                      c.code);
        }
    }
    // Reads the oldest row, the one from mode 0. The caption passed to WriteLog() is found in
    // Value1.
    Recordset r = gMainConn->OpenRecordset(QStringLiteral("SELECT * FROM Logs ORDER BY LogID"));
    EXPECT_EQ(r.Fields(QStringLiteral("UserID")).toInt(), 12);
    EXPECT_EQ(r.Fields(QStringLiteral("CompanyNo")).toInt(), 40000);
    EXPECT_EQ(r.Fields(QStringLiteral("Identifier")).toLongLong(), 70000);
    EXPECT_EQ(r.Fields(QStringLiteral("Value1")).toString(), QStringLiteral("عنوان"));
}

// Three transactions in a row on one connection. Each leaves the tables as the next one expects
// them, so their order matters.
TEST_P(AuditTest, ActionRowCommitsAndRollsBackWithItsChange) {
    // Rolled back: neither the change nor its audit row stays.
    ASSERT_TRUE(gMainConn->BeginTrans());
    ASSERT_TRUE(gMainConn->Execute(QStringLiteral("INSERT INTO Things (Id, Name) VALUES (1, 'a')")));
    ASSERT_TRUE(
        LogUserAction(QStringLiteral("INSERT"), QStringLiteral("ارز"), QStringLiteral("1"), *gMainConn));
    ASSERT_TRUE(gMainConn->RollbackTrans());
    EXPECT_EQ(count(QStringLiteral("UserAction")), 0);
    EXPECT_EQ(count(QStringLiteral("Things")), 0);

    // A failing audit write fails the caller, who rolls the change back.
    ASSERT_TRUE(gMainConn->BeginTrans());
    ASSERT_TRUE(gMainConn->Execute(QStringLiteral("INSERT INTO Things (Id, Name) VALUES (2, 'b')")));
    // With its table renamed, the audit insert must fail. The rename belongs to the transaction
    // too.
    ASSERT_TRUE(gMainConn->Execute(QStringLiteral("ALTER TABLE UserAction RENAME TO UserActionGone")));
    EXPECT_FALSE(
        LogUserAction(QStringLiteral("INSERT"), QStringLiteral("ارز"), QStringLiteral("2"), *gMainConn));
    ASSERT_TRUE(gMainConn->RollbackTrans());
    EXPECT_EQ(count(QStringLiteral("Things")), 0);
    // This count works only because the rollback has also given the table its name back.
    EXPECT_EQ(count(QStringLiteral("UserAction")), 0);

    // Committed: the row holds the login state.
    ASSERT_TRUE(gMainConn->BeginTrans());
    ASSERT_TRUE(
        LogUserAction(QStringLiteral("UPDATE"), QStringLiteral("نوع سند"), QStringLiteral("7"), *gMainConn));
    ASSERT_TRUE(gMainConn->CommitTrans());
    Recordset r = gMainConn->OpenRecordset(QStringLiteral("SELECT * FROM UserAction"));
    // Exactly one row: the two transactions rolled back above have left nothing behind.
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.Fields(QStringLiteral("ActionType")).toString(), QStringLiteral("UPDATE"));
    EXPECT_EQ(r.Fields(QStringLiteral("Userid")).toInt(), 12);
    EXPECT_EQ(r.Fields(QStringLiteral("UserYear")).toInt(), 1405);
    EXPECT_EQ(r.Fields(QStringLiteral("AccType")).toString(), QStringLiteral("نوع سند"));
    EXPECT_EQ(r.Fields(QStringLiteral("AccNumber")).toString(), QStringLiteral("7"));
    // The shortest possible text has 14 characters: 8 for the date, 1 for the dash and 5 for a
    // time such as 9:5:3.
    EXPECT_EQ(r.Fields(QStringLiteral("ActionDate")).toString().size() >= 14, true);
}

DAFTAR_ENGINES(AuditTest);

// The year is cut to two digits and the date keeps its leading zeros, so 1405/09/30 becomes
// 05/09/30. The time parts are written unpadded, and a zero second stays as a single 0.
TEST(Audit, ActionDateHasNoLeadingZerosInTheTime) {
    // 1386/07/15 is 2007-10-07.
    EXPECT_EQ(UserActionDate(QDateTime(QDate(2007, 10, 7), QTime(9, 5, 3))),
              QStringLiteral("86/07/15-9:5:3"));
    EXPECT_EQ(UserActionDate(QDateTime(QDate(2026, 12, 21), QTime(23, 59, 0))),
              QStringLiteral("05/09/30-23:59:0"));
}

} // namespace
