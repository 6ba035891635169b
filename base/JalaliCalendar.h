#pragma once

#include <QString>
#include <stdexcept>

// Jalali (Solar Hijri) calendar arithmetic on day numbers. Stored dates are six-character text
// "yymmdd"; the long form is "yyyymmdd". A two-digit Jalali year is read in a sliding century:
// see ShortYearToFull, the one place that decides it.

// Raised when a part of a date text is not a number.
class DateFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Two-digit years at or above this pivot belong to the 1300s, the others to the 1400s.
inline constexpr int kShortYearPivot = 80;

// 80..99 -> 1380..1399, 0..79 -> 1400..1479.
int ShortYearToFull(int yy);
// The two digits that begin the dates of a four-digit (fiscal) year, the ones ShortYearToFull reads
// back as that year (1386 gives "86", 1404 gives "04").
QString ShortYearText(int fullYear);
// The century digits shown in front of a short date: "13" or "14".
QString CenturyPrefix(int yy);
QString CenturyPrefix(const QString& shortDate);
// A six-character Jalali text as "yyyy/mm/dd" with the century of the sliding rule.
QString ShortDateToLongDisplay(const QString& shortDate);
// The four-digit Jalali year a short date text belongs to (its first two characters).
int FullYearOfShortDate(const QString& shortDate);
// A six-character Jalali text in its long eight-character form; other texts are returned unchanged.
QString ShortToLongDate(const QString& date);
// Whether a text is a "yymmdd" day the calendar has (1403/12/30 is, 1404/12/30 is not).
bool IsShamsiShortDate(const QString& date);

void InitMonthTables();
int ShamsiMonthDays(int month, bool leap);
int GregorianMonthDays(int month, bool leap);

bool IsShamsiLeapYear(int year);
bool IsGregorianLeapYear(int year);
int ShamsiLeapYearsThrough(int year);

int ShamsiDayOfYear(int y, int m, int d);
int GregorianDayOfYear(int y, int m, int d);
void ShamsiDayOfYearToMonthDay(int y, int dayOfYear, int& m, int& d);
void GregorianDayOfYearToMonthDay(int y, int dayOfYear, int& m, int& d);

int ShamsiToDayNumber(int y, int m, int d);
int GregorianToDayNumber(int y, int m, int d);
// From a Gregorian day number to the Jalali date.
void DayNumberToShamsi(int gregorianDay, int& y, int& m, int& d);
// From a Jalali day number to the Gregorian date.
void DayNumberToGregorian(int jalaliDay, int& y, int& m, int& d);

// Jalali day number = Gregorian day number - kShamsiEpochOffset.
inline constexpr int kShamsiEpochOffset = 226894;

QString FormatDateParts(int y, int m, int d, const QString& style = QString());

int DateYearPart(const QString& text);
int DateMonthPart(const QString& text);
int DateDayPart(const QString& text);

QString GregorianToShamsi(const QString& gregorian, const QString& style = QString());
QString ShamsiToGregorian(const QString& shamsi, const QString& style = QString());
QString ShamsiAddDays(const QString& shamsi, int days, const QString& style = QString());
QString ShamsiSubtractDays(const QString& shamsi, int days, const QString& style = QString());
int ShamsiDaysBetween(const QString& a, const QString& b);
// 0 Saturday .. 6 Friday.
int ShamsiWeekday(const QString& shamsi);
QString ShamsiWeekdayName(const QString& shamsi);
QString WeekdayName(int weekday);

QString GetTodayShamsi(const QString& style = QString());
QString AddDateSlashes(const QString& compact);
QString SlashedDateToCompact(const QString& slashed);

// Reads a Jalali text into its full year, month and day (a six-character text in the sliding century).
void ReadShamsiDate(const QString& text, int& y, int& m, int& d);

// The refusal of a date box or argument that names no real day.
inline QString notADateMessage() {
    return QStringLiteral("تاريخ نادرست است");
}
