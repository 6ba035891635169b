/*
 * Lists the general accounts from a single table, with two coded columns turned into words by the
 * statement itself.
 */
#include "reports/coding/CodingLayouts.h"

namespace layouts {

// The only %1 takes the CASE built by natureText, and its alias fin must match the column below. A
// FIN_KIND other than 0 or 1 leaves the type cell NULL.
QString kolrpt::storedStatement() {
    return QStringLiteral("SELECT ACC_MAIN_CODE, ACC_MAIN_DESC, ACC_AGENT_SITUATION, %1 AS fin, FIN_KIND, "
                          "CREATE_DATE, CASE FIN_KIND WHEN 0 THEN 'ترازنامهاي' WHEN 1 THEN 'سودوزياني' END "
                          "AS type, USERID FROM AccMain")
        .arg(natureText(QStringLiteral("ACC_KIND")));
}

kolrpt::kolrpt()
    : CodingListReport(QStringLiteral("kolrpt"), QStringLiteral("ليست حسابهاي كل"), storedStatement(),
                       {{"كدكل", "ACC_MAIN_CODE", 1300},
                        {"عنوان حساب", "ACC_MAIN_DESC", 3700, Cell::Text},
                        {"تاريخ ايجاد", "CREATE_DATE", 1300},
                        {"ماهيت حساب", "fin", 1400},
                        {"نوع حساب", "type", 1500},
                        {"معين دارد؟", "ACC_AGENT_SITUATION", 1200, Cell::Check}}) {}

} // namespace layouts
