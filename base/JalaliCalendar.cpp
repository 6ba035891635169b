/*
 * Converts dates between the Jalali and Gregorian calendars by way of a running day number, and
 * does date arithmetic on the same basis. A text is split into year, month and day, turned into a
 * day number, shifted or compared, and then settled back into a year and a day of that year. Each
 * calendar counts from the first day of its own year 1, and a fixed offset links the two counts.
 * The month tables are the shared state, filled at start-up or on first use.
 */
#include "base/JalaliCalendar.h"

#include <array>
#include <cmath>
#include <QDate>

namespace {

// Month lengths by month (row 0 unused), normal and leap year.
std::array<std::array<int, 2>, 13> gShamsiMonthDays{};
std::array<std::array<int, 2>, 13> gGregorianMonthDays{};
bool gTablesReady = false;

// The mean Jalali year, 365 + 8/33 days, as both conversions estimate the year with it.
constexpr double kMeanYear = 365.24242424242425;

void ensureTables() {
    if (!gTablesReady) InitMonthTables();
}

// C++ division cuts toward zero, but years before 1 need rounding down: -1 / 33 must give -1, not
// 0, or the leap counts would be off.
int floorDiv(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Blanks around the number are allowed; an empty or non-numeric part throws.
int toNumber(const QString& part) {
    bool ok = false;
    const int v = part.trimmed().toInt(&ok);
    if (!ok) throw DateFormatError("type mismatch in date text");
    return v;
}

bool isLongStyle(const QString& style) {
    return style.toUpper() == QLatin1String("LONG");
}

} // namespace

int ShortYearToFull(int yy) {
    return yy >= kShortYearPivot ? 1300 + yy : 1400 + yy;
}

QString ShortYearText(int fullYear) {
    return QString::number(fullYear % 100).rightJustified(2, QLatin1Char('0'));
}

QString CenturyPrefix(int yy) {
    return QString::number(ShortYearToFull(yy) / 100);
}

QString CenturyPrefix(const QString& shortDate) {
    return CenturyPrefix(DateYearPart(shortDate.left(2)));
}

int FullYearOfShortDate(const QString& shortDate) {
    return ShortYearToFull(toNumber(shortDate.left(2)));
}

QString ShortToLongDate(const QString& date) {
    if (date.size() != 6) return date;
    return QString::number(FullYearOfShortDate(date)) + date.mid(2);
}

// Digits and length are checked before ReadShamsiDate, so no part of the text can make it throw
// here. "031230" passes because 1403 is a leap year (1403 % 33 = 17); "041230" fails, since 1404
// leaves 18 and month 12 then has 29 days.
bool IsShamsiShortDate(const QString& date) {
    for (QChar c : date)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    if (date.size() != 6 || date.mid(2, 2).toInt() < 1 || date.mid(4, 2).toInt() < 1) return false;
    int y = 0, m = 0, d = 0;
    ReadShamsiDate(date, y, m, d);
    return m <= 12 && d <= ShamsiMonthDays(m, IsShamsiLeapYear(y));
}

QString ShortDateToLongDisplay(const QString& shortDate) {
    return AddDateSlashes(ShortToLongDate(shortDate));
}

void InitMonthTables() {
    const int shamsi[13] = {0, 31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29};
    const int gregorian[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 0; m <= 12; ++m) {
        gShamsiMonthDays[m] = {shamsi[m], shamsi[m]};
        gGregorianMonthDays[m] = {gregorian[m], gregorian[m]};
    }
    gShamsiMonthDays[12][1] = 30;
    gGregorianMonthDays[2][1] = 29;
    gTablesReady = true;
}

int ShamsiMonthDays(int month, bool leap) {
    ensureTables();
    return month >= 0 && month <= 12 ? gShamsiMonthDays[month][leap ? 1 : 0] : 0;
}

int GregorianMonthDays(int month, bool leap) {
    ensureTables();
    return month >= 0 && month <= 12 ? gGregorianMonthDays[month][leap ? 1 : 0] : 0;
}

bool IsShamsiLeapYear(int year) {
    // Adding 33 brings a negative year's remainder into 0 to 32. The eight cases must stay the
    // same as the lists in ShamsiLeapYearsThrough, or day numbers and month lengths would
    // disagree.
    switch (((year % 33) + 33) % 33) {
    case 1:
    case 5:
    case 9:
    case 13:
    case 17:
    case 22:
    case 26:
    case 30:
        return true;
    default:
        return false;
    }
}

bool IsGregorianLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Counts the leap years from year 1 on: eight for each full 33-year cycle, plus those reached in
// the last one. For 1403, q is 42 and r is 17, so the count is 336 + 5 = 341.
int ShamsiLeapYearsThrough(int year) {
    const int q = floorDiv(year, 33);
    const int r = year - 33 * q;
    int count = 8 * q;
    for (int k : {1, 5, 9, 13, 17})
        if (k <= r) ++count;
    if (r > 21)
        for (int k : {22, 26, 30})
            if (k <= r) ++count;
    return count;
}

int ShamsiDayOfYear(int y, int m, int d) {
    const bool leap = IsShamsiLeapYear(y);
    int days = d;
    for (int k = 1; k < m && k <= 12; ++k)
        days += ShamsiMonthDays(k, leap);
    return days;
}

int GregorianDayOfYear(int y, int m, int d) {
    const bool leap = IsGregorianLeapYear(y);
    int days = d;
    for (int k = 1; k < m && k <= 12; ++k)
        days += GregorianMonthDays(k, leap);
    return days;
}

namespace {
// Takes off whole months until the rest fits. Day 187 of a Jalali year loses six months of 31 days
// and becomes day 1 of month 7. Month 12 takes what remains, however large.
template <typename MonthLen> void dayOfYearToMonthDay(int dayOfYear, MonthLen len, int& m, int& d) {
    int rest = dayOfYear;
    int month = 1;
    while (month < 12 && rest > len(month)) {
        rest -= len(month);
        ++month;
    }
    m = month;
    d = rest;
}
} // namespace

void ShamsiDayOfYearToMonthDay(int y, int dayOfYear, int& m, int& d) {
    const bool leap = IsShamsiLeapYear(y);
    dayOfYearToMonthDay(
        dayOfYear, [leap](int k) { return ShamsiMonthDays(k, leap); }, m, d);
}

void GregorianDayOfYearToMonthDay(int y, int dayOfYear, int& m, int& d) {
    const bool leap = IsGregorianLeapYear(y);
    dayOfYearToMonthDay(
        dayOfYear, [leap](int k) { return GregorianMonthDays(k, leap); }, m, d);
}

// Days of the full years before y, plus the day within y. For 1403/01/01 this is 1402 * 365 + 340
// + 1 = 512071.
int ShamsiToDayNumber(int y, int m, int d) {
    return (y - 1) * 365 + ShamsiLeapYearsThrough(y - 1) + ShamsiDayOfYear(y, m, d);
}

int GregorianToDayNumber(int y, int m, int d) {
    const int p = y - 1;
    return p * 365 + floorDiv(p, 4) - floorDiv(p, 100) + floorDiv(p, 400) + GregorianDayOfYear(y, m, d);
}

namespace {
// The year and remaining day of the year from an estimate, the same steps for both calendars.
template <typename IsLeap> void settleYear(int e, int rest, IsLeap isLeap, int& year, int& dayOfYear) {
    // rest counts the days after the end of year e. Zero is therefore the last day of e itself,
    // and 366 in a common year is the first day of the year after it. Jalali day 512436 gives e =
    // 1403 and rest 0, so it is day 366 of 1403.
    if (rest == 0) {
        year = e;
        rest = isLeap(e) ? 366 : 365;
    } else {
        year = e + 1;
        if (rest == 366 && !isLeap(e + 1)) {
            rest = 1;
            year = e + 2;
        }
    }
    dayOfYear = rest;
}
} // namespace

void DayNumberToShamsi(int gregorianDay, int& y, int& m, int& d) {
    const int a = gregorianDay - kShamsiEpochOffset;
    const int e = static_cast<int>(std::floor(a / kMeanYear));
    const int rest = a - ShamsiLeapYearsThrough(e) - 365 * e;
    int dayOfYear = 0;
    settleYear(e, rest, IsShamsiLeapYear, y, dayOfYear);
    ShamsiDayOfYearToMonthDay(y, dayOfYear, m, d);
}

void DayNumberToGregorian(int jalaliDay, int& y, int& m, int& d) {
    const int b = jalaliDay + kShamsiEpochOffset;
    const int e = static_cast<int>(std::floor(b / kMeanYear));
    const int rest = b - 365 * e - floorDiv(e, 4) + floorDiv(e, 100) - floorDiv(e, 400);
    int dayOfYear = 0;
    settleYear(e, rest, IsGregorianLeapYear, y, dayOfYear);
    GregorianDayOfYearToMonthDay(y, dayOfYear, m, d);
}

// The short form keeps two year digits, so only Jalali years 1380 to 1479 are read back as
// themselves: 1379 becomes "79", which reads as 1479.
QString FormatDateParts(int y, int m, int d, const QString& style) {
    const QString year = QString::number(std::abs(y));
    const QString month = QString::number(std::abs(m)).rightJustified(2, QLatin1Char('0'));
    const QString day = QString::number(std::abs(d)).rightJustified(2, QLatin1Char('0'));
    if (isLongStyle(style)) return year + month + day;
    return year.right(2) + month + day;
}

// Only an eight-character text has a four-digit year; any other length is read as the short form.
// The two digits come back without a century, which the caller must add.
int DateYearPart(const QString& text) {
    return toNumber(text.size() == 8 ? text.left(4) : text.left(2));
}

int DateMonthPart(const QString& text) {
    return toNumber(text.size() == 8 ? text.mid(4, 2) : text.mid(2, 2));
}

int DateDayPart(const QString& text) {
    return toNumber(text.right(2));
}

void ReadShamsiDate(const QString& text, int& y, int& m, int& d) {
    y = DateYearPart(text);
    if (text.size() == 6) y = ShortYearToFull(y);
    m = DateMonthPart(text);
    d = DateDayPart(text);
}

QString GregorianToShamsi(const QString& gregorian, const QString& style) {
    int y = DateYearPart(gregorian);
    if (gregorian.size() == 6) y += 1900;
    const int m = DateMonthPart(gregorian);
    const int d = DateDayPart(gregorian);
    int jy = 0, jm = 0, jd = 0;
    DayNumberToShamsi(GregorianToDayNumber(y, m, d), jy, jm, jd);
    return FormatDateParts(jy, jm, jd, style);
}

QString ShamsiToGregorian(const QString& shamsi, const QString& style) {
    int y = 0, m = 0, d = 0;
    ReadShamsiDate(shamsi, y, m, d);
    int gy = 0, gm = 0, gd = 0;
    DayNumberToGregorian(ShamsiToDayNumber(y, m, d), gy, gm, gd);
    return FormatDateParts(gy, gm, gd, style);
}

QString ShamsiAddDays(const QString& shamsi, int days, const QString& style) {
    int y = 0, m = 0, d = 0;
    ReadShamsiDate(shamsi, y, m, d);
    int jy = 0, jm = 0, jd = 0;
    // DayNumberToShamsi expects a Gregorian day number and takes the offset off, so it is added
    // here first.
    DayNumberToShamsi(ShamsiToDayNumber(y, m, d) + days + kShamsiEpochOffset, jy, jm, jd);
    return FormatDateParts(jy, jm, jd, style);
}

QString ShamsiSubtractDays(const QString& shamsi, int days, const QString& style) {
    return ShamsiAddDays(shamsi, -days, style);
}

namespace {
int shamsiDayNumberOf(const QString& text) {
    int y = 0, m = 0, d = 0;
    ReadShamsiDate(text, y, m, d);
    return ShamsiToDayNumber(y, m, d);
}
} // namespace

int ShamsiDaysBetween(const QString& a, const QString& b) {
    return shamsiDayNumberOf(b) - shamsiDayNumberOf(a);
}

int ShamsiWeekday(const QString& shamsi) {
    // The shift by 3 makes Saturday 0, and the second remainder keeps the result from going below
    // 0 for negative day numbers. For day 512071, 512068 % 7 = 4, a Wednesday.
    return (((shamsiDayNumberOf(shamsi) - 3) % 7) + 7) % 7;
}

QString WeekdayName(int weekday) {
    static const QString names[7] = {QStringLiteral("شنبه"),     QStringLiteral("يكشنبه"),
                                     QStringLiteral("دوشنبه"),   QStringLiteral("سه\u200Cشنبه"),
                                     QStringLiteral("چهارشنبه"), QStringLiteral("پنجشنبه"),
                                     QStringLiteral("جمعه")};
    return weekday >= 0 && weekday < 7 ? names[weekday] : QString();
}

QString ShamsiWeekdayName(const QString& shamsi) {
    return WeekdayName(ShamsiWeekday(shamsi));
}

QString GetTodayShamsi(const QString& style) {
    // The eight-digit form carries the full year, so no century is assumed for today.
    return GregorianToShamsi(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), style);
}

QString AddDateSlashes(const QString& compact) {
    if (compact.size() > 7)
        return compact.left(4) + QLatin1Char('/') + compact.mid(4, 2) + QLatin1Char('/') + compact.mid(6);
    return compact.left(2) + QLatin1Char('/') + compact.mid(2, 2) + QLatin1Char('/') + compact.mid(4);
}

// "1403/1/5" gives "14030105": month and day are padded, the year stays as typed. Fewer than three
// parts give the text "#Error" instead of an exception, so callers must test for it.
QString SlashedDateToCompact(const QString& slashed) {
    const QStringList parts = slashed.split(QLatin1Char('/'));
    if (parts.size() < 3) return QStringLiteral("#Error");
    return parts[0].trimmed() + parts[1].trimmed().rightJustified(2, QLatin1Char('0')) +
           parts[2].trimmed().rightJustified(2, QLatin1Char('0'));
}
