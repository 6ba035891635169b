#include "server/api/DbError.h"
#include "server/core/SessionRights.h"
#include "server/Procedures.h"
#include "server/Session.h"
#include "server/vouchers/VoucherDates.h"

#include <algorithm>

// The closing rules and the closing voucher. The rule sets are written only for the session's
// fiscal year; a line names existing accounts and a range that meets no other line of the year.
// The closing voucher's rows are written by one procedure, a statement per kind of row.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Bool = ParamType::Bool, Int16 = ParamType::Int16, Int64 = ParamType::Int64,
                    Text = ParamType::Text;

const QString kRangeMissing = QStringLiteral("ازمعين تا معين را وارد كنيد");
const QString kRangeRepeated = QStringLiteral("محدوده معين تكراري است");
const QString kSetMissing = QStringLiteral("مجموعه بستن حسابها پيدا نشد");

QString forUpdate(Session& s, const char* lock = "UPDATE") {
    return s.isSQLite() ? QString() : QStringLiteral(" FOR ") + QLatin1String(lock);
}

// ---- Rule sets ------------------------------------------------------------------------------

// The Uniqueid of the session's fiscal year.
qint64 sessionYearId(Session& s) {
    const QVariant id = s.scalar(QStringLiteral("SELECT Uniqueid FROM FinantialYear WHERE YearValue = ?"),
                                 {s.info().fiscalYear});
    if (!id.isValid()) throw DbError(QStringLiteral("سال مالي جاري تعريف نشده است"));
    return id.toLongLong();
}

// A set of the session's year, locked for the write; refused when there is none.
void checkSetOfYear(Session& s, qint64 set) {
    const QVariant year =
        s.scalar(QStringLiteral("SELECT YearId FROM ClosingYearMaster WHERE TID = ?") + forUpdate(s), {set});
    if (!year.isValid()) throw DbError(kSetMissing);
    if (year.toLongLong() != sessionYearId(s))
        throw DbError(QStringLiteral("اين مجموعه از سال مالي جاري نيست"));
}

void checkYearArg(Session& s, const ProcCall& c, int position) {
    if (c.integer(position) != sessionYearId(s))
        throw DbError(QStringLiteral("سال مالي مجموعه با سال جاري مغاير است"));
}

// Descrip, YearId, Status; out TID.
int insertClosingYearMaster(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu26", Right::Add}});
    checkYearArg(s, c, 2);
    c.setOut(
        4,
        s.insert(QStringLiteral("INSERT INTO ClosingYearMaster (Descrip, YearId, Status) VALUES (?, ?, ?)"),
                 {c.columnText(1, 1000), c.integer(2), c.integer(3) != 0 ? 1 : 0}, QStringLiteral("TID")));
    return 0;
}

// TID, Descrip, YearId, Status. A set stays in its year.
int updateClosingYearMaster(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu26", Right::Edit}});
    const qint64 set = c.integer(1);
    checkSetOfYear(s, set);
    checkYearArg(s, c, 3);
    s.execute(QStringLiteral("UPDATE ClosingYearMaster SET Descrip = ?, Status = ? WHERE TID = ?"),
              {c.columnText(2, 1000), c.integer(4) != 0 ? 1 : 0, set});
    return 0;
}

// TID. The set's lines go with it.
int deleteClosingYearMaster(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu26", Right::Delete}});
    const qint64 set = c.integer(1);
    checkSetOfYear(s, set);
    s.execute(QStringLiteral("DELETE FROM ClosingAgents WHERE MAsterID = ?"), {set});
    s.execute(QStringLiteral("DELETE FROM ClosingYearMaster WHERE TID = ?"), {set});
    return 0;
}

// ---- Rule lines -----------------------------------------------------------------------------

// Whether [from, to] meets a line of the year's sets other than `except`. Codes of different
// lengths (with and without a second-level subsidiary) are compared padded to one length.
bool rangeRepeated(Session& s, qint64 yearId, const QString& from, const QString& to, qint64 except) {
    const RowSet lines =
        s.select(QStringLiteral("SELECT a.AgentFrom, a.AgentFromTo FROM ClosingAgents a JOIN "
                                "ClosingYearMaster m ON m.TID = a.MAsterID WHERE m.YearId = ? "
                                "AND a.Uniqueid <> ?"),
                 {yearId, except});
    qsizetype width = std::max(from.size(), to.size());
    for (const QVariantList& l : lines.rows)
        width =
            std::max({width, l.value(0).toString().trimmed().size(), l.value(1).toString().trimmed().size()});
    auto padded = [width](const QString& code) {
        return code.trimmed().leftJustified(width, QLatin1Char('0'));
    };
    const QString f = padded(from), t = padded(to);
    for (const QVariantList& l : lines.rows)
        if (padded(l.value(0).toString()) <= t && f <= padded(l.value(1).toString())) return true;
    return false;
}

