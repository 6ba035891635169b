#pragma once

#include "base/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace server {
struct RowSet;
}

namespace vouchers {

// One row of a voucher as the checks and the save take it: amounts as Money, ids as numbers,
// flags and the changed mark as booleans. The rows grid holds its 28 cells as text; a row is
// read from the cells and written back into them here and nowhere else.
struct VoucherRow {
    int counter = 0; // the grid row number
    // The row's place among the grid's data rows (1 for the first), or 0 for a row of no grid.
    int gridRow = 0;
    qint64 rowId = 0, masterId = 0;
    QString storedRow;
    QString cost, detail, agent, description;
    Money debit, credit;
    QString currency;
    Money currencyAmount;
    QString user;
    Money debitQty, creditQty;
    QString followDate, followNo;
    QString mainDesc, agentDesc, detailDesc, costDesc;
    QString payOrder;
    // The chain's flags as the row check set them: "0" no, anything else yes (the detail flag
    // holds the number of detail levels).
    QString hasDetail, hasCost, hasFollowUp, hasCurrency, hasQuantity;
    bool changed = false;
    // The first amount column whose text is no amount, or -1.
    int badAmountColumn = -1;

    bool hasAgent() const { return !agent.trimmed().isEmpty(); }

    // Reads the grid's cells; an unreadable amount is zero and named in badAmountColumn.
    static VoucherRow fromCells(const QStringList& cells);
    // The 28 cells, amounts as plain amounts ("1500", "0.25").
    QStringList cells() const;
    // The stored rows of a voucher as the view `doc` returns them, with their row numbers.
    static QList<VoucherRow> fromDocView(const server::RowSet& rows);
};

} // namespace vouchers
