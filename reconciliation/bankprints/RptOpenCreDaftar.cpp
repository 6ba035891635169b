/*
 * Describes five columns and leaves their placing to BankList::build. They take 9700 of the 10400
 * beside the row number; credit_Amount alone is totalled, and the header shows the preparation
 * date.
 */
#include "reconciliation/bankprints/RptOpenCreDaftar.h"

namespace layouts {

RptOpenCreDaftar::RptOpenCreDaftar() {
    name = QStringLiteral("RptOpenCreDaftar");
    build({{QStringLiteral("شماره سند "), QStringLiteral("doc"), QStringLiteral("#"), 1300},
           {QStringLiteral("تاريخ سند "), QStringLiteral("issue_date"), QStringLiteral("##/##/##"), 1300},
           {QStringLiteral("شماره چك / حواله"), QStringLiteral("pagiridesc"), QString(), 2900},
           {QStringLiteral("(مبلغ (ريال"), QStringLiteral("credit_Amount"), QStringLiteral("#,###"), 2500,
            true},
           {QStringLiteral("ثبت كننده سند"), QStringLiteral("USERID"), QStringLiteral("#,###"), 1700}},
          true, report::PaperLetter);
}

} // namespace layouts
