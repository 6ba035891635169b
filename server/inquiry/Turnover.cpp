#include "base/Codes.h"
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/api/TurnoverModes.h"
#include "server/Procedures.h"
#include "server/Session.h"
#include "server/vouchers/VoucherConditionSql.h"
#include "server/vouchers/VoucherDates.h"

// The account turnover: one row per voucher row of the account combination asked for, in date
// order. Notes are left out (they are not yet vouchers), as from every ledger and report.
//
// The codes are whole codes of their levels (the general account's, the subsidiary's with its
// general account's digits, the second subsidiary's with both before it, the second cost-centre
// level's with the first's), except the detail accounts, which are named by their own codes at
// either level. An empty code leaves its level free. The period is the two dates given, or
// without them the year given; the voucher-number range and the conditions narrow it further.
//
// The four modes, and what the amount columns hold (a row's matched amount is the sum of the
// matches on its own side; its open amount is its amount less that):
//   AccountTasvieh   every row; its amounts; the quantities in the count columns
//   TotalTasvieh     every row; its open amounts; its matched amounts in the count columns
//   RemainTasvieh    the rows with an open amount; the same columns
//   AnalysisTasvieh  the rows with a match; the same columns
// "Bool" marks a row whose amount is wholly matched. The conditions on "Tasvieh" amounts and the
// amount boxes compare the amounts as shown.

