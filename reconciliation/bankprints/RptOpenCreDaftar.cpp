#include "reconciliation/bankprints/RptOpenCreDaftar.h"

#include "reconciliation/bankprints/BankListLayout.h"

namespace layouts {

RptOpenCreDaftar::RptOpenCreDaftar() {
    name = QStringLiteral("RptOpenCreDaftar");
    buildBankList(
        *this,
        {{QStringLiteral("شماره سند "), QStringLiteral("doc"), QStringLiteral("#"), 1300},
         {QStringLiteral("تاريخ سند "), QStringLiteral("issue_date"), QStringLiteral("##/##/##"), 1300},
         {QStringLiteral("شماره چك / حواله"), QStringLiteral("pagiridesc"), QString(), 2900},
         {QStringLiteral("(مبلغ (ريال"), QStringLiteral("credit_Amount"), QStringLiteral("#,###"), 2500,
          true},
         {QStringLiteral("ثبت كننده سند"), QStringLiteral("USERID"), QStringLiteral("#,###"), 1700}},
        true, report::PaperLetter);
    applyFrame(FrameSpec()
                   .printer(report::Portrait, report::PaperLetter)
                   .title(QStringLiteral("LblCorp"))
                   .page(QStringLiteral("Label2"))
                   .row(QStringLiteral("labelr")));
}

} // namespace layouts
