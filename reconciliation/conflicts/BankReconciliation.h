#pragma once

#include "base/Money.h"
#include "platform/Recordset.h"

#include <array>
#include <optional>
#include <QString>

class CConnection;

namespace reconciliation {

// What the bank tab reconciles: the period and the account of the head office or of a branch.
struct BankChoice {
    QString from, to;
    bool headOffice = true;
    // Head office: the combos' bound values and the shown text of the current account; branch:
    // the cells of the chosen row of the branch list (its TID tells one row from another).
    QString det, agent, shownAccount;
    QString tid, cityName, bankname, account;

    bool operator==(const BankChoice&) const = default;
    // Head office: the shown text of the current account; branch: city, " -  ", account.
    QString caption() const;
    // The account written after an open-item list's title: the shown text or the row's code.
    QString accountText() const { return headOffice ? shownAccount : det; }
};

// Why a preparation may not run with this choice (a missing date or account, a from-date after
// the to-date, a date that names no day); empty when it may. `hasBranch`: the branch list has a
// chosen data row.
QString bankChoiceRefusal(const BankChoice& c, bool hasBranch);
inline QString missingParametersMessage() {
    return QStringLiteral("همه پارامترها را انتخاب كنبد ");
}

// The 24 amounts of the reconciliation statement (index 0, 2 and 14 unused), from the open items
// summed by side and source, the ledger balances and the statement balances.
struct OpenItemSums {
    Money ledgerCredit, statementCredit, ledgerDebit, statementDebit;
};
std::array<Money, 25> statementAmounts(const OpenItemSums& open, Money ledgerAtTo, Money ledgerAtFrom,
                                       Money statementOpening, Money statementClosing);

// The bank tab's work on the main connection, through the server's procedures; every call clears
// the connection's errors first and leaves the first one in error().
class BankQueries {
public:
    explicit BankQueries(CConnection& c) : m_c(c) {}

    // #ConfRes anew, filled by BankOpendebit and BankOpencredit for the choice (the branch's
    // detail code after the configured substitution).
    bool prepare(const BankChoice& choice, const QString& openItemDet);
    // The open items as the result grid lists them: number, amount, date, side, source, voucher.
    Recordset openItems();
    // The statement of one side and source as RptOpenCreDaftar reads it, and its rows.
    static QString openItemStatement(int side, int source);
    Recordset openItemRows(int side, int source);
    // The open items' sums by side and source.
    std::optional<OpenItemSums> openItemSums();
    // The ledger balance of the account up to and including `date`.
    std::optional<Money> ledgerBalance(const QString& date, const QString& agent, const QString& det);
    // The statement balances at the start and end of the period.
    std::optional<std::pair<Money, Money>> statementBalances(const BankChoice& choice);
    // #BankConfRes anew, filled by Banklist; its rows by statement date.
    Recordset bankList(const BankChoice& choice);
    static QString bankListStatement();

    // A setting's trimmed text; empty when not set.
    QString setting(const QString& key);

    QString error() const;

private:
    CConnection& m_c;
};

} // namespace reconciliation
