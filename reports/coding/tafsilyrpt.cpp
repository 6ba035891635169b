/*
 * Lists the detail accounts from one table, unjoined and in no order of its own, since the print
 * supplies range and order. ACC_DET_GROUP_CODE is selected but has no column, so it does not
 * appear on paper.
 */
#include "reports/coding/CodingLayouts.h"

namespace layouts {

QString tafsilyrpt::storedStatement() {
    return QStringLiteral(
        "SELECT ACC_DET_CODE, ACC_DET_DESC, ACC_DET_GROUP_CODE, CREATE_DATE, ACC_SUB_SITUATION "
        "FROM AccDetails");
}

tafsilyrpt::tafsilyrpt()
    : CodingListReport(QStringLiteral("tafsilyrpt"), QStringLiteral("ليست حسابهاي تفصيلي"), storedStatement(),
                       {{"كدتفصيلي", "ACC_DET_CODE", 1700},
                        {"عنوان حساب", "ACC_DET_DESC", 5600, Cell::Text},
                        {"تاريخ ايجاد", "CREATE_DATE", 1500},
                        {"معين فرعي", "ACC_SUB_SITUATION", 1500, Cell::Check}}) {}

} // namespace layouts
