#pragma once

#include "vouchers/voucher/RowChecks.h"
#include "vouchers/voucher/VoucherEditorQuery.h"

#include <functional>
#include <optional>
#include <QString>

namespace vouchers {

// One line of the paste's error window: the row and what was wrong with its centre, detail,
// subsidiary and amounts (empty where nothing was).
struct ErrorLine {
    int row = 0;
    QString cost, detail, agent, amount;
    bool isEmpty() const { return cost.isEmpty() && detail.isEmpty() && agent.isEmpty() && amount.isEmpty(); }
};

// The check of a pasted row against the chart that shows no box: codes that do not exist are
// emptied and named in the returned line, so that a paste of many rows runs to its end. The
// row is judged by its own subsidiary: that is checked first and gives the flags, then the detail
// and the centre against it. A failing call empties nothing and puts the connection's error in
// its place of the line.
class SilentCheck {
public:
    using Descriptions = std::function<std::optional<AccountDescs>(
        const QString& agent, const QString& detail, const QString& cost)>;
    SilentCheck(ChartChecks& chart, CodeLengths lengths, Descriptions descriptions)
        : m_chart(chart), m_lengths(lengths), m_descriptions(std::move(descriptions)) {}

    // `amounts`: the paste wrote the debit or the credit, which then must hold exactly one amount.
    ErrorLine checkRow(RowCells& row, int rowNumber, bool amounts);

private:
    ChartChecks& m_chart;
    CodeLengths m_lengths;
    Descriptions m_descriptions;
};

} // namespace vouchers
