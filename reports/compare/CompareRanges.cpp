/*
 * Turns the eight code boxes into one text of four ranges in a fixed order, or gives a refusal and
 * no ranges as soon as a pair holds a non-digit.
 */
#include "reports/compare/CompareRanges.h"

#include "base/Codes.h"
#include "base/Digits.h"

namespace reports {

namespace {

bool digitsOnly(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

CompareRanges compareRanges(const QStringList& boxes) {
    CompareRanges out;
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        const QString from = withAsciiDigits(boxes.value(2 * i).trimmed()),
                      to = withAsciiDigits(boxes.value(2 * i + 1).trimmed());
        if (!digitsOnly(from) || !digitsOnly(to)) {
            out.refusal = codes::codeDigitsOnlyMessage();
            return out;
        }
        // Blank ranges keep their place: 1 and 9 in the first pair alone give "1:9;;;". An upper
        // box without its lower one adds nothing.
        parts << (from.isEmpty() ? QString() : to.isEmpty() ? from : from + QLatin1Char(':') + to);
    }
    // No range at all is the empty text.
    out.ranges = parts.join(QString()).isEmpty() ? QString() : parts.join(QLatin1Char(';'));
    return out;
}

} // namespace reports
