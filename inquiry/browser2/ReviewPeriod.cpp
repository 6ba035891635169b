/*
 * Turns the values of the period controls into what the listings, the turnover window, matching
 * and the print need: a refusal text, arguments, bounds and printed lines. mode() picks one of
 * three ways to give the bounds, and the conversions follow it, leaving the other modes' places
 * empty. problem() should be asked first, because the conversions report nothing themselves: an
 * unusable voucher number simply becomes an empty text.
 */
#include "inquiry/browser2/ReviewPeriod.h"

#include "base/Digits.h"
#include "inquiry/browser/InquiryControls.h"

#include <limits>

namespace inquiry {

namespace {

bool noDate(const QString& d) {
    return d.trimmed().isEmpty() || d == QLatin1String("000000");
}

// A voucher number in ASCII digits, empty when the text is no whole number of the range.
QString voucherNumber(const QString& typed) {
    const QString t = withAsciiDigits(typed.trimmed());
    // toLongLong() would accept a sign, so anything but digits is turned away first. An empty text
    // passes this loop and fails in the conversion.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QString();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // The length limit counts leading zeros too: 007 comes out as 7, but eleven digits are refused
    // even when their value is 1.
    if (!ok || n < 1 || n > std::numeric_limits<qint32>::max() || t.size() > 10) return QString();
    return QString::number(n);
}

QString slashed(const QString& d) {
    // Cuts by position, so the date must be in yymmdd form: 030715 becomes 03/07/15.
    return d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 2);
}

} // namespace

QString ReviewPeriod::monthName(int month) {
    return jalaliMonthName(month);
}

ReviewPeriod::Mode ReviewPeriod::mode() const {
    if (!ChkDtNo) return YearMonth;
    // A ticked box with neither option chosen counts as Numbers; problem(true) refuses that case.
    return OptDate ? Dates : Numbers;
}

QString ReviewPeriod::problem(bool turnover) const {
    if (ChkDtNo && OptDate) {
        if (noDate(fromDate)) return QStringLiteral("تاريخ شروع محدوده وارد نشده");
        if (noDate(toDate)) return QStringLiteral("تاريخ انتهاي محدوده وارد نشده");
        return QString();
    }
    if (ChkDtNo) {
        if (turnover && !OptDocNo) return QStringLiteral("تاريخ وارد نشده");
        // Blank bounds are tested first to get their own messages, since voucherNumber() would
        // reject them as well.
        if (DocFrom.trimmed().isEmpty()) return QStringLiteral("شماره سند شروع محدوده وارد نشده");
        if (DocTo.trimmed().isEmpty()) return QStringLiteral("شماره سند انتهاي محدوده وارد نشده");
        // The server takes the numbers as 32-bit whole numbers; anything else is refused here.
        if (voucherNumber(DocFrom).isEmpty() || voucherNumber(DocTo).isEmpty())
            return QStringLiteral("شماره سند بايد عددي از 1 تا 2147483647 باشد");
        return QString();
    }
    if (yearFrom.isEmpty()) return QStringLiteral("سال شروع محدوده وارد نشده");
    if (yearTo.isEmpty()) return QStringLiteral("سال انتهاي محدوده وارد نشده");
    if (monthFrom < 1) return QStringLiteral("ماه شروع محدوده وارد نشده");
    if (monthTo < 1) return QStringLiteral("ماه انتهاي محدوده وارد نشده");
    return QString();
}

QList<int> ReviewPeriod::leftOut() const {
    QList<int> out;
    for (const VoucherTypeItem& t : types)
        if (!t.selected) out << t.id;
    return out;
}

server::VoucherConditions ReviewPeriod::conditions() const {
    server::VoucherConditions c;
    server::VoucherTypes t;
    t.excluded = leftOut();
    c.setTypes(t);
    return c;
}

QVariantList ReviewPeriod::arguments() const {
    // The list has nine places in every mode, because DrillState appends the codes as places 10 to
    // 15 and the procedures take them by position.
    const Mode m = mode();
    const bool ym = m == YearMonth, dates = m == Dates, numbers = m == Numbers;
    return {ym ? yearFrom : QString(),
            ym ? yearTo : QString(),
            ym ? BrowserCalls::twoDigits(monthFrom) : QString(),
            ym ? BrowserCalls::twoDigits(monthTo) : QString(),
            dates ? fromDate : QString(),
            dates ? toDate : QString(),
            numbers ? voucherNumber(DocFrom) : QString(),
            numbers ? voucherNumber(DocTo) : QString(),
            QVariant::fromValue(conditions())};
}

QString ReviewPeriod::periodFrom() const {
    switch (mode()) {
    case YearMonth:
        return yearFrom + BrowserCalls::twoDigits(monthFrom) + QStringLiteral("01");
    case Dates:
        return fromDate;
    case Numbers:
        break;
    }
    return QString();
}

QString ReviewPeriod::periodTo() const {
    switch (mode()) {
    case YearMonth:
        // Day 31 is used whatever the month's length: year 03 and month 12 give 031231, which no
        // real day of that month exceeds.
        return yearTo + BrowserCalls::twoDigits(monthTo) + QStringLiteral("31");
    case Dates:
        return toDate;
    case Numbers:
        break;
    }
    return QString();
}

QString ReviewPeriod::numberFrom() const {
    return mode() == Numbers ? voucherNumber(DocFrom) : QString();
}

QString ReviewPeriod::numberTo() const {
    return mode() == Numbers ? voucherNumber(DocTo) : QString();
}

QString ReviewPeriod::startText() const {
    switch (mode()) {
    case YearMonth:
        return QStringLiteral("از ") + monthName(monthFrom) + QStringLiteral(" سال ") + yearFrom;
    case Dates:
        return QStringLiteral("از تاريخ ") + slashed(fromDate);
    case Numbers:
        break;
    }
    // Prints the number as typed apart from outer spaces, not the converted form that arguments()
    // sends.
    return QStringLiteral("از سند ") + DocFrom.trimmed();
}

QString ReviewPeriod::endText() const {
    switch (mode()) {
    case YearMonth:
        return QStringLiteral("تا ") + monthName(monthTo) + QStringLiteral(" سال ") + yearTo;
    case Dates:
        return QStringLiteral("تا  تاريخ ") + slashed(toDate);
    case Numbers:
        break;
    }
    return QStringLiteral("تا  سند ") + DocTo.trimmed();
}

} // namespace inquiry
