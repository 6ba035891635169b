#pragma once

#include "core/report/FramedReport.h"
#include "server/api/ReportConditions.h"

namespace layouts {

// The voucher control list: one line per voucher, subsidiary, detail accounts, cost centres and
// date of the rows the conditions keep (notes too), with the amounts and their grand totals, on
// Tabloid paper. The layout reads itself on the main connection as it starts: the vouchers the
// conditions keep, then their lines (spControlList) a part at a time as the pages reach them.
class rptList : public FramedReport {
public:
    explicit rptList(const server::ReportConditions& conditions);

private:
    void start();

    server::ReportConditions m_conditions;
};

} // namespace layouts
