/*
 * Checks the Jalali calendar functions with hand-picked dates around leap years and the turn of
 * the century, then day by day over long ranges. Dates travel as compact digits, six with a
 * two-digit year or eight with a full one, and as day numbers through which the two calendars
 * meet. The long walks take their expected dates from leap33 and QDate, so the conversions are not
 * measured with their own arithmetic. The tests share no state and need no order.
 */
#include "base/JalaliCalendar.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QDate>
#include <tuple>

namespace {

QString q(const char* s) {
    return QString::fromUtf8(s);
}

// Leap years by the 33-year rule, written out independently of the code under test.
bool leap33(int year) {
    // The remainder is the year's place in its cycle, with eight leap places in 33. 1403 leaves 17
    // and is leap; the next leap place is 22, so 1408 follows after five years, where the other
    // gaps are four.
    switch (year % 33) {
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

} // namespace

TEST(JalaliCalendar, SlidingCenturyReadsTwoDigitYears) {
    // The window turns between 79 and 80: 80 is read as 1380, its first year, and 79 as 1479, its
    // last.
    struct Case {
        int yy;
        int full;
        const char* prefix;
    } cases[] = {{80, 1380, "13"}, {99, 1399, "13"}, {0, 1400, "14"}, {3, 1403, "14"}, {79, 1479, "14"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShortYearToFull(c.yy), c.full) << c.yy;
        EXPECT_EQ(CenturyPrefix(c.yy), q(c.prefix)) << c.yy;
    }
    EXPECT_EQ(CenturyPrefix(q("991230")), q("13"));
    EXPECT_EQ(FullYearOfShortDate(q("040101")), 1404);
    EXPECT_EQ(ShortToLongDate(q("001229")), q("14001229"));
    EXPECT_EQ(ShortToLongDate(q("14001229")), q("14001229"));
    EXPECT_EQ(ShortDateToLongDisplay(q("031230")), q("1403/12/30"));
    // Within a fiscal year dates compare as text; across the century turn only the long form does.
    EXPECT_LT(ShortToLongDate(q("991230")), ShortToLongDate(q("000101")));
    // A fiscal year's two digits are read back as that year all through the century.
    for (int year = 1380; year <= 1479; ++year)
        EXPECT_EQ(ShortYearToFull(ShortYearText(year).toInt()), year) << year;
    EXPECT_EQ(ShortYearText(1404), q("04"));
}

TEST(JalaliCalendar, LeapYears) {
    // The count includes the year asked for: 1, 5, 9, 13 and 17 make five through 21, year 22 is
    // the sixth, 26 and 30 bring it to eight, and 33 ends the cycle without adding one.
    EXPECT_EQ(ShamsiLeapYearsThrough(21), 5);
    EXPECT_EQ(ShamsiLeapYearsThrough(22), 6);
    EXPECT_EQ(ShamsiLeapYearsThrough(32), 8);
    EXPECT_EQ(ShamsiLeapYearsThrough(33), 8);
    for (int y : {1399, 1403, 1408})
        EXPECT_TRUE(IsShamsiLeapYear(y)) << y;
    for (int y : {1400, 1402, 1404})
        EXPECT_FALSE(IsShamsiLeapYear(y)) << y;
    for (int y : {2000, 2024})
        EXPECT_TRUE(IsGregorianLeapYear(y)) << y;
    for (int y : {1900, 2025})
        EXPECT_FALSE(IsGregorianLeapYear(y)) << y;
}

TEST(JalaliCalendar, GregorianToShamsi) {
    // LONG in any letter case gives eight digits; an empty, SHORT or unknown style gives six, so a
    // misspelt style raises no error but drops the century from the result.
    struct Case {
        const char* gregorian;
        const char* style;
        const char* shamsi;
    } cases[] = {
        {"20240320", "", "030101"},                                         // new-year day
        {"20240319", "", "021229"},                                         // day before it, 1402 common
        {"20250320", "", "031230"},                                         // day before 1404, 1403 leap
        {"20210320", "", "991230"},                                         // 1399 leap
        {"20210321", "", "000101"},                                         // 1400 written 00
        {"20261221", "LONG", "14050930"}, {"20261221", "long", "14050930"}, // the style in any case
        {"20261221", "SHORT", "050930"},  {"20261221", "whatever", "050930"},
        {"990321", "", "780101"}, // six characters: century 19
        {"20010321", "LONG", "13800101"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GregorianToShamsi(q(c.gregorian), q(c.style)), q(c.shamsi))
            << c.gregorian << " " << c.style;
}

TEST(JalaliCalendar, AddingAndSubtractingDays) {
    struct Case {
        const char* from;
        int days;
        const char* style;
        const char* to;
    } cases[] = {
        {"031229", 1, "", "031230"},         {"031230", 1, "", "040101"}, {"001229", 1, "", "010101"},
        {"991230", 1, "", "000101"}, // the year after 99 is written 00
        {"000101", -1, "", "991230"},        {"030631", 1, "", "030701"}, {"14031230", 1, "LONG", "14040101"},
        {"020101", 365, "LONG", "14030101"}, {"030732", 0, "", "030802"}, // an unchecked day runs on into the
                                                                          // next month
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShamsiAddDays(q(c.from), c.days, q(c.style)), q(c.to)) << c.from << " + " << c.days;
    // The day before new year depends on the year that ends: 1403 is leap and ends on the 30th,
    // 1404 is common and ends on the 29th.
    EXPECT_EQ(ShamsiSubtractDays(q("040101"), 1), q("031230"));
    EXPECT_EQ(ShamsiSubtractDays(q("050101"), 1), q("041229"));
}

TEST(JalaliCalendar, DaysBetweenAndWeekdays) {
    // Counted from the first date to the second, so swapped arguments change the sign; 366 because
    // 1403 is leap.
    EXPECT_EQ(ShamsiDaysBetween(q("030101"), q("040101")), 366);
    EXPECT_EQ(ShamsiDaysBetween(q("040101"), q("050101")), 365);
    EXPECT_EQ(ShamsiDaysBetween(q("040101"), q("030101")), -366);

    EXPECT_EQ(ShamsiWeekday(q("030101")), 4);
    EXPECT_EQ(ShamsiWeekdayName(q("030101")), q("چهارشنبه"));
    EXPECT_EQ(ShamsiWeekday(q("030108")), 4);
    EXPECT_EQ(ShamsiWeekday(q("14030101")), 4);
    // The index starts at Saturday. The comparison is exact, so the zero-width non-joiner in the
    // name for 3 matters; it is written as an escape because it cannot be seen.
    const char* names[] = {"شنبه", "يكشنبه", "دوشنبه", "سه\u200Cشنبه", "چهارشنبه", "پنجشنبه", "جمعه"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(WeekdayName(i), q(names[i])) << i;
}

TEST(JalaliCalendar, FormattingAndReadingText) {
    EXPECT_EQ(FormatDateParts(1403, 1, 5), q("030105"));
    EXPECT_EQ(FormatDateParts(1403, 1, 5, q("LONG")), q("14030105"));
    EXPECT_EQ(FormatDateParts(1400, 12, 30, q("SHORT")), q("001230"));

    // The year comes back as written, 3 or 1403; a short year is not widened to its century here.
    EXPECT_EQ(DateYearPart(q("031230")), 3);
    EXPECT_EQ(DateYearPart(q("14031230")), 1403);
    EXPECT_EQ(DateMonthPart(q("14031230")), 12);
    EXPECT_EQ(DateMonthPart(q("031130")), 11);
    EXPECT_EQ(DateDayPart(q("14031229")), 29);
    EXPECT_THROW(DateYearPart(q("ab1230")), DateFormatError);
    EXPECT_THROW(ShamsiAddDays(q("      "), 1), DateFormatError);

    EXPECT_EQ(AddDateSlashes(q("14030105")), q("1403/01/05"));
    EXPECT_EQ(AddDateSlashes(q("030105")), q("03/01/05"));
    EXPECT_EQ(SlashedDateToCompact(q("1403/1/5")), q("14030105"));
    EXPECT_EQ(SlashedDateToCompact(q(" 1403 / 12 / 30 ")), q("14031230"));
    // Text that is not three parts split by slashes is answered with the text #Error, not an
    // exception, so a caller has to compare the result.
    EXPECT_EQ(SlashedDateToCompact(q("1403-01-05")), q("#Error"));
    EXPECT_EQ(SlashedDateToCompact(q("1403/01")), q("#Error"));
}

// Every day of 1380 to 1479, walked with the 33-year rule beside the Gregorian calendar.
TEST(JalaliCalendar, EveryDayOf1380To1479RoundTrips) {
    QDate g(2001, 3, 21); // 1380/01/01
    QString previousShort;
    for (int y = 1380; y <= 1479; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const int length = m <= 6 ? 31 : m <= 11 ? 30 : leap33(y) ? 30 : 29;
            // The Gregorian day advances in the same step as the Jalali one and is not set again
            // per month or year, so one wrong month length would shift all later comparisons.
            for (int d = 1; d <= length; ++d, g = g.addDays(1)) {
                const QString longDate = QString::asprintf("%04d%02d%02d", y, m, d);
                const QString shortDate = longDate.mid(2);
                const QString gregorian = g.toString(QStringLiteral("yyyyMMdd"));
                ASSERT_EQ(GregorianToShamsi(gregorian, q("LONG")), longDate) << gregorian.toStdString();
                ASSERT_EQ(GregorianToShamsi(gregorian), shortDate);
                ASSERT_EQ(ShamsiToGregorian(shortDate, q("LONG")), gregorian) << shortDate.toStdString();
                ASSERT_EQ(ShamsiToGregorian(longDate, q("LONG")), gregorian);
                // The two day counts start at different days and differ by a constant. Jalali
                // 1/1/1 is day 1 of its own count and kShamsiEpochOffset + 1 of the Gregorian one.
                ASSERT_EQ(ShamsiToDayNumber(y, m, d) + kShamsiEpochOffset,
                          GregorianToDayNumber(g.year(), g.month(), g.day()));
                // Qt counts Monday 1 .. Sunday 7; ours is Saturday 0 .. Friday 6.
                ASSERT_EQ(ShamsiWeekday(shortDate), (g.dayOfWeek() + 1) % 7) << shortDate.toStdString();
                if (!previousShort.isEmpty()) {
                    ASSERT_EQ(ShamsiAddDays(previousShort, 1), shortDate);
                }
                previousShort = shortDate;
            }
        }
    }
}

// The day numbers agree with an independent Gregorian count, and turning consecutive day numbers
// into Jalali dates steps one day at a time from 1 Farvardin 1 to the end of Gregorian 9999.
TEST(JalaliCalendar, ConversionIsExactOverTheWholeRange) {
    // 1 January of year 1 is day 1, not day 0, hence the 1 added to the difference of Julian days.
    for (const QDate& g : {QDate(1, 1, 1), QDate(622, 3, 21), QDate(1900, 3, 1), QDate(9999, 12, 31)})
        EXPECT_EQ(GregorianToDayNumber(g.year(), g.month(), g.day()),
                  g.toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1)
            << g.toString().toStdString();

    int y = 0, m = 0, d = 0;
    DayNumberToShamsi(kShamsiEpochOffset + 1, y, m, d);
    ASSERT_EQ(std::make_tuple(y, m, d), std::make_tuple(1, 1, 1));
    const int last = GregorianToDayNumber(9999, 12, 31);
    // The first day was checked above, so the walk starts at the second. Since the start is right
    // and each step moves exactly one day on, every date in between is right as well.
    for (int day = kShamsiEpochOffset + 2; day <= last; ++day) {
        const int py = y, pm = m, pd = d;
        DayNumberToShamsi(day, y, m, d);
        const int length = pm <= 6 ? 31 : pm <= 11 ? 30 : leap33(py) ? 30 : 29;
        const bool ok = pd < length ? (y == py && m == pm && d == pd + 1)
                        : pm < 12   ? (y == py && m == pm + 1 && d == 1)
                                    : (y == py + 1 && m == 1 && d == 1);
        ASSERT_TRUE(ok) << "day " << day << ": " << py << "/" << pm << "/" << pd << " -> " << y << "/" << m
                        << "/" << d;
    }
}