namespace server {

namespace {

using P = ParamDef;

const QString kMatchedDebit =
    QStringLiteral("COALESCE((SELECT SUM(x.Amount) FROM Analysis x WHERE x.Debit_TempCode = d.Uniqueid), 0)");
const QString kMatchedCredit = QStringLiteral(
    "COALESCE((SELECT SUM(x.Amount) FROM Analysis x WHERE x.Credit_TempCode = d.Uniqueid), 0)");

// A code's rows, by a subquery over the chart so that the rows' own indexes serve the listing.
struct CodeLevel {
    int position;
    const char* column;
    const char* ids;
};
const CodeLevel kCodeLevels[] = {
    {18, "d.ACC_MAIN_CODE", "SELECT Uniqueid FROM AccMain WHERE ACC_GROUP_CODE = ?"},
    {3, "d.ACC_MAIN_CODE", "SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = ?"},
    {4, "d.ACC_AGENT_CODE",
     "SELECT a.Uniqueid FROM AccAgents a JOIN AccMain x ON x.Uniqueid = a.ACC_MAIN_CODE "
     "WHERE x.ACC_MAIN_CODE || a.ACC_AGENT_CODE = ?"},
    {5, "d.ACC_AGENT_CODE2",
     "SELECT s.Uniqueid FROM AccAgentsSub s JOIN AccAgents a ON a.Uniqueid = s.ACC_AGENT_CODE "
     "JOIN AccMain x ON x.Uniqueid = a.ACC_MAIN_CODE "
     "WHERE x.ACC_MAIN_CODE || a.ACC_AGENT_CODE || s.ACC_AGENT_SUB_CODE = ?"},
    {6, "d.ACC_DET_CODE", "SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?"},
    {7, "d.Acc_Det_Code2", "SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?"},
    {8, "d.CostCode1", "SELECT Uniqueid FROM costcenter WHERE Cost_CODE = ?"},
    {9, "d.costcode2",
     "SELECT s.Uniqueid FROM costcentersub s JOIN costcenter c ON c.Uniqueid = s.cost_CODE "
     "WHERE c.Cost_CODE || s.cost_SUB_CODE = ?"},
};

QString dateArgument(const ProcCall& c, int position) {
    const QString date = c.text(position).trimmed();
    if (!date.isEmpty() && !isDate(date)) throw DbError(QStringLiteral("تاريخ نادرست است"));
    return date;
}

std::optional<qint64> numberArgument(const ProcCall& c, int position) {
    const QString t = c.text(position).trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (!codes::isDigitText(t) || t.size() > 18) throw DbError(QStringLiteral("شماره سند نادرست است"));
    return t.toLongLong();
}

std::optional<Money> amountArgument(const ProcCall& c, int position) {
    const QString t = c.text(position).trimmed();
    if (t.isEmpty()) return std::nullopt;
    const std::optional<Money> m = Money::read(t);
    if (!m) throw DbError(QStringLiteral("مبلغ نادرست است"));
    return m;
}

// The period: both dates, or the year's dates; a range over the turn of the century band (99 to
// 00) keeps the dates of both ends.
QString periodSql(const QString& from, const QString& to, const QString& year, QVariantList& binds) {
    QString out;
    if (from.isEmpty() && to.isEmpty()) {
        if (year.isEmpty()) return out;
        binds << year.right(2);
        return QStringLiteral(" AND SUBSTR(m.ISSUE_DATE, 1, 2) = ?");
    }
    if (!from.isEmpty() && !to.isEmpty() && from > to && dateOrder(from) <= dateOrder(to)) {
        binds << from << to;
        return QStringLiteral(" AND (m.ISSUE_DATE >= ? OR m.ISSUE_DATE <= ?)");
    }
    if (!from.isEmpty()) {
        binds << from;
        out += QStringLiteral(" AND m.ISSUE_DATE >= ?");
    }
    if (!to.isEmpty()) {
        binds << to;
        out += QStringLiteral(" AND m.ISSUE_DATE <= ?");
    }
    return out;
}

// Positions: 1 year, 2 month (not used: the period is given), 3 general, 4 subsidiary, 5 second
// subsidiary, 6 detail, 7 second detail, 8 cost centre, 9 second cost centre, 10 temporary number,
// 11 row description contains, 12 debit, 13 credit, 14 mode, 15 conditions, 16 from, 17 to,
// 18 group, 19 and 20 the temporary-number range.
int spDetail2(ProcCall& c) {
    Session& s = c.session();
    const std::optional<TurnoverMode> mode = turnoverModeFromText(c.text(14));
    if (!mode) throw DbError(QStringLiteral("نوع گردش حساب نادرست است"));
    VoucherConditions where = conditionsArgument(c.arg(15));
    if (const auto n = numberArgument(c, 10)) where.add({FilterColumn::TempNo, FilterOp::Equal, *n});
    if (const auto n = numberArgument(c, 19)) where.add({FilterColumn::TempNo, FilterOp::GreaterEqual, *n});
    if (const auto n = numberArgument(c, 20)) where.add({FilterColumn::TempNo, FilterOp::LessEqual, *n});
    const QString description = c.text(11).trimmed();
    if (!description.isEmpty()) where.add({FilterColumn::RowDescription, FilterOp::Contains, description});
    if (const auto m = amountArgument(c, 12))
        where.add({FilterColumn::TurnoverDebit, FilterOp::Equal, m->toVariant()});
    if (const auto m = amountArgument(c, 13))
        where.add({FilterColumn::TurnoverCredit, FilterOp::Equal, m->toVariant()});

    const bool analysis = *mode != TurnoverMode::Account;
    const QString shownDebit = analysis ? QStringLiteral("(d.Debit_Amount - %1)").arg(kMatchedDebit)
                                        : QStringLiteral("d.Debit_Amount");
    const QString shownCredit = analysis ? QStringLiteral("(d.Credit_Amount - %1)").arg(kMatchedCredit)
                                         : QStringLiteral("d.Credit_Amount");

    QVariantList binds;
    QString inner =
        QStringLiteral(
            "SELECT m.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, m.ISSUE_DATE AS issue_date, m.rowid AS docorder, "
            "d.ACC_DOC_ROW AS docrow, d.Uniqueid AS expr1, c1.Cost_CODE AS COST_CODE, "
            "c2.cost_SUB_CODE AS cost_sub_CODE, t1.ACC_DET_CODE AS expr5, t2.ACC_DET_CODE AS "
            "acc_det_sub_code, "
            "am.ACC_MAIN_CODE AS expr3, ag.ACC_AGENT_CODE AS expr4, ags.ACC_AGENT_SUB_CODE AS "
            "acc_agent_sub_code, "
            "d.Description AS Description, d.Debit_Amount AS amountDebit, d.Credit_Amount AS amountCredit, "
            "%1 AS md, %2 AS mc, d.EXCH_CODE AS exch_code, d.EXCH_AMOUNT AS exch_amount, d.debAmount AS qd, "
            "d.CreAmount AS qc, d.Paygiridate AS paygiridate, d.PaygiriDesc AS paygiridesc "
            "FROM AccountDetail d JOIN AccountMaster m ON m.Uniqueid = d.masterid "
            "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE JOIN AccAgents ag ON ag.Uniqueid = "
            "d.ACC_AGENT_CODE "
            "LEFT JOIN AccAgentsSub ags ON ags.Uniqueid = d.ACC_AGENT_CODE2 "
            "LEFT JOIN AccDetails t1 ON t1.Uniqueid = d.ACC_DET_CODE "
            "LEFT JOIN AccDetails t2 ON t2.Uniqueid = d.Acc_Det_Code2 "
            "LEFT JOIN costcenter c1 ON c1.Uniqueid = d.CostCode1 "
            "LEFT JOIN costcentersub c2 ON c2.Uniqueid = d.costcode2 "
            "WHERE m.Note = 0")
            .arg(kMatchedDebit, kMatchedCredit);
    inner += periodSql(dateArgument(c, 16), dateArgument(c, 17), c.text(1).trimmed(), binds);
    for (const CodeLevel& level : kCodeLevels) {
        const QString code = c.columnText(level.position, 60);
        if (code.isEmpty()) continue;
        binds << code;
        inner += QStringLiteral(" AND %1 IN (%2)")
                     .arg(QString::fromLatin1(level.column), QString::fromLatin1(level.ids));
    }
    FilterAliases aliases;
    aliases.turnoverDebit = shownDebit;
    aliases.turnoverCredit = shownCredit;
    inner += conditionsSql(where, binds, aliases);

    const QString debit = analysis ? QStringLiteral("q.amountDebit - q.md") : QStringLiteral("q.amountDebit");
    const QString credit =
        analysis ? QStringLiteral("q.amountCredit - q.mc") : QStringLiteral("q.amountCredit");
    QString rowsKept;
    if (*mode == TurnoverMode::Remain)
        rowsKept = QStringLiteral(" WHERE q.amountDebit - q.md <> 0 OR q.amountCredit - q.mc <> 0");
    else if (*mode == TurnoverMode::Analysis)
        rowsKept = QStringLiteral(" WHERE q.md <> 0 OR q.mc <> 0");
    const QString sql =
        QStringLiteral(
            "SELECT CASE WHEN (q.md <> 0 OR q.mc <> 0) AND q.md = q.amountDebit AND q.mc = q.amountCredit "
            "THEN 1 ELSE 0 END AS Bool, q.ACC_DOC_TEMP_NO, q.issue_date, q.expr1, q.COST_CODE, "
            "q.cost_sub_CODE, q.expr5, q.acc_det_sub_code, q.expr3, q.expr4, q.acc_agent_sub_code, "
            "q.Description, %1 AS debit_amount, %2 AS credit_amount, q.exch_code, q.exch_amount, "
            "%3 AS DebAmount, %4 AS creamount, q.paygiridate, q.paygiridesc, '' AS hesab_type "
            "FROM (%5) q%6 ORDER BY q.issue_date, q.docorder, CAST(q.ACC_DOC_TEMP_NO AS BIGINT), q.docrow, "
            "q.expr1")
            .arg(debit, credit, analysis ? QStringLiteral("q.md") : QStringLiteral("q.qd"),
                 analysis ? QStringLiteral("q.mc") : QStringLiteral("q.qc"), inner, rowsKept);
    RowSet rows = s.select(sql, binds);
    rows.readAsMoney({QStringLiteral("debit_amount"), QStringLiteral("credit_amount"),
                      QStringLiteral("exch_amount"), QStringLiteral("DebAmount"),
                      QStringLiteral("creamount")});
    c.setResult(std::move(rows));
    return 0;
}

} // namespace

void registerTurnoverProcedures(ProcedureRegistry& r) {
    constexpr ParamType Text = ParamType::Text, Conditions = ParamType::Conditions;
    r.add({QStringLiteral("spDetail2_"),
           {P{"Year", Text},       P{"Month", Text},  P{"Kol", Text},         P{"Moien1", Text},
            P{"Moien2", Text},     P{"Taf1", Text},   P{"Taf2", Text},        P{"Markaz1", Text},
            P{"Markaz2", Text},    P{"DocRow", Text}, P{"Descript", Text},    P{"DebAmount", Text},
            P{"CredAmount", Text}, P{"Mode", Text},   P{"Where", Conditions}, P{"FromDate", Text},
            P{"ToDate", Text},     P{"Group", Text},  P{"DocNFrom", Text},    P{"DocNTo", Text}},
           spDetail2});
}

} // namespace server
