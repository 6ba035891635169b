#pragma once

#include <QString>
#include <utility>

class CConnection;

namespace vouchers {

// The chart's answers for one row's codes, from the accounting database's check procedures.
// A call that fails (a database error) answers failed = true with the connection's error.
class ChartChecks {
public:
    virtual ~ChartChecks() = default;

    struct Agent {
        bool failed = false;
        QString error;
        int result = 0;
        bool hasCost = false;
        int detailLevels = 0;
        int currency = 0, followUp = 0, quantity = 0;
    };
    struct Answer {
        bool failed = false;
        QString error;
        int result = 0;
        QString message;
    };
    virtual Agent agentCheck(const QString& agent) = 0;
    virtual Answer detCheck(const QString& agent, const QString& detail) = 0;
    virtual Answer costCheck(const QString& cost) = 0;
    virtual Answer agentCostCheck(const QString& agent, const QString& cost) = 0;
};

class ProcedureChartChecks : public ChartChecks {
public:
    // `agentProcedure` is the subsidiary check's name: the older note editor calls it "Agent_check".
    explicit ProcedureChartChecks(CConnection& connection,
                                  QString agentProcedure = QStringLiteral("Agent_check_"))
        : m_conn(connection), m_agentProcedure(std::move(agentProcedure)) {}
    Agent agentCheck(const QString& agent) override;
    Answer detCheck(const QString& agent, const QString& detail) override;
    Answer costCheck(const QString& cost) override;
    Answer agentCostCheck(const QString& agent, const QString& cost) override;

private:
    CConnection& m_conn;
    QString m_agentProcedure;
};

// A code the chart does not hold, in a check's box and in the paste's error window alike.
inline const QString kWrongAgent = QStringLiteral("حساب معين نادرست است");
inline const QString kWrongDetail = QStringLiteral("حساب تفصيلي نادرست است");
inline const QString kWrongCost = QStringLiteral("مركز ارزش نادرست است");

// The cells of the row being checked.
class RowCells {
public:
    virtual ~RowCells() = default;
    virtual QString cell(int col) const = 0;
    virtual void setCell(int col, const QString& text) = 0;
};

// Flags 22 to 26 of a row from its subsidiary's answer: the detail levels ("0" for none), the cost
// centre, quantity, follow-up and currency.
void storeAgentFlags(RowCells& row, const ChartChecks::Agent& a);

// What a check decided about an edit.
struct CellVerdict {
    bool cancel = false;
    QString message; // shown with the title "هشدار"
    QString error;   // a failed check: shown as a plain box; the edit is refused
};

struct CodeLengths {
    int cost1 = 0, cost2 = 0, detail1 = 0, detail2 = 0;
};

// The check of one typed cell against the chart, and the re-check of a row's stored detail and
// centre when its subsidiary changes. The answer of the last subsidiary check is kept, as the
// editor keeps it, for a detail typed in a row without subsidiary.
class RowChecker {
public:
    RowChecker(ChartChecks& chart, CodeLengths lengths) : m_chart(chart), m_lengths(lengths) {}

    // `text` is the cell editor's text; it may be padded or emptied.
    CellVerdict validateEdit(RowCells& row, int col, QString& text);

    bool agentHasCost() const { return m_agentHasCost; }
    int agentDetLevels() const { return m_agentDetLevels; }

private:
    // false: the call failed (verdict.error set).
    bool checkAgent(RowCells& row, const QString& code, ChartChecks::Agent& out, CellVerdict& verdict);
    void storeAgent(RowCells& row, const ChartChecks::Agent& a);
    void storeFailure(RowCells& row);
    // false: a call failed (verdict.error set).
    bool recheckCell(RowCells& row, int col, const QString& agentCode, CellVerdict& verdict);

    ChartChecks& m_chart;
    CodeLengths m_lengths;
    bool m_agentHasCost = false;
    int m_agentDetLevels = 0;
};

} // namespace vouchers