// YearId, first code, last code; out: true when the range meets another line of the year;
// the line's own Uniqueid when it is one being changed.
int checkAgentRepeat(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu26", Right::Any}});
    c.setOut(4, rangeRepeated(s, c.integer(1), c.text(2).trimmed(), c.text(3).trimmed(), c.integer(5)));
    return 0;
}

bool agentExists(Session& s, const QString& code) {
    return s.scalar(QStringLiteral("SELECT 1 FROM vw_AgentFull WHERE ACC_AGENT_CODE = ?"), {code}).isValid();
}

struct Line {
    qint64 set = 0;
    QString from, to, target, centre, debitDesc, creditDesc;
    QVariant detail;
};

// MAsterID, AgentFrom, AgentFromTo, AgentTo, DetailTo, centerno, DebitDesc, CreditDesc from
// position `at` on, checked against the chart and the year's other lines.
Line checkedLine(Session& s, const ProcCall& c, int at, qint64 self) {
    Line l;
    l.set = c.integer(at);
    checkSetOfYear(s, l.set);
    l.from = c.columnText(at + 1, 60);
    l.to = c.columnText(at + 2, 60);
    l.target = c.columnText(at + 3, 60);
    if (l.from.isEmpty() || l.to.isEmpty()) throw DbError(kRangeMissing);
    for (const QString& code : {l.from, l.to})
        if (!agentExists(s, code))
            throw DbError(QStringLiteral("معين %1 در سرفصل حسابها وجود ندارد").arg(code));
    if (l.target.isEmpty()) throw DbError(QStringLiteral("به معين را وارد كنيد"));
    if (!agentExists(s, l.target))
        throw DbError(QStringLiteral("معين %1 در سرفصل حسابها وجود ندارد").arg(l.target));
    const qint64 detail = c.arg(at + 4).isNull() ? 0 : c.integer(at + 4);
    if (detail != 0 &&
        !s.scalar(QStringLiteral("SELECT 1 FROM vw_DetailFull WHERE Uniqueid = ?"), {detail}).isValid())
        throw DbError(QStringLiteral("حساب تفصيلي انتخاب شده وجود ندارد"));
    l.detail = detail != 0 ? QVariant(detail) : QVariant();
    l.centre = c.columnText(at + 5, 60);
    if (!l.centre.isEmpty() &&
        !s.scalar(QStringLiteral("SELECT 1 FROM vw_CostFull WHERE Cost_CODE = ?"), {l.centre}).isValid())
        throw DbError(QStringLiteral("مركز %1 وجود ندارد").arg(l.centre));
    l.debitDesc = c.columnText(at + 6, 255);
    l.creditDesc = c.columnText(at + 7, 255);
    const qint64 year =
        s.scalar(QStringLiteral("SELECT YearId FROM ClosingYearMaster WHERE TID = ?"), {l.set}).toLongLong();
    if (rangeRepeated(s, year, l.from, l.to, self)) throw DbError(kRangeRepeated);
    return l;
}

QVariantList lineValues(const Line& l, Session& s) {
    return {l.from,
            l.to,
            l.target,
            l.detail,
            l.centre.isEmpty() ? QVariant() : QVariant(l.centre),
            l.debitDesc,
            l.creditDesc,
            s.info().userId};
}

// MAsterID, AgentFrom, AgentFromTo, AgentTo, DetailTo, centerno, DebitDesc, CreditDesc, userid
// (the session's user is written); out Uniqueid.
int insertClosingAgents(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu26", Right::Add}});
    const Line l = checkedLine(s, c, 1, 0);
    QVariantList values{l.set};
    values << lineValues(l, s);
    c.setOut(10,
             s.insert(QStringLiteral("INSERT INTO ClosingAgents (MAsterID, AgentFrom, AgentFromTo, AgentTo, "
                                     "DetailTo, centerno, DebitDesc, CreditDesc, userid) VALUES (?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?)"),
                      values, QStringLiteral("Uniqueid")));
    return 0;
}

// The set of a line of the session's year, locked for the write.
qint64 setOfLine(Session& s, qint64 line) {
    const QVariant set = s.scalar(
        QStringLiteral("SELECT MAsterID FROM ClosingAgents WHERE Uniqueid = ?") + forUpdate(s), {line});
    if (!set.isValid()) throw DbError(QStringLiteral("اين رديف ديگر وجود ندارد"));
    checkSetOfYear(s, set.toLongLong());
    return set.toLongLong();
}

