/*
 * Tests, pads and folds codes and descriptions as text, so no code's length is bounded by a number
 * type. The functions change no shared state and return new text. The search folding is driven by
 * one list of replacements, which callers can also read.
 */
#include "base/Codes.h"

namespace codes {

// No replacement's result is itself looked for by another entry, so the order of the list does not
// change the folded text.
const QList<std::pair<QString, QString>>& descriptionFoldings() {
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral(" "), QString()},
        {QStringLiteral("-"), QString()},
        {QString(QChar(0x0640)), QString()},              // tatweel
        {QString(QChar(0x06CC)), QString(QChar(0x064A))}, // Persian yeh -> Arabic yeh
        {QString(QChar(0x0649)), QString(QChar(0x064A))}, // alef maksura -> Arabic yeh
        {QString(QChar(0x06A9)), QString(QChar(0x0643))}, // Persian kaf -> Arabic kaf
    };
    return list;
}

bool isDigitText(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool isPositiveDigitText(const QString& text) {
    if (!isDigitText(text)) return false;
    for (QChar c : text)
        if (c != QLatin1Char('0')) return true;
    return false;
}

// The last digit is never dropped: "000" gives "0", and an empty text stays empty.
QString withoutLeadingZeros(const QString& digits) {
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

// With length 5, "12" gives "12000" here, "12999" from fillRightNines and "00012" from fillLeft; a
// longer code comes back uncut.
QString fillRight(const QString& code, int length) {
    return code.size() >= length ? code : code + QString(length - code.size(), QLatin1Char('0'));
}

QString fillRightNines(const QString& code, int length) {
    return code.size() >= length ? code : code + QString(length - code.size(), QLatin1Char('9'));
}

QString fillLeft(const QString& code, int length) {
    return code.size() >= length ? code : QString(length - code.size(), QLatin1Char('0')) + code;
}

QString codeDigitsOnlyMessage() {
    return QStringLiteral("كد بايد فقط از رقم تشكيل شود");
}

QString foldActualDesc(const QString& text) {
    QString s = text;
    for (const auto& [from, to] : descriptionFoldings())
        s.replace(from, to);
    return s;
}

} // namespace codes
