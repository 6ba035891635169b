#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/chart/ChartCodes.h"
#include "server/Procedures.h"
#include "server/Session.h"

// The chart's server procedures: the duplicate tests of each level, whether a group's code may
// change, whether a general account's nature or type may change, and the turnover of one level.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Int16 = ParamType::Int16, Int32 = ParamType::Int32, Text = ParamType::Text;

// A code as the caller sent it (text, or a number from older callers), digits only.
QString codeArg(ProcCall& c, int position) {
    const QString code = c.text(position).trimmed();
    if (!code.isEmpty() && !isDigitText(code)) throw DbError(codeDigitsOnlyMessage());
    return code;
}

int duplicates(ProcCall& c, const QString& sql, const QString& code) {
    const int n = c.session().scalar(sql, {code, c.integer(1)}).toInt();
    c.setOut(3, n);
    return 0;
}

// Uniqueid; group code (filled on the right to the group length before the test); out: count.
int groupDuplicate(ProcCall& c) {
    const CodeLengths l = readCodeLengths(c.session());
    return duplicates(
        c, QStringLiteral("SELECT COUNT(*) FROM AccGroups WHERE MainGroupCode = ? AND Uniqueid <> ?"),
        fillRight(codeArg(c, 2), l.group));
}

int mainDuplicate(ProcCall& c) {
    return duplicates(
        c, QStringLiteral("SELECT COUNT(*) FROM AccMain WHERE ACC_MAIN_CODE = ? AND Uniqueid <> ?"),
        codeArg(c, 2));
}

int agentDuplicate(ProcCall& c) {
    return duplicates(
        c,
        QStringLiteral("SELECT COUNT(*) FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
                       "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE = ? AND a.Uniqueid <> ?"),
        codeArg(c, 2));
}

int agentSubDuplicate(ProcCall& c) {
    return duplicates(
        c,
        QStringLiteral(
            "SELECT COUNT(*) FROM AccAgentsSub s JOIN AccAgents a ON a.Uniqueid = s.ACC_AGENT_CODE "
            "JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
            "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || s.ACC_AGENT_SUB_CODE = ? "
            "AND s.Uniqueid <> ?"),
        codeArg(c, 2));
}

// Detail and cost-centre codes are tested in their filled form, so "042" and "42" are one code.
QString filledLeft(ProcCall& c, int length) {
    const QString code = codeArg(c, 2);
    return code.isEmpty() ? code : fillLeft(withoutLeadingZeros(code), length);
}

int detailDuplicate(ProcCall& c) {
    const CodeLengths l = readCodeLengths(c.session());
    return duplicates(
        c, QStringLiteral("SELECT COUNT(*) FROM AccDetails WHERE ACC_DET_CODE = ? AND Uniqueid <> ?"),
        filledLeft(c, l.detail1));
}

int centerDuplicate(ProcCall& c) {
    const CodeLengths l = readCodeLengths(c.session());
    return duplicates(c,
                      QStringLiteral("SELECT COUNT(*) FROM costcenter WHERE Cost_CODE = ? AND Uniqueid <> ?"),
                      filledLeft(c, l.cost1));
}

int costSubDuplicate(ProcCall& c) {
    const CodeLengths l = readCodeLengths(c.session());
    return duplicates(
        c,
        QStringLiteral("SELECT COUNT(*) FROM costcentersub s JOIN costcenter c ON c.Uniqueid = s.cost_CODE "
                       "WHERE c.Cost_CODE || s.cost_SUB_CODE = ? AND s.Uniqueid <> ?"),
        filledLeft(c, l.costSubFull()));
}

// Group code; out: above 0 refuses; the group's Uniqueid (optional). With the group's id only a
// change of its code is refused while general accounts use it, so its name stays editable.
int canChangeGroupCode(ProcCall& c) {
    Session& s = c.session();
    const QString code = fillRight(codeArg(c, 1), readCodeLengths(s).group);
    QString used = code;
    if (c.integer(3) > 0) {
        const QVariant stored = s.scalar(
            QStringLiteral("SELECT MainGroupCode FROM AccGroups WHERE Uniqueid = ?"), {c.integer(3)});
        if (!stored.isValid() || stored.toString() == code) {
            c.setOut(2, 0);
            return 0;
        }
        used = stored.toString();
    }
    c.setOut(
        2, s.scalar(QStringLiteral("SELECT COUNT(*) FROM AccMain WHERE ACC_GROUP_CODE = ?"), {used}).toInt());
    return 0;
}

// General account's Uniqueid; chosen nature; chosen type; out: the refusal, empty when the change
// may be saved. Returns 1 when refused.
int checkKindChange(ProcCall& c) {
    Session& s = c.session();
    const RowSet stored = s.select(
        QStringLiteral("SELECT COALESCE(ACC_KIND, 0), COALESCE(FIN_KIND, 0) FROM AccMain WHERE Uniqueid = ?"),
        {c.integer(1)});
    c.setOut(4, QString());
    if (stored.isEmpty()) return 0;
    const bool kindChanged = stored.value(0, 0).toLongLong() != c.integer(2);
    const bool typeChanged = stored.value(0, 1).toLongLong() != c.integer(3);
    if (!kindChanged && !typeChanged) return 0;
    const bool used = s.scalar(QStringLiteral("SELECT 1 FROM AccountDetail WHERE ACC_MAIN_CODE = ? LIMIT 1"),
                               {c.integer(1)})
                          .isValid();
    if (!used) return 0;
    c.setOut(4, kindChanged ? QStringLiteral("به علت گردش، ماهيت حساب قابل تغيير نمي باشد")
                            : QStringLiteral("به علت گردش، نوع حساب قابل تغيير نمي باشد"));
    return 1;
}

