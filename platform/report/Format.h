#pragma once

#include "base/Money.h"

#include <QString>
#include <QVariant>

// The one formatter of numbers, amounts and masked codes that the report layouts and the grids share.
// A format is written the classic way, one to three sections "positive;negative;zero":
//   "#,##0"          1234567 -> "1,234,567", 0 -> "0"
//   "#,###" "#,#"    the same, but 0 -> "" (no digit is required)
//   "0,###"          grouped, at least one digit
//   "#,##0;(#,##0)"  negatives in the second section without their sign: -5 -> "(5)"
//   "0.###"          up to three decimals, trailing zeros dropped: 0.5 -> "0.5"
//   "#,##0.00"       two fixed decimals
//   "##/##/##"       a digit mask: the value's digits fill the # and 0 places from the right,
//   "####/##/##"     other characters stand as written: 860512 -> "86/05/12"
// A null value, or an empty text, formats as "". A text that is not a number is returned unchanged.
namespace report {

QString formatValue(const QVariant& value, const QString& format);
QString formatMoney(Money amount, const QString& format);

// True when the format shows a number (as opposed to a digit mask such as "##/##/##").
bool isNumericFormat(const QString& format);

} // namespace report
