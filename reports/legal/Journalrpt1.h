#pragma once

#include "core/report/FramedReport.h"

namespace layouts {

// The legal journal: the year's lines of Rep_Journal in voucher order, with the year's totals at
// the end. The window sets lblRep and hands over the rows.
class Journalrpt1 : public FramedReport {
public:
    Journalrpt1();
};

} // namespace layouts
