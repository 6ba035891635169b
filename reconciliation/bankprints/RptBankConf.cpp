/*
 * Describes four columns and leaves their placing to BankList::build. They take 9600 of the 10400
 * beside the row number, none is totalled, and the header carries no preparation date.
 */
#include "reconciliation/bankprints/RptBankConf.h"

namespace layouts {

RptBankConf::RptBankConf() {
    name = QStringLiteral("RptBankConf");
    build({{QStringLiteral("تاريخ صورتحساب"), QStringLiteral("BILLDATE"), QStringLiteral("##/##/##"), 1800},
           {QStringLiteral("مانده ابتداي دوره"), QStringLiteral("sumbefore"), QStringLiteral("#,###"), 2600},
           {QStringLiteral("مانده انتهاي دوره"), QStringLiteral("sumafter"), QStringLiteral("#,###"), 2600},
           {QStringLiteral("آخرين مانده قبلي"), QStringLiteral("lasTbefore"), QStringLiteral("#,##0"), 2600}},
          false, report::PaperA4);
}

} // namespace layouts
