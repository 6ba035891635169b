/*
 * Checks one row in a fixed order: subsidiary, detail, centre, amounts, descriptions. Each step
 * reads the cells as the earlier ones left them, so a code that was emptied no longer counts
 * further down. Findings gather in one ErrorLine while the row itself is corrected in place, and
 * no finding ends the check early.
 */
#include "vouchers/voucher/SilentCheck.h"

#include "vouchers/voucher/VoucherRows.h"

namespace vouchers {

using namespace rows;

namespace {

const QString kWrongAmount = QStringLiteral("بدهكار/بستانكار نادرست است");

// A code padded to the level lengths, written back when the padding changed it.
QString padded(RowCells& row, int col, int first, int second) {
    const QString code = row.cell(col).trimmed();
    const QString p = padCode(code, first, second);
    // Compared with the untrimmed cell, so blanks around a code are enough to cause a write.
    if (p != row.cell(col)) row.setCell(col, p);
    return p.trimmed();
}

} // namespace

ErrorLine SilentCheck::checkRow(RowCells& row, int rowNumber, bool amounts) {
    ErrorLine line;
    line.row = rowNumber;

    // Set only when the chart accepted the subsidiary. After a blank, wrong or failed one it stays
    // empty, and the centre is then judged by costCheck alone.
    std::optional<ChartChecks::Agent> agent;
    const QString agentCode = row.cell(Agent).trimmed();
    if (!agentCode.isEmpty()) {
        const ChartChecks::Agent a = m_chart.agentCheck(agentCode);
        if (a.failed) {
            line.agent = a.error;
        } else if (a.result == -1) {
            line.agent = kWrongAgent;
            row.setCell(Agent, QString());
            row.setCell(HasDetail, QStringLiteral("0"));
            row.setCell(HasCost, QStringLiteral("0"));
        } else {
            storeAgentFlags(row, a);
            agent = a;
        }
    }
    // Read again because a wrong subsidiary has just been emptied; after a failed call the code is
    // still there and is used below.
    const QString agentNow = row.cell(Agent).trimmed();

    if (!row.cell(Detail).trimmed().isEmpty()) {
        const QString code = padded(row, Detail, m_lengths.detail1, m_lengths.detail2);
        const ChartChecks::Answer d = m_chart.detCheck(agentNow, code);
        if (d.failed) {
            line.detail = d.error;
        } else if (d.result == -1 || d.result == -2) {
            // -2: not one of the subsidiary's details, which is as wrong for this row.
            line.detail = kWrongDetail;
            row.setCell(Detail, QString());
        }
    }

    if (!row.cell(Cost).trimmed().isEmpty()) {
        const QString code = padded(row, Cost, m_lengths.cost1, m_lengths.cost2);
        const ChartChecks::Answer c = m_chart.costCheck(code);
        if (c.failed) {
            line.cost = c.error;
        } else if (c.result == -1 || (agent && !agent->hasCost)) {
            line.cost = kWrongCost;
            row.setCell(Cost, QString());
        } else if (agent) {
            // The subsidiary's own ranges of centres.
            const ChartChecks::Answer p = m_chart.agentCostCheck(agentNow, code);
            if (p.failed) {
                line.cost = p.error;
            } else if (!p.message.isEmpty()) {
                // The procedure's own message decides here, not its result, and is passed on as it
                // stands.
                line.cost = p.message;
                row.setCell(Cost, QString());
            }
        }
    }

    if (amounts && !agentNow.isEmpty()) {
        const bool debit = positiveAmount(row.cell(Debit)), credit = positiveAmount(row.cell(Credit));
        // Equal means both positive or neither: 500 against 300 is wrong, and so is a row with no
        // positive amount. The cells are left as they are.
        if (debit == credit) line.amount = kWrongAmount;
    }

    // Runs last so that the texts belong to the codes that survived. Without an answer the old
    // descriptions stay.
    if (m_descriptions) {
        if (const std::optional<AccountDescs> d =
                m_descriptions(agentNow, row.cell(Detail).trimmed(), row.cell(Cost).trimmed())) {
            row.setCell(MainDesc, d->main.trimmed());
            row.setCell(AgentDesc, d->agent.trimmed());
            row.setCell(DetailDesc, d->detail.trimmed());
            row.setCell(CostDesc, d->cost.trimmed());
        }
    }
    return line;
}

} // namespace vouchers
