#pragma once

#include "base/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

class CConnection;
class DataCombo;

// What the carry-forward window decides and writes, apart from its widgets: the years it offers,
// the balance list, the proposed dates and descriptions, the checks of the typed input and the
// issue of the two notes in one transaction.
namespace carry {

// The columns of the balance list as the grid holds them (field k of the list is column k + 1).
enum Column {
    Tick = 1,
    MainId = 2,
    MainName = 3,
    AgentId = 4,
    AgentName = 5,
    AgentSubId = 6,
    DetailId = 8,
    DetailName = 9,
    Detail2Id = 10,
    CostId = 12,
    CostName = 13,
    CostSubId = 14,
    DebitBalance = 16,
    CreditBalance = 17,
    Currency = 18,
    CurrencyAmount = 19,
    DebitQuantity = 20,
    CreditQuantity = 21,
    LedgerCode = 22,
    CntrCode = 23,
    FollowUpDesc = 24,
    FollowUpDate = 25,
    Columns = 26
};

// The current calendar year by the calendar's century rule (1405 on a day of 1405).
int currentCalendarYear();
// Fills the combo with every fiscal year before `currentYear`, ascending; false on a database
// error (kept by the connection).
bool fillYears(CConnection& connection, DataCombo* combo, int currentYear);

// The balances of a year: one list of 26 cell texts per balance (column 0 empty), amounts as
// plain text. `ok` false on a database error.
struct BalanceList {
    bool ok = false;
    QList<QStringList> rows;
};
BalanceList loadBalances(CConnection& connection, int year, bool followUp);

// The proposals for a year: the opening note on the first day of the next year, the closing
// note on the year's last day (30 Esfand in a leap year).
struct Proposal {
    QString openingDate, closingDate, openingDescription, closingDescription;
};
Proposal proposalFor(int year);

// The debit and credit totals of the list, over every row.
struct Totals {
    MoneySum debit, credit;
};
Totals totalsOf(const QList<QStringList>& rows);

// What one run issues. `rows` are the ticked rows of the list with their grid row numbers.
struct TickedRow {
    int row = 0;
    QStringList cells;
};
struct IssueRequest {
    int year = 0;
    bool followUp = false;
    bool closing = false;
    QString closingDate, openingDate;
    QString closingDescription, openingDescription; // as typed
    QString closingNumber, openingNumber;           // the hidden number boxes
    QList<TickedRow> rows;
};

// Why the dates cannot be used: empty when they can. The closing date counts only when the
// closing note is issued.
QString checkOpeningDate(const QString& date);
QString checkClosingDate(const QString& date, int year);

// The temporary number of an opening voucher already dated in the year of `date`; empty when none.
QString existingOpening(CConnection& connection, const QString& date);

struct Issued {
    QString number;
    Money debit, credit;
};
struct IssueResult {
    bool ok = false;
    QString error;
    // The numbers the server gave the heads, also those of a run rolled back.
    QString closingNumber, openingNumber;
    Issued closing, opening;
};
// Step by step, in one transaction of the connection that any refusal undoes whole: the closing
// head (when asked), the opening head, the rows of both in one server call, one audit row per
// note, the commit.
[[nodiscard]] IssueResult issue(CConnection& connection, const IssueRequest& request);

// The rows as the server's rows procedure takes them.
QString handedOverRows(const QList<TickedRow>& rows, QString& error);

} // namespace carry
