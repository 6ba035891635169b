/*
 * Turns the raw costs and sales of a branch into display text while adding them to running totals.
 * Lines have to be added before the totals are read, and each branch once, since every add counts.
 */
#include "reconciliation/branches/BranchTotals.h"

namespace reconciliation {

QString percentText(double share) {
    return QString::number(share * 100.0, 'f', 3) + QLatin1Char('%');
}

BranchTotals::Line BranchTotals::add(int code, const std::array<Money, kCostColumns>& costs,
                                     std::optional<std::optional<Money>> finalSales) {
    Line line;
    for (int i = 0; i < kCostColumns; ++i) {
        m_sums[i] += costs[i];
        line.costs[i] = costs[i].toFixed(0, true);
    }
    // The outer optional tells whether sales were asked: if not, the line shows -1 and keeps plain
    // costs. An empty inner one means asked without an amount.
    if (!finalSales) {
        line.finalSales = QStringLiteral("-1");
        return line;
    }
    const Money sales = finalSales->value_or(Money());
    line.finalSales = finalSales->has_value() ? sales.toFixed(0, true) : QString();
    if (code < m_rules.outOfTotalFrom || code > m_rules.outOfTotalTo) m_salesTotal += sales;
    if (m_percent) {
        // A branch without sales is divided by a hundred.
        const double d = double(sales > Money() ? sales.units() : Money::fromRials(100).units());
        for (int i = 0; i < kCostColumns; ++i) {
            const double share = double(costs[i].units()) / d;
            line.costs[i] = percentText(share);
            m_shareSums[i] += share * 100.0;
        }
    }
    return line;
}

QString BranchTotals::columnTotal(int column) const {
    // The sums are kept in percent and percentText multiplies by a hundred, hence the division.
    return m_percent ? percentText(m_shareSums[column] / 100.0) : m_sums[column].toFixed(0, true);
}

} // namespace reconciliation
