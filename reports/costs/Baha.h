#pragma once

#include "core/report/FramedReport.h"

namespace layouts {

// The cost of goods sold per product, from the work table #ooo; totals at the end.
class Baha : public FramedReport {
public:
    Baha();

    // #ooo per product, by its code as a number (none counting as 0).
    static QString storedStatement();
    static QStringList amountColumns();
};

} // namespace layouts
