#pragma once

#include "core/report/FramedReport.h"

namespace layouts {

// The trial balance of one level: code, description, the debit and credit turnover (four-column
// form only) and the debit and credit balance, rows numbered through the whole report and grand
// totals at its end. The caller sets `lblRep` (title), may set `lblAz` and `lblTa` (the period),
// and hands `DataControl1` a recordset with `Code`, `Dsc`, `RemDebit` and `RemCredit`, and `debit`
// and `credit` for the four columns; names match in any case.
class BalanceReport : public FramedReport {
public:
    void setTitle(const QString& title);
    void setPeriod(const QString& start, const QString& end);

protected:
    BalanceReport(const QString& layoutName, bool turnover);
};

// Turnover and balance.
class Balancerpt2 : public BalanceReport {
public:
    Balancerpt2();
};

// Balances alone.
class Balancerpt1 : public BalanceReport {
public:
    Balancerpt1();
};

} // namespace layouts
