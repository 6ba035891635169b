#pragma once

#include "server/api/VoucherConditions.h"

#include <optional>
#include <QString>

namespace vouchers {

using server::FilterColumn;
using server::FilterCondition;
using server::FilterOp;
using server::VoucherConditions;

// The operator boxes' five entries; anything else is no operator.
std::optional<FilterOp> filterOpFromText(const QString& text);

} // namespace vouchers

// The row conditions of the last voucher-list filter; kept for every later fill until the filter
// is applied again.
extern vouchers::VoucherConditions gDocFilterSql;
