#pragma once

#include "inquiry/counter/CounterAccountRequest.h"
#include "inquiry/turnover/TurnoverRow.h"

#include <QList>
#include <QStringList>

class CConnection;

// The rows of the counter-account window, apart from the window: read through spTaraf_ and laid
// out as its grid's cells.
namespace inquiry {

// The grid's columns.
enum CounterColumn {
    CounterMatched,
    CounterTempNo,
    CounterDate,
    CounterKey,
    CounterSubsidiary,
    CounterDetail,
    CounterCost,
    CounterDescription,
    CounterDebit,
    CounterCredit,
    CounterCurrency,
    CounterCurrencyAmount,
    CounterDebitCount,
    CounterCreditCount,
    CounterTrackingDate,
    CounterTrackingNumber,
    CounterChanges,
    CounterColumns
};

struct CounterAccountRows {
    bool ok = false;
    QString error; // the database's text when the call failed
    QList<TurnoverRow> rows;
};
CounterAccountRows readCounterAccounts(CConnection& connection, const CounterAccountRequest& request);

// One row's cells, amounts as plain text for the grid's formats: debit and credit always written
// (a zero shows 0), the currency amount and the quantities empty when zero.
QStringList counterCells(const TurnoverRow& row);

} // namespace inquiry
