#include "server/api/LedgerReports.h"

#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/chart/ChartCodes.h"
#include "server/inquiry/AccountBalances.h"
#include "server/Procedures.h"
#include "server/Session.h"
#include "server/vouchers/VoucherDates.h"

// The rows of the ledgers and trial balances (see README.md in this folder for how the trial
// balances read their sums). Every report takes the session's fiscal year as a date range on
// ISSUE_DATE, narrowed by the dates, voucher keys and account codes asked for; each bound is a
// bound value. Temporary numbers order by their value: by length, then as text.

namespace server {

namespace {

using P = ParamDef;

constexpr int kFromDoc = 1, kToDoc = 2, kFromDate = 3, kToDate = 4, kFromCode = 5, kToCode = 6;

struct Filter {
    QString lower, upper; // the dates taken, within the fiscal year
    QString fromDoc, toDoc, fromCode, toCode;
};

QString dateArgument(const ProcCall& c, int position) {
    const QString date = c.text(position).trimmed();
    if (date.isEmpty() || date == QLatin1String("000000")) return QString();
    if (!isDate(date)) throw DbError(notADateMessage());
    return date;
}

// The year's dates are those beginning with its two digits; a date of another year bounds
// nothing on its own side and everything on the other.
Filter readFilter(ProcCall& c) {
    const int year = c.session().info().fiscalYear;
    if (year <= 0) throw DbError(QStringLiteral("سال مالي انتخاب نشده است"));
    const QString yy = ShortYearText(year);
    Filter f;
    f.lower = yy + QStringLiteral("0000");
    f.upper = yy + QStringLiteral("9999");
    const QString nothing = yy + QStringLiteral("9999z");
    if (const QString from = dateArgument(c, kFromDate); !from.isEmpty()) {
        const int y = FullYearOfShortDate(from);
        if (y == year) f.lower = from;
        if (y > year) f.lower = nothing;
    }
    if (const QString to = dateArgument(c, kToDate); !to.isEmpty()) {
        const int y = FullYearOfShortDate(to);
        if (y == year) f.upper = to;
        if (y < year) f.lower = nothing;
    }
    f.fromDoc = c.columnText(kFromDoc, 60);
    f.toDoc = c.columnText(kToDoc, 60);
    f.fromCode = c.columnText(kFromCode, 60);
    f.toCode = c.columnText(kToCode, 60);
    return f;
}

QString bounds(const QString& expr, const QString& from, const QString& to, QVariantList& binds) {
    QString sql;
    if (!from.isEmpty()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(expr);
        binds << from;
    }
    if (!to.isEmpty()) {
        sql += QStringLiteral(" AND %1 <= ?").arg(expr);
        binds << to;
    }
    return sql;
}

// The heads `h` of the year and range asked for, notes left out unless `notes`.
QString headsSql(const Filter& f, bool notes, QVariantList& binds) {
    QString sql = QStringLiteral("h.ISSUE_DATE BETWEEN ? AND ?");
    binds << f.lower << f.upper;
    if (!notes) sql += QStringLiteral(" AND h.Note = 0");
    return sql + bounds(QStringLiteral("(trim(h.ISSUE_DATE) || '-' || trim(h.ACC_DOC_TEMP_NO))"), f.fromDoc,
                        f.toDoc, binds);
}

// A join that SQLite takes in the order written: its planner would otherwise start from the
// heads' dates, which rarely narrow a year's report, and look up each head's rows from there.
QString inOrder(Session& s) {
    return s.isSQLite() ? QStringLiteral("CROSS JOIN") : QStringLiteral("JOIN");
}

const QString kTempNoOrder = QStringLiteral("length(h.ACC_DOC_TEMP_NO), h.ACC_DOC_TEMP_NO");

// A row's subsidiary account of either level, from its ids `agent` and `sub` (0 or NULL for
// none), through `a` (AccAgents), `am` (its AccMain) and `s` (AccAgentsSub).
QString agentJoins(const QString& agent, const QString& sub) {
    return QStringLiteral(" JOIN AccAgents a ON a.Uniqueid = %1 JOIN AccMain am ON am.Uniqueid = "
                          "a.ACC_MAIN_CODE LEFT JOIN AccAgentsSub s ON s.Uniqueid = %2")
        .arg(agent, sub);
}
const QString kAgentCode = QStringLiteral("(CASE WHEN s.Uniqueid IS NULL THEN am.ACC_MAIN_CODE || "
                                          "a.ACC_AGENT_CODE ELSE am.ACC_MAIN_CODE || a.ACC_AGENT_CODE || "
                                          "s.ACC_AGENT_SUB_CODE END)");
const QString kAgentDesc =
    QStringLiteral("(CASE WHEN s.Uniqueid IS NULL THEN a.ACC_AGENT_DESC ELSE s.ACC_AGENT_SUB_DESC END)");

// A row's cost centre or sub-centre through `c1` (costcenter) and `c2` (costcentersub).
QString costJoins(const QString& centre, const QString& sub, bool centreRequired) {
    return QStringLiteral(
               " %1 costcenter c1 ON c1.Uniqueid = %2 LEFT JOIN costcentersub c2 ON c2.Uniqueid = %3")
        .arg(centreRequired ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"), centre, sub);
}
const QString kCostCode = QStringLiteral(
    "(CASE WHEN c2.Uniqueid IS NULL THEN c1.Cost_CODE ELSE c1.Cost_CODE || c2.cost_SUB_CODE END)");
const QString kCostDesc =
    QStringLiteral("(CASE WHEN c2.Uniqueid IS NULL THEN c1.cost_DESC ELSE c2.cost_SUB_DESC END)");

// A row's detail account, and "/" and its second-level detail account when it has one.
const QString kDetailJoins = QStringLiteral(
    " JOIN AccDetails t1 ON t1.Uniqueid = d.ACC_DET_CODE LEFT JOIN AccDetails t2 ON t2.Uniqueid = "
    "d.Acc_Det_Code2");
const QString kDetailCode = QStringLiteral("(CASE WHEN t2.Uniqueid IS NULL THEN t1.ACC_DET_CODE ELSE "
                                           "t1.ACC_DET_CODE || '/' || t2.ACC_DET_CODE END)");
const QString kDetailDesc = QStringLiteral("(CASE WHEN t2.Uniqueid IS NULL THEN t1.ACC_DET_DESC ELSE "
                                           "t1.ACC_DET_DESC || '/' || t2.ACC_DET_DESC END)");

// The right-most `length` characters of a text expression.
QString rightmost(const QString& expr, int length) {
    return QStringLiteral("(CASE WHEN length(%1) > %2 THEN substr(%1, length(%1) - %2 + 1) ELSE %1 END)")
        .arg(expr)
        .arg(length);
}

const QString kRowFrom =
    QStringLiteral(" FROM AccountDetail d JOIN AccountMaster h ON h.Uniqueid = d.masterid");
const QString kVoucherColumns = QStringLiteral(
    "h.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, h.ACC_DOC_NO AS ACC_DOC_NO, h.ISSUE_DATE AS ISSUE_DATE");

void answer(ProcCall& c, const QString& sql, const QVariantList& binds, const QStringList& money) {
    RowSet rows = c.session().select(sql, binds);
    rows.readAsMoney(money);
    c.setResult(std::move(rows));
}

const QStringList kSums{QStringLiteral("deb"), QStringLiteral("cre")};
const QStringList kAmounts{QStringLiteral("Debit_Amount"), QStringLiteral("Credit_Amount")};
const QStringList kTurnover{QStringLiteral("debit"), QStringLiteral("credit")};

// A ledger: its columns, the tables they come from (the rows `d` and their heads `h` first), the
// account expression the code range compares, and its grouping and order.
struct LedgerShape {
    QString select, from;
    bool notes;
    QString code, tail;
    QStringList money;
};

int ledger(ProcCall& c, const LedgerShape& l) {
    const Filter f = readFilter(c);
    QVariantList binds;
    QString sql = QStringLiteral("SELECT ") + l.select + l.from + QStringLiteral(" WHERE ");
    sql += headsSql(f, l.notes, binds);
    sql += bounds(l.code, f.fromCode, f.toCode, binds);
    answer(c, sql + l.tail, binds, l.money);
    return 0;
}

// One line per voucher row, in the order of the accounts `keys`, then of the vouchers.
QString rowOrder(const QString& keys) {
    return QStringLiteral(" ORDER BY %1, h.ISSUE_DATE, %2, d.ACC_DOC_ROW, d.Uniqueid")
        .arg(keys, kTempNoOrder);
}

const QString kAgentRowJoins =
    agentJoins(QStringLiteral("d.ACC_AGENT_CODE"), QStringLiteral("d.ACC_AGENT_CODE2"));

// General accounts in the order of their codes' values: by length, then as text.
int generalLedger(ProcCall& c) {
    return ledger(c,
                  {QStringLiteral("%1, a.ACC_MAIN_CODE AS ACC_MAIN_CODE, a.ACC_MAIN_DESC AS ACC_MAIN_DESC, "
                                  "h.Description AS DESCRIPTION, SUM(d.Debit_Amount) AS deb, "
                                  "SUM(d.Credit_Amount) AS cre")
                       .arg(kVoucherColumns),
                   QStringLiteral(" FROM AccMain a %1 AccountDetail d ON d.ACC_MAIN_CODE = a.Uniqueid %1 "
                                  "AccountMaster h ON h.Uniqueid = d.masterid")
                       .arg(inOrder(c.session())),
                   false, QStringLiteral("a.ACC_MAIN_CODE"),
                   QStringLiteral(" GROUP BY h.ACC_DOC_TEMP_NO, h.ACC_DOC_NO, h.ISSUE_DATE, a.ACC_MAIN_CODE, "
                                  "a.ACC_MAIN_DESC, h.Description ORDER BY length(a.ACC_MAIN_CODE), "
                                  "a.ACC_MAIN_CODE, h.ISSUE_DATE, ") +
                       kTempNoOrder,
                   kSums});
}

int subsidiaryLedger(ProcCall& c) {
    return ledger(c,
                  {QStringLiteral("%1, %2 AS agentcode, %3 AS ACC_AGENT_DESC, h.Description AS Description, "
                                  "SUM(d.Debit_Amount) AS deb, SUM(d.Credit_Amount) AS cre")
                       .arg(kVoucherColumns, kAgentCode, kAgentDesc),
                   kRowFrom + kAgentRowJoins, false, kAgentCode,
                   QStringLiteral(" GROUP BY h.ACC_DOC_TEMP_NO, h.ACC_DOC_NO, h.ISSUE_DATE, %1, %2, "
                                  "h.Description ORDER BY agentcode, h.ISSUE_DATE, ")
                           .arg(kAgentCode, kAgentDesc) +
                       kTempNoOrder,
                   kSums});
}

int combinedLedger(ProcCall& c) {
    return ledger(c,
                  {QStringLiteral("%1, %2 AS ACC_DET_CODE, %3 AS ACC_DET_DESC, d.Description AS DESCRIPTION, "
                                  "d.Debit_Amount AS Debit_Amount, d.Credit_Amount AS Credit_Amount, %4 AS "
                                  "agentcode, %5 AS ACC_AGENT_DESC")
                       .arg(kVoucherColumns, kDetailCode, kDetailDesc, kAgentCode, kAgentDesc),
                   kRowFrom + kDetailJoins + kAgentRowJoins, false, kAgentCode,
                   rowOrder(QStringLiteral("agentcode, ACC_DET_CODE")), kAmounts});
}

// The range compares the right-most characters of the combined code, as many as a first-level
// detail code has.
int detailLedger(ProcCall& c) {
    const int length = readCodeLengths(c.session()).detail1;
    return ledger(c,
                  {QStringLiteral("%1, %2 AS ACC_DET_CODE, %3 AS ACC_DET_DESC, d.Description AS DESCRIPTION, "
                                  "d.Debit_Amount AS Debit_Amount, d.Credit_Amount AS Credit_Amount")
                       .arg(kVoucherColumns, kDetailCode, kDetailDesc),
                   kRowFrom + kDetailJoins, false, rightmost(kDetailCode, length > 0 ? length : 1),
                   rowOrder(QStringLiteral("ACC_DET_CODE")), kAmounts});
}

// Notes included.
int costLedger(ProcCall& c) {
    return ledger(c,
                  {QStringLiteral("%1, d.Description AS DESCRIPTION, d.Debit_Amount AS Debit_Amount, "
                                  "d.Credit_Amount AS Credit_Amount, %2 AS Cost_CODE, %3 AS cost_DESC")
                       .arg(kVoucherColumns, kCostCode, kCostDesc),
                   kRowFrom + costJoins(QStringLiteral("d.CostCode1"), QStringLiteral("d.costcode2"), true),
                   true, kCostCode, rowOrder(QStringLiteral("Cost_CODE")), kAmounts});
}

QString columnsOf(const QString& alias, const QStringList& columns) {
    QStringList out;
    for (const QString& c : columns)
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// The turnover per account of the chain columns `keys` as `t` (keys, deb, cre): without a voucher
// range from the account sums, which leave notes out, else from the rows.
QString turnoverSource(ProcCall& c, const Filter& f, const QStringList& keys, bool notes,
                       QVariantList& binds) {
    if (!notes && f.fromDoc.isEmpty() && f.toDoc.isEmpty()) {
        binds << f.lower << f.upper;
        const QString k = columnsOf(QStringLiteral("u"), keys);
        return QStringLiteral("(SELECT %1, SUM(u.Debit_Amount) AS deb, SUM(u.Credit_Amount) AS cre FROM %2 u "
                              "WHERE u.ISSUE_DATE BETWEEN ? AND ? GROUP BY %1 HAVING SUM(u.Rows_) > 0) t")
            .arg(k, accountSumsSource(c.session()));
    }
    const QString k = columnsOf(QStringLiteral("d"), keys);
    QString sql = QStringLiteral("(SELECT %1, SUM(d.Debit_Amount) AS deb, SUM(d.Credit_Amount) AS cre FROM "
                                 "AccountMaster h %2 AccountDetail d ON d.masterid = h.Uniqueid WHERE ")
                      .arg(k, inOrder(c.session()));
    sql += headsSql(f, notes, binds);
    return sql + QStringLiteral(" GROUP BY ") + k + QStringLiteral(") t");
}

// One line per account: the turnover grouped by ids first, then by the code and description the
// ids join to (`select` naming them), in the code range.
struct TrialShape {
    QStringList keys;
    bool notes;
    QString select, joins, code, group, order;
};

int trial(ProcCall& c, const TrialShape& t) {
    const Filter f = readFilter(c);
    QVariantList binds;
    QString sql = QStringLiteral("SELECT %1, SUM(t.deb) AS debit, SUM(t.cre) AS credit FROM ").arg(t.select) +
                  turnoverSource(c, f, t.keys, t.notes, binds) + t.joins + QStringLiteral(" WHERE 1 = 1");
    sql += bounds(t.code, f.fromCode, f.toCode, binds);
    sql += QStringLiteral(" GROUP BY ") + t.group + QStringLiteral(" ORDER BY ") + t.order;
    answer(c, sql, binds, kTurnover);
    return 0;
}

int trialGeneral(ProcCall& c) {
    return trial(c, {{QStringLiteral("ACC_MAIN_CODE")},
                     false,
                     QStringLiteral("a.ACC_MAIN_CODE AS ACC_MAIN_CODE, a.ACC_MAIN_DESC AS ACC_MAIN_DESC"),
                     QStringLiteral(" JOIN AccMain a ON a.Uniqueid = t.ACC_MAIN_CODE"),
                     QStringLiteral("a.ACC_MAIN_CODE"),
                     QStringLiteral("a.ACC_MAIN_CODE, a.ACC_MAIN_DESC"),
                     QStringLiteral("a.ACC_MAIN_CODE")});
}

int trialSubsidiary(ProcCall& c) {
    return trial(c, {{QStringLiteral("ACC_AGENT_CODE"), QStringLiteral("ACC_AGENT_CODE2")},
                     false,
                     QStringLiteral("%1 AS agentcode, %2 AS ACC_AGENT_DESC").arg(kAgentCode, kAgentDesc),
                     agentJoins(QStringLiteral("t.ACC_AGENT_CODE"), QStringLiteral("t.ACC_AGENT_CODE2")),
                     kAgentCode,
                     kAgentCode + QStringLiteral(", ") + kAgentDesc,
                     QStringLiteral("agentcode")});
}

// Notes included, so always from the rows.
int trialCost(ProcCall& c) {
    const QString desc = QStringLiteral("trim(%1)").arg(kCostDesc);
    return trial(c, {{QStringLiteral("CostCode1"), QStringLiteral("costcode2")},
                     true,
                     QStringLiteral("%1 AS Cost_CODE, %2 AS costdesc").arg(kCostCode, desc),
                     costJoins(QStringLiteral("t.CostCode1"), QStringLiteral("t.costcode2"), true),
                     kCostCode,
                     kCostCode + QStringLiteral(", ") + desc,
                     QStringLiteral("Cost_CODE, costdesc")});
}

} // namespace

void registerLedgerReportProcedures(ProcedureRegistry& r) {
    constexpr ParamType Text = ParamType::Text;
    const QList<ParamDef> params{P{"FromDoc", Text}, P{"ToDoc", Text},    P{"FromDate", Text},
                                 P{"ToDate", Text},  P{"FromCode", Text}, P{"ToCode", Text}};
    const std::pair<LedgerReport, ProcBody> bodies[] = {{LedgerReport::General, generalLedger},
                                                        {LedgerReport::Subsidiary, subsidiaryLedger},
                                                        {LedgerReport::Combined, combinedLedger},
                                                        {LedgerReport::Detail, detailLedger},
                                                        {LedgerReport::Cost, costLedger},
                                                        {LedgerReport::TrialGeneral, trialGeneral},
                                                        {LedgerReport::TrialSubsidiary, trialSubsidiary},
                                                        {LedgerReport::TrialCost, trialCost}};
    for (const auto& [report, body] : bodies)
        r.add({ledgerProcedure(report), params, body, true});
}

} // namespace server
