#pragma once

#include "base/Money.h"
#include "core/report/FramedReport.h"

#include <memory>
#include <QString>

namespace server {
enum class LedgerReport;
}

// The ledgers and trial balances of the ledgers window. Each is fed the rows of its procedure
// through DataControl1's recordset; the window fills the range field `cap`.
namespace layouts {

// A balance held as debit − credit: a debit balance shows in the first column, a credit balance in
// the second, each as a positive amount; the other column, and both for a zero balance, are empty.
void showBalance(report::Control& debitColumn, report::Control& creditColumn, Money debitLessCredit);

// The names of one row of amounts: debit and credit, then the debit and credit balance.
struct AmountNames {
    QString debit, credit, debitBalance, creditBalance;
};

// A level of accounts the ledger blocks by: the group's field, its header's caption and
// description field, its footer's caption and the footer's controls.
struct LedgerLevel {
    QString header;  // the group header's name
    QString field;   // the group's data field
    QString caption; // before the code in the header
    QString codeControl, descField, descControl;
    QString footer, footerCaption, footerKey; // footer name, caption and the key's label
    AmountNames footerAmounts;
};

// What sets one ledger apart from the others. Every ledger blocks its rows by `inner` (the account
// the running balance belongs to); the combined ledger puts `inner` inside `outer`.
struct LedgerSpec {
    QString name, title;
    int setting = 0;
    QString debitField, creditField;
    LedgerLevel inner;
    LedgerLevel outer; // field empty: a single level
    // The page header's running sums of the inner account, and the carried row they feed.
    QString carriedDebitSum, carriedCreditSum;
    AmountNames carried;
    // The page footer's running sums, of the outer account where there is one.
    AmountNames pageEnd;
    // The inner header's height without and with the carried row.
    int shortHeight = 0, fullHeight = 0;
};

// A ledger: one block per account with its rows, running balance, page-end row and carried row
// (the page-end sums of the page before), account totals, report totals and a table of contents.
class LedgerLayout : public FramedReport {
public:
    explicit LedgerLayout(const LedgerSpec& spec);

private:
    void innerHeaderFormat(report::SectionEvent& e);

    LedgerSpec m_spec;
    Money m_balance;      // credit − debit of the inner account so far
    Money m_outerBalance; // the same of the outer account
};

class daftarkolrpt : public LedgerLayout {
public:
    daftarkolrpt();
};
class daftarmoeinrpt : public LedgerLayout {
public:
    daftarmoeinrpt();
};
class daftartafsilyrpt : public LedgerLayout {
public:
    daftartafsilyrpt();
};
class daftarcostrpt : public LedgerLayout {
public:
    daftarcostrpt();
};
class daftarmoienjame : public LedgerLayout {
public:
    daftarmoienjame();
};

// What sets one trial balance apart from the others.
struct TrialBalanceSpec {
    QString name, title;
    int setting = 0;
    QString codeHeading, codeField;
    QString descHeading, descField;
    QString turnoverHeading;
};

// A trial balance: one line per account with its turnover and the balance of that line alone,
// and the report's total turnover.
class TrialBalanceLayout : public FramedReport {
public:
    explicit TrialBalanceLayout(const TrialBalanceSpec& spec);
};

class Balancekolrpt : public TrialBalanceLayout {
public:
    Balancekolrpt();
};
class Balancemoeinrpt : public TrialBalanceLayout {
public:
    Balancemoeinrpt();
};
class costbalancerpt : public TrialBalanceLayout {
public:
    costbalancerpt();
};

// A freshly built layout of the report.
std::unique_ptr<FramedReport> makeLedgerLayout(server::LedgerReport report);

} // namespace layouts
