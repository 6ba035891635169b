/*
 * Finds the detail groups a chart account accepts, with one query serving both detail levels. The
 * two public functions trim the code and differ in the link column they ask for; validGroups sets
 * that column and the link query into a common statement that keeps the active groups. Nothing is
 * cached, so a repeated call reads the links again.
 */
#include "chart/ValidDetails.h"

#include "platform/CConnection.h"

namespace {

// The links that decide for a code: a level-2 subsidiary's own links when it has any, else those of
// its level-1 account; a level-1 subsidiary's links without a level-2 account.
const QString kOwners = QStringLiteral(
    "SELECT l.DetailsGroup1 AS g1, l.DetailsGroup2 AS g2 FROM AgentDetailsGroup l "
    "JOIN AccAgentsSub s ON s.Uniqueid = l.AgentsSubCode JOIN AccAgents a ON a.Uniqueid = s.ACC_AGENT_CODE "
    "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
    "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || s.ACC_AGENT_SUB_CODE = ? "
    "UNION ALL "
    "SELECT l.DetailsGroup1, l.DetailsGroup2 FROM AgentDetailsGroup l "
    "JOIN AccAgents a ON a.Uniqueid = l.AgentCode JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
    "WHERE l.AgentsSubCode IS NULL AND (m.ACC_MAIN_CODE || a.ACC_AGENT_CODE = ? OR "
    "(EXISTS (SELECT 1 FROM AccAgentsSub s WHERE s.ACC_AGENT_CODE = a.Uniqueid AND "
    "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || s.ACC_AGENT_SUB_CODE = ?) AND NOT EXISTS "
    "(SELECT 1 FROM AgentDetailsGroup o JOIN AccAgentsSub s ON s.Uniqueid = o.AgentsSubCode "
    "WHERE s.ACC_AGENT_CODE = a.Uniqueid AND m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || s.ACC_AGENT_SUB_CODE = "
    "?)))");

// The level is put into the SQL as a column name, which a bind cannot carry, so it has to be g1 or
// g2, the aliases of kOwners.
QList<DetailGroup> validGroups(CConnection& c, const QString& code, const char* level) {
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT g.Uniqueid, g.ACC_DET_GROUP_CODE, g.ACC_DET_GROUP_DESC FROM AccDetailsGroup g "
            "JOIN (%1) o ON o.%2 = g.Uniqueid WHERE g.Status = 1 ORDER BY g.ACC_DET_GROUP_CODE")
            .arg(kOwners, QString::fromLatin1(level));
    // kOwners holds four placeholders, and all four take the same code.
    Recordset rs = c.OpenRecordset(sql, {code, code, code, code});
    QList<DetailGroup> groups;
    // A query that did not open gives an empty list, just as a code without links does; a caller
    // tells them apart by the connection's errors.
    for (rs.MoveFirst(); rs.isValid() && !rs.EOF_(); rs.MoveNext())
        groups.append({rs.Fields(0).toLongLong(), rs.Fields(1).toString(), rs.Fields(2).toString()});
    return groups;
}

} // namespace

QList<DetailGroup> fnc_ValidDet1(CConnection& connection, const QString& code) {
    return validGroups(connection, code.trimmed(), "g1");
}

QList<DetailGroup> fnc_ValidDet2(CConnection& connection, const QString& code) {
    return validGroups(connection, code.trimmed(), "g2");
}
