#pragma once

#include <QString>

namespace vouchers {

struct DateRange {
    QString from, to; // yymmdd
};

// The copy window's first range: yesterday to today while the fiscal year is the current one,
// otherwise the year's twelfth month, days 01 to 30.
DateRange defaultCopyRange(int fiscalYear, const QString& today);

} // namespace vouchers
