/*
 * Holds the shared row conditions and translates operator texts.
 */
#include "vouchers/filters/VoucherCondition.h"

vouchers::VoucherConditions gDocFilterSql;

namespace vouchers {

std::optional<FilterOp> filterOpFromText(const QString& text) {
    // Blanks around the operator are ignored, and whole texts are compared, so ">=" is never taken
    // for ">".
    const QString t = text.trimmed();
    if (t == QLatin1String(">")) return FilterOp::Greater;
    if (t == QLatin1String("<")) return FilterOp::Less;
    if (t == QLatin1String("=")) return FilterOp::Equal;
    if (t == QLatin1String(">=")) return FilterOp::GreaterEqual;
    if (t == QLatin1String("<=")) return FilterOp::LessEqual;
    return std::nullopt;
}

} // namespace vouchers
