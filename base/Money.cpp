/*
 * Reads, adds and prints amounts as integer counts of ten-thousandths, so no binary fraction
 * enters the arithmetic. Input text goes through split, which checks its shape, then unitsOf,
 * which scales it and checks the range; doubles take the same path through their decimal text.
 * Values from variants and database columns are told apart by type, and an integer means rials in
 * the first and ten-thousandths in the second. Printing uses 128-bit helpers, so Money and
 * MoneySum share one set of rules.
 */
#include "base/Money.h"

#include "base/Digits.h"

#include <algorithm>
#include <QLocale>

namespace {

// Whole part, decimals (as typed) and sign of an amount's text; nullopt when it is no amount.
struct Decimal {
    bool negative = false;
    QString whole, frac;
};

// "-1,234.5" gives a sign, whole "1234" and decimals "5". Group sizes are not checked, so "1,2"
// reads as 12. Digits on one side of the point are enough: ".5" and "5." are amounts, a lone "-"
// or "." is not.
std::optional<Decimal> split(const QString& text) {
    const QString t = withAsciiDigits(text.trimmed());
    Decimal d;
    qsizetype i = 0;
    if (i < t.size() && t[i] == QLatin1Char('-')) {
        d.negative = true;
        ++i;
    }
    bool inFraction = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (inFraction ? d.frac : d.whole) += c;
        } else if ((c == QLatin1Char(',') || c == QChar(0x066C)) && !inFraction) {
            // A separator stands between digits of the whole part.
            const bool digitBefore = i > 0 && t[i - 1].isDigit() && t[i - 1].unicode() < 128;
            const bool digitAfter = i + 1 < t.size() && t[i + 1].isDigit() && t[i + 1].unicode() < 128;
            if (!digitBefore || !digitAfter) return std::nullopt;
        } else if ((c == QLatin1Char('.') || c == QChar(0x066B)) && !inFraction) {
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (d.whole.isEmpty() && d.frac.isEmpty()) return std::nullopt;
    return d;
}

// The count of ten-thousandths of `d`, or nullopt outside the range. Decimals beyond four must be
// zeros unless `round`, which rounds them half away from zero.
std::optional<std::int64_t> unitsOf(const Decimal& d, bool round) {
    QString frac = d.frac;
    // Rounding works on the size without the sign, which makes halves go away from zero: 1.00005
    // gives 10001 units and -1.00005 gives -10001.
    bool up = false;
    if (frac.size() > 4) {
        const QString beyond = frac.mid(4);
        if (round)
            up = beyond.at(0) >= QLatin1Char('5');
        else if (beyond.count(QLatin1Char('0')) != beyond.size())
            return std::nullopt;
        frac.truncate(4);
    }
    QString whole = d.whole;
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.size() > 15) return std::nullopt;
    // At most 15 whole digits and 4 decimals: the magnitude fits in an unsigned 64-bit count.
    const unsigned long long magnitude = (whole.isEmpty() ? 0ULL : whole.toULongLong()) * 10000ULL +
                                         frac.leftJustified(4, QLatin1Char('0')).toULongLong() + (up ? 1 : 0);
    // The negative side reaches one unit further. Negating while still unsigned lets the lowest
    // value through without a signed overflow.
    if (d.negative) {
        if (magnitude > 9223372036854775808ULL) return std::nullopt;
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<unsigned long long>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

} // namespace

Money Money::fromRials(std::int64_t rials) {
    std::int64_t units = 0;
    if (__builtin_mul_overflow(rials, kScale, &units)) throw MoneyOverflow();
    return Money(units);
}

std::optional<Money> Money::read(const QString& text) {
    const std::optional<Decimal> d = split(text);
    if (!d) return std::nullopt;
    const std::optional<std::int64_t> units = unitsOf(*d, false);
    if (!units) return std::nullopt;
    return Money(*units);
}

// out keeps its old value when the text is no amount.
bool Money::parse(const QString& text, Money& out) {
    const std::optional<Money> m = read(text);
    if (m) out = *m;
    return m.has_value();
}

Money Money::fromDouble(double value) {
    // The shortest text that reads back as the same double drops the binary tail: 0.1 arrives as
    // "0.1" and becomes exactly 1000 units.
    const QString shortest = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const std::optional<Decimal> d = split(shortest);
    if (!d) throw MoneyOverflow(); // infinity or NaN
    const std::optional<std::int64_t> units = unitsOf(*d, true);
    if (!units) throw MoneyOverflow();
    return Money(*units);
}

namespace {

// The value of an integer variant, or nothing for any other kind.
std::optional<std::int64_t> integerOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        if (v > static_cast<qulonglong>(INT64_MAX)) throw MoneyOverflow();
        return static_cast<std::int64_t>(v);
    }
    default:
        return std::nullopt;
    }
}

bool isFloating(const QVariant& value) {
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

} // namespace

