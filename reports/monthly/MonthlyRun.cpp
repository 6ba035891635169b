/*
 * Turns a window's choices into what it needs to run a report: a refusal, or the stored
 * procedure's arguments with the title and layout options. It touches no widget and runs no query;
 * frmRep1 passes its choices to monthlyRun and frmRep2 to analysisRun. Both ask missingChoice
 * first, and those range checks are what keep the later table lookups by level within bounds.
 */
#include "reports/monthly/MonthlyRun.h"

#include "reports/selection/ReportSelection.h"

#include <QStringList>

namespace reports {

namespace {

// This table, kProcedures and kListLevels are indexed by the same level, 0 to 4, so their entries
// must stay in step.
const char* const kLevelNames[] = {"كل", "معين", "معين در معين", "سطح 5", "سطح 6"};
const char* const kProcedures[] = {"sp_BalanceMain", "sp_BalanceAg1", "sp_BalanceAg2", "sp_BalanceDet1",
                                   "sp_BalanceDet2"};
const int kListLevels[] = {LevelMain, LevelAgent, LevelAgentSub, LevelDetail, LevelDetail};
const char* const kAnalysedNames[] = {"معين", "معين در معين", "سطح 5", "سطح 6"};

// The first missing choice, in the order the windows check them.
QString missingChoice(bool level, const QString& year, int month) {
    if (!level) return QStringLiteral("نوع تراز انتخاب نشده");
    if (year.isEmpty()) return QStringLiteral("سال انتخاب نشده");
    if (month < 0 || month >= 12) return QStringLiteral("ماه انتخاب نشده");
    return QString();
}

} // namespace

int monthlyListLevel(int level) {
    return level >= 0 && level < 5 ? kListLevels[level] : -1;
}

MonthlyRun monthlyRun(const MonthlyChoices& c) {
    MonthlyRun run;
    run.refusal = missingChoice(c.level >= 0 && c.level < 5, c.year, c.month);
    if (!run.refusal.isEmpty()) return run;
    run.procedure = QString::fromLatin1(kProcedures[c.level]);
    run.listLevel = kListLevels[c.level];
    run.fourColumns = c.fourColumns;
    // The four columns list every side.
    run.args = {c.year, MonthCode(c.month), c.excludedTypes, c.fourColumns ? 0 : c.side};
    run.title = QStringLiteral("تراز ") + QString::fromUtf8(kLevelNames[c.level]) + QStringLiteral(" سال ") +
                c.year + QStringLiteral(" در ماه ") + MonthNames().value(c.month);
    return run;
}

AnalysisRun analysisRun(const AnalysisChoices& c) {
    AnalysisRun run;
    run.refusal = missingChoice(c.level >= 0 && c.level < 4, c.year, c.month);
    if (!run.refusal.isEmpty()) return run;
    // Levels 0 and 1 are subsidiaries analysed by a detail level, sent as 1 or 2; levels 2 and 3
    // send 0 there. Level 1 with detailLevel 0 ends the arguments with 1, 1, and level 3 with 3,
    // 0.
    run.bySubsidiary = c.level < 2;
    run.columns = c.columns;
    // Only the balances-only form is limited to a side.
    run.args = {c.year,          MonthCode(c.month),
                c.excludedTypes, c.columns == 2 ? c.side : 0,
                c.level,         run.bySubsidiary ? c.detailLevel + 1 : 0};
    run.title = QStringLiteral("تراز تحليلي ") + QString::fromUtf8(kAnalysedNames[c.level]) +
                QStringLiteral(" سال ") + c.year + QStringLiteral(" تا ماه ") + MonthNames().value(c.month);
    return run;
}

} // namespace reports
