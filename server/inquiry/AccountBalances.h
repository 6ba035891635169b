#pragma once

#include "base/Money.h"
#include "server/api/VoucherConditions.h"

#include <QList>
#include <QString>

namespace server {

class Session;

// The levels of the chart a balance listing groups by.
enum class ChainLevel { Group, Main, Agent, AgentSub, Detail, DetailSub, Cost, CostSub };

// A chosen code: the rows of the account that has it at one of `levels` (full codes as listed).
struct CodeFilter {
    QList<ChainLevel> levels;
    QString code;
};

struct BalanceRequest {
    ChainLevel level = ChainLevel::Main;
    QList<CodeFilter> codes;      // all of them hold
    QString fromDate, toDate;     // "yymmdd", empty for no bound
    VoucherConditions conditions; // types kept, and terms on heads and rows
    bool byNumber = false;        // a range of temporary numbers of year `numberYear` ("yy")
    qint64 fromNumber = 0, toNumber = 0;
    QString numberYear;
};

struct BalanceRow {
    QString code, description;
    Money debit, credit;
    Money remainDebit() const { return debit > credit ? debit - credit : Money(); }
    Money remainCredit() const { return credit > debit ? credit - debit : Money(); }
};

// One row per account of the level with rows in the period, by code: the turnover of the
// vouchers (notes left out) and its balance. Read in one statement, from the sums where they
// answer the request, else from the rows themselves.
QList<BalanceRow> accountBalances(Session& s, const BalanceRequest& request);

// The sums as a table expression with the columns of AccountSums (ISSUE_DATE, Typeid, the seven
// chain ids with 0 for none, Debit_Amount, Credit_Amount, Rows_): on PostgreSQL with what the
// current transaction wrote and has not folded in yet.
QString accountSumsSource(Session& s);

} // namespace server
