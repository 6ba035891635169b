#pragma once

#include "server/api/VoucherConditions.h"

#include <optional>
#include <QString>
#include <QVariantList>

namespace vouchers {

using server::FilterColumn;
using server::FilterCondition;
using server::FilterOp;
using server::VoucherConditions;

// The table aliases of the list query a condition is put into.
struct FilterAliases {
    QString master = QStringLiteral("m");
    QString detail = QStringLiteral("d");
    QString turnover = QStringLiteral("Tasvieh");
    QString docDebit;
    QString docCredit;
};

// The voucher lists' own rendering, until their queries run on the server.
QString conditionsSql(const VoucherConditions& c, QVariantList& binds, const FilterAliases& aliases = {});

// The operator boxes' five entries; anything else is no operator.
std::optional<FilterOp> filterOpFromText(const QString& text);

} // namespace vouchers

// The row conditions of the last voucher-list filter; kept for every later fill until the filter
// is applied again.
extern vouchers::VoucherConditions gDocFilterSql;
