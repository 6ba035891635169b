#pragma once

#include "base/Money.h"
#include "vouchers/filters/VoucherCondition.h"

#include <QString>

namespace vouchers {

// Which amount an amount box compares: the options "بدهكار", "بستانكار", "هردو".
enum class AmountSide { Debit = 0, Credit = 1, Both = 2 };

// The boxes of a filter window as typed.
struct FilterInput {
    QString fromNumber, toNumber;
    QString fromDate, toDate; // "000000" = none
    QString headDescription;
    QString rowDescription;
    QString amount, amountOp;
    std::optional<AmountSide> amountSide;
    QString rowAmount, rowAmountOp;
    std::optional<AmountSide> rowAmountSide;
};

struct VoucherFilter {
    VoucherConditions head;
    VoucherConditions rows;
    // The options the windows show as chosen afterwards ("هردو" when none was).
    AmountSide amountSide = AmountSide::Both;
    AmountSide rowAmountSide = AmountSide::Both;
    // An amount box holds text that is no amount: the window says so and applies nothing.
    bool badAmount = false;
};

// An amount as typed ("1,250,000", "۱۲۵۰", "0.5"), or nothing when it is no amount or outside the
// money range.
std::optional<Money> parseAmount(const QString& text);
// A temporary number of digits only, or nothing.
std::optional<qint64> parseNumber(const QString& text);
// A "yymmdd" that names a real Jalali day; "000000" and blanks are no date.
bool isFilterDate(const QString& text);

// The voucher lists' filter: head conditions (number, date, head description, voucher totals)
// and row conditions (row description, row amount). Boxes that are empty or hold no valid value
// make no condition.
VoucherFilter buildVoucherFilter(const FilterInput& in);

// The turnover window's filter: one set of conditions over the voucher head and the turnover rows.
VoucherConditions buildTurnoverFilter(const FilterInput& in, AmountSide* chosenSide = nullptr,
                                      bool* badAmount = nullptr);

} // namespace vouchers
