#include "server/vouchers/VoucherDates.h"

#include "base/Codes.h"
#include "base/JalaliCalendar.h"
#include "server/Session.h"

namespace server {

bool isDate(const QString& d) {
    if (d.size() != 6 || !codes::isDigitText(d)) return false;
    const int month = d.mid(2, 2).toInt(), day = d.mid(4, 2).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    // A day past the month's end comes back as another day.
    return ShamsiAddDays(d, 0) == d;
}

qint64 dateOrder(const QString& d) {
    return qint64(FullYearOfShortDate(d)) * 10000 + d.mid(2).toInt();
}

bool dateWritable(Session& s, const QString& date) {
    if (!isDate(date)) return false;
    const QVariant off = s.scalar(QStringLiteral("SELECT YearOff FROM FinantialYear WHERE YearValue = ?"),
                                  {FullYearOfShortDate(date)});
    if (!off.isValid() || off.toInt() != 0) return false;
    const QString block =
        s.scalar(QStringLiteral(
                     "SELECT PrefVarCharValue FROM Preferences WHERE lower(PreferenceKey) = 'blockdate'"))
            .toString()
            .trimmed();
    return !isDate(block) || dateOrder(date) >= dateOrder(block);
}

} // namespace server
