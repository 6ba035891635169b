/*
 * Reads the chart of accounts into a flat list of nodes, where each node names its parent by key
 * and parents come before children. load() passes everything through one Builder: the legend, then
 * groups, general accounts, the two subsidiary levels, and last the cost centres tied to accounts
 * by ranges. The letters that start a key tell the level, which keeps equal ids from different
 * tables apart. details() stands alone: it fetches the detail accounts of one subsidiary for a
 * node the caller names, without the Builder.
 */
#include "chart/tree/AccountTree.h"

#include "platform/CConnection.h"

#include <QSet>

namespace {

const QString kSep = QStringLiteral("- ");

class Builder {
public:
    // Drops a node whose key is already taken or whose parent has not been added yet. A dropped
    // key is not remembered, so everything below it is dropped too; that is why load() must add
    // the levels from the top down. An empty parent makes a root.
    void add(const QString& key, const QString& parent, const QString& text, int icon,
             const QString& tag = {}) {
        if (m_keys.contains(key) || (!parent.isEmpty() && !m_keys.contains(parent))) return;
        m_keys.insert(key);
        nodes.append({key, parent, text, tag, icon});
    }
    QList<TreeNode> nodes;

private:
    QSet<QString> m_keys;
};

QString text(const Recordset& rs, const char* field) {
    return rs.Fields(QString::fromLatin1(field)).toString();
}

// The subsidiary a range names: its full code is general + level 1 + level 2 (empty when none).
const QString kAgentOfRange = QStringLiteral(
    "JOIN AccMain m ON 1 = 1 JOIN AccAgents a ON a.ACC_MAIN_CODE = m.Uniqueid "
    "LEFT JOIN AccAgentsSub s ON s.ACC_AGENT_CODE = a.Uniqueid "
    "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(s.ACC_AGENT_SUB_CODE, '') = TRIM(r.Agentcode)");

} // namespace

