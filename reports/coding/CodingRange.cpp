/*
 * Turns the two ends of a range into a condition, its bound codes and a caption, handling the from
 * side first so that each code meets its own question mark.
 */
#include "reports/coding/CodingRange.h"

namespace reports {

CodingRange codingRange(const QString& column, const QString& fromWords, const QString& toWords,
                        const RangeEnd& from, const RangeEnd& to) {
    CodingRange r;
    QStringList terms;
    if (!from.shown.isEmpty()) {
        terms << column + QStringLiteral(" >= ?");
        r.binds << from.code.toString();
        r.caption += fromWords + from.shown;
    }
    if (!to.shown.isEmpty()) {
        // In text order 1201 sorts after 12, so an upper bound of 12 leaves it out.
        terms << column + QStringLiteral(" <= ?");
        r.binds << to.code.toString();
        r.caption += toWords + to.shown;
    }
    r.condition = terms.join(QStringLiteral(" AND "));
    r.caption += QLatin1Char('\r');
    return r;
}

} // namespace reports
