#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

// An amount in rials with four decimals, held as a count of ten-thousandths, so that sums and
// the comparison of debit with credit are exact. Amounts are stored as doubles in the database
// and rounded to the nearest ten-thousandth when read.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static Money fromDouble(double value);
    static Money fromVariant(const QVariant& value);
    // Reads "1500", "1,500", "-12.5"; returns false for any other text.
    static bool parse(const QString& text, Money& out);
    static constexpr Money fromRials(std::int64_t rials) { return Money(rials * kScale); }

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / kScale; }
    bool isWhole() const { return m_units % kScale == 0; }
    // Plain text without grouping: "1500", "-12.5".
    QString toString() const;
    // Grouped by thousands: "1,500".
    QString toGroupedString() const;

    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    constexpr Money operator-() const { return Money(-m_units); }
    Money& operator+=(Money o) {
        m_units += o.m_units;
        return *this;
    }
    Money& operator-=(Money o) {
        m_units -= o.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool isZero() const { return m_units == 0; }

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};
