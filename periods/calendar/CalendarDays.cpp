/*
 * Walks calendar days in order, and reads and formats the values of the calendar's boxes.
 */
#include "periods/calendar/CalendarDays.h"

#include "base/Digits.h"
#include "base/JalaliCalendar.h"

#include <limits>

namespace periods {

QStringList calendarDays(const QString& first, const QString& last) {
    QStringList days;
    // A `last` without a month is no date (an empty picker): no walk.
    if (!IsShamsiShortDate(first) || last.size() != 6 || last.mid(2, 2).toInt() < 1) return days;
    // The long form makes text order equal day order: 13991230 sorts before 14000101, while 991230
    // would sort after 000101.
    const QString end = ShortToLongDate(last);
    for (QString day = first; ShortToLongDate(day) <= end; day = ShamsiAddDays(day, 1))
        days << day;
    return days;
}

QString shownDay(const QString& day) {
    return AddDateSlashes(day);
}

std::optional<qint32> positiveWhole(const QString& text) {
    const QString t = withAsciiDigits(text.trimmed());
    // Refuses the signs toLongLong would accept; empty text passes this loop and fails the
    // conversion below.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n < 1 || n > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint32(n);
}

} // namespace periods
