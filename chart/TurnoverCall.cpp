/*
 * Builds the Flow_ call, whose argument count grows with the chart level.
 */
#include "chart/TurnoverCall.h"

#include "base/JalaliCalendar.h"

ProcedureCall flowCall(TurnoverLevel level, qint64 id, int fiscalYear, const QString& todayShamsi) {
    ProcedureCall c;
    c.name = QStringLiteral("Flow_");
    c.args << ShortYearText(fiscalYear) << todayShamsi.mid(2, 2);
    // Zeros hold the places of the higher levels: Agent is 3, so identity 57 gives 0, 0, 57 after
    // year and month.
    for (int i = 1; i < static_cast<int>(level); ++i)
        c.args << 0;
    c.args << id;
    return c;
}
