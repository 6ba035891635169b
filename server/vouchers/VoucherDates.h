#pragma once

#include <QString>

namespace server {

class Session;

// A real day yymmdd by the calendar's rule: month 1 to 12, a day the month has (1403/12/30
// exists, 1404/12/30 does not).
bool isDate(const QString& date);
// yymmdd as a number that orders dates across years (by the calendar's century rule).
qint64 dateOrder(const QString& date);
// Vouchers are recorded only on dates of an open fiscal year, not before the blocking date.
// The rules are read once a transaction; a write of a fiscal year or of the blocking date forgets
// them.
bool dateWritable(Session& session, const QString& date);
void forgetDateRules(Session& session);

} // namespace server
