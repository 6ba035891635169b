#pragma once

#include "core/report/FramedReport.h"

namespace layouts {

// The analytic trial balance: a group per account of the level analysed, headed by its code and
// description, whose rows (numbered from 1 in each group) are the accounts of the second level
// with their amounts, group totals and grand totals. The family differs only in its amount
// columns: 8 (before the month, the month, to date, balance), 6, 4 or 2 (balance alone).
class BalanceAnalysisReport : public FramedReport {
public:
    void setTitle(const QString& title);
    // Groups by the subsidiary (`MCode`) with the detail accounts as rows, or the other way round.
    void groupBySubsidiary(bool bySubsidiary);

protected:
    BalanceAnalysisReport(const QString& layoutName, int amountColumns);
};

class BalanceAnl8rpt : public BalanceAnalysisReport {
public:
    BalanceAnl8rpt() : BalanceAnalysisReport(QStringLiteral("BalanceAnl8rpt"), 8) {}
};
class BalanceAnl6rpt : public BalanceAnalysisReport {
public:
    BalanceAnl6rpt() : BalanceAnalysisReport(QStringLiteral("BalanceAnl6rpt"), 6) {}
};
class BalanceAnl4rpt : public BalanceAnalysisReport {
public:
    BalanceAnl4rpt() : BalanceAnalysisReport(QStringLiteral("BalanceAnl4rpt"), 4) {}
};
class BalanceAnl2rpt : public BalanceAnalysisReport {
public:
    BalanceAnl2rpt() : BalanceAnalysisReport(QStringLiteral("BalanceAnl2rpt"), 2) {}
};

} // namespace layouts
