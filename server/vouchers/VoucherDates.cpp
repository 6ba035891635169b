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

namespace {
const QString kRulesMemo = QStringLiteral("voucher-date-rules");
} // namespace

bool dateWritable(Session& s, const QString& date) {
    if (!isDate(date)) return false;
    // Read once a transaction: a run over many vouchers asks the same rules each time.
    QVariantMap rules = s.memo(kRulesMemo).toMap();
    const QString year = QString::number(FullYearOfShortDate(date));
    if (!rules.contains(year)) {
        const QVariant off =
            s.scalar(QStringLiteral("SELECT YearOff FROM FinantialYear WHERE YearValue = ?"), {year.toInt()});
        // A year that is not there is closed.
        rules.insert(year, off.isValid() ? off.toInt() : 1);
    }
    if (!rules.contains(QStringLiteral("block")))
        rules.insert(
            QStringLiteral("block"),
            s.scalar(QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE lower(PreferenceKey) = "
                                    "'blockdate'"))
                .toString()
                .trimmed());
    s.setMemo(kRulesMemo, rules);
    if (rules.value(year).toInt() != 0) return false;
    const QString block = rules.value(QStringLiteral("block")).toString();
    return !isDate(block) || dateOrder(date) >= dateOrder(block);
}

void forgetDateRules(Session& s) {
    s.forget(kRulesMemo);
}

} // namespace server
