#pragma once

#include <cstdint>
#include <optional>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <stdexcept>

// An amount that left the money range: a result that would wrap or round is an error.
class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow() : std::overflow_error("amount out of range") {}
};

// An amount in rials with four decimals, held as a count of ten-thousandths: the 64-bit fixed-point
// money type (±922,337,203,685,477.5807). The database keeps the same count in an integer column, so
// an amount goes from text to Money to the column and back with no double between; sums and the
// comparison of debit with credit are exact, and arithmetic that leaves the range throws.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static constexpr Money max() { return Money(INT64_MAX); }
    static constexpr Money min() { return Money(INT64_MIN); }
    // Whole rials; throws MoneyOverflow beyond the range.
    static Money fromRials(std::int64_t rials);

    // Reads an amount typed or pasted: ASCII, Persian or Arabic-Indic digits, an optional leading
    // minus, thousands separators in the whole part and at most four decimals (zeros beyond them
    // are allowed). Anything else, or a value outside the range, is no amount.
    static std::optional<Money> read(const QString& text);
    static bool parse(const QString& text, Money& out);

    // A stored double through its shortest round-trip decimal text, rounded half away from zero to
    // four decimals; for amounts kept as doubles before amounts were counts.
    static Money fromDouble(double value);
    // A value that already is an amount: a Money, whole rials as an integer, an amount's text, or a
    // double (as fromDouble). Null and unreadable values are zero.
    static Money fromVariant(const QVariant& value);
    // A money column as read from the database: the integer count of ten-thousandths (a driver may
    // hand it over as an integer, as its decimal text, or as a double while that is exact). Null
    // is zero; anything else throws MoneyOverflow.
    static Money fromColumn(const QVariant& value);

    constexpr std::int64_t units() const { return m_units; }
    // For a spreadsheet number only, which is a double: never for arithmetic or storage.
    double toDouble() const { return static_cast<double>(m_units) / kScale; }
    bool isWhole() const { return m_units % kScale == 0; }
    // Plain text without grouping: "1500", "-12.5".
    QString toString() const;
    // Grouped by thousands: "1,500".
    QString toGroupedString() const;
    // Rounded half away from zero to `decimals` (0 to 4) and written with exactly that many,
    // grouped by thousands when asked: (1234.5, 0, true) is "1,235".
    QString toFixed(int decimals, bool grouped) const;
    // Thousands separators put into an amount's plain text.
    static QString grouped(const QString& plain);
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money operator-() const;
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool isZero() const { return m_units == 0; }

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

Q_DECLARE_METATYPE(Money)

// The refusal of a text typed or pasted where an amount belongs that is no amount.
inline QString notAnAmountMessage() {
    return QStringLiteral("مبلغ نادرست است");
}

// A sum of amounts that may pass the range on its way (each side of a voucher, a column of a
// grid): kept in 128 bits, so only the final total is judged.
class MoneySum {
public:
    void add(Money m) { m_units += m.units(); }
    bool inRange() const { return m_units >= INT64_MIN && m_units <= INT64_MAX; }
    // The total; throws MoneyOverflow when it is outside the range.
    Money total() const;
    int sign() const { return m_units < 0 ? -1 : (m_units > 0 ? 1 : 0); }
    // The total as an amount's plain text, also beyond the range.
    QString toString() const;
    // Rounded half away from zero to whole rials and grouped by thousands ("1,500").
    QString toWholeRialsGrouped() const;
    __int128 units() const { return m_units; }

private:
    __int128 m_units = 0;
};
