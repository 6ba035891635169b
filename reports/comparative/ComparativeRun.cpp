#include "reports/comparative/ComparativeRun.h"

#include "base/Digits.h"
#include "base/JalaliCalendar.h"
#include "reports/selection/ReportSelection.h"

namespace reports {

namespace {

// A voucher number typed in any of the three digit sets, as ASCII digits; empty when it is not
// a number.
QString voucherNumber(const QString& typed) {
    const QString t = withAsciiDigits(typed.trimmed());
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QString();
    return t;
}

// The first failed check of a run, in the window's order, or empty text.
QString refusal(const ComparativeChoices& c) {
    if (!c.yearly && c.byRange && c.byDate && c.dateFrom.left(2) != c.dateTo.left(2))
        return QStringLiteral("محدوده تاريخ بايد در يك سال باشد");
    if (!c.yearly && c.byRange && !c.byDate) {
        if (c.docFrom.trimmed().isEmpty() || c.docTo.trimmed().isEmpty())
            return QStringLiteral("محدوده اسناد مشخص نشده است");
        if (voucherNumber(c.docFrom).isEmpty() || voucherNumber(c.docTo).isEmpty())
            return QStringLiteral("شماره سند بايد عدد باشد");
    }
    // Two-digit years compare by the century they stand for: 99 to 00 runs from 1399 to 1400.
    if (c.yearly && ShortYearToFull(c.yearTo.toInt()) < ShortYearToFull(c.yearFrom.toInt()))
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
    if (c.yearly) {
        run.args = {c.yearFrom, c.yearTo, c.excludedTypes, turnover ? 1 : 0};
    } else {
        const bool months = !c.byRange, dates = c.byRange && c.byDate, docs = c.byRange && !c.byDate;
        run.args = {c.yearFrom,
                    months ? MonthCode(c.monthFrom) : QString(),
                    months ? MonthCode(c.monthTo) : QString(),
                    dates ? c.dateFrom : QString(),
                    dates ? c.dateTo : QString(),
                    docs ? voucherNumber(c.docFrom) : QString(),
                    docs ? voucherNumber(c.docTo) : QString(),
                    c.excludedTypes,
                    turnover ? 1 : 0,
                    accumulated ? 1 : 0};
    }
    if (c.analytic) {
        run.procedure =
            c.yearly ? QStringLiteral("sp_AnnualAnlyzBlnc_") : QStringLiteral("sp_MonthlyAnlyzBlnc_");
        for (int level = 0; level < 6; ++level) {
            const bool chained = c.chain.contains(level);
            run.args << (chained ? 1 : 0);
            if (chained) run.levels << level;
        }
        run.keyColumns = 2 * int(run.levels.size());
    } else {
        run.procedure =
            c.yearly ? QStringLiteral("sp_AnnualSimpBlnc_") : QStringLiteral("sp_MonthlySimpBlnc_");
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
