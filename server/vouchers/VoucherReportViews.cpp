#include "server/Schema.h"
#include "server/Session.h"

// The view the printed voucher reads: one row per voucher row with its head, its chain of accounts
// as printed codes and descriptions, and its amount in the partial-amount column.

namespace server {

namespace {

// The issuer's name is not here: the users live in "Common", which a stored view of a location's
// database cannot reach on every engine; the print joins the session's AccUsers.
void repDocInsView(Session& s) {
    s.exec(QStringLiteral(
        "CREATE VIEW vw_RepDocIns AS SELECT m.Uniqueid AS masterid, m.ACC_DOC_TEMP_NO AS temp_no, "
        "m.ACC_DOC_NO AS ACC_DOC_NO, m.ISSUE_DATE AS ISSUE_DATE, "
        "substr(m.ISSUE_DATE, 1, 2) || '/' || substr(m.ISSUE_DATE, 3, 2) || '/' || substr(m.ISSUE_DATE, 5, "
        "2) "
        "AS FDATE, "
        "CASE WHEN d.Debit_Amount > 0 THEN 1 ELSE 2 END AS BedBesOrder, "
        "am.ACC_MAIN_CODE AS ACC_MAIN_CODE, am.ACC_MAIN_DESC AS ACC_MAIN_DESC, "
        "am.ACC_MAIN_CODE || a.ACC_AGENT_CODE || COALESCE(sa.ACC_AGENT_SUB_CODE, '') AS agent, "
        "COALESCE(a.ACC_AGENT_DESC, '') || COALESCE(' / ' || sa.ACC_AGENT_SUB_DESC, '') AS ACC_AGENT_DESC, "
        "COALESCE(c1.Cost_CODE || COALESCE('/' || c2.cost_SUB_CODE, ''), '') AS CostCode, "
        "COALESCE(c1.cost_DESC || COALESCE(' / ' || c2.cost_SUB_DESC, ''), '') AS CostDesc, "
        "COALESCE(d1.ACC_DET_CODE || COALESCE('/' || d2.ACC_DET_CODE, ''), '') AS ACC_DET_CODE, "
        "COALESCE(d1.ACC_DET_DESC || COALESCE('/' || d2.ACC_DET_DESC, ''), '') AS ACC_DET_DESC, "
        "d.Description AS DESCRIPTION, d.Debit_Amount + d.Credit_Amount AS AmntJ, "
        "d.Debit_Amount AS Debit_Amount, d.Credit_Amount AS Credit_Amount, m.Description AS MasterDesc, "
        "m.CONF_IS AS CONF_IS, d.ACC_DOC_ROW AS ACC_DOC_ROW "
        "FROM AccountDetail d JOIN AccountMaster m ON m.Uniqueid = d.masterid "
        "JOIN AccMain am ON am.Uniqueid = d.ACC_MAIN_CODE "
        "JOIN AccAgents a ON a.Uniqueid = d.ACC_AGENT_CODE "
        "LEFT JOIN AccAgentsSub sa ON sa.Uniqueid = d.ACC_AGENT_CODE2 "
        "LEFT JOIN AccDetails d1 ON d1.Uniqueid = d.ACC_DET_CODE "
        "LEFT JOIN AccDetails d2 ON d2.Uniqueid = d.Acc_Det_Code2 "
        "LEFT JOIN costcenter c1 ON c1.Uniqueid = d.CostCode1 "
        "LEFT JOIN costcentersub c2 ON c2.Uniqueid = d.costcode2"));
}

} // namespace

void registerVoucherReportSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("voucherreports"), DatabaseKind::Accounting, {repDocInsView}});
}

} // namespace server
