#pragma once

#include "platform/report/Report.h"

#include <array>

namespace layouts {

// The voucher form "سند حسابداري": rows grouped by debit before credit and by the chart levels,
// each row's amount in the partial-amount column and the general accounts' totals in the debit and
// credit columns; the voucher's totals, description, issuer and signatures close it. Each voucher
// starts on a page of its own; the page numbers run on through the whole print.
class rptMDocIns : public report::Report {
public:
    rptMDocIns();

    // The company title and the signature captions (right, middle, left) from the settings.
    void setCompanyTitle(const QString& title);
    void setSignatures(const std::array<QString, 3>& places);

private:
    int m_pageCounter = 0;
    bool m_voucherEnded = false;
};

} // namespace layouts
