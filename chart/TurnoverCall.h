#pragma once

#include <QString>
#include <QVariantList>

// A call of a registered procedure with its typed arguments: what the turnover dialog runs.
struct ProcedureCall {
    QString name;
    QVariantList args;
};

// The chart levels in the order the turnover procedure takes their identities.
enum class TurnoverLevel { Group = 1, Main, Agent, AgentSub, Detail, Cost1, Cost2 };

// The turnover of one chart entry for the fiscal year up to the current month: the year's last
// two digits, the month of today's "yymmdd", then 0 for every level before the entry's own and the
// entry's identity at its own level.
ProcedureCall flowCall(TurnoverLevel level, qint64 id, int fiscalYear, const QString& todayShamsi);
