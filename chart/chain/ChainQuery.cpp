/*
 * Reads the chart for the chain lists and returns plain lines, cost ranges or yes/no answers. Most
 * list queries pass through lines, which adds the search condition and the order; cost lists are
 * then narrowed in memory by the ranges the caller fetched earlier. An empty optional means that
 * the query failed, while an empty list means that it found nothing. The queries clear the
 * connection's errors before they run, so lastError has to be read before the next one starts.
 */
#include "chart/chain/ChainQuery.h"

#include "base/Codes.h"
#include "base/CostRange.h"
#include "chart/ValidDetails.h"
#include "platform/CConnection.h"

#include <QStringList>

namespace {

// The search text is data: its LIKE wildcards are escaped, never interpreted.
QString likePattern(const QString& text) {
    QString t = text;
    // The escape sign has to be doubled first; later, the signs added before % and _ would be
    // doubled too. The text 5%! becomes %5!%!!%.
    t.replace(QLatin1Char('!'), QStringLiteral("!!"));
    t.replace(QLatin1Char('%'), QStringLiteral("!%"));
    t.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// Without ranges no code passes, so an empty range list gives an empty cost list.
bool inAnyRange(const QString& code, const QList<CostBounds>& ranges) {
    for (const CostBounds& r : ranges)
        if (costCodeInRange(code, r.from, r.to)) return true;
    return false;
}

// Three give "?, ?, ?". Zero gives an empty text, which does not suit an IN list, so validDetails
// returns before calling this without groups.
QString placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

ChainQuery::ChainQuery(CConnection& connection) : m_c(connection) {}

// No text means no search condition at all. Other text is folded before it is compared with the
// Actual_desc columns.
ChainQuery::Search ChainQuery::searchForm(const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    return codes::foldActualDesc(typed);
}

QString ChainQuery::lastError() const {
    return m_c.FirstErrorText();
}

// The statement passed in must already have a WHERE clause and no ORDER BY, because the search is
// appended with AND and the order after it.
ChainQuery::Lines ChainQuery::lines(const QString& sql, QVariantList binds, const QString& descColumn,
                                    const QString& order, const Search& search, int costColumn) {
    QString text = sql;
    if (search) {
        text += QStringLiteral(" AND %1 LIKE ? ESCAPE '!'").arg(descColumn);
        // The pattern is bound last because its placeholder follows those of the statement.
        binds << likePattern(*search);
    }
    text += QStringLiteral(" ORDER BY ") + order;
    m_c.ClearErrors();
    Recordset rs = m_c.OpenRecordset(text, binds);
    if (!rs.isValid()) return std::nullopt;
    QList<ChainLine> out;
    // Codes are trimmed here, so the codes ChainLists joins carry no padding. A negative
    // costColumn means the query has no flag column, and the test skips reading it.
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        out.append({rs.Fields(0).toString().trimmed(), rs.Fields(1).toString().trimmed(),
                    costColumn >= 0 && rs.Fields(costColumn).toInt() != 0});
    return out;
}

ChainQuery::Lines ChainQuery::mains(const Search& search) {
    return lines(QStringLiteral("SELECT ACC_MAIN_CODE, ACC_MAIN_DESC FROM AccMain WHERE Status = 1"), {},
                 QStringLiteral("Actual_desc"), QStringLiteral("ACC_MAIN_CODE"), search);
}

// The first column joins the general account and subsidiary codes, so a line of list 2 carries the
// full code. The order "1" refers to that joined column.
ChainQuery::Lines ChainQuery::agents(const QString& mainCode, const Search& search) {
    return lines(QStringLiteral("SELECT m.ACC_MAIN_CODE || a.ACC_AGENT_CODE, a.ACC_AGENT_DESC, a.CostCenter "
                                "FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
                                "WHERE m.ACC_MAIN_CODE = ? AND m.Status = 1 AND a.Status = 1"),
                 {mainCode}, QStringLiteral("a.Actual_desc"), QStringLiteral("1"), search, 2);
}

// Returns just the last part of the code, which ChainLists joins to the subsidiary's. The cost
// flag comes from the parent subsidiary, with null read as 0, so every line has the same flag.
ChainQuery::Lines ChainQuery::agentSubs(const QString& agentCode, const Search& search) {
    return lines(
        QStringLiteral("SELECT s.ACC_AGENT_SUB_CODE, s.ACC_AGENT_SUB_DESC, COALESCE(a.CostCenter, 0) "
                       "FROM AccAgentsSub s JOIN AccAgents a ON a.Uniqueid = s.ACC_AGENT_CODE "
                       "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
                       "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE = ? AND s.Status = 1"),
        {agentCode}, QStringLiteral("s.Actual_desc"), QStringLiteral("s.ACC_AGENT_SUB_CODE"), search, 2);
}

// Asks the chart directly, so the answer does not depend on what list 3 holds or on a search in
// it.
std::optional<bool> ChainQuery::hasActiveSubsidiary2(const QString& agentCode) {
    m_c.ClearErrors();
    const Recordset rs = m_c.OpenRecordset(
        QStringLiteral("SELECT 1 FROM AccAgentsSub s JOIN AccAgents a ON a.Uniqueid = s.ACC_AGENT_CODE "
                       "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
                       "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE = ? AND s.Status = 1"),
        {agentCode});
    if (!rs.isValid()) return std::nullopt;
    return rs.RecordCount() > 0;
}

ChainQuery::Lines ChainQuery::validDetails(const QString& chainCode, int level, const Search& search) {
    m_c.ClearErrors();
    const QList<DetailGroup> groups =
        level == 1 ? fnc_ValidDet1(m_c, chainCode) : fnc_ValidDet2(m_c, chainCode);
    // The group functions return an empty list on failure too, so the errors are checked here,
    // before lines clears them.
    if (!m_c.Errors().isEmpty()) return std::nullopt;
    if (groups.isEmpty()) return QList<ChainLine>();
    QVariantList ids;
    for (const DetailGroup& g : groups)
        ids << g.id;
    // The second detail level takes the accounts open at that level, as the row check does.
    const QString usable =
        level == 1 ? QStringLiteral("Status = 1") : QStringLiteral("AccDetailSub = 1 AND SubStatus = 1");
    // The group ids fill the IN list in order, one placeholder each, and a search pattern follows
    // them.
    return lines(QStringLiteral("SELECT ACC_DET_CODE, ACC_DET_DESC FROM AccDetails WHERE %1 AND "
                                "ACC_DET_GROUP_CODE IN (%2)")
                     .arg(usable, placeholders(ids.size())),
                 ids, QStringLiteral("Actual_desc"), QStringLiteral("ACC_DET_CODE"), search);
}

// Takes the accounts of the groups linked through AgentCode, without asking whether a link also
// names a second-level subsidiary. DISTINCT drops repeated accounts, and groups that are not
// active are left out.
ChainQuery::Lines ChainQuery::linkedDetails(const QString& agentCode, int level, const Search& search) {
    const QString column = level == 1 ? QStringLiteral("DetailsGroup1") : QStringLiteral("DetailsGroup2");
    const QString usable = level == 1 ? QStringLiteral("d.Status = 1")
                                      : QStringLiteral("d.AccDetailSub = 1 AND d.SubStatus = 1");
    return lines(QStringLiteral("SELECT DISTINCT d.ACC_DET_CODE, d.ACC_DET_DESC FROM AccDetails d "
                                "JOIN AccDetailsGroup g ON g.Uniqueid = d.ACC_DET_GROUP_CODE "
                                "WHERE g.Status = 1 AND %1 AND d.ACC_DET_GROUP_CODE IN (SELECT l.%2 "
                                "FROM AgentDetailsGroup l JOIN AccAgents a ON a.Uniqueid = l.AgentCode "
                                "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
                                "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE = ?)")
                     .arg(usable, column),
                 {agentCode.trimmed()}, QStringLiteral("d.Actual_desc"), QStringLiteral("d.ACC_DET_CODE"),
                 search);
}

// Reads from-to pairs. No rows give an empty list, which buildCosts takes as the sign to fall back
// to the general account.
std::optional<QList<CostBounds>> ChainQuery::bounds(const QString& sql, const QVariantList& binds) {
    m_c.ClearErrors();
    Recordset rs = m_c.OpenRecordset(sql, binds);
    if (!rs.isValid()) return std::nullopt;
    QList<CostBounds> out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        out.append({rs.Fields(0).toString().trimmed(), rs.Fields(1).toString().trimmed()});
    return out;
}

std::optional<QList<CostBounds>> ChainQuery::agentRanges(const QString& agentCode) {
    return bounds(QStringLiteral("SELECT FromCostCode, ToCostCode FROM AgentCost WHERE Agentcode = ?"),
                  {agentCode});
}

std::optional<QList<CostBounds>> ChainQuery::agentRangesUnder(const QString& agentCode) {
    // Dropping the leading % turns the "contains" pattern into "begins with": 11001 becomes
    // 11001%, which finds 11001 itself and longer codes such as 1100102. Wildcards in the code
    // stay escaped.
    const QString prefix = likePattern(agentCode).mid(1);
    return bounds(
        QStringLiteral("SELECT FromCostCode, ToCostCode FROM AgentCost WHERE Agentcode LIKE ? ESCAPE '!'"),
        {prefix});
}

std::optional<QList<CostBounds>> ChainQuery::mainRanges(const QString& mainCode) {
    return bounds(QStringLiteral("SELECT FromCostCode, ToCostCode FROM MainCost WHERE maincode = ?"),
                  {mainCode});
}

// The search narrows the centres in SQL, then costCodeInRange decides in memory, so both list 6
// and list 7 follow the same range rule.
ChainQuery::Lines ChainQuery::costs(const QList<CostBounds>& ranges, const Search& search) {
    Lines all = lines(QStringLiteral("SELECT Cost_CODE, cost_DESC FROM costcenter WHERE Status = 1"), {},
                      QStringLiteral("Actual_desc"), QStringLiteral("Cost_CODE"), search);
    if (!all) return all;
    QList<ChainLine> out;
    for (const ChainLine& l : *all)
        if (inAnyRange(l.code, ranges)) out.append(l);
    return out;
}

ChainQuery::Lines ChainQuery::costSubs(const QString& costCode, const QList<CostBounds>& ranges,
                                       const Search& search) {
    // Blank sub-centre codes are left out; joined to the centre they would give the centre's own
    // code.
    Lines all = lines(QStringLiteral("SELECT s.cost_SUB_CODE, s.cost_SUB_DESC FROM costcentersub s "
                                     "JOIN costcenter c ON c.Uniqueid = s.cost_CODE "
                                     "WHERE c.Cost_CODE = ? AND c.Status = 1 AND s.Status = 1 "
                                     "AND TRIM(s.cost_SUB_CODE) <> ''"),
                      {costCode}, QStringLiteral("s.Actual_desc"), QStringLiteral("s.cost_SUB_CODE"), search);
    if (!all) return all;
    QList<ChainLine> out;
    // Ranges are compared with the full code: centre 10 and sub-centre 03 are tested as 1003,
    // while the line keeps 03.
    for (const ChainLine& l : *all)
        if (inAnyRange(costCode.trimmed() + l.code, ranges)) out.append(l);
    return out;
}

// An empty code counts as existing and runs no query, which lets okRefusal accept a chain without
// a subsidiary or cost centre.
std::optional<bool> ChainQuery::exists(const QString& sql, const QString& code) {
    if (code.isEmpty()) return true;
    m_c.ClearErrors();
    const Recordset rs = m_c.OpenRecordset(sql, {code});
    if (!rs.isValid()) return std::nullopt;
    return rs.RecordCount() > 0;
}

// The code is the joined one from both subsidiary levels, compared as a whole with the view's code
// column; costExists does the same for cost centres.
std::optional<bool> ChainQuery::subsidiaryExists(const QString& code) {
    return exists(QStringLiteral("SELECT 1 FROM vw_AgentFull WHERE ACC_AGENT_CODE = ?"), code);
}

std::optional<bool> ChainQuery::costExists(const QString& code) {
    return exists(QStringLiteral("SELECT 1 FROM vw_CostFull WHERE Cost_CODE = ?"), code);
}
