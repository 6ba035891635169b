#pragma once

#include "core/report/CarriedTotals.h"
#include "core/report/FramedReport.h"

namespace layouts {

// The voucher summary: each voucher on pages of its own as an accounting voucher summarised per
// general account, its amount in words on the page where it ends.
class dockolrpt : public FramedReport {
public:
    dockolrpt();

private:
    CarriedTotals m_carried{*this};
    int m_voucherHeaderHeight = 0;
};

} // namespace layouts
