/*
 * Gives server tests a fresh accounting database, an open connection to it and helpers that write
 * chart rows straight into the tables. SetUp creates the database and connects; a derived fixture
 * then calls setLengths and builds the chart from the top down, since each helper returns the row
 * id that the next level takes as its parent. The helpers insert through the server session behind
 * conn and so do not pass through the procedures under test. The code lengths are held both in the
 * database and in this object, and setLengths keeps the two the same.
 */
#pragma once

#include "platform/CConnection.h"
#include "server/chart/ChartCodes.h"
#include "server/Session.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>
#include <memory>
#include <QVariant>

// An accounting database with a small chart, reached through the connection object the windows use.
class ChartDbTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without this check a skipped or failed base SetUp would still run on into
        // createDatabase.
        if (IsSkipped() || HasFatalFailure()) return;
        server->createDatabase(QStringLiteral("Acc1"), server::DatabaseKind::Accounting);
        conn = connect();
        ASSERT_TRUE(conn->isOpen()) << conn->FirstErrorText().toStdString();
    }

    // Makes a separate connection on each call and leaves the result of opening it to the caller,
    // who has to test isOpen() as SetUp does.
    std::unique_ptr<CConnection> connect() const {
        auto c = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"), server->user(),
                                               QString());
        c->OpenConnection();
        return c;
    }

    // The server session that belongs to conn, so it can be used only after SetUp has connected.
    server::Session& db() { return serverSession(*conn); }

    void setLengths(const codes::CodeLengths& l) {
        // Kept here as well because mainAccount cuts the group code out of the account code with
        // it.
        lengths = l;
        const std::pair<const char*, int> keys[] = {{"Groupsize", l.group},     {"Mainsize", l.main},
                                                    {"Ledger1size", l.ledger1}, {"Ledger2size", l.ledger2},
                                                    {"Detail1size", l.detail1}, {"Detail2size", l.detail2},
                                                    {"Cost1size", l.cost1},     {"Cost2size", l.cost2}};
        // Each key is deleted before it is inserted, so a test may set other lengths after its
        // fixture did. Codes already stored are not rewritten.
        for (const auto& [k, v] : keys) {
            db().exec(QStringLiteral("DELETE FROM Preferences WHERE PreferenceKey = ?"),
                      {QString::fromLatin1(k)});
            db().exec(
                QStringLiteral(
                    "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES (?, ?, 1)"),
                {QString::fromLatin1(k), QString::number(v)});
        }
    }

    qint64 add(const QString& sql, const QVariantList& binds,
               const QString& key = QStringLiteral("Uniqueid")) {
        return db().insert(sql, binds, key);
    }
    qint64 group(const QString& code, const QString& name) {
        return add(QStringLiteral("INSERT INTO AccGroups (MainGroupCode, MainGroupName) VALUES (?, ?)"),
                   {code, name});
    }
    // Takes the full code and derives the group from its first digits: with a group length of 2,
    // "1001" belongs to group "10". The group is stored by code, unlike the lower levels, which
    // store the id of their parent.
    qint64 mainAccount(const QString& code, const QString& name, int agentSituation = 1) {
        return add(
            QStringLiteral(
                "INSERT INTO AccMain (ACC_GROUP_CODE, ACC_MAIN_CODE, ACC_MAIN_DESC, ACC_AGENT_SITUATION) "
                "VALUES (?, ?, ?, ?)"),
            {code.left(lengths.group), code, name, agentSituation});
    }
    // A subsidiary: flags are cost centre, second-level subsidiaries, currency, follow-up, quantity.
    qint64 agent(qint64 main, const QString& own, const QString& name, int costCenter = 0, int subs = 0,
                 int currency = 0, int followUp = 0, int quantity = 0) {
        return add(
            QStringLiteral(
                "INSERT INTO AccAgents (ACC_MAIN_CODE, ACC_AGENT_CODE, ACC_AGENT_DESC, CostCenter, "
                "ACC_DETAILS_SITUATION, B_Arzi, B_Daryafti, B_Tedadi) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {main, own, name, costCenter, subs, currency, followUp, quantity});
    }
    // Takes the id of the subsidiary and only the digits of its own level. The column
    // ACC_AGENT_CODE holds that id here, while in AccAgents it holds digits.
    qint64 agentSub(qint64 agent, const QString& own, const QString& name) {
        return add(QStringLiteral(
                       "INSERT INTO AccAgentsSub (ACC_AGENT_CODE, ACC_AGENT_SUB_CODE, ACC_AGENT_SUB_DESC) "
                       "VALUES (?, ?, ?)"),
                   {agent, own, name});
    }
    qint64 detailGroup(const QString& code, const QString& name) {
        return add(QStringLiteral(
                       "INSERT INTO AccDetailsGroup (ACC_DET_GROUP_CODE, ACC_DET_GROUP_DESC) VALUES (?, ?)"),
                   {code, name});
    }
    // The code is stored as given, so a test passes it at its full length, as in "042" for three
    // digits.
    qint64 detail(const QString& code, const QString& name, qint64 group, int status = 1) {
        return add(
            QStringLiteral("INSERT INTO AccDetails (ACC_DET_CODE, ACC_DET_DESC, ACC_DET_GROUP_CODE, Status) "
                           "VALUES (?, ?, ?, ?)"),
            {code, name, group, status});
    }
    // A link of an account to a detail group at the first (level 1) or second (level 2) detail level.
    void link(qint64 agent, const QVariant& agentSub, qint64 group, int level) {
        // One row carries the group in one of two columns and leaves the other NULL. A null
        // agentSub ties the link to the subsidiary itself, and a level other than 1 or 2 would
        // leave both columns empty.
        add(QStringLiteral(
                "INSERT INTO AgentDetailsGroup (AgentCode, AgentsSubCode, DetailsGroup1, DetailsGroup2) "
                "VALUES (?, ?, ?, ?)"),
            {agent, agentSub, level == 1 ? QVariant(group) : QVariant(),
             level == 2 ? QVariant(group) : QVariant()});
    }
    // hasSub only sets the flag; the second-level rows come from costSub, which takes the id
    // returned here.
    qint64 cost(const QString& code, const QString& name, int hasSub = 0) {
        return add(QStringLiteral(
                       "INSERT INTO costcenter (Cost_CODE, cost_DESC, cost_SUB_SITUATION) VALUES (?, ?, ?)"),
                   {code, name, hasSub});
    }
    qint64 costSub(qint64 parent, const QString& own, const QString& name) {
        return add(
            QStringLiteral(
                "INSERT INTO costcentersub (cost_CODE, cost_SUB_CODE, cost_SUB_DESC) VALUES (?, ?, ?)"),
            {parent, own, name});
    }

    std::unique_ptr<CConnection> conn;
    // Holds its default values until setLengths is called, so that call has to come before
    // mainAccount.
    codes::CodeLengths lengths;
};
