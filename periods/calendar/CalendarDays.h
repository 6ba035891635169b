#pragma once

#include <optional>
#include <QString>
#include <QStringList>

// The day walks of the financial calendar and what its windows read from their boxes.
namespace periods {

// Every real day from `first` through `last` ("yymmdd"), in order. Days are compared as full dates
// through the century rule, so a walk may cross into the next year (991230 is followed by 000101);
// a `last` the month does not have (041231) still bounds the walk at the month's last real day.
QStringList calendarDays(const QString& first, const QString& last);

// A day as the calendar's windows show it: "##/##/##".
QString shownDay(const QString& day);

// A whole number from 1 to 2147483647 typed in a box (in any of the three digit forms).
std::optional<qint32> positiveWhole(const QString& text);

} // namespace periods
