/*
 * Works out the list's opening dates and the editor's lock text from values its callers hand in.
 */
#include "vouchers/list/VoucherListRules.h"

#include "base/JalaliCalendar.h"

namespace vouchers {

DateRange defaultListRange(int fiscalYear, const QString& today) {
    if (FullYearOfShortDate(today) == fiscalYear) return {ShamsiAddDays(today, -1), today};
    const QString yy = ShortYearText(fiscalYear);
    // A short year of "03" gives "031201" to "031230".
    return {yy + QStringLiteral("1201"), yy + QStringLiteral("1230")};
}

QString editLockFor(const QString& reviewer, bool subsystemEditable, bool userMayEdit) {
    const QString lock = reviewer.trimmed();
    if (lock.isEmpty() && (!subsystemEditable || !userMayEdit)) return QStringLiteral("0");
    return lock;
}

} // namespace vouchers
