#include "reconciliation/bankprints/RptBankConf.h"

#include "reconciliation/bankprints/BankListLayout.h"

namespace layouts {

RptBankConf::RptBankConf() {
    name = QStringLiteral("RptBankConf");
    buildBankList(
        *this,
        {{QStringLiteral("تاريخ صورتحساب"), QStringLiteral("BILLDATE"), QStringLiteral("##/##/##"), 1800},
         {QStringLiteral("مانده ابتداي دوره"), QStringLiteral("sumbefore"), QStringLiteral("#,###"), 2600},
         {QStringLiteral("مانده انتهاي دوره"), QStringLiteral("sumafter"), QStringLiteral("#,###"), 2600},
         {QStringLiteral("آخرين مانده قبلي"), QStringLiteral("lasTbefore"), QStringLiteral("#,##0"), 2600}},
        false, report::PaperA4);
    applyFrame(FrameSpec()
                   .printer(report::Portrait, report::PaperA4)
                   .title(QStringLiteral("LblCorp"))
                   .page(QStringLiteral("Label2"))
                   .row(QStringLiteral("labelr")));
}

} // namespace layouts