// Uniqueid, then the columns of the insert. A line stays in its set.
int updateClosingAgents(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu26", Right::Edit}});
    const qint64 id = c.integer(1);
    const qint64 set = setOfLine(s, id);
    const Line l = checkedLine(s, c, 2, id);
    if (l.set != set) throw DbError(QStringLiteral("رديف به مجموعه ديگري منتقل نمي شود"));
    QVariantList values = lineValues(l, s);
    values << id;
    s.execute(
        QStringLiteral("UPDATE ClosingAgents SET AgentFrom = ?, AgentFromTo = ?, AgentTo = ?, DetailTo = ?, "
                       "centerno = ?, DebitDesc = ?, CreditDesc = ?, userid = ? WHERE Uniqueid = ?"),
        values);
    return 0;
}

// Uniqueid, MAsterID.
int deleteClosingAgents(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu26", Right::Delete}});
    const qint64 id = c.integer(1);
    setOfLine(s, id);
    s.execute(QStringLiteral("DELETE FROM ClosingAgents WHERE Uniqueid = ?"), {id});
    return 0;
}

// ---- The closing voucher --------------------------------------------------------------------

// Every subsidiary of the chart by its full code, with and without a second-level subsidiary.
const QString kChainCodes = QStringLiteral(
    "SELECT am.Uniqueid AS MainID, a.Uniqueid AS AgentID, CAST(NULL AS BIGINT) AS SubID, "
    "am.ACC_MAIN_CODE || a.ACC_AGENT_CODE AS code FROM AccAgents a JOIN AccMain am ON am.Uniqueid = "
    "a.ACC_MAIN_CODE UNION ALL SELECT am.Uniqueid, a.Uniqueid, s.Uniqueid, am.ACC_MAIN_CODE || "
    "a.ACC_AGENT_CODE || s.ACC_AGENT_SUB_CODE FROM AccAgentsSub s JOIN AccAgents a ON a.Uniqueid = "
    "s.ACC_AGENT_CODE JOIN AccMain am ON am.Uniqueid = a.ACC_MAIN_CODE");
// Every cost centre by its full code, with and without a sub-centre.
const QString kCostCodes = QStringLiteral(
    "SELECT c.Uniqueid AS CostID, CAST(NULL AS BIGINT) AS SubID, c.Cost_CODE AS code FROM costcenter c "
    "UNION ALL SELECT c.Uniqueid, s.Uniqueid, c.Cost_CODE || s.cost_SUB_CODE FROM costcentersub s JOIN "
    "costcenter c ON c.Uniqueid = s.cost_CODE");

const QString kSums = QStringLiteral("closing_sums");
constexpr int kYearClosingType = 4;

// The set is final and its year open, the year's row held against a close until the commit.
void checkSetIssuable(Session& s, qint64 set) {
    const RowSet r =
        s.select(QStringLiteral("SELECT m.Status, y.YearOff FROM ClosingYearMaster m JOIN FinantialYear "
                                "y ON y.Uniqueid = m.YearId WHERE m.TID = ?") +
                     (s.isSQLite() ? QString() : QStringLiteral(" FOR SHARE OF y")),
                 {set});
    if (r.isEmpty()) throw DbError(kSetMissing);
    if (r.value(0, 0).toInt() != 1) throw DbError(QStringLiteral("مجموعه بستن حسابها نهايي نشده است"));
    if (r.value(0, 1).toInt() != 0) throw DbError(QStringLiteral("سال مالي اين مجموعه بسته است"));
}

// The head is the session user's year-closing note dated the range's end, still without rows.
void checkClosingHead(Session& s, qint64 head, const QString& to) {
    const RowSet r = s.select(
        QStringLiteral("SELECT m.Note, m.ISSUE_DATE, m.userid, m.Typeid, (SELECT 1 FROM AccountDetail d "
                       "WHERE d.masterid = m.Uniqueid LIMIT 1) FROM AccountMaster m WHERE "
                       "m.Uniqueid = ?") +
            forUpdate(s, "UPDATE OF m"),
        {head});
    if (r.isEmpty() || r.value(0, 0).toInt() != 1 || r.value(0, 1).toString().trimmed() != to ||
        r.value(0, 2).toLongLong() != s.info().userId || r.value(0, 3).toInt() != kYearClosingType ||
        !r.value(0, 4).isNull())
        throw DbError(QStringLiteral("سند بستن حسابها پيدا نشد"));
}

