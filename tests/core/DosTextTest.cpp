#include "core/services/DosText.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QString q(const char* s) {
    return QString::fromUtf8(s);
}

QByteArray bytes(std::initializer_list<int> codes) {
    QByteArray out;
    for (int c : codes)
        out += static_cast<char>(c);
    return out;
}

} // namespace

TEST(DosText, ReversesVisualOrderKeepingDigitRuns) {
    struct Case {
        QByteArray visual;
        QByteArray logical;
    } cases[] = {
        {QByteArray("   ab 123"), QByteArray("123 ba")},
        {QByteArray("12 ab 34 "), QByteArray(" 34 ba 12")},
        {bytes({0x81, 0x84, 0x80, 0x83}), bytes({0x81, 0x84, 0x80, 0x83})},
        {bytes({'1', 0x82, ' ', 'x'}), bytes({'x', ' ', '1', 0x82})}, // ASCII and Persian digits, one run
        {QByteArray(), QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReverseVisualText(c.visual), c.logical) << c.visual.toHex().data();
}

TEST(DosText, MapsCodesToLetters) {
    struct Case {
        int code;
        const char* text;
        bool ending;
    } cases[] = {
        {'a', "a", false},       {'(', ")", false},       {')', "(", false},  {0x80, "0", false},
        {0x89, "9", false},      {0x8A, "\u0679", false}, // Windows-1256 138 passed through
        {0x8C, "\u0152", false},                          // and 140
        {0x8B, "ـ", false},      {0x8D, "آ", false},      {0x90, "ا", false}, {0x91, "ا", false},
        {0x92, "ب", true},       {0x93, "ب", false},      {0x94, "پ", true},  {0x9C, "چ", true},
        {0xA6, "ژ", false},      {0xAF, "ط", false},      {0xE0, "ظ", false}, {0xE2, "ع", true},
        {0xE4, "ع", false},      {0xED, "ك", true},       {0xEF, "گ", true},  {0xF2, "لا", false},
        {0xF8, "و", false},      {0xFB, "ه", false},      {0xFD, "ي", true},  {0xFE, "ي", false},
        {0xB0, "°", false},      {0xFF, "\u06D2", false},
    };
    for (const Case& c : cases) {
        bool pending = false;
        EXPECT_EQ(DosCharToWin(static_cast<unsigned char>(c.code), pending), q(c.text)) << std::hex << c.code;
        EXPECT_EQ(pending, c.ending) << std::hex << c.code;
    }
}

TEST(DosText, BlankAfterAWordEndingLetter) {
    // Visual order: the word-ending beh (0x92) stands right of its neighbour, so it comes first after
    // the reversal.
    struct Case {
        QByteArray visual;
        const char* text;
    } cases[] = {
        {bytes({0x93, 0x92}), "ب ب"},           // another Persian code follows: a blank
        {bytes({0x81, 0x92}), "ب 1"},           // a Persian digit is such a code too
        {bytes({' ', 0x93, ' ', 0x92}), "ب ب"}, // a blank follows: none added
        {bytes({'x', 0x92}), "بx"},             // an ASCII character follows: none
        {bytes({0xF2, 0xF4}), "م لا"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DosToWinText(c.visual), q(c.text)) << c.visual.toHex().data();
}

TEST(DosText, ConvertsWholeFields) {
    // Digits 1 2 3, a blank, then alef and beh (visual order): the letters reversed, then the number.
    EXPECT_EQ(DosToWinText(bytes({'1', '2', '3', ' ', 0x93, 0x90})), q("اب 123"));
    // Persian digits keep their order: the year 1403.
    EXPECT_EQ(DosToWinText(bytes({0x81, 0x84, 0x80, 0x83})), q("1403"));
    // Brackets still enclose their text.
    EXPECT_EQ(DosToWinText(bytes({'(', 0x93, 0x90, ')'})), q("(اب)"));
}

TEST(DosText, NoBlankCarriesIntoTheNextField) {
    // The first field ends on a word-ending letter; the second starts with a letter.
    EXPECT_EQ(DosToWinText(bytes({0x92})), q("ب"));
    EXPECT_EQ(DosToWinText(bytes({0x93})), q("ب"));
}

TEST(DosText, StripsPrinterCodes) {
    EXPECT_EQ(StripPrinterCodes(QByteArray()), QByteArray());
    EXPECT_EQ(StripPrinterCodes(QByteArray("ab\r\ncd\tx")), QByteArray("abcdx"));
    EXPECT_EQ(StripPrinterCodes(QByteArray("a\x1b(s3B b\x1b"
                                           "E\nc")),
              QByteArray("a bc"));
}
