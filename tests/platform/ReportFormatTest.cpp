/*
 * Checks how report::formatValue turns a QVariant and a mask into printed text. One table drives
 * the first test; the other two check exact Money amounts and which masks count as numeric. The
 * expected texts are the contract, so a row changes only when the printed form is meant to change.
 */
#include "platform/report/Format.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    // The type of the value matters as well as its digits: the text 000512 keeps its zeros and
    // gives 00/05/12, while the integer 60512 has no leading zero to keep and gives 6/05/12.
    QVariant value;
    const char* format;
    const char* expected;
};

TEST(ReportFormat, NumbersMasksAndEmptyValues) {
    const FormatCase cases[] = {
        // grouped, zero shown
        {1234567, "#,##0", "1,234,567"},
        {0, "#,##0", "0"},
        {-1500, "#,##0", "-1,500"},
        {999.5, "#,##0", "1,000"},
        // zero empty
        {0, "#,###", ""},
        {0.0, "#,###", ""},
        {1500, "#,###", "1,500"},
        {-25, "#,###", "-25"},
        {0, "#,#", ""},
        {1234, "0,###", "1,234"},
        {0, "0,###", "0"},
        // negatives in their own section, without the sign
        {-1234, "#,##0;(#,##0)", "(1,234)"},
        {1234, "#,##0;(#,##0)", "1,234"},
        {0, "#,##0;(#,##0);-", "-"},
        // decimals
        {0.5, "0.###", "0.5"},
        {0.1234, "0.###", "0.123"},
        {0.0005, "0.###", "0.001"},
        {2, "0.###", "2"},
        {1234.5, "#,#.###", "1,234.5"},
        {3.1, "#,##0.00", "3.10"},
        // digit masks keep text digits as they stand
        {QStringLiteral("860512"), "##/##/##", "86/05/12"},
        {QStringLiteral("000512"), "##/##/##", "00/05/12"},
        {860512, "##/##/##", "86/05/12"},
        {60512, "##/##/##", "6/05/12"},
        {QStringLiteral("14030105"), "####/##/##", "1403/01/05"},
        // texts
        {QStringLiteral("1,500"), "#,##0", "1,500"},
        {QStringLiteral("-2500"), "#,##0;(#,##0)", "(2,500)"},
        {QStringLiteral("كد"), "#,##0", "كد"},
        {QStringLiteral("  "), "#,##0", ""},
        {QVariant(), "#,##0", ""},
        {QVariant(QMetaType(QMetaType::Double)), "#,###", ""},
        // no format: the value as text
        {42, "", "42"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(report::formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " with " << c.format;
}

TEST(ReportFormat, AmountsAreExact) {
    // 0.1 + 0.2 summed as doubles is not 0.3; through Money it prints as written.
    const Money sum = Money::fromDouble(0.1) + Money::fromDouble(0.2);
    EXPECT_EQ(report::formatMoney(sum, QStringLiteral("0.###")), QStringLiteral("0.3"));
    // The division is done in 64-bit integers before Money sees the amount: 9,000,000,000,000,000
    // / 10,000 is 900,000,000,000.
    EXPECT_EQ(report::formatMoney(Money::fromRials(9'000'000'000'000'000LL / 10000), QStringLiteral("#,##0")),
              QStringLiteral("900,000,000,000"));
}

TEST(ReportFormat, KnowsNumericFormatsFromMasks) {
    EXPECT_TRUE(report::isNumericFormat(QStringLiteral("#,##0;(#,##0)")));
    EXPECT_TRUE(report::isNumericFormat(QStringLiteral("#,###")));
    // Slashes between digit groups make a digit mask, which does not count as numeric; neither
    // does an empty format.
    EXPECT_FALSE(report::isNumericFormat(QStringLiteral("##/##/##")));
    EXPECT_FALSE(report::isNumericFormat(QString()));
}

} // namespace
