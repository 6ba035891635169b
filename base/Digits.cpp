/*
 * Maps Persian and Arabic-Indic digits to ASCII by their distance from the zero of their own
 * block, one character for one, so text length and other characters stay as they were.
 */
#include "base/Digits.h"

namespace {
constexpr char16_t kPersianZero = 0x06F0;
constexpr char16_t kArabicIndicZero = 0x0660;
} // namespace

QChar asciiDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= kPersianZero && u <= kPersianZero + 9) return QChar(u - kPersianZero + '0');
    if (u >= kArabicIndicZero && u <= kArabicIndicZero + 9) return QChar(u - kArabicIndicZero + '0');
    return c;
}

bool isAnyDigit(QChar c) {
    const char16_t u = asciiDigit(c).unicode();
    return u >= '0' && u <= '9';
}

QString withAsciiDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = asciiDigit(c);
    return out;
}
