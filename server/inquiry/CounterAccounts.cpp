#include "server/api/DbError.h"
#include "server/chart/ChartCodes.h"
#include "server/core/SessionRights.h"
#include "server/inquiry/AccountFilter.h"
#include "server/Procedures.h"
#include "server/Session.h"

// The counter-accounts of a voucher row: the rows of its voucher on the other side that post to
// another account combination than the one the turnover window lists, in the voucher's row order,
// with the turnover rows' columns.

namespace server {

namespace {

using P = ParamDef;

// 1 the year's two digits, 2 the month (not used: the row chooses the voucher), 3 general account,
// 4, 5 subsidiaries, 6, 7 detail accounts, 8, 9 cost centres (the turnover window's members), 10
// the voucher row. Only vouchers, not notes.
int spTaraf(ProcCall& c) {
    Session& s = c.session();
    // A command of the turnover window that only the "analysis" right offers.
    requireRights(s, {{"analysis", Right::Any}});
    AccountCodes codes{QString(), c.text(3), c.text(4), c.text(5),
                       c.text(6), c.text(7), c.text(8), c.text(9)};
    QVariantList binds{c.integer(10)};
    QString where =
        QStringLiteral("m.Note = 0 AND r.Uniqueid <> g.Uniqueid AND ((g.Debit_Amount <> 0 AND "
                       "r.Credit_Amount <> 0) OR (g.Credit_Amount <> 0 AND r.Debit_Amount <> 0))");
    const QString year = c.text(1).trimmed();
    if (!year.isEmpty()) {
        where += QStringLiteral(" AND substr(m.ISSUE_DATE, 1, 2) = ?");
        binds << year.right(2).rightJustified(2, QLatin1Char('0'));
    }
    const QString listed = accountFilterSql(s, readCodeLengths(s), codes, QStringLiteral("r"), binds);
    if (!listed.isEmpty()) where += QStringLiteral(" AND NOT (%1)").arg(listed);
    RowSet rows = s.select(
        QStringLiteral(
            "SELECT CASE WHEN EXISTS (SELECT 1 FROM Analysis x WHERE x.Debit_TempCode = r.Uniqueid) OR "
            "EXISTS "
            "(SELECT 1 FROM Analysis x WHERE x.Credit_TempCode = r.Uniqueid) THEN 1 ELSE 0 END AS Bool, "
            "m.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, m.ISSUE_DATE AS issue_date, r.Uniqueid AS expr1, "
            "c1.Cost_CODE AS COST_CODE, c2.cost_SUB_CODE AS cost_sub_CODE, d1.ACC_DET_CODE AS expr5, "
            "d2.ACC_DET_CODE AS acc_det_sub_code, am.ACC_MAIN_CODE AS expr3, a.ACC_AGENT_CODE AS expr4, "
            "sa.ACC_AGENT_SUB_CODE AS acc_agent_sub_code, r.Description AS Description, "
            "r.Debit_Amount AS debit_amount, r.Credit_Amount AS credit_amount, e.EXCH_NAME AS exch_code, "
            "r.EXCH_AMOUNT AS exch_amount, r.debAmount AS DebAmount, r.CreAmount AS creamount, "
            "r.Paygiridate AS paygiridate, r.PaygiriDesc AS paygiridesc, CAST(NULL AS VARCHAR(10)) AS "
            "hesab_type "
            "FROM AccountDetail g JOIN AccountDetail r ON r.masterid = g.masterid "
            "JOIN AccountMaster m ON m.Uniqueid = r.masterid JOIN AccMain am ON am.Uniqueid = "
            "r.ACC_MAIN_CODE "
            "JOIN AccAgents a ON a.Uniqueid = r.ACC_AGENT_CODE LEFT JOIN AccAgentsSub sa ON sa.Uniqueid = "
            "r.ACC_AGENT_CODE2 LEFT JOIN AccDetails d1 ON d1.Uniqueid = r.ACC_DET_CODE LEFT JOIN AccDetails "
            "d2 "
            "ON d2.Uniqueid = r.Acc_Det_Code2 LEFT JOIN costcenter c1 ON c1.Uniqueid = r.CostCode1 LEFT JOIN "
            "costcentersub c2 ON c2.Uniqueid = r.costcode2 LEFT JOIN ExchangeKind e ON e.EXCH_CODE = "
            "r.EXCH_CODE "
            "WHERE g.Uniqueid = ? AND %1 ORDER BY r.ACC_DOC_ROW, r.Uniqueid")
            .arg(where),
        binds);
    rows.readAsMoney({QStringLiteral("debit_amount"), QStringLiteral("credit_amount"),
                      QStringLiteral("exch_amount"), QStringLiteral("DebAmount"),
                      QStringLiteral("creamount")});
    c.setResult(std::move(rows));
    return 0;
}

} // namespace

void registerCounterAccountProcedures(ProcedureRegistry& r) {
    constexpr ParamType Text = ParamType::Text;
    r.add({QStringLiteral("spTaraf_"),
           {P{"theYear", Text}, P{"theMonth", Text}, P{"kolcode", Text}, P{"moiencode1", Text},
            P{"moiencode2", Text}, P{"tafcode1", Text}, P{"tafcode2", Text}, P{"markazcode1", Text},
            P{"markazcode2", Text}, P{"TarafHesab", ParamType::Int32}},
           spTaraf});
}

} // namespace server
