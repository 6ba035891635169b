#include "reports/monthly/MonthlyRun.h"

#include "reports/selection/ReportSelection.h"

#include <QStringList>

namespace reports {

namespace {

const char* const kLevelNames[] = {"كل", "معين", "معين در معين", "سطح 5", "سطح 6"};
const char* const kProcedures[] = {"sp_BalanceMain", "sp_BalanceAg1", "sp_BalanceAg2", "sp_BalanceDet1",
                                   "sp_BalanceDet2"};
const int kListLevels[] = {LevelMain, LevelAgent, LevelAgentSub, LevelDetail, LevelDetail};

} // namespace

int monthlyListLevel(int level) {
    return level >= 0 && level < 5 ? kListLevels[level] : -1;
}

MonthlyRun monthlyRun(const MonthlyChoices& c) {
    MonthlyRun run;
    if (c.level < 0 || c.level >= 5) {
        run.refusal = QStringLiteral("نوع تراز انتخاب نشده");
        return run;
    }
    if (c.year.isEmpty()) {
        run.refusal = QStringLiteral("سال انتخاب نشده");
        return run;
    }
    if (c.month < 0 || c.month >= 12) {
        run.refusal = QStringLiteral("ماه انتخاب نشده");
        return run;
    }
    run.procedure = QString::fromLatin1(kProcedures[c.level]);
    run.listLevel = kListLevels[c.level];
    run.fourColumns = c.fourColumns;
    // The four columns list every side.
    run.args = {c.year, MonthCode(c.month), c.excludedTypes, c.fourColumns ? 0 : c.side};
    run.title = QStringLiteral("تراز ") + QString::fromUtf8(kLevelNames[c.level]) + QStringLiteral(" سال ") +
                c.year + QStringLiteral(" در ماه ") + MonthNames().value(c.month);
    return run;
}

} // namespace reports
