#include "chart/TurnoverCall.h"

ProcedureCall flowCall(TurnoverLevel level, qint64 id, int fiscalYear, const QString& todayShamsi) {
    ProcedureCall c;
    c.name = QStringLiteral("Flow_");
    c.args << QStringLiteral("%1").arg(fiscalYear % 100, 2, 10, QLatin1Char('0')) << todayShamsi.mid(2, 2);
    for (int i = 1; i < static_cast<int>(level); ++i)
        c.args << 0;
    c.args << id;
    return c;
}
