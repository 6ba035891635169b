/*
 * Runs the stored procedure spTaraf_ for one request and turns its rows into display text.
 * readCounterAccounts gives back either the rows or the error's text, and counterCells then lays
 * out one row as strings for the grid.
 */
#include "inquiry/counter/CounterAccountList.h"

#include "platform/CConnection.h"

namespace inquiry {

namespace {

QString unlessZero(Money m) {
    return m.isZero() ? QString() : m.toString();
}

} // namespace

CounterAccountRows readCounterAccounts(CConnection& c, const CounterAccountRequest& r) {
    // Errors are cleared first so that FirstErrorText below can only report this call, and again
    // after a failure so that they do not linger on the connection.
    c.ClearErrors();
    const Recordset rows = c.ExecSPRecordset(
        QStringLiteral("spTaraf_"), {r.theYear, r.theMonth, r.kolcode, r.moiencode1, r.moiencode2, r.tafcode1,
                                     r.tafcode2, r.markazcode1, r.markazcode2, r.TarafHesab});
    CounterAccountRows out;
    if (!rows.isValid()) {
        out.error = c.FirstErrorText();
        c.ClearErrors();
        return out;
    }
    out.ok = true;
    out.rows = readTurnoverRows(rows);
    return out;
}

// Cells are placed by position, so their order must follow CounterColumn.
QStringList counterCells(const TurnoverRow& r) {
    // The code columns are composed as in the turnover grid, so a row reads the same in both.
    return {r.matched ? QStringLiteral("1") : QStringLiteral("0"),
            r.tempNo,
            slashedDate(r.date),
            QString::number(r.key),
            r.subsidiaryText(),
            r.detailText(),
            r.costText(),
            r.description,
            r.debit.toString(),
            r.credit.toString(),
            r.currency,
            unlessZero(r.currencyAmount),
            unlessZero(r.debitCount),
            unlessZero(r.creditCount),
            slashedDate(r.trackingDate),
            r.trackingNumber,
            r.changes};
}

} // namespace inquiry
