#pragma once

#include "base/Money.h"

#include <QString>
#include <stdexcept>

// Raised when an amount has more digits than the words can name.
class AmountInWordsError : public std::range_error {
public:
    using std::range_error::range_error;
};

// A whole amount of rials in Persian words, for the totals of printed vouchers and journals.
// The caller adds the currency word.
class SNumber {
public:
    // Up to the trillions group.
    static constexpr int kMaxDigits = 15;

    // Rounds to a whole number, halves to the even neighbour, as the decimal text of the value
    // reads (so the rounding never depends on binary noise below the fifteenth digit).
    void setNNumber(double value);
    void setNNumber(Money value);
    double nNumber() const { return m_number; }

    // False when the amount has more than kMaxDigits digits (or is not a number).
    bool fits() const;

    // The words; "صفر" for an amount not greater than zero. Throws AmountInWordsError when the
    // amount does not fit.
    QString ConvText() const;

private:
    double m_number = 0;
};
