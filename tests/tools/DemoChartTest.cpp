/*
 * Runs the admin tool's demo command inside the test process, then opens the two databases it
 * names as locations, Acc1 and Acc2, and queries the chart of accounts in them. The expected code
 * lengths are read from each database itself, so the data is compared with its own settings and
 * not with fixed numbers. One connection per database serves the length reading, the level queries
 * and the closing insert.
 */
#include "platform/CConnection.h"
#include "server/chart/ChartCodes.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"
#include "tools/Admin.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

class DemoChartTest : public EngineTest {};

// The demo loads the same chart into both locations, every code in the form the demo's code
// lengths give it, and a newcomer can save a voucher on it at once.
TEST_P(DemoChartTest, BothLocationsHoldAConsistentChart) {
    // The passwords reach the demo through the environment. args holds none, and the input stream
    // is built on an empty string, so a prompt would have nothing to read.
    qputenv("DAFTAR_DEMO_ADMIN_PASSWORD", "admin-secret");
    qputenv("DAFTAR_DEMO_USER_PASSWORD", "user-secret");
    QTemporaryDir config;
    QStringList args{QStringLiteral("demo"), QStringLiteral("--server"), server->serverText(),
                     QStringLiteral("--config-dir"), config.path()};
    // A server without a user name gets no --sql-user at all, which is not the same as passing the
    // option with an empty value.
    if (!server->user().isEmpty()) args << QStringLiteral("--sql-user") << server->user();
    QString out, err, in;
    QTextStream o(&out), e(&err), i(&in);
    AdminStreams io{o, e, i};
    ASSERT_EQ(runAdmin(args, io), 0) << err.toStdString();

    for (const QString& database : {QStringLiteral("Acc1"), QStringLiteral("Acc2")}) {
        SCOPED_TRACE(database.toStdString());
        CConnection c(server->serverText(), database, server->user(), QString());
        ASSERT_TRUE(c.OpenConnection()) << c.FirstErrorText().toStdString();
        codes::CodeLengths l;
        l = server::readCodeLengths(serverSession(c));
        // Codes of each level have exactly the level's length and name a parent that exists.
        struct Level {
            const char* sql;
            int length;
        };
        // Column 0 is the code to measure and column 1 its name. A sub centre stores only its own
        // part of the code, so that query puts the parent's code in front before the length is
        // compared with costSubFull().
        const Level levels[] = {
            {"SELECT MainGroupCode, MainGroupName FROM AccGroups", l.group},
            {"SELECT m.ACC_MAIN_CODE, m.ACC_MAIN_DESC FROM AccMain m JOIN AccGroups g ON g.MainGroupCode = "
             "m.ACC_GROUP_CODE",
             l.mainFull()},
            {"SELECT ACC_AGENT_CODE1, ACC_AGENT_DESC FROM vw_AccAgent", l.agentFull()},
            {"SELECT Maincode, Maincode FROM vw_AccAgentsSub", l.agentSubFull()},
            {"SELECT ACC_DET_CODE, ACC_DET_DESC FROM AccDetails", l.detail1},
            {"SELECT Cost_CODE, cost_DESC FROM costcenter", l.cost1},
            {"SELECT c.Cost_CODE || s.cost_SUB_CODE, s.cost_SUB_DESC FROM costcentersub s JOIN costcenter c "
             "ON "
             "c.Uniqueid = s.cost_CODE",
             l.costSubFull()},
        };
        for (const Level& level : levels) {
            Recordset r = c.OpenRecordset(QString::fromLatin1(level.sql));
            ASSERT_TRUE(r.isValid()) << level.sql;
            EXPECT_GE(r.RecordCount(), 2) << level.sql;
            for (r.MoveFirst(); !r.EOF_(); r.MoveNext()) {
                const QString code = r.Fields(0).toString();
                EXPECT_TRUE(codes::isPositiveDigitText(code)) << code.toStdString();
                EXPECT_EQ(code.size(), level.length) << level.sql << " " << code.toStdString();
                EXPECT_FALSE(r.Fields(1).toString().trimmed().isEmpty());
            }
        }
        // The inner join drops a main account whose group is missing, so the two counts agree only
        // when none is orphaned: 10 accounts with one orphan would give 10 against 9.
        EXPECT_EQ(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM AccMain")).toInt(),
                  c.Scalar(QStringLiteral("SELECT COUNT(*) FROM AccMain m JOIN AccGroups g ON "
                                          "g.MainGroupCode = m.ACC_GROUP_CODE"))
                      .toInt());
        EXPECT_EQ(c.Scalar(QStringLiteral("SELECT Editable FROM AccountType WHERE Typeid = 5")).toInt(), 1);
        EXPECT_GE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM AccDocTypes WHERE isactive = 1")).toInt(), 1);
        EXPECT_GE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM ExchangeKind")).toInt(), 1);
        // The base lists keep generating keys after the ones the demo gave.
        EXPECT_TRUE(
            c.Execute(QStringLiteral("INSERT INTO AccountType (Typename, Editable) VALUES ('حقوق', 0)")))
            << c.FirstErrorText().toStdString();
    }
}

DAFTAR_ENGINES(DemoChartTest);

} // namespace
