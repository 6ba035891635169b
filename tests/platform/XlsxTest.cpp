/*
 * Pins down which cell texts xlsx::sheetNumber turns into a double and which it leaves as text by
 * returning nullopt.
 */
#include "platform/Xlsx.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(XlsxSheetNumber, NumbersGoAsNumbersCodesAndOtherTextAsText) {
    struct Case {
        const char* text;
        // Comparing optionals keeps "no number" apart from a real zero: "0" must give 0, while ""
        // must give nullopt.
        std::optional<double> number;
    };
    const Case cases[] = {
        {"1500000", 1500000},
        {"1,500,000", 1500000},
        {" -250,000 ", -250000},
        {"42.5", 42.5},
        {"0", 0},
        {"0.75", 0.75},
        {"201", 201},
        {"0101", std::nullopt}, // a code
        {"00", std::nullopt},
        {"12,34", std::nullopt}, // not grouped by thousands
        {",123", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"03/01/05", std::nullopt},
        {"1e5", std::nullopt},
        {"+5", std::nullopt},
        {"1234567890123456", std::nullopt}, // more digits than a double keeps
        {"صندوق", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xlsx::sheetNumber(QString::fromUtf8(c.text)), c.number) << '"' << c.text << '"';
}

} // namespace
