#pragma once

#include "base/Money.h"

#include <array>
#include <optional>
#include <QString>

namespace reconciliation {

// The branch-code rules of the branch performance report, kept as settings.
struct BranchRules {
    int alwaysActive = 29;                        // ShoabActiveCity: counted even when marked inactive
    int outOfTotalFrom = 100, outOfTotalTo = 199; // ShoabOutOfTotal "100-199": left out of the sales total
};

// One branch line and the report's totals as the lines come: the final sales, the sales total and,
// in percentage mode, each cost as a share of the branch's sales and the sums of those shares.
class BranchTotals {
public:
    static constexpr int kCostColumns = 11;
    BranchTotals(bool percentMode, BranchRules rules) : m_percent(percentMode), m_rules(rules) {}

    // Whether the final sales are asked for the branch: not when the security database marks it
    // inactive (unless it is the always-active branch).
    bool asksSales(int code, std::optional<bool> isActive) const {
        return !(isActive && !*isActive && code != m_rules.alwaysActive);
    }

    struct Line {
        QString finalSales;
        std::array<QString, kCostColumns> costs;
    };
    // A line of a branch whose final sales were asked (nullopt when it was not).
    Line add(int code, const std::array<Money, kCostColumns>& costs,
             std::optional<std::optional<Money>> finalSales);

    QString salesTotal() const { return m_salesTotal.toFixed(0, true); }
    // Under each cost column: the column's sum, or in percentage mode the sum of the shares.
    QString columnTotal(int column) const;

private:
    bool m_percent;
    BranchRules m_rules;
    Money m_salesTotal;
    std::array<Money, kCostColumns> m_sums{};
    std::array<double, kCostColumns> m_shareSums{};
};

// "5.000%" for 0.05: the share times a hundred, three decimals.
QString percentText(double share);

} // namespace reconciliation
