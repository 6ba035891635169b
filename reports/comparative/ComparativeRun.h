#pragma once

#include "reports/selection/ReportRange.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace reports {

// What the comparative trial balance window has chosen when it runs.
struct ComparativeChoices {
    bool yearly = false;
    RangeChoices range; // the year (monthly) or first year (yearly) and the monthly range
    QString yearTo;     // "yy", yearly
    bool analytic = false;
    int level = 0;            // the simple report's level, 0 to 5
    QList<int> chain;         // the analytic chain's levels, outermost first
    bool turnover = false;    // "گردش", else "مانده"
    bool accumulated = false; // "انباشت", else "تفكيك"
    QString excludedTypes;
};

// The run those choices make: a refusal to show, or the procedure with its arguments, the levels
// whose marks go to the selection tables (the simple report's one level to #BalanceCtr, the
// chain's to #BalanceCtr1..6), the key columns of the result and the caption of the preview.
struct ComparativeRun {
    QString refusal;
    QString procedure;
    QVariantList args;
    QList<int> levels;
    int keyColumns = 2;
    QString caption;
};

ComparativeRun comparativeRun(const ComparativeChoices& choices);

} // namespace reports
