/*
 * Builds the heading lines of the browser's prints from the drill path and the period.
 */
#include "inquiry/browser/DocReviewHeader.h"

#include "base/JalaliCalendar.h"

namespace inquiry {

DocReviewHeader DocReviewHeader::of(const BrowsePath& path, const QString& fromDate, const QString& toDate) {
    const int last = path.lastLevel();
    const auto line = [&](int level) {
        return path.code(level) + QLatin1Char(' ') + path.description(level);
    };
    // The last level of the path is left out, as its code belongs to the current row of the list
    // rather than to a choice above it.
    const auto chosen = [&](int level) { return !path.code(level).isEmpty() && last != level; };
    const auto blank = [&](int level) { return path.code(level).trimmed().isEmpty(); };
    DocReviewHeader h;
    h.general = chosen(0) ? QStringLiteral("كل:") + line(0) : QStringLiteral("-: كل");
    h.subsidiary = chosen(1) ? QStringLiteral("معين : ") + line(blank(2) ? 1 : 2) : QStringLiteral("-: معين");
    // Level 4 replaces level 3 when it has a code, unless level 4 is itself the last level; then
    // level 3 is named.
    h.detail = chosen(3) ? QStringLiteral("تفصيلي : ") + line(last != 4 && !blank(4) ? 4 : 3)
                         : QStringLiteral("-: تفصيلي");
    h.cost =
        chosen(5) ? QStringLiteral("مركز ارزش : ") + line(blank(6) ? 5 : 6) : QStringLiteral("-: مركز ارزش");
    h.from = QStringLiteral("از تاريخ : ") + AddDateSlashes(fromDate);
    h.to = QStringLiteral("تا تاريخ : ") + AddDateSlashes(toDate);
    return h;
}

} // namespace inquiry
