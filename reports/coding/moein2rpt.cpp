/*
 * Lists the second-level subsidiary accounts, whose printed code is put together from three
 * tables.
 */
#include "reports/coding/CodingLayouts.h"

namespace layouts {

// Both joins go through Uniqueid: AccAgentsSub.ACC_AGENT_CODE holds the key of its parent row, not
// the code printed for it. The inner joins keep only accounts with a complete line of parents. The
// description is renamed to ACC_AGENT_DESC, the name the column table asks for.
QString moein2rpt::storedStatement() {
    return QStringLiteral("SELECT AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE || "
                          "AccAgentsSub.ACC_AGENT_SUB_CODE AS "
                          "agent, AccAgentsSub.ACC_AGENT_SUB_DESC AS ACC_AGENT_DESC, %1 AS fin, "
                          "AccAgentsSub.CREATE_DATE AS CREATE_DATE, AccAgentsSub.CostCenter AS CostCenter "
                          "FROM AccMain INNER JOIN AccAgents ON AccMain.Uniqueid = AccAgents.ACC_MAIN_CODE "
                          "INNER JOIN AccAgentsSub ON AccAgents.Uniqueid = AccAgentsSub.ACC_AGENT_CODE")
        .arg(natureText(QStringLiteral("AccAgentsSub.Acc_kind")));
}

moein2rpt::moein2rpt()
    : CodingListReport(QStringLiteral("moein2rpt"), QStringLiteral("ليست حسابهاي معين2"), storedStatement(),
                       {{"كدمعين", "agent", 1700},
                        {"عنوان حساب", "ACC_AGENT_DESC", 4400, Cell::Text},
                        {"تاريخ ايجاد", "CREATE_DATE", 1300},
                        {"ماهيت حساب", "fin", 1500},
                        {"مر كز ارزش", "CostCenter", 1300, Cell::Check}}) {}

} // namespace layouts
