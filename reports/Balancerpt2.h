#pragma once

#include "core/report/FramedReport.h"

namespace layouts {

// The four-column trial balance: code, description, debit and credit turnover, debit and credit
// balance, rows numbered through the whole report and grand totals at its end. The caller sets
// `lblRep` (title), may set `lblAz` and `lblTa` (the period), and hands `DataControl1` a
// recordset with `Code`, `Dsc`, `debit`, `credit`, `RemDebit` and `RemCredit`.
class Balancerpt2 : public FramedReport {
public:
    Balancerpt2();

    void setTitle(const QString& title);
    void setPeriod(const QString& start, const QString& end);
};

} // namespace layouts
