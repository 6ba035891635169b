#pragma once

#include "server/api/VoucherConditions.h"

#include <QString>
#include <QVariantList>

namespace server {

// The table aliases of the query the conditions are put into.
struct FilterAliases {
    QString master = QStringLiteral("m");
    QString detail = QStringLiteral("d");
    QString turnover = QStringLiteral("Tasvieh");
    // The voucher's sums, where a query has them at hand already summed.
    QString docDebit;
    QString docCredit;
    // The turnover rows' amounts as a listing shows them, where they are computed.
    QString turnoverDebit;
    QString turnoverCredit;
    // The row description as already folded, where a query reads it from the rows' own copy
    // (AccountDetail.FoldedDescription).
    QString foldedRowDescription;
};

// " AND (...) AND (...)" with one "?" per value appended to `binds`; empty when there is nothing
// to test. Texts are compared with ی/ک folded on both sides and their LIKE wildcards escaped,
// amounts as the integer counts the columns hold.
QString conditionsSql(const VoucherConditions& conditions, QVariantList& binds,
                      const FilterAliases& aliases = {});

// The conditions a procedure was handed at `value`: a VoucherConditions, or none for an empty
// argument; anything else is refused with a DbError (no text is ever taken as a condition).
VoucherConditions conditionsArgument(const QVariant& value);

// A text for LIKE with "\" as escape character: its own "%", "_" and "\" match only themselves.
QString escapeLike(const QString& text);

} // namespace server
