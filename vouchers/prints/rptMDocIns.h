#pragma once

#include "core/report/FramedReport.h"

#include <array>

namespace layouts {

// The voucher form "سند حسابداري": rows grouped by debit before credit and by the chart levels,
// each row's amount in the partial-amount column and the general accounts' totals in the debit and
// credit columns; the voucher's totals, description, issuer and signatures close it. Each voucher
// starts on a page of its own; the page numbers run on through the whole print.
class rptMDocIns : public FramedReport {
public:
    rptMDocIns();

    // The company title and the signature captions (right, middle, left) from the settings.
    void setCompanyTitle(const QString& title);
    void setSignatures(const std::array<QString, 3>& places);

private:
    bool m_voucherEnded = false;
};

} // namespace layouts
