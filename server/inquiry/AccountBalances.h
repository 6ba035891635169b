#pragma once

#include "base/Money.h"
#include "server/api/RowSet.h"
#include "server/api/VoucherConditions.h"
#include "server/inquiry/BalanceSign.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace server {

class Session;

// The levels of the chart a balance listing groups by.
enum class ChainLevel { Group, Main, Agent, AgentSub, Detail, DetailSub, Cost, CostSub };

// A chosen code: the rows of the account that has it at one of `levels` (full codes as listed).
struct CodeFilter {
    QList<ChainLevel> levels;
    QString code;
};

// The accounts of `level` whose full codes a selection table of the connection holds (one
// column `Ctr`). The table's name is the program's own, never a caller's text.
struct CodeTable {
    ChainLevel level;
    QString table;
};

// The accounts of `level` whose full codes lie between `from` and `to` (texts compared as texts).
struct CodeRange {
    ChainLevel level;
    QString from, to;
};

struct BalanceRequest {
    ChainLevel level = ChainLevel::Main;
    QList<CodeFilter> codes;      // all of them hold
    QList<CodeTable> codeTables;  // all of them hold
    QList<CodeRange> codeRanges;  // all of them hold
    QString fromDate, toDate;     // "yymmdd", empty for no bound
    VoucherConditions conditions; // types kept, and terms on heads and rows
    bool byNumber = false;        // a range of temporary numbers of year `numberYear` ("yy")
    qint64 fromNumber = 0, toNumber = 0;
    QString numberYear;
};

struct BalanceRow {
    QString code, description;
    Money debit, credit;
    Money remainDebit() const { return server::remainDebit(debit, credit); }
    Money remainCredit() const { return server::remainCredit(debit, credit); }
};

// One row per account of the level with rows in the period, by code: the turnover of the
// vouchers (notes left out) and its balance. Read in one statement, from the sums where they
// answer the request, else from the rows themselves.
QList<BalanceRow> accountBalances(Session& s, const BalanceRequest& request);
// The rows as the listings return them: Code, Dsc, Debit, Credit, RemDebit, RemCredit.
RowSet balanceRows(const QList<BalanceRow>& rows);

// The same sums by pairs of an account of `request.level` and one of `second` (a subsidiary and a
// detail account of the same rows), ordered by the first code, then the second.
struct PairBalanceRow {
    QString code, description, code2, description2;
    Money debit, credit;
};
QList<PairBalanceRow> pairBalances(Session& s, const BalanceRequest& request, ChainLevel second);

// " AND ..." keeping the "yymmdd" dates of `column` from `fromDate` to `toDate` (both included, an
// empty one no bound), across a change of century as the calendar's rule reads two-digit years.
QString issueDateSql(const QString& column, const QString& fromDate, const QString& toDate,
                     QVariantList& binds);
// The "yymmdd" date of `column` with its century in front ("yyyymmdd"), to order or compare by.
QString fullIssueDateSql(const QString& column);
// The same sums by combinations of accounts of `levels` (outermost first), ordered by their codes
// in that order; `request.level` is not read.
struct ChainBalanceRow {
    QStringList codes, descriptions; // one per level
    Money debit, credit;
};
QList<ChainBalanceRow> chainBalances(Session& s, const BalanceRequest& request,
                                     const QList<ChainLevel>& levels);

// The voucher rows of the request (notes left out) on the accounts of `request.level`: the
// account, the voucher's temporary number and date, the row's description and amounts, by
// account code, then date, number and row (`byVoucher`: by date, number and row, then code).
struct LedgerRow {
    QString code, description, docNo, docDate, rowDescription;
    Money debit, credit;
};
QList<LedgerRow> ledgerRows(Session& s, const BalanceRequest& request, bool byVoucher = false);

// Every account of `level` with its status (1 active, 0 inactive), by code.
struct LevelAccount {
    QString code, description;
    int status = 1;
};
QList<LevelAccount> levelAccounts(Session& s, ChainLevel level);

// The sums as a table expression with the columns of AccountSums (ISSUE_DATE, Typeid, the seven
// chain ids with 0 for none, Debit_Amount, Credit_Amount, Rows_): on PostgreSQL with what the
// current transaction wrote and has not folded in yet.
QString accountSumsSource(Session& s);

} // namespace server
