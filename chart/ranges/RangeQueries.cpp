/*
 * Tells whether a code exists by counting the rows whose joined level codes equal it. The
 * comparison is on the whole text, so callers pass codes trimmed and, for cost centres, already
 * filled.
 */
#include "chart/ranges/RangeQueries.h"

#include "platform/CConnection.h"

// Without COALESCE a missing level 2 would make the joined text NULL, which equals nothing. A
// level-1 subsidiary that has level-2 rows matches only together with one of them.
bool RangeQueries::subsidiaryExists(const QString& code, bool activeOnly) {
    QString sql =
        QStringLiteral("SELECT COUNT(*) FROM AccMain m JOIN AccAgents a ON a.ACC_MAIN_CODE = m.Uniqueid "
                       "LEFT JOIN AccAgentsSub s ON s.ACC_AGENT_CODE = a.Uniqueid "
                       "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(s.ACC_AGENT_SUB_CODE, '') = ?");
    if (activeOnly) sql += QStringLiteral(" AND m.Status = 1 AND a.Status = 1");
    return m_conn.Scalar(sql, {code}).toInt() > 0;
}

bool RangeQueries::generalAccountExists(const QString& code) {
    return m_conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM AccMain WHERE ACC_MAIN_CODE = ?"), {code})
               .toInt() > 0;
}

bool RangeQueries::costCentreExists(const QString& code) {
    return m_conn
               .Scalar(QStringLiteral("SELECT COUNT(*) FROM costcenter c LEFT JOIN costcentersub s "
                                      "ON s.cost_CODE = c.Uniqueid "
                                      "WHERE TRIM(c.Cost_CODE) || COALESCE(s.cost_SUB_CODE, '') = ?"),
                       {code})
               .toInt() > 0;
}
