#pragma once

#include <QString>
#include <QVariantList>

namespace reports {

// What the simple monthly trial balance window has chosen when it runs: positions of its lists
// (-1 for none), the year text as shown, the report type and balance side, the excluded types.
struct MonthlyChoices {
    int level = -1; // "كل", "معين", "معين در معين", "سطح 5", "سطح 6"
    QString year;
    int month = -1;
    bool fourColumns = true; // "چهارستوني", else "مانده"
    int side = 0;            // "هردو", "بدهكار", "بستانكار"
    QString excludedTypes;
};

// The run those choices make: a refusal to show, or the procedure with its arguments, the
// selection list level whose marks go to #BalanceCtr, the title and the layout.
struct MonthlyRun {
    QString refusal;
    QString procedure;
    QVariantList args;
    int listLevel = -1;
    QString title;
    bool fourColumns = true;
};

// What the analytic monthly trial balance window has chosen when it runs.
struct AnalysisChoices {
    int level = -1;      // "معين", "معين در معين", "سطح 5", "سطح 6"
    int detailLevel = 0; // "سطح 5", "سطح 6": the detail level analysing a subsidiary level
    QString year;
    int month = -1;
    int columns = 8; // 8, 6, 4 or 2 ("مانده")
    int side = 0;
    QString excludedTypes;
};

struct AnalysisRun {
    QString refusal;
    QVariantList args; // of sp_BalanceAnalysis
    QString title;
    bool bySubsidiary = true; // the groups are subsidiaries and the rows detail accounts
    int columns = 8;
};

AnalysisRun analysisRun(const AnalysisChoices& choices);

// The selection list level of each level choice ("سطح 6" lists the detail accounts of "سطح 5").
int monthlyListLevel(int level);
// "نوع تراز انتخاب نشده", "سال انتخاب نشده", "ماه انتخاب نشده" in that order, else the run.
MonthlyRun monthlyRun(const MonthlyChoices& choices);

} // namespace reports
