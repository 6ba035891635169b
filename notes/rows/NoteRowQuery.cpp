/*
 * Turns an account code into SQL conditions that narrow the detail and cost lists, and reads the
 * code ranges behind them. Each condition travels with the values for its question marks, so a
 * caller must bind them in the same order. A refused or empty account yields a condition that
 * matches nothing, while a default CodeChoices means no restriction; the two must not be confused.
 */
#include "notes/rows/NoteRowQuery.h"

#include "base/CostRange.h"
#include "chart/ValidDetails.h"
#include "core/LoginState.h"
#include "platform/CConnection.h"

#include <QStringList>

namespace notes {

namespace {

const QString kNone = QStringLiteral(" 1=2 ");

// Three values give "column IN (?,?,?)". No values give the never-true condition, since an empty
// IN list is not valid in standard SQL.
CodeChoices inList(const QString& column, const QVariantList& values) {
    if (values.isEmpty()) return {kNone, {}};
    const QStringList marks(values.size(), QStringLiteral("?"));
    return {QStringLiteral("%1 IN (%2)").arg(column, marks.join(QLatin1Char(','))), values};
}

} // namespace

// Any level other than 2 is handled as level 1.
CodeChoices NoteRowQuery::detailChoices(const QString& agent, int level) {
    if (agent.isEmpty()) return {kNone, {}};
    QVariantList ids;
    for (const DetailGroup& g : level == 2 ? fnc_ValidDet2(m_conn, agent) : fnc_ValidDet1(m_conn, agent))
        ids << g.id;
    return inList(level == 2 ? QStringLiteral("vw_DetailSubFull.ACC_DET_GROUP_CODE")
                             : QStringLiteral("vw_DetailFull.ACC_DET_GROUP_CODE"),
                  ids);
}

// The database tests the ranges itself, both ends included. An account without AgentDetail rows
// matches nothing here, whereas costChoices leaves an account without ranges unrestricted.
CodeChoices NoteRowQuery::detailRangeChoices(const QString& agent, int level) {
    const QString code = agent.trimmed();
    if (code.isEmpty()) return {kNone, {}};
    const QString list = level == 2 ? QStringLiteral("vw_DetailSubFull") : QStringLiteral("vw_DetailFull");
    return {QStringLiteral("EXISTS (SELECT 1 FROM AgentDetail r WHERE TRIM(r.Agentcode) = ? AND "
                           "TRIM(%1.ACC_DET_CODE) BETWEEN TRIM(r.FromDetailCode) AND TRIM(r.ToDetailCode))")
                .arg(list),
            {code}};
}

CodeChoices NoteRowQuery::costChoices(const QString& agent) {
    if (agent.isEmpty()) return {kNone, {}};
    // Slot 0 carries the account in; slot 1 is read after the call and must be true for cost codes
    // to be offered.
    QVariantList facts(8);
    facts[0] = agent;
    if (m_conn.ExecSP(QStringLiteral("Agent_check_"), facts) != 0 || !facts.value(1).toBool())
        return {kNone, {}};
    const auto ranges = costRanges(agent);
    if (ranges.isEmpty()) return {};
    QVariantList codes;
    const Recordset all = m_conn.OpenRecordset(QStringLiteral("SELECT CostCODE FROM vw_CostFull"));
    for (const QVariantList& r : all.rows().rows) {
        const QString code = r.value(0).toString().trimmed();
        for (const auto& [from, to] : ranges)
            if (costCodeInRange(code, from, to)) {
                // The untrimmed value is kept because IN compares it with the column as stored.
                // Leaving the loop at the first hit keeps overlapping ranges from listing a code
                // twice.
                codes << r.value(0);
                break;
            }
    }
    return inList(QStringLiteral("vw_CostFull.CostCODE"), codes);
}

QList<QPair<QString, QString>> NoteRowQuery::costRanges(const QString& agent) {
    QList<QPair<QString, QString>> out;
    const QString main = agent.left(gGroupCodeLen + gMainCodeLen);
    for (const auto& [table, column, code] :
         {std::tuple{"AgentCost", "Agentcode", agent}, std::tuple{"MainCost", "maincode", main}}) {
        const Recordset rs =
            m_conn.OpenRecordset(QStringLiteral("SELECT FromCostCode, ToCostCode FROM %1 WHERE TRIM(%2) = ?")
                                     .arg(QLatin1String(table), QLatin1String(column)),
                                 {code});
        for (const QVariantList& r : rs.rows().rows)
            out.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
        // The account's own ranges replace those of its main code; the two sets are never merged.
        if (!out.isEmpty()) break;
    }
    return out;
}

QList<QPair<QString, QString>> NoteRowQuery::detailRanges(const QString& agent) {
    QList<QPair<QString, QString>> out;
    const Recordset rs = m_conn.OpenRecordset(
        QStringLiteral(
            "SELECT FromDetailCode, ToDetailCode FROM AgentDetail WHERE TRIM(Agentcode) = ? ORDER BY "
            "Uniqueid"),
        {agent.trimmed()});
    for (const QVariantList& r : rs.rows().rows)
        out.append({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return out;
}

// With rows 5, 8 and 9 under a head, row 9 gets the description of 8, and row 0 gets that of 9. An
// invalid QVariant means there is no earlier row.
QVariant NoteRowQuery::previousDescription(qint64 head, qint64 row) {
    const Recordset rs = m_conn.OpenRecordset(
        QStringLiteral("SELECT Description FROM AccountDetail WHERE masterid = ? AND Uniqueid < ? ORDER BY "
                       "Uniqueid DESC"),
        {head, row == 0 ? qint64(2147483647) : row});
    return rs.RecordCount() > 0 ? rs.Fields(0) : QVariant();
}

} // namespace notes