// Every line's target names an account, and its cost centre one when it names any: a target that
// finds nothing would leave the voucher unbalanced.
void checkTargets(Session& s, qint64 set) {
    const RowSet bad =
        s.select(QStringLiteral(
                     "SELECT l.AgentTo, l.centerno, (SELECT COUNT(*) FROM (%1) x WHERE x.code = l.AgentTo), "
                     "(SELECT COUNT(*) FROM (%2) k WHERE k.code = l.centerno) FROM ClosingAgents l "
                     "WHERE l.MAsterID = ?")
                     .arg(kChainCodes, kCostCodes),
                 {set});
    for (const QVariantList& l : bad.rows) {
        if (l.value(2).toLongLong() != 1)
            throw DbError(QStringLiteral("معين %1 در سرفصل حسابها وجود ندارد").arg(l.value(0).toString()));
        if (!l.value(1).isNull() && !l.value(1).toString().isEmpty() && l.value(3).toLongLong() != 1)
            throw DbError(QStringLiteral("مركز %1 وجود ندارد").arg(l.value(1).toString()));
    }
}

// 1 the new head (a note made by Insert_AccountMaster); 2 first and 3 last day of the range;
// 4 the set's TID; out 5 the rows written. Steps: the set is final and its year open; the head is
// the caller's fresh note dated the range's end; the balances over the range of every account in
// a line's range, from the vouchers (not the notes), are summed once by line and account; from
// those sums one statement writes the rows that clear them and one the rows of the targets.
int insertClosingDetail(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu27", Right::Any}});
    const qint64 head = c.integer(1), set = c.integer(4);
    const QString from = c.text(2).trimmed(), to = c.text(3).trimmed();
    if (!isDate(from) || !isDate(to)) throw DbError(QStringLiteral("تاريخ درست وارد نشده است"));
    checkSetIssuable(s, set);
    checkClosingHead(s, head, to);
    checkTargets(s, set);
    const qint64 user = s.info().userId;

    if (s.tempTableExists(kSums)) s.dropTempTable(kSums);
    s.exec(QStringLiteral(
        "CREATE TEMPORARY TABLE closing_sums (line BIGINT, main BIGINT, agent BIGINT, sub BIGINT, "
        "det BIGINT, det2 BIGINT, cost1 BIGINT, cost2 BIGINT, code VARCHAR(60), bal BIGINT)"));
    // The balances of the range by account, from one pass over its rows (each row's head found by
    // its key), then kept for the accounts in a line's range.
    s.execute(QStringLiteral(
                  "INSERT INTO closing_sums (line, main, agent, sub, det, det2, cost1, cost2, code, bal) "
                  "SELECT l.Uniqueid, g.main, g.agent, g.sub, g.det, g.det2, g.cost1, g.cost2, c.code, "
                  "g.bal FROM (SELECT d.ACC_MAIN_CODE AS main, d.ACC_AGENT_CODE AS agent, "
                  "d.ACC_AGENT_CODE2 AS sub, d.ACC_DET_CODE AS det, d.Acc_Det_Code2 AS det2, "
                  "d.CostCode1 AS cost1, d.costcode2 AS cost2, SUM(d.Debit_Amount) - "
                  "SUM(d.Credit_Amount) AS bal FROM AccountDetail d CROSS JOIN AccountMaster m "
                  "WHERE m.Uniqueid = d.masterid AND m.ISSUE_DATE >= ? AND m.ISSUE_DATE <= ? AND "
                  "m.Note = 0 GROUP BY d.ACC_MAIN_CODE, d.ACC_AGENT_CODE, d.ACC_AGENT_CODE2, "
                  "d.ACC_DET_CODE, d.Acc_Det_Code2, d.CostCode1, d.costcode2) g "
                  "JOIN (%1) c ON c.MainID = g.main AND c.AgentID = g.agent AND COALESCE(c.SubID, 0) "
                  "= COALESCE(g.sub, 0) "
                  "JOIN ClosingAgents l ON l.MAsterID = ? AND c.code >= l.AgentFrom AND c.code <= "
                  "l.AgentFromTo")
                  .arg(kChainCodes),
              {from, to, set});
    // The rows that clear each account: a credit for a debit balance, with the line's DebitDesc.
    int rows = s.execute(
        QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                       "ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, CostCode1, costcode2, Credit_Amount, "
                       "Debit_Amount, Description, userid, LedgerCode, CntrCode) "
                       "SELECT ?, 1, t.main, t.agent, t.sub, t.det, t.det2, t.cost1, t.cost2, "
                       "CASE WHEN SUM(t.bal) > 0 THEN SUM(t.bal) ELSE 0 END, "
                       "CASE WHEN SUM(t.bal) < 0 THEN -SUM(t.bal) ELSE 0 END, "
                       "CASE WHEN SUM(t.bal) > 0 THEN l.DebitDesc ELSE l.CreditDesc END, ?, t.code, NULL "
                       "FROM closing_sums t JOIN ClosingAgents l ON l.Uniqueid = t.line "
                       "GROUP BY t.main, t.agent, t.sub, t.det, t.det2, t.cost1, t.cost2, l.DebitDesc, "
                       "l.CreditDesc, t.code HAVING SUM(t.bal) <> 0 ORDER BY t.code"),
        {head, user});
    // One row per target taking up the balances its lines clear.
    rows += s.execute(
        QStringLiteral(
            "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
            "ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, CostCode1, costcode2, Debit_Amount, "
            "Credit_Amount, Description, userid, LedgerCode, CntrCode) "
            "SELECT ?, 1, c.MainID, c.AgentID, c.SubID, g.DetailTo, NULL, k.CostID, k.SubID, "
            "CASE WHEN g.bal > 0 THEN g.bal ELSE 0 END, CASE WHEN g.bal < 0 THEN -g.bal ELSE 0 END, "
            "CASE WHEN g.bal < 0 THEN g.DebitDesc ELSE g.CreditDesc END, ?, g.AgentTo, g.centerno "
            "FROM (SELECT l.AgentTo, CASE WHEN l.DetailTo = 0 THEN NULL ELSE l.DetailTo END AS "
            "DetailTo, l.centerno, l.DebitDesc, l.CreditDesc, SUM(t.bal) AS bal FROM closing_sums t "
            "JOIN ClosingAgents l ON l.Uniqueid = t.line GROUP BY l.AgentTo, l.DetailTo, l.centerno, "
            "l.DebitDesc, l.CreditDesc HAVING SUM(t.bal) <> 0) g "
            "JOIN (%1) c ON c.code = g.AgentTo LEFT JOIN (%2) k ON k.code = g.centerno ORDER BY g.AgentTo")
            .arg(kChainCodes, kCostCodes),
        {head, user});
    s.dropTempTable(kSums);
    const RowSet sums =
        s.select(QStringLiteral("SELECT COALESCE(SUM(Debit_Amount), 0) - COALESCE(SUM(Credit_Amount), "
                                "0) FROM AccountDetail WHERE masterid = ?"),
                 {head});
    if (sums.value(0, 0).toLongLong() != 0) throw DbError(QStringLiteral("سند بستن حسابها تراز نيست"));
    c.setOut(5, rows);
    return 0;
}

} // namespace

void registerClosingProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("Insert_ClosingYearMaster"),
           {P{"Descrip", Text}, P{"YearId", Int64}, P{"Status", Int16}, P{"TID", Int64, true}},
           insertClosingYearMaster});
    r.add({QStringLiteral("Update_ClosingYearMaster"),
           {P{"TID", Int64}, P{"Descrip", Text}, P{"YearId", Int64}, P{"Status", Int16}},
           updateClosingYearMaster});
    r.add({QStringLiteral("Delete_ClosingYearMaster"), {P{"TID", Int64}}, deleteClosingYearMaster});
    const QList<P> line{P{"MAsterID", Int64}, P{"AgentFrom", Text},  P{"AgentFromTo", Text},
                        P{"AgentTo", Text},   P{"DetailTo", Int64},  P{"centerno", Text},
                        P{"DebitDesc", Text}, P{"CreditDesc", Text}, P{"userid", Int64}};
    r.add({QStringLiteral("Insert_ClosingAgents"), QList<P>(line) << P{"Uniqueid", Int64, true},
           insertClosingAgents});
    r.add({QStringLiteral("Update_ClosingAgents"), QList<P>{P{"Uniqueid", Int64}} << line,
           updateClosingAgents});
    r.add({QStringLiteral("Delete_ClosingAgents"),
           {P{"Uniqueid", Int64}, P{"MAsterID", Int64}},
           deleteClosingAgents});
    r.add({QStringLiteral("CheckAgentRepeat"),
           {P{"YearId", Int64}, P{"AgentFrom", Text}, P{"AgentFromTo", Text}, P{"Repeat", Bool, true},
            P{"Uniqueid", Int64}},
           checkAgentRepeat});
    r.add({QStringLiteral("Insert_ClosingDetail"),
           {P{"masterid", Int64}, P{"FromDate", Text}, P{"ToDate", Text}, P{"TID", Int64},
            P{"RowCount", Int64, true}},
           insertClosingDetail});
}

} // namespace server
