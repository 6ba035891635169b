#pragma once

#include "base/Money.h"
#include "server/api/ReportConditions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace server {

class Session;

// The voucher rows of a report (notes left out) summed by combinations of items of up to three
// kinds, outermost first, each item by its full code and name (itemCodeSql, itemNameSql).
//
// The rows are first summed by the chart and voucher ids the kinds and the selections need, which
// the engines do from the rows' indexes alone; only those sums are joined to the chart for their
// codes, names and selections, then summed again by code (several ids may share one code, as the
// general accounts of a group do). Without a voucher, a currency or the creation time the stored
// day sums (accountSumsSource) answer in place of the rows.
struct LevelSumsRequest {
    QList<ReportItem> levels;
    ReportConditions conditions;
    // "yymmdd": the rows of the range dated before it are summed apart as the opening; empty for
    // none.
    QString periodFrom;
};

struct LevelSumsRow {
    QStringList codes, names; // one per level
    Money debit, credit;      // from periodFrom on, or the whole range without one
    Money openingDebit, openingCredit;
};

// By the levels' codes in order (temporary numbers in their numeric order); a combination without
// rows is absent. With no level, one row of the totals when the range has rows.
QList<LevelSumsRow> levelSums(Session& s, const LevelSumsRequest& request);

// " AND ..." over voucher rows `rows` (the heads `h`) keeping, of the selections that name an item
// by one id column, the rows whose id may have a marked code, so that an engine reads only those
// from the id's index; the exact test of the codes (reportConditionsSql) is still to be made. The
// selection tables' names are to be checked by that test before this text runs.
QString selectionNarrowingSql(const ReportConditions& conditions, const QString& rows);

// The voucher rows `d` joined with their heads `h`, as reportRowsFrom begins, in the order that
// reads the fewest of them for `conditions`.
QString voucherRowsFrom(Session& s, const ReportConditions& conditions);

// The ORDER BY terms of a level's code `code`: temporary numbers in their numeric order.
QString levelOrderSql(ReportItem kind, const QString& code);

// The result columns of the levels, two a level by its kind: "MainCode" and "MainDesc" for
// ReportItem::Main.
QStringList levelColumns(const QList<ReportItem>& levels);

} // namespace server
