#include "server/chart/ChartCodes.h"

#include "server/Session.h"

#include <QList>
#include <utility>

namespace server {

namespace {

// What the folding removes (mapped to nothing) and what it maps to one form.
const QList<std::pair<QString, QString>>& foldings() {
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral(" "), QString()},
        {QStringLiteral("-"), QString()},
        {QString(QChar(0x0640)), QString()},              // tatweel
        {QString(QChar(0x06CC)), QString(QChar(0x064A))}, // Persian yeh -> Arabic yeh
        {QString(QChar(0x06A9)), QString(QChar(0x0643))}, // Persian kaf -> Arabic kaf
    };
    return list;
}

int lengthValue(const QVariant& v) {
    QString digits;
    for (QChar c : v.toString().trimmed()) {
        if (!c.isDigit()) break;
        digits += c;
    }
    return digits.isEmpty() ? 0 : digits.left(4).toInt();
}

} // namespace

CodeLengths readCodeLengths(Session& s) {
    CodeLengths l;
    const RowSet r = s.select(
        QStringLiteral("SELECT PreferenceKey, PrefVarCharValue FROM Preferences WHERE PrefState = 1"));
    const std::pair<const char*, int CodeLengths::*> keys[] = {
        {"groupsize", &CodeLengths::group},     {"mainsize", &CodeLengths::main},
        {"ledger1size", &CodeLengths::ledger1}, {"ledger2size", &CodeLengths::ledger2},
        {"detail1size", &CodeLengths::detail1}, {"detail2size", &CodeLengths::detail2},
        {"cost1size", &CodeLengths::cost1},     {"cost2size", &CodeLengths::cost2}};
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString key = r.value(i, 0).toString().trimmed().toLower();
        for (const auto& [name, member] : keys)
            if (key == QLatin1String(name)) l.*member = lengthValue(r.value(i, 1));
    }
    return l;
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

QString withoutLeadingZeros(const QString& digits) {
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

QString fillRight(const QString& code, int length) {
    return code.size() >= length ? code : code + QString(length - code.size(), QLatin1Char('0'));
}

QString fillLeft(const QString& code, int length) {
    return code.size() >= length ? code : QString(length - code.size(), QLatin1Char('0')) + code;
}

QString codeDigitsOnlyMessage() {
    return QStringLiteral("كد بايد فقط از رقم تشكيل شود");
}

QString foldActualDesc(const QString& text) {
    QString s = text;
    for (const auto& [from, to] : foldings())
        s.replace(from, to);
    return s;
}

QString foldActualDescSql(const QString& column) {
    QString expr = column;
    for (const auto& [from, to] : foldings())
        expr = QStringLiteral("replace(%1, '%2', '%3')").arg(expr, from, to);
    return expr;
}

} // namespace server
