#pragma once

#include "core/report/FramedReport.h"
#include "server/api/ReportConditions.h"

namespace layouts {

// The voucher control list: one line per voucher, subsidiary, detail accounts, cost centres and
// date of the rows the conditions keep (notes too), with the amounts and their grand totals, on
// Tabloid paper. The layout runs spControlList itself as it starts, on the main connection.
class rptList : public FramedReport {
public:
    explicit rptList(const server::ReportConditions& conditions);

private:
    void start();

    server::ReportConditions m_conditions;
};

} // namespace layouts
