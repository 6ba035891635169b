#pragma once

#include "vouchers/voucher/RowChecks.h"
#include "vouchers/voucher/VoucherRows.h"

#include <map>
#include <QString>
#include <QStringList>

// The doubles the row checks run on in the tests: a row of 28 cells, and a chart answering from
// tables (subsidiaries with their facts, details linked to subsidiaries, centres) that records
// every call.
namespace vouchers::testing {

class Row : public RowCells {
public:
    Row() : cells(rows::kColumns) {}
    QString cell(int col) const override { return cells.value(col); }
    void setCell(int col, const QString& text) override { cells[col] = text; }
    QStringList cells;
};

class FakeChart : public ChartChecks {
public:
    std::map<QString, Agent> agents;
    std::map<std::pair<QString, QString>, int> details; // (agent, detail) -> Det_check result
    QStringList costs;
    QString failing; // the call that fails: "agent", "det", "cost"
    // The subsidiary's answer on centre "02", the one outside its ranges.
    QString outOfRange = QStringLiteral("خارج از محدوده");
    QStringList calls;

    Agent agentCheck(const QString& a) override {
        calls << QStringLiteral("agent ") + a;
        if (failing == QLatin1String("agent")) return Agent{true, QStringLiteral("قطع ارتباط")};
        auto it = agents.find(a);
        if (it != agents.end()) return it->second;
        Agent none;
        none.result = -1;
        none.detailLevels = -1;
        return none;
    }
    Answer detCheck(const QString& a, const QString& d) override {
        calls << QStringLiteral("det ") + a + QLatin1Char(' ') + d;
        if (failing == QLatin1String("det")) return {true, QStringLiteral("قطع ارتباط"), 0, {}};
        auto it = details.find({a, d});
        return {false, {}, it == details.end() ? -1 : it->second, {}};
    }
    Answer costCheck(const QString& c) override {
        calls << QStringLiteral("cost ") + c;
        if (failing == QLatin1String("cost")) return {true, QStringLiteral("قطع ارتباط"), 0, {}};
        return {false, {}, costs.contains(c) ? 0 : -1, {}};
    }
    Answer agentCostCheck(const QString& a, const QString& c) override {
        calls << QStringLiteral("pair ") + a + QLatin1Char(' ') + c;
        return {false, {}, 0, c == QLatin1String("02") ? outOfRange : QString()};
    }
};

} // namespace vouchers::testing
