/*
 * Checks amounts held as whole counts of ten-thousandths: reading them from text, doubles and
 * database values, printing them, and adding them. A single Money has to stay within its range and
 * throws MoneyOverflow when arithmetic leaves it, while MoneySum may pass the range on the way and
 * is judged when its total is taken. The tables set input beside the exact text expected.
 */
#include "base/Money.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(Money, ParsesAndPrints) {
    // The limits are those of a signed 64-bit count of ten-thousandths, so 922337203685477.5807 is
    // the largest amount and one unit more is refused. Extra decimals pass when they are zeros, as
    // in 1.25000, but not in 0.00005.
    struct Case {
        const char* text;
        bool ok;
        const char* plain;
        const char* grouped;
    } cases[] = {
        {"1500", true, "1500", "1,500"},
        {"1,500", true, "1500", "1,500"},
        {"-12.5", true, "-12.5", "-12.5"},
        {"0.0001", true, "0.0001", "0.0001"},
        {"922337203685476", true, "922337203685476", "922,337,203,685,476"},
        {"922,337,203,685,477.5807", true, "922337203685477.5807", "922,337,203,685,477.5807"},
        {"-922337203685477.5808", true, "-922337203685477.5808", "-922,337,203,685,477.5808"},
        {"۱۴۴۱۱۵۱۸۸۰۷۵۸۷", true, "14411518807587", "14,411,518,807,587"},
        {"٢٥٠٫٧٥", true, "250.75", "250.75"},
        {"1.25000", true, "1.25", "1.25"},
        // Beyond the range, beyond four decimals, or not wholly an amount: no amount at all.
        {"922337203685477.5808", false, "", ""},
        {"999999999999999", false, "", ""},
        {"1234567890123456", false, "", ""},
        {"0.00005", false, "", ""},
        {"1e20", false, "", ""},
        {"12abc", false, "", ""},
        {"abc", false, "", ""},
        {"", false, "", ""},
        {"1.2.3", false, "", ""},
        {"1,,500", false, "", ""},
    };
    for (const Case& c : cases) {
        Money m;
        EXPECT_EQ(Money::parse(QString::fromUtf8(c.text), m), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(m.toString(), QString::fromUtf8(c.plain)) << c.text;
        EXPECT_EQ(m.toGroupedString(), QString::fromUtf8(c.grouped)) << c.text;
    }
}

// Stored doubles go through their shortest decimal text: what a double held exactly stays.
TEST(Money, StoredDoublesKeepTheirDigits) {
    // The sum 0.1 + 0.2 has the shortest text 0.30000000000000004 and rounds to 0.3.
    // 99705389110413.546875 has the shortest text 99705389110413.55; rounding its binary value
    // instead would give .5469.
    struct Case {
        double stored;
        const char* amount;
    } cases[] = {
        {274979310066.8555, "274979310066.8555"},
        {14411518807587.0, "14411518807587"},
        {0.0001, "0.0001"},
        {0.1 + 0.2, "0.3"},
        {-1200.00005, "-1200.0001"}, // half away from zero
        {99705389110413.546875, "99705389110413.55"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::fromDouble(c.stored).toString(), QString::fromLatin1(c.amount));
    EXPECT_THROW(Money::fromDouble(1e20), MoneyOverflow);
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("2,000"))), Money::fromRials(2000));
    EXPECT_EQ(Money::fromVariant(QVariant()), Money());
    // A column value is already a count of units, so 15000005 means 1500.0005, whereas fromVariant
    // above reads 2,000 as an amount.
    EXPECT_EQ(Money::fromColumn(QVariant(qlonglong(15000005))), Money::fromUnits(15000005));
    EXPECT_EQ(Money::fromColumn(QVariant(QStringLiteral("-25"))), Money::fromUnits(-25));
}

TEST(Money, ArithmeticThatLeavesTheRangeThrows) {
    const Money max = Money::max();
    EXPECT_THROW(max + Money::fromUnits(1), MoneyOverflow);
    EXPECT_THROW(Money::min() - Money::fromUnits(1), MoneyOverflow);
    // The range reaches one unit further below zero than above, so the smallest amount has no
    // positive counterpart.
    EXPECT_THROW(-Money::min(), MoneyOverflow);
    EXPECT_THROW(Money::fromRials(922337203685478), MoneyOverflow);
    EXPECT_EQ((max - max).units(), 0);

    // A sum keeps going past the range and is judged at the end.
    MoneySum s;
    s.add(max);
    s.add(max);
    EXPECT_FALSE(s.inRange());
    EXPECT_THROW(s.total(), MoneyOverflow);
    EXPECT_EQ(s.toString(), QStringLiteral("1844674407370955.1614"));
    s.add(-max);
    EXPECT_EQ(s.total(), max);
    // Rounding .5807 up gives a whole number that fromRials refuses above, so the rounded value
    // can exist here only as text.
    EXPECT_EQ(s.toWholeRialsGrouped(), QStringLiteral("922,337,203,685,478"));
}

TEST(Money, FixedDecimalsRoundHalfAwayFromZero) {
    // A negative amount that rounds to zero prints without its sign, as -0.4 does.
    struct Case {
        const char* amount;
        int decimals;
        bool grouped;
        const char* text;
    } cases[] = {
        {"1234.5", 0, true, "1,235"},
        {"-1234.5", 0, true, "-1,235"},
        {"0.4", 0, false, "0"},
        {"-0.4", 0, false, "0"},
        {"12.3456", 2, false, "12.35"},
        {"12", 2, true, "12.00"},
        {"922337203685477.5807", 0, true, "922,337,203,685,478"},
        {"922337203685477.5807", 4, false, "922337203685477.5807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::read(QString::fromLatin1(c.amount))->toFixed(c.decimals, c.grouped),
                  QString::fromLatin1(c.text))
            << c.amount;
}
