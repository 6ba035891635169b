#pragma once

#include "base/Money.h"

#include <QList>
#include <QString>

class Recordset;

namespace inquiry {

// One voucher row as the turnover procedures return it (the result columns in brackets). The
// windows keep these values beside their grids and work on them, never on the cells' text.
struct TurnoverRow {
    bool matched = false;          // [Bool] the row takes part in a match
    QString tempNo;                // [ACC_DOC_TEMP_NO]
    QString date;                  // [issue_date] "yymmdd"
    qint64 key = 0;                // [expr1] the voucher row's key
    QString costCode;              // [COST_CODE]
    QString costSubCode;           // [cost_sub_CODE]
    QString detailCode;            // [expr5] first detail level
    QString detailSubCode;         // [acc_det_sub_code]
    QString generalCode;           // [expr3]
    QString subsidiaryCode;        // [expr4] own part of the subsidiary
    QString subsidiary2Code;       // [acc_agent_sub_code]
    QString description;           // [Description]
    Money debit, credit;           // [debit_amount], [credit_amount]
    QString currency;              // [exch_code]
    Money currencyAmount;          // [exch_amount]
    Money debitCount, creditCount; // [DebAmount], [creamount]
    QString trackingDate;          // [paygiridate]
    QString trackingNumber;        // [paygiridesc]
    QString changes;               // [hesab_type]

    // The grid's composed code columns: cost centre, detail account, subsidiary account.
    QString costText() const { return costCode + costSubCode; }
    QString detailText() const { return detailCode.isEmpty() ? QString() : detailCode + detailSubCode; }
    QString subsidiaryText() const { return generalCode + subsidiaryCode + subsidiary2Code; }
};

// A "yymmdd" date as the grids show it, "yy/mm/dd"; any other text as it stands.
QString slashedDate(const QString& yymmdd);

// The rows of a turnover procedure's result, in result order.
QList<TurnoverRow> readTurnoverRows(const Recordset& rows);

} // namespace inquiry
