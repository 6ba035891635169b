/*
 * Derives the dates from full years: fiscal year 1403 with today "040215" gives "030101" to
 * "031229".
 */
#include "reports/special/RunPeriod.h"

#include "base/JalaliCalendar.h"

RunPeriod runPeriod(int fiscalYear, const QString& today) {
    const QString yy = ShortYearText(fiscalYear);
    RunPeriod p;
    p.from = yy + QStringLiteral("0101");
    p.to = FullYearOfShortDate(today) > fiscalYear ? yy + QStringLiteral("1229") : today;
    p.repDate = today;
    return p;
}
