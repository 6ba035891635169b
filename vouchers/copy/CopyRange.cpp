#include "vouchers/copy/CopyRange.h"

#include "base/JalaliCalendar.h"

namespace vouchers {

DateRange defaultCopyRange(int fiscalYear, const QString& today) {
    if (ShortYearToFull(DateYearPart(today)) == fiscalYear) return {ShamsiSubtractDays(today, 1), today};
    const QString yy = QString::number(fiscalYear % 100).rightJustified(2, QLatin1Char('0'));
    return {yy + QStringLiteral("1201"), yy + QStringLiteral("1230")};
}

} // namespace vouchers
