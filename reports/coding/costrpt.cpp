/*
 * Lists the cost centres, one row per centre. The statement has no WHERE or ORDER BY, since a
 * print adds both, and each column of the table names a field it selects.
 */
#include "reports/coding/CodingLayouts.h"

namespace layouts {

QString costrpt::storedStatement() {
    return QStringLiteral("SELECT Cost_CODE, cost_DESC, CREATE_DATE, cost_SUB_SITUATION FROM costcenter");
}

costrpt::costrpt()
    : CodingListReport(QStringLiteral("costrpt"), QStringLiteral("ليست مراكز ارزش"), storedStatement(),
                       {{"كدمركز", "Cost_CODE", 1700},
                        {"عنوان حساب", "cost_DESC", 5600, Cell::Text},
                        {"تاريخ ايجاد", "CREATE_DATE", 1500},
                        {"مركز فرعي", "cost_SUB_SITUATION", 1500, Cell::Check}}) {}

} // namespace layouts
