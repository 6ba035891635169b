/*
 * Runs the SELECTs behind the special-report windows on the connection given at construction and
 * hands each answer back as a Recordset. Errors are not examined here, so callers look at the
 * connection's error text or at the recordset's validity. The windows read several of these
 * answers by column position, so the order of a select list is part of its contract.
 */
#include "reports/special/SpecialReportQueries.h"

#include "platform/CConnection.h"

Recordset SpecialReportQueries::reports() {
    return m_conn.OpenRecordset(QStringLiteral("SELECT RepID, RepDesc FROM tSpecialRep ORDER BY RepID"));
}

Recordset SpecialReportQueries::runs(const QVariant& repId) {
    return m_conn.OpenRecordset(
        QStringLiteral(
            "SELECT e.ExecID AS ExecID, dbo.FDate(e.ToDate) AS ToDate, dbo.FDate(e.RepDate) AS RepDate, "
            "e.RepDesc AS RepDesc FROM tSrepExecution e JOIN tSpecialRep r ON r.RepID = e.RepID "
            "WHERE e.RepID = ? ORDER BY e.ExecID"),
        {repId});
}

// Concatenating with NULL gives NULL, so without COALESCE a subsidiary that the left join found no
// level-2 row for would lose its whole code.
Recordset SpecialReportQueries::subsidiaries() {
    return m_conn.OpenRecordset(QStringLiteral(
        "SELECT m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(s.ACC_AGENT_SUB_CODE, '') AS Code, "
        "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(s.ACC_AGENT_SUB_CODE, '') || ' - ' || "
        "COALESCE(s.ACC_AGENT_SUB_DESC, a.ACC_AGENT_DESC) AS AGENT_DESC, a.Uniqueid AS AgentID, "
        "s.Uniqueid AS AgentSubID FROM AccAgents a JOIN AccMain m ON a.ACC_MAIN_CODE = m.Uniqueid "
        "LEFT JOIN AccAgentsSub s ON s.ACC_AGENT_CODE = a.Uniqueid ORDER BY 1"));
}

// The OR join can reach one account through several links; grouping by its Uniqueid lists it once.
Recordset SpecialReportQueries::detailsOf(const QString& agentCode) {
    return m_conn.OpenRecordset(
        QStringLiteral(
            "SELECT d.ACC_DET_CODE AS ACC_DET_CODE, MAX(d.ACC_DET_DESC) AS ACC_DET_DESC, d.Uniqueid AS "
            "Uniqueid FROM AccDetails d JOIN AccDetailsGroup g ON g.Uniqueid = d.ACC_DET_GROUP_CODE "
            "AND g.Status = 1 JOIN AgentDetailsGroup l ON l.DetailsGroup1 = g.Uniqueid OR "
            "l.DetailsGroup2 = g.Uniqueid JOIN AccAgents a ON a.Uniqueid = l.AgentCode JOIN AccMain m "
            "ON m.Uniqueid = a.ACC_MAIN_CODE WHERE trim(m.ACC_MAIN_CODE || a.ACC_AGENT_CODE) = ? "
            "GROUP BY d.Uniqueid, d.ACC_DET_CODE ORDER BY d.ACC_DET_CODE"),
        {agentCode.trimmed()});
}
