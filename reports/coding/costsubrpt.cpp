/*
 * Lists the sub-centres under a code joined from the centre's and their own. The join matches
 * costcentersub.cost_CODE to the centre's Uniqueid, not to its printed code, and leaves out
 * centres without sub-centres.
 */
#include "reports/coding/CodingLayouts.h"

namespace layouts {

QString costsubrpt::storedStatement() {
    return QStringLiteral(
        "SELECT costcenter.Cost_CODE || costcentersub.cost_SUB_CODE AS cost_CODE, "
        "costcentersub.cost_SUB_DESC AS cost_DESC, costcenter.CREATE_DATE AS CREATE_DATE "
        "FROM costcenter INNER JOIN costcentersub ON costcenter.Uniqueid = costcentersub.cost_CODE");
}

costsubrpt::costsubrpt()
    : CodingListReport(QStringLiteral("costsubrpt"), QStringLiteral("ليست مراكز ارزش2"), storedStatement(),
                       {{"كدمركز", "cost_CODE", 1700},
                        {"عنوان حساب", "cost_DESC", 6200, Cell::Text},
                        {"تاريخ ايجاد", "CREATE_DATE", 1500}}) {}

} // namespace layouts