QList<TreeNode> AccountTree::load() {
    Builder b;
    b.add(QStringLiteral("rrr"), {}, QStringLiteral("راهنماي نمودار"), 1);
    // Runs parallel to legendTexts: entry i of both makes one legend line. The icon numbers are
    // those given to the real nodes below, so a change there belongs here as well.
    const std::pair<const char*, int> legend[] = {{"rrr2", 2}, {"rrr3", 3}, {"rrr4", 4},  {"rrr4_1", 7},
                                                  {"rrr5", 5}, {"rrr6", 6}, {"rrr6_1", 9}};
    const QString legendTexts[] = {
        QStringLiteral("حسابهاي گروه"),          QStringLiteral("حسابهاي كل"),
        QStringLiteral("حسابهاي معين سطح1"),     QStringLiteral("حسابهاي معين سطح2"),
        QStringLiteral("حسابهاي تفصيلي"),        QStringLiteral("حسابهاي مركز ارزش سطح1"),
        QStringLiteral("حسابهاي مركز ارزش سطح2")};
    for (int i = 0; i < 7; ++i)
        b.add(QString::fromLatin1(legend[i].first), QStringLiteral("rrr"), legendTexts[i], legend[i].second);
    b.add(QStringLiteral("aaa"), {}, QStringLiteral("حسابهاي شركت"), 1);

    // Ids of the level-1 subsidiaries that have a level 2; read first because the loop over
    // AccAgents needs it before any level-2 node exists.
    QSet<qint64> withSubs;
    Recordset rs = m_conn.OpenRecordset(QStringLiteral("SELECT DISTINCT ACC_AGENT_CODE FROM AccAgentsSub"));
    for (; rs.isValid() && !rs.EOF_(); rs.MoveNext())
        withSubs.insert(rs.Fields(0).toLongLong());

    rs = m_conn.OpenRecordset(QStringLiteral(
        "SELECT MainGroupCode, TRIM(MainGroupName) AS name FROM AccGroups ORDER BY MainGroupCode"));
    // Groups are keyed by their code, not by a Uniqueid, since AccMain refers to them by code. In
    // these loops isValid() is tested first, so a query without a result simply adds no rows.
    for (; rs.isValid() && !rs.EOF_(); rs.MoveNext())
        b.add(QLatin1Char('G') + text(rs, "MainGroupCode"), QStringLiteral("aaa"),
              text(rs, "MainGroupCode") + kSep + text(rs, "name"), 2, text(rs, "MainGroupCode"));

    rs = m_conn.OpenRecordset(QStringLiteral("SELECT Uniqueid, ACC_MAIN_CODE, TRIM(ACC_MAIN_DESC) AS name, "
                                             "ACC_GROUP_CODE FROM AccMain ORDER BY ACC_MAIN_CODE"));
    // Keyed by Uniqueid, which is what AccAgents stores in its ACC_MAIN_CODE; the code the user
    // knows goes into the text and the tag.
    for (; rs.isValid() && !rs.EOF_(); rs.MoveNext())
        b.add(QLatin1Char('M') + text(rs, "Uniqueid"), QLatin1Char('G') + text(rs, "ACC_GROUP_CODE"),
              text(rs, "ACC_MAIN_CODE") + kSep + text(rs, "name"), 3, text(rs, "ACC_MAIN_CODE"));

    rs = m_conn.OpenRecordset(QStringLiteral("SELECT Uniqueid, ACC_AGENT_CODE, TRIM(ACC_AGENT_DESC) AS name, "
                                             "ACC_MAIN_CODE FROM AccAgents ORDER BY ACC_AGENT_CODE"));
    for (; rs.isValid() && !rs.EOF_(); rs.MoveNext()) {
        const QString id = text(rs, "Uniqueid");
        b.add(QLatin1Char('A') + id, QLatin1Char('M') + text(rs, "ACC_MAIN_CODE"),
              text(rs, "ACC_AGENT_CODE") + kSep + text(rs, "name"), 4, text(rs, "ACC_AGENT_CODE"));
        // A subsidiary without a level 2 gets one empty child, so it has something below it before
        // any detail accounts are fetched. One with a level 2 has its real children instead.
        if (!withSubs.contains(rs.Fields(QStringLiteral("Uniqueid")).toLongLong()))
            b.add(QLatin1Char('X') + id, QLatin1Char('A') + id, QString(), 0);
    }

    rs = m_conn.OpenRecordset(
        QStringLiteral("SELECT Uniqueid, ACC_AGENT_SUB_CODE, TRIM(ACC_AGENT_SUB_DESC) AS "
                       "name, ACC_AGENT_CODE FROM AccAgentsSub ORDER BY ACC_AGENT_SUB_CODE"));
    for (; rs.isValid() && !rs.EOF_(); rs.MoveNext()) {
        const QString id = text(rs, "Uniqueid");
        b.add(QStringLiteral("AS") + id, QLatin1Char('A') + text(rs, "ACC_AGENT_CODE"),
              text(rs, "ACC_AGENT_SUB_CODE") + kSep + text(rs, "name"), 7, text(rs, "ACC_AGENT_SUB_CODE"));
        // Level 2 is the lowest subsidiary level, so each of its nodes gets the empty child.
        b.add(QStringLiteral("XS") + id, QStringLiteral("AS") + id, QString(), 0);
    }

    // Cost centres tied in by the ranges; a centre in several ranges of one account comes once.
    const QString level1 = QStringLiteral("SELECT DISTINCT %1, c.Uniqueid AS cid, c.Cost_CODE AS code, "
                                          "TRIM(c.cost_DESC) AS name, '' AS subname FROM %2 r "
                                          "JOIN costcenter c ON c.Cost_CODE >= r.FromCostCode AND "
                                          "c.Cost_CODE <= r.ToCostCode %3 ORDER BY %4, code");
    // Codes are compared as text against the stored bounds: the range 70..75 takes in the joined
    // code 70001, which sorts between them. The inner joins leave out centres that have no level
    // 2; those come from level1 alone.
    const QString level2 = QStringLiteral(
        "SELECT DISTINCT %1, x.Uniqueid AS cid, c.Cost_CODE || x.cost_SUB_CODE AS code, TRIM(c.cost_DESC) AS "
        "name, TRIM(x.cost_SUB_DESC) AS subname FROM %2 r JOIN costcentersub x ON 1 = 1 "
        "JOIN costcenter c ON c.Uniqueid = x.cost_CODE AND c.Cost_CODE || x.cost_SUB_CODE >= r.FromCostCode "
        "AND c.Cost_CODE || x.cost_SUB_CODE <= r.ToCostCode %3 ORDER BY %4, code");
    const QString ofMain = QStringLiteral("JOIN AccMain m ON m.ACC_MAIN_CODE = r.maincode");
    const QString mainOwner = QStringLiteral("m.Uniqueid AS mid"),
                  agentOwner = QStringLiteral("a.Uniqueid AS aid, s.Uniqueid AS sid");
    struct Step {
        QString sql;
        bool sub, ofAgent;
    };
    // The third argument stands just before ORDER BY because kAgentOfRange ends in a WHERE, after
    // which no further join could follow. The fourth sorts by owner first, then by code. All four
    // are replaced in one call, so text put in by one is not searched for markers of another.
    const Step steps[] = {
        {level1.arg(mainOwner, QStringLiteral("MainCost"), ofMain, QStringLiteral("mid")), false, false},
        {level1.arg(agentOwner, QStringLiteral("AgentCost"), kAgentOfRange, QStringLiteral("aid, sid")),
         false, true},
        {level2.arg(mainOwner, QStringLiteral("MainCost"), ofMain, QStringLiteral("mid")), true, false},
        {level2.arg(agentOwner, QStringLiteral("AgentCost"), kAgentOfRange, QStringLiteral("aid, sid")), true,
         true},
    };
    for (const Step& step : steps) {
        rs = m_conn.OpenRecordset(step.sql);
        for (; rs.isValid() && !rs.EOF_(); rs.MoveNext()) {
            QString parent;
            // The left join leaves sid null when the range names a level-1 subsidiary, and the
            // centre then hangs under that; otherwise it goes under the level-2 node. General
            // accounts have their own queries with mid.
            if (!step.ofAgent)
                parent = QLatin1Char('M') + text(rs, "mid");
            else if (!rs.Fields(QStringLiteral("sid")).isNull())
                parent = QStringLiteral("AS") + text(rs, "sid");
            else
                parent = QLatin1Char('A') + text(rs, "aid");
            const QString name =
                step.sub ? text(rs, "name") + QLatin1Char('/') + text(rs, "subname") : text(rs, "name");
            // The parent's key is part of the node's key, so one centre can stand under several
            // accounts: centre 12 gives C12M5 under M5 and C12A3 under A3. A level-2 centre also
            // hangs directly under the account, not under its level-1 centre.
            b.add((step.sub ? QStringLiteral("CS") : QStringLiteral("C")) + text(rs, "cid") + parent, parent,
                  text(rs, "code") + kSep + name, step.sub ? 9 : 6, text(rs, "code"));
        }
    }
    return b.nodes;
}

