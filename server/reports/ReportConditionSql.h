#pragma once

#include "server/api/ReportConditions.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace server {

class Session;

// The voucher rows with their heads and the chart items they name, as a FROM clause: `d` the row,
// `h` its head, `m` its general account and `g` that account's group, `a` its subsidiary, `b` its
// second-level subsidiary, `t` its detail account (first detail level), `ts` its detail account of
// the second detail level, `c` its cost centre and `cs` its cost sub-centre (the last six absent
// when the row names none).
QString reportRowsFrom();

// reportRowsFrom's joins from the rows `d` (or anything with the rows' account columns under that
// alias) to the chart items they name.
QString reportChartJoins();

// The full code and the name of the row's item of `kind` over reportRowsFrom's aliases, and a test
// that the row names such an item.
QString itemCodeSql(ReportItem kind);
QString itemNameSql(ReportItem kind);
QString itemPresentSql(ReportItem kind);

// " AND ..." over reportRowsFrom's aliases with one "?" per value appended to `binds`; empty
// when nothing is asked. The creation time is compared from the start of the from-day to the
// start of the day after the to-day, so the whole to-day counts. A range that names no real day
// and a selection table that is not a TEMP table of the session are refused with a DbError.
QString reportConditionsSql(Session& s, const ReportConditions& conditions, QVariantList& binds);

// The order of the vouchers a report prints one after another, over the head's alias `head`: by
// date (with its century when the range crosses one), then as entered (import row, temporary
// number, id).
QString voucherOrderSql(const QString& head, const ReportConditions& conditions);

// " IN (?, ...)" with the ids of a list of voucher ids as a call sends it ("12,13"), bound; an
// empty list keeps nothing. Anything but whole numbers is refused with a DbError.
QString idListSql(const QString& list, QVariantList& binds);

// The conditions a procedure was handed at `value`: a ReportConditions, or none for an empty
// argument; anything else is refused with a DbError (no text is ever taken as a condition).
ReportConditions reportConditionsArgument(const QVariant& value);

} // namespace server