// An integer is taken as whole rials here: 1500 becomes 15,000,000 units.
Money Money::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Money();
    if (value.metaType() == QMetaType::fromType<Money>()) return value.value<Money>();
    if (const std::optional<std::int64_t> rials = integerOf(value)) return fromRials(*rials);
    if (isFloating(value)) return fromDouble(value.toDouble());
    return read(value.toString()).value_or(Money());
}

// An integer here is already the stored count, so 1500 is 0.15 rials. Using fromVariant in its
// place would make the amount 10,000 times larger.
Money Money::fromColumn(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Money();
    if (value.metaType() == QMetaType::fromType<Money>()) return value.value<Money>();
    if (const std::optional<std::int64_t> units = integerOf(value)) return Money(*units);
    if (isFloating(value)) {
        // A count that came as a double is taken only while it is exact.
        const double d = value.toDouble();
        if (d != static_cast<double>(static_cast<std::int64_t>(d)) || d > 9007199254740992.0 ||
            d < -9007199254740992.0)
            throw MoneyOverflow();
        return Money(static_cast<std::int64_t>(d));
    }
    bool ok = false;
    // The text must be a whole number; "12.5" or an empty text throws rather than passing as zero.
    const qlonglong units = value.toString().trimmed().toLongLong(&ok);
    if (!ok) throw MoneyOverflow();
    return Money(units);
}

Money Money::operator+(Money o) const {
    std::int64_t r = 0;
    if (__builtin_add_overflow(m_units, o.m_units, &r)) throw MoneyOverflow();
    return Money(r);
}

Money Money::operator-(Money o) const {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(m_units, o.m_units, &r)) throw MoneyOverflow();
    return Money(r);
}

Money Money::operator-() const {
    if (m_units == INT64_MIN) throw MoneyOverflow();
    return Money(-m_units);
}

namespace {

// Builds the digits from the last to the first. The do loop runs once for zero, so it prints "0".
QString digits(unsigned __int128 n) {
    QString out;
    do {
        out.prepend(QChar(char16_t('0' + static_cast<int>(n % 10))));
        n /= 10;
    } while (n);
    return out;
}

unsigned __int128 magnitude(__int128 units) {
    return units < 0 ? 0 - static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
}

// A count of ten-thousandths as an amount's plain text, without trailing zeros: "-12.5".
QString plainText(__int128 units) {
    // For -125000 units, 125000 splits into 12 and 5000; the "5000" loses its zeros and the result
    // is "-12.5". Padding to four digits keeps 0.05 from becoming 0.5.
    const unsigned __int128 a = magnitude(units);
    QString fs =
        QString::number(static_cast<unsigned>(a % Money::kScale)).rightJustified(4, QLatin1Char('0'));
    while (fs.endsWith(QLatin1Char('0')))
        fs.chop(1);
    const QString s = digits(a / Money::kScale) + (fs.isEmpty() ? QString() : QLatin1Char('.') + fs);
    return units < 0 ? QLatin1Char('-') + s : s;
}

// The same rounded half away from zero to `decimals` (0 to 4), with exactly that many.
QString fixedText(__int128 units, int decimals, bool group) {
    decimals = std::clamp(decimals, 0, 4);
    // step is the weight of the last kept decimal in units, and half a step is added before the
    // division. 1.005 to two decimals: step 100, (10050 + 50) / 100 = 101, printed as "1.01".
    unsigned __int128 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const unsigned __int128 r = (magnitude(units) + step / 2) / step;
    const unsigned __int128 scale = static_cast<unsigned __int128>(Money::kScale) / step;
    QString s = digits(r / scale);
    if (decimals > 0) s += QLatin1Char('.') + digits(r % scale).rightJustified(decimals, QLatin1Char('0'));
    if (group) s = Money::grouped(s);
    // The sign is dropped when the rounded size is zero, so -0.4 at no decimals prints "0".
    return units < 0 && r != 0 ? QLatin1Char('-') + s : s;
}

} // namespace

QString Money::toString() const {
    return plainText(m_units);
}

QString Money::toGroupedString() const {
    return grouped(toString());
}

QString Money::toFixed(int decimals, bool group) const {
    return fixedText(m_units, decimals, group);
}

QString Money::grouped(const QString& plain) {
    QString s = plain;
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative) s.remove(0, 1);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    qsizetype end = dot < 0 ? s.size() : dot;
    // Working from right to left keeps the places still to come unshifted: "1234567" gets a comma
    // at 4, then at 1. The sign is taken off first so that "-123" does not become "-,123".
    for (qsizetype i = end - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + s : s;
}

Money MoneySum::total() const {
    // The range is checked before the cast to 64 bits, which could otherwise cut the sum to a
    // wrong amount.
    if (!inRange()) throw MoneyOverflow();
    return Money::fromUnits(static_cast<std::int64_t>(m_units));
}

QString MoneySum::toString() const {
    return plainText(m_units);
}

QString MoneySum::toWholeRialsGrouped() const {
    // The 128-bit count goes straight to the text, so a sum beyond the range prints here instead
    // of throwing as total does.
    return fixedText(m_units, 0, true);
}