qint64 wholeRials(Money m) {
    const qint64 u = m.units();
    const qint64 half = Money::kScale / 2;
    return u >= 0 ? (u + half) / Money::kScale : -((-u + half) / Money::kScale);
}

QString twoDigits(const QVariant& v) {
    const QString t = v.toString().trimmed();
    return t.size() >= 2 ? t.right(2) : fillLeft(t, 2);
}

// Year (two characters); month (two characters); then one id per level: group, general account,
// subsidiary, second-level subsidiary, detail account, cost centre 1, cost centre 2. The last id
// given (not 0) names the level; the result is its debit, credit and balance of the year's vouchers
// up to the end of the month, notes left out.
int flow(ProcCall& c) {
    static const QString conditions[] = {
        QStringLiteral("m.ACC_GROUP_CODE = (SELECT MainGroupCode FROM AccGroups WHERE Uniqueid = ?)"),
        QStringLiteral("d.ACC_MAIN_CODE = ?"),
        QStringLiteral("d.ACC_AGENT_CODE = ?"),
        QStringLiteral("d.ACC_AGENT_CODE2 = ?"),
        QStringLiteral("(d.ACC_DET_CODE = ? OR d.Acc_Det_Code2 = ?)"),
        QStringLiteral("d.CostCode1 = ?"),
        QStringLiteral("d.costcode2 = ?"),
    };
    int level = -1;
    for (int i = 0; i < 7; ++i)
        if (c.integer(3 + i) != 0) level = i;
    Money debit, credit;
    if (level >= 0) {
        const qint64 id = c.integer(3 + level);
        QVariantList binds{twoDigits(c.arg(1)), twoDigits(c.arg(2)), id};
        if (level == 4) binds << id;
        const RowSet r = c.session().select(
            QStringLiteral("SELECT CAST(COALESCE(SUM(d.Debit_Amount), 0) AS BIGINT), "
                           "CAST(COALESCE(SUM(d.Credit_Amount), 0) AS BIGINT) "
                           "FROM AccountDetail d JOIN AccountMaster h ON h.Uniqueid = d.masterid "
                           "JOIN AccMain m ON m.Uniqueid = d.ACC_MAIN_CODE "
                           "WHERE substr(h.ISSUE_DATE, 1, 2) = ? AND substr(h.ISSUE_DATE, 3, 2) <= ? "
                           "AND h.Note = 0 AND ") +
                conditions[level],
            binds);
        debit = Money::fromColumn(r.value(0, 0));
        credit = Money::fromColumn(r.value(0, 1));
    }
    RowSet out;
    out.columns = {QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Remain")};
    out.rows << QVariantList{wholeRials(debit), wholeRials(credit), wholeRials(debit - credit)};
    c.setResult(out);
    return 0;
}

} // namespace

void registerChartProcedures(ProcedureRegistry& r) {
    const QList<ParamDef> duplicateParams{P{"Uniqueid", Int32}, P{"Code", Text}, P{"Result", Int32, true}};
    r.add({QStringLiteral("Group_Duplicate"), duplicateParams, groupDuplicate});
    r.add({QStringLiteral("main_Duplicate"), duplicateParams, mainDuplicate});
    r.add({QStringLiteral("agent_Duplicate"), duplicateParams, agentDuplicate});
    r.add({QStringLiteral("agentsub_Duplicate"), duplicateParams, agentSubDuplicate});
    r.add({QStringLiteral("detail_Duplicate"), duplicateParams, detailDuplicate});
    r.add({QStringLiteral("center_Duplicate"), duplicateParams, centerDuplicate});
    r.add({QStringLiteral("costSub_Duplicate"), duplicateParams, costSubDuplicate});
    r.add({QStringLiteral("CanChangeGroupcode"),
           {P{"GroupCode", Text}, P{"Result", Int32, true}, P{"Uniqueid", Int32}},
           canChangeGroupCode});
    r.add({QStringLiteral("CheckKindChange"),
           {P{"Uniqueid", Int32}, P{"ACC_KIND", Int16}, P{"FIN_KIND", Int16}, P{"Message", Text, true}},
           checkKindChange});
    r.add({QStringLiteral("Flow_"),
           {P{"Year", Text}, P{"Month", Text}, P{"GroupID", Int32}, P{"MainID", Int32}, P{"AgentID", Int32},
            P{"AgentSubID", Int32}, P{"DetailID", Int32}, P{"Cost1ID", Int32}, P{"Cost2ID", Int32}},
           flow});
}

} // namespace server
