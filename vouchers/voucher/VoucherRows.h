#pragma once

#include "base/Codes.h"
#include "base/Money.h"

#include <optional>
#include <QString>
#include <QStringList>

// The rows grid of the voucher editor: its 28 columns, what the Enter key walks through, the
// limits of the cell editor and the small text rules the row checks and the save share. Plain
// functions, so that the rules are tested without a window.
namespace vouchers::rows {

enum Column : int {
    Counter = 0,
    RowId = 1,
    MasterId = 2,
    StoredRow = 3,
    Cost = 4,
    Detail = 5,
    Agent = 6,
    Desc = 7,
    Debit = 8,
    Credit = 9,
    Currency = 10,
    CurrencyAmount = 11,
    User = 12,
    DebitQty = 13,
    CreditQty = 14,
    FollowDate = 15,
    FollowNo = 16,
    MainDesc = 17,
    AgentDesc = 18,
    DetailDesc = 19,
    CostDesc = 20,
    PayOrder = 21,
    HasDetail = 22,
    HasCost = 23,
    HasFollowUp = 24,
    HasCurrency = 25,
    HasQuantity = 26,
    Changed = 27,
};
constexpr int kColumns = 28;
constexpr int kFixedCols = 3;
constexpr int kLastColumn = Changed;
// A new voucher shows 249 numbered empty rows.
constexpr int kDesignRows = 250;

struct ColumnSpec {
    QString header;
    int width = 0; // twips; 0 leaves the grid's default
    bool hidden = false;
    Qt::Alignment align = Qt::AlignRight;
    bool amount = false; // shown "#,##0"
};
// The layout of every column, by number.
const ColumnSpec& column(int col);

// The optional columns by the user's five-character setting: a "0" at position 1 hides 10 and 11,
// at 2 hides 13 and 14, at 3 hides 15, at 5 hides 16; anything else, or a shorter setting, shows them.
bool optionalShown(const QString& setting, int col);
bool isOptional(int col);

// Flag columns: "0" means no, any other text (an empty cell too) yes.
inline bool flagOn(const QString& cell) {
    return cell != QLatin1String("0");
}

// The leading numeric value of a head box's text ("1,500" is 1, "" and "x" are 0).
double leadingValue(const QString& text);

// The columns that hold amounts (debit, credit, currency amount, the two quantities).
inline bool isAmountColumn(int col) {
    return col == Debit || col == Credit || col == CurrencyAmount || col == DebitQty || col == CreditQty;
}

// The leading number of a grid cell, with thousands separators skipped and Persian or Arabic-Indic
// digits read as ASCII ("1,500" and "1,500kg" read 1500; "", "x" and "," read nothing); for row
// numbers and ids, never for amounts.
QString numericPrefix(const QString& text);
// A cell's whole number (a row id, a voucher id, a row number), 0 when there is none.
qint64 cellId(const QString& text);

// Leading zeros up to the first level length a, or up to a+b between the two; other lengths stay as
// typed.
QString padCode(const QString& text, int a, int b);

// The cell editor's limit by column; 0 leaves it unlimited.
int maxLength(int col);
// The same, with the code cells as long as the location's codes: the subsidiary's group, general,
// first and second levels, the detail's and the cost centre's two levels (a length not set keeps
// the fixed limit).
int maxLength(int col, const codes::CodeLengths& lengths);
// Typed keys in a cell editor: Enter always; any key in the description, currency and follow-up
// date; elsewhere digits and Backspace only.
// Persian and Arabic-Indic digits count as digits.
bool keyAllowed(int col, int keyAscii);

// What Enter does from a cell of a row.
struct EnterMove {
    enum Kind { ToColumn, NextVisible, NextRow } kind = NextVisible;
    int col = -1;
};
struct EnterCells {
    QString agent, debit, credit;
    QString hasDetail, hasCost, hasFollowUp, hasCurrency, hasQuantity;
};
// From a column other than the last one.
EnterMove enterMove(const EnterCells& row, int col);

// "subsidiary-detail-cost", each part trimmed.
QString codesText(const QString& agent, const QString& detail, const QString& cost);

// The four row labels.
struct RowLabels {
    QString main, agent, detail, cost;
};
RowLabels rowLabels(const QString& mainDesc, const QString& agentDesc, const QString& detailDesc,
                    const QString& costDesc);

// The one reading of an amount cell, for the checks, the sums and the save alike: empty is zero,
// otherwise the whole text must be an amount (Money::read), or there is none.
std::optional<Money> readAmountCell(const QString& text);
// That amount, zero for a cell that holds none.
Money cellMoney(const QString& text);
// Whether a cell holds an amount above zero.
inline bool positiveAmount(const QString& text) {
    return cellMoney(text) > Money();
}

} // namespace vouchers::rows
