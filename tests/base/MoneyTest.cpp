#include "core/base/Money.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(Money, ParsesAndPrints) {
    struct Case {
        const char* text;
        bool ok;
        const char* plain;
        const char* grouped;
    } cases[] = {
        {"1500", true, "1500", "1,500"},
        {"1,500", true, "1500", "1,500"},
        {"-12.5", true, "-12.5", "-12.5"},
        {"0.00005", true, "0.0001", "0.0001"},
        {"922337203685476", true, "922337203685476", "922,337,203,685,476"},
        {"999999999999999", false, "", ""},
        {"abc", false, "", ""},
        {"", false, "", ""},
        {"1.2.3", false, "", ""},
    };
    for (const Case& c : cases) {
        Money m;
        EXPECT_EQ(Money::parse(QString::fromUtf8(c.text), m), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(m.toString(), QString::fromUtf8(c.plain)) << c.text;
        EXPECT_EQ(m.toGroupedString(), QString::fromUtf8(c.grouped)) << c.text;
    }
}

TEST(Money, SumsOfDoublesCompareExactly) {
    // 0.1 + 0.2 differs from 0.3 as doubles, never as amounts read from the database.
    Money sum = Money::fromDouble(0.1) + Money::fromDouble(0.2);
    EXPECT_EQ(sum, Money::fromDouble(0.3));
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("2,000"))), Money::fromRials(2000));
    EXPECT_EQ(Money::fromVariant(QVariant()), Money());
}
