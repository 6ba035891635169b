/*
 * Lists the subsidiary accounts under their general account, with the printed code joined from
 * both levels.
 */
#include "reports/coding/CodingLayouts.h"

namespace layouts {

// A general code 11 and a subsidiary code 02 give agent 1102. The join uses Uniqueid, because
// AccAgents.ACC_MAIN_CODE holds the parent's key. The nature is that of the subsidiary account
// itself, and CostCenter and ACC_DETAILS_SITUATION feed the two check boxes.
QString moeinrpt::storedStatement() {
    return QStringLiteral("SELECT AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE AS agent, "
                          "AccAgents.ACC_AGENT_DESC AS ACC_AGENT_DESC, %1 AS fin, "
                          "AccAgents.ACC_DETAILS_SITUATION AS ACC_DETAILS_SITUATION, "
                          "AccAgents.CREATE_DATE AS CREATE_DATE, AccAgents.CostCenter AS CostCenter "
                          "FROM AccMain INNER JOIN AccAgents ON AccMain.Uniqueid = AccAgents.ACC_MAIN_CODE")
        .arg(natureText(QStringLiteral("AccAgents.Acc_Kind")));
}

moeinrpt::moeinrpt()
    : CodingListReport(QStringLiteral("moeinrpt"), QStringLiteral("ليست حسابهاي معين"), storedStatement(),
                       {{"كدمعين", "agent", 1500},
                        {"عنوان حساب", "ACC_AGENT_DESC", 3900, Cell::Text},
                        {"تاريخ ايجاد", "CREATE_DATE", 1300},
                        {"ماهيت حساب", "fin", 1400},
                        {"مر كز ارزش", "CostCenter", 1100, Cell::Check},
                        {"معين فرعي", "ACC_DETAILS_SITUATION", 1100, Cell::Check}}) {}

} // namespace layouts