// Finds the detail groups linked to the subsidiary whose full code is given, through either of two
// link columns, and returns the accounts of those groups in code order. The parent is taken as
// given and not checked against any node.
QList<TreeNode> AccountTree::details(const QString& code, const QString& fallback, const QString& parent,
                                     int expansion) {
    const QString links =
        QStringLiteral("SELECT l.%1 FROM AgentDetailsGroup l JOIN AccAgents a ON a.Uniqueid = l.AgentCode "
                       "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE LEFT JOIN AccAgentsSub s ON "
                       "s.Uniqueid = l.AgentsSubCode "
                       "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(s.ACC_AGENT_SUB_CODE, '') = ?");
    const QString sql =
        QStringLiteral("SELECT Uniqueid, ACC_DET_CODE, TRIM(ACC_DET_DESC) AS name FROM AccDetails "
                       "WHERE ACC_DET_GROUP_CODE IN (%1 UNION %2) ORDER BY ACC_DET_CODE")
            .arg(links.arg(QStringLiteral("DetailsGroup1")), links.arg(QStringLiteral("DetailsGroup2")));
    // The code is bound twice, once for each half of the UNION.
    Recordset rs = m_conn.OpenRecordset(sql, {code, code});
    // The fallback code is tried only when the first query worked and found nothing; an invalid
    // recordset goes straight to an empty list.
    if (rs.isValid() && rs.RecordCount() == 0 && !fallback.isEmpty())
        rs = m_conn.OpenRecordset(sql, {fallback, fallback});
    QList<TreeNode> nodes;
    // The expansion number keeps keys apart when the same account is listed under several nodes:
    // account 15 in expansion 7 becomes D15_007. Callers must therefore pass a different number
    // for each expansion.
    const QString suffix = QStringLiteral("%1").arg(expansion, 3, 10, QLatin1Char('0'));
    for (; rs.isValid() && !rs.EOF_(); rs.MoveNext())
        nodes.append({QLatin1Char('D') + text(rs, "Uniqueid") + QLatin1Char('_') + suffix, parent,
                      text(rs, "ACC_DET_CODE") + kSep + text(rs, "name"), QString(), 5});
    return nodes;
}
