/*
 * Checks the codes and amounts of one voucher row, asking stored procedures about the codes and
 * settling the amounts locally. validateEdit judges text being typed and may refuse it, while
 * recheckCell goes over codes already in the row and empties those that no longer fit. Both get
 * their answers through m_chart and record what the subsidiary allows in the row's flag cells and
 * in m_agentHasCost and m_agentDetLevels. Those two members describe the last subsidiary stored,
 * so a check has to store its answer before it reads them.
 */
#include "vouchers/voucher/RowChecks.h"

#include "base/Digits.h"

#include "platform/CConnection.h"
#include "vouchers/voucher/VoucherRows.h"

namespace vouchers {

using namespace rows;

namespace {

const QString kDetailNotLinked = QStringLiteral("حساب تفصيلي با اين حساب معين ارتباط ندارد");

// Falls back to a general connection message, so a failed call is reported with some text even
// when the connection recorded none.
QString callError(CConnection& c) {
    const QString e = c.FirstErrorText();
    return e.isEmpty() ? QStringLiteral("خطا در ارتباط با بانك اطلاعاتي") : e;
}

} // namespace

// Slot 0 carries the code in, and the other slots are filled by the procedure and read back by
// position, so their order must match its parameters. A failed call returns before any slot is
// read.
ChartChecks::Agent ProcedureChartChecks::agentCheck(const QString& agent) {
    // Cleared first so that the text callError picks up belongs to this call and not to an earlier
    // one.
    m_conn.ClearErrors();
    QVariantList v{agent, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    Agent a;
    a.result = m_conn.ExecSP(m_agentProcedure, v);
    if (a.result == CConnection::kCallFailed) {
        a.failed = true;
        a.error = callError(m_conn);
        return a;
    }
    a.hasCost = v.value(1).toBool();
    a.detailLevels = v.value(2).isNull() ? 0 : v.value(2).toInt();
    a.currency = v.value(4).toInt();
    a.followUp = v.value(6).toInt();
    a.quantity = v.value(7).toInt();
    return a;
}

ChartChecks::Answer ProcedureChartChecks::detCheck(const QString& agent, const QString& detail) {
    m_conn.ClearErrors();
    QVariantList v{agent, detail};
    Answer a;
    a.result = m_conn.ExecSP(QStringLiteral("Det_check"), v);
    // The failure value resets result to 0, which would otherwise pass for an accepted code, so
    // callers have to test failed before result.
    if (a.result == CConnection::kCallFailed) a = {true, callError(m_conn), 0, {}};
    return a;
}

ChartChecks::Answer ProcedureChartChecks::costCheck(const QString& cost) {
    m_conn.ClearErrors();
    QVariantList v{cost};
    Answer a;
    a.result = m_conn.ExecSP(QStringLiteral("cost_check"), v);
    if (a.result == CConnection::kCallFailed) a = {true, callError(m_conn), 0, {}};
    return a;
}

// The refusal arrives as text in the third slot, and callers judge the pair by whether message is
// empty, not by result.
ChartChecks::Answer ProcedureChartChecks::agentCostCheck(const QString& agent, const QString& cost) {
    m_conn.ClearErrors();
    QVariantList v{agent, cost, QVariant()};
    Answer a;
    a.result = m_conn.ExecSP(QStringLiteral("Agent_cost_check"), v);
    if (a.result == CConnection::kCallFailed) return {true, callError(m_conn), 0, {}};
    a.message = v.value(2).toString().trimmed();
    return a;
}

void storeAgentFlags(RowCells& row, const ChartChecks::Agent& a) {
    row.setCell(HasDetail, a.detailLevels == -1 ? QStringLiteral("0") : QString::number(a.detailLevels));
    row.setCell(HasCost, a.hasCost ? QStringLiteral("1") : QStringLiteral("0"));
    row.setCell(HasQuantity, QString::number(a.quantity));
    // The follow-up flag also covers currency, as the two numbers are joined bit by bit: currency
    // 1 with follow-up 0 still stores 1.
    row.setCell(HasFollowUp, QString::number(a.currency | a.followUp));
    row.setCell(HasCurrency, QString::number(a.currency));
}

// The member keeps the raw level count while the row's cell shows -1 as 0; tests of the form
// "below 1" treat both alike.
void RowChecker::storeAgent(RowCells& row, const ChartChecks::Agent& a) {
    storeAgentFlags(row, a);
    m_agentHasCost = a.hasCost;
    m_agentDetLevels = a.detailLevels;
}

// Leaves the row taking neither detail nor cost. The quantity, follow-up and currency flags keep
// their earlier values.
void RowChecker::storeFailure(RowCells& row) {
    m_agentHasCost = false;
    m_agentDetLevels = -1;
    row.setCell(HasDetail, QStringLiteral("0"));
    row.setCell(HasCost, QStringLiteral("0"));
}

// False means the call itself failed. A code the procedure rejects still returns true, so the
// caller must look at out.result as well.
bool RowChecker::checkAgent(RowCells&, const QString& code, ChartChecks::Agent& out, CellVerdict& verdict) {
    out = m_chart.agentCheck(code);
    if (!out.failed) return true;
    verdict.cancel = true;
    verdict.error = out.error;
    return false;
}

// Returns false only when a call failed; a code that no longer fits is emptied and the result is
// still true. Any column other than Detail is handled as Cost.
bool RowChecker::recheckCell(RowCells& row, int col, const QString& agentCode, CellVerdict& verdict) {
    ChartChecks::Agent a;
    if (col == Detail) {
        // With an empty subsidiary cell the lookup is skipped and m_agentDetLevels decides, so the
        // answer for agentCode must already be stored, as validateEdit does.
        if (!row.cell(Agent).isEmpty()) {
            if (!checkAgent(row, agentCode, a, verdict)) return false;
            if (a.result < 0) {
                storeFailure(row);
                return true;
            }
            storeAgent(row, a);
            if (!m_agentHasCost) row.setCell(Cost, QString());
        }
        if (m_agentDetLevels < 1) {
            if (!row.cell(Detail).isEmpty()) row.setCell(Detail, QString());
        } else if (!row.cell(Detail).isEmpty()) {
            row.setCell(Detail, padCode(row.cell(Detail), m_lengths.detail1, m_lengths.detail2));
            const ChartChecks::Answer d = m_chart.detCheck(agentCode, row.cell(Detail).trimmed());
            if (d.failed) {
                verdict = {true, {}, d.error};
                return false;
            }
            // Both refusals end the same way here, whereas validateEdit gives each its own
            // message.
            if (d.result == -1 || d.result == -2) row.setCell(Detail, QString());
        }
        return true;
    }
    if (row.cell(Cost).isEmpty()) return true;
    row.setCell(Cost, padCode(row.cell(Cost), m_lengths.cost1, m_lengths.cost2));
    if (!checkAgent(row, agentCode, a, verdict)) return false;
    if (a.result < 0) {
        storeFailure(row);
        row.setCell(Cost, QString());
        return true;
    }
    storeAgent(row, a);
    if (m_agentDetLevels < 1) row.setCell(Detail, QString());
    if (!m_agentHasCost) {
        row.setCell(Cost, QString());
        return true;
    }
    const ChartChecks::Answer c = m_chart.costCheck(row.cell(Cost).trimmed());
    if (c.failed) {
        verdict = {true, {}, c.error};
        return false;
    }
    if (c.result == -1) {
        row.setCell(Cost, QString());
        return true;
    }
    if (!row.cell(Agent).trimmed().isEmpty()) {
        const ChartChecks::Answer p = m_chart.agentCostCheck(agentCode, row.cell(Cost).trimmed());
        if (p.failed) {
            verdict = {true, {}, p.error};
            return false;
        }
        if (!p.message.isEmpty()) row.setCell(Cost, QString());
    }
    return true;
}

// May rewrite text (ASCII digits, padding, or emptied) and change other cells of the row. In the
// verdict, message explains a refusal and error reports a failed call; cancel with both empty
// refuses silently.
CellVerdict RowChecker::validateEdit(RowCells& row, int col, QString& text) {
    CellVerdict v;
    auto refuse = [&v](const QString& message) {
        v.cancel = true;
        v.message = message;
        return v;
    };
    ChartChecks::Agent a;
    // Codes and amounts typed in Persian or Arabic-Indic digits are kept in ASCII.
    if (col == Agent || col == Detail || col == Cost) text = withAsciiDigits(text);
    if (isAmountColumn(col)) {
        // Persian and Arabic-Indic digits stand for the same amount and are kept in ASCII.
        text = withAsciiDigits(text);
        if (!readAmountCell(text)) return refuse(notAnAmountMessage());
    }
    switch (col) {
    case Agent: {
        if (text.isEmpty()) return v;
        const QString code = text.trimmed();
        if (!checkAgent(row, code, a, v)) return v;
        // The row's detail and cost are emptied even though the typed code itself is refused.
        if (a.result == -1) {
            row.setCell(Detail, QString());
            row.setCell(Cost, QString());
            return refuse(kWrongAgent);
        }
        storeAgent(row, a);
        // Detail goes first because its recheck can empty the cost, and the next line then finds
        // nothing left to check.
        if (!row.cell(Detail).isEmpty() && !recheckCell(row, Detail, code, v)) return v;
        if (!row.cell(Cost).isEmpty() && !recheckCell(row, Cost, code, v)) return v;
        return v;
    }
    case Detail: {
        const QString agent = row.cell(Agent).trimmed();
        if (!agent.isEmpty()) {
            if (!checkAgent(row, agent, a, v)) return v;
            if (a.result < 0) {
                storeFailure(row);
                v.cancel = true;
                return v;
            }
            storeAgent(row, a);
            if (m_agentDetLevels < 1) text.clear();
            if (!m_agentHasCost) row.setCell(Cost, QString());
        }
        // A row is judged by its own subsidiary: without one, by the flag its last check left; the
        // detail is checked against the subsidiary once that is typed.
        const bool takesDetail = agent.isEmpty() ? flagOn(row.cell(HasDetail)) : m_agentDetLevels >= 1;
        // If the row's subsidiary takes no detail, a typed "12" was already cleared above, so the
        // edit passes as an empty cell. With no subsidiary and the flag off, "12" is still there
        // and is cancelled.
        if (!takesDetail) {
            v.cancel = !text.isEmpty();
            return v;
        }
        if (text.isEmpty()) return v;
        text = padCode(text, m_lengths.detail1, m_lengths.detail2);
        if (agent.isEmpty()) return v;
        const ChartChecks::Answer d = m_chart.detCheck(agent, text.trimmed());
        if (d.failed) return {true, {}, d.error};
        if (d.result == -1) return refuse(kWrongDetail);
        if (d.result == -2) return refuse(kDetailNotLinked);
        return v;
    }
    case Cost: {
        if (text.isEmpty()) return v;
        text = padCode(text, m_lengths.cost1, m_lengths.cost2);
        const QString agent = row.cell(Agent).trimmed();
        // Unlike the detail case, the lookup runs even for an empty subsidiary, so the procedure's
        // answer to an empty code decides whether a cost can be typed first.
        if (!checkAgent(row, agent, a, v)) return v;
        if (a.result < 0) {
            storeFailure(row);
            v.cancel = true;
            return v;
        }
        storeAgent(row, a);
        if (!m_agentHasCost) text.clear();
        // Stands before the early return so that the detail is emptied whether or not the
        // subsidiary takes a cost.
        if (m_agentDetLevels < 1) row.setCell(Detail, QString());
        if (!m_agentHasCost) return v;
        const ChartChecks::Answer c = m_chart.costCheck(text.trimmed());
        if (c.failed) return {true, {}, c.error};
        if (c.result == -1) return refuse(kWrongCost);
        if (!agent.isEmpty()) {
            const ChartChecks::Answer p = m_chart.agentCostCheck(agent, text.trimmed());
            if (p.failed) return {true, {}, p.error};
            if (!p.message.isEmpty()) return refuse(p.message);
        }
        return v;
    }
    case Debit:
        // A row carries one side only: typing debit 500 over credit 200 sets the credit to 0,
        // while typing debit 0 leaves the 200 alone.
        if (positiveAmount(text)) row.setCell(Credit, QStringLiteral("0"));
        return v;
    case Credit:
        if (positiveAmount(text)) row.setCell(Debit, QStringLiteral("0"));
        return v;
    case Currency:
        // Removing the currency zeroes its amount, which keeps the rule of the next case that a
        // positive currency amount needs a currency.
        if (text.trimmed().isEmpty()) row.setCell(CurrencyAmount, QStringLiteral("0"));
        return v;
    case CurrencyAmount:
        v.cancel = positiveAmount(text) && row.cell(Currency).trimmed().isEmpty();
        return v;
    case DebitQty:
        // Quantities follow the same one-sided rule as debit and credit.
        if (positiveAmount(text)) row.setCell(CreditQty, QStringLiteral("0"));
        return v;
    case CreditQty:
        if (positiveAmount(text)) row.setCell(DebitQty, QStringLiteral("0"));
        return v;
    default:
        return v;
    }
}

} // namespace vouchers
