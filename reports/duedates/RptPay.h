#pragma once

#include "core/report/FramedReport.h"

namespace layouts {

// The due dates: one numbered line per voucher row not yet settled; the window writes the period
// into `cap` and hands over the rows.
class RptPay : public FramedReport {
public:
    RptPay();
};

} // namespace layouts
