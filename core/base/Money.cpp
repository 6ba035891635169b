/*
 * Converts amounts between doubles, database values, text and a 64-bit count of ten-thousandths.
 * Parsing works on the digits without a double in between, so "0.1" becomes exactly 1000 units.
 */
#include "core/base/Money.h"

#include <cmath>
#include <cstdint>

// Halves round away from zero. The scaled value must fit in 64 bits.
Money Money::fromDouble(double value) { return Money(static_cast<std::int64_t>(std::llround(value * kScale))); }

Money Money::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Money();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money(value.toLongLong() * kScale);
    case QMetaType::QString: {
        // Text that cannot be read becomes zero, just like NULL; a caller that must tell them
        // apart uses parse.
        Money m;
        return parse(value.toString(), m) ? m : Money();
    }
    default:
        return fromDouble(value.toDouble());
    }
}

// Writes out on success alone, so a failed call leaves the caller's amount as it was.
bool Money::parse(const QString& text, Money& out) {
    QString t = text.trimmed();
    // A comma is a grouping mark wherever it stands, so "1,5" reads as 15.
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return false;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty()) return false;
    // isDigit also accepts digits of other scripts, hence the second test. A second dot is refused
    // here too.
    for (QChar c : whole + frac)
        if (!c.isDigit() || c.unicode() > '9') return false;
    // The range of the 64-bit fixed-point money type: 922,337,203,685,477 whole rials.
    if (whole.size() > 15 || (!whole.isEmpty() && whole.toLongLong() > INT64_MAX / kScale - 1)) return false;
    // Beyond four decimals the amount is rounded half away from zero.
    bool roundUp = false;
    if (frac.size() > 4) {
        roundUp = frac.at(4) >= QLatin1Char('5');
        frac.truncate(4);
    }
    std::int64_t units = whole.isEmpty() ? 0 : whole.toLongLong() * kScale;
    // Padding on the right makes "5" 5000 units. Rounding up carries by plain addition: "1.99999"
    // gives 10000 + 9999 + 1 = 20000.
    units += frac.leftJustified(4, QLatin1Char('0')).toLongLong() + (roundUp ? 1 : 0);
    out = Money(negative ? -units : units);
    return true;
}

QString Money::toString() const {
    const std::int64_t a = m_units < 0 ? -m_units : m_units;
    QString s = QString::number(a / kScale);
    if (const std::int64_t f = a % kScale) {
        // Without the leading zeros 10050 units would print as "1.5" instead of "1.005".
        QString fs = QString::number(f).rightJustified(4, QLatin1Char('0'));
        while (fs.endsWith(QLatin1Char('0'))) fs.chop(1);
        s += QLatin1Char('.') + fs;
    }
    return m_units < 0 ? QLatin1Char('-') + s : s;
}

QString Money::toGroupedString() const {
    QString s = toString();
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative) s.remove(0, 1);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    qsizetype end = dot < 0 ? s.size() : dot;
    // Works from right to left so that the positions still to come do not shift: "1234567" becomes
    // "1234,567", then "1,234,567".
    for (qsizetype i = end - 3; i > 0; i -= 3) s.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + s : s;
}
