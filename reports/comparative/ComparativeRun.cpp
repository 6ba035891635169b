/*
 * Turns the choices of the window into either a refusal or a complete procedure call, without
 * touching the database. The checks come first, and a refused run carries nothing but its text.
 * Otherwise the period arguments come first and the level arguments last, and the caption is
 * worded from the same settings.
 */
#include "reports/comparative/ComparativeRun.h"

#include "base/JalaliCalendar.h"

namespace reports {

namespace {

// The first failed check of a run, in the window's order, or empty text.
QString refusal(const ComparativeChoices& c) {
    // The monthly range is not checked for a yearly run, which does not use it.
    if (!c.yearly) {
        if (const QString refused = RangeRefusal(c.range); !refused.isEmpty()) return refused;
    }
    // Two-digit years compare by the century they stand for: 99 to 00 runs from 1399 to 1400.
    if (c.yearly && ShortYearToFull(c.yearTo.toInt()) < ShortYearToFull(c.range.year.toInt()))
        return QStringLiteral("محدوده تاريخ درست نمي باشد");
    if (c.analytic && c.chain.isEmpty()) return QStringLiteral("هيچ سرفصلي انتخاب نشده است");
    return QString();
}

} // namespace

ComparativeRun comparativeRun(const ComparativeChoices& c) {
    ComparativeRun run;
    run.refusal = refusal(c);
    if (!run.refusal.isEmpty()) return run;
    // A yearly report shows the balance, each year alone.
    const bool turnover = !c.yearly && c.turnover, accumulated = !c.yearly && c.accumulated;
    // Arguments go by position. The yearly procedures take no accumulation flag, so the two lists
    // differ in length as well as in content.
    if (c.yearly)
        run.args = {c.range.year, c.yearTo, c.excludedTypes, turnover ? 1 : 0};
    else
        run.args = RangeArgs(c.range) << c.excludedTypes << (turnover ? 1 : 0) << (accumulated ? 1 : 0);
    if (c.analytic) {
        run.procedure =
            c.yearly ? QStringLiteral("sp_AnnualAnlyzBlnc_") : QStringLiteral("sp_MonthlyAnlyzBlnc_");
        // Six flags, one per level: a chain of 1 and 3 adds 0, 1, 0, 1, 0, 0, gives levels 1 and
        // 3, and makes four key columns. Levels come out ascending, whatever the order of the
        // chain.
        for (int level = 0; level < 6; ++level) {
            const bool chained = c.chain.contains(level);
            run.args << (chained ? 1 : 0);
            if (chained) run.levels << level;
        }
        run.keyColumns = 2 * int(run.levels.size());
    } else {
        run.procedure =
            c.yearly ? QStringLiteral("sp_AnnualSimpBlnc_") : QStringLiteral("sp_MonthlySimpBlnc_");
        // The simple procedures take the level's number in place of six flags, and keyColumns
        // keeps its default of 2.
        run.args << c.level;
        run.levels = {c.level};
    }
    run.caption = (c.analytic ? QStringLiteral("گزارش تراز تحليلي ") : QStringLiteral("گزارش تراز ساده ")) +
                  (c.yearly ? QStringLiteral("ساليانه ") : QStringLiteral("ماهيانه ")) +
                  (turnover ? QStringLiteral("بر اساس گردش ") : QStringLiteral("بر اساس مانده ")) +
                  (accumulated ? QStringLiteral(" به صورت انباشت") : QStringLiteral(" به صورت تفكيك"));
    return run;
}

} // namespace reports
