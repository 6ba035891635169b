/*
 * Derives two yymmdd strings from today's Shamsi date: fiscal year 1402, opened during 1403, gives
 * 021201 and 021230.
 */
#include "vouchers/copy/CopyRange.h"

#include "base/JalaliCalendar.h"

namespace vouchers {

DateRange defaultCopyRange(int fiscalYear, const QString& today) {
    if (ShortYearToFull(DateYearPart(today)) == fiscalYear) return {ShamsiSubtractDays(today, 1), today};
    const QString yy = ShortYearText(fiscalYear);
    return {yy + QStringLiteral("1201"), yy + QStringLiteral("1230")};
}

} // namespace vouchers
