#pragma once

#include "core/report/CarriedTotals.h"
#include "core/report/FramedReport.h"

namespace layouts {

// The journal of a period: each voucher's debit and credit lines per general account and its
// description, the page totals carried to the next page, the credit total in words at the end.
class rooznamerpt : public FramedReport {
public:
    rooznamerpt();

private:
    CarriedTotals m_carried{*this};
};

} // namespace layouts
