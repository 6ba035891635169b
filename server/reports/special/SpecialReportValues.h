#pragma once

#include "base/Money.h"

#include <optional>
#include <QHash>
#include <QList>
#include <QString>

// The values of a special report's items: each item's account lines, then its formula terms,
// the items taken in an order where every term is valued before the items that use it.
namespace server::srep {

// An account line: a subsidiary as a whole (empty detail) or one detail account under it.
struct Line {
    qint64 codeId = 0;
    QString agent, detail;
    bool subtract = false;
    std::optional<Money> percent, amount;
};

// A formula row: the value of item `defId` enters with its sign.
struct Term {
    qint64 formulaId = 0;
    qint64 defId = 0;
    bool subtract = false;
};

struct Item {
    qint64 defId = 0;
    QString description, note;
    std::optional<qint64> priority;
    bool visible = false;
    QList<Line> lines;
    QList<Term> terms;
};

// The balance (debit less credit) of each account up to the run's date: by subsidiary code, and
// by subsidiary code and detail code.
struct Balances {
    QHash<QString, Money> agents;
    QHash<QString, Money> details; // key: detailKey(agent, detail)
    static QString detailKey(const QString& agent, const QString& detail) {
        return agent + QLatin1Char('/') + detail;
    }
};

// Formulas nest at most this deep; a deeper chain is refused like a cycle.
inline constexpr int kMaxFormulaDepth = 256;

// A line's amount: a fixed amount as it stands; else the account's balance, times the percentage
// when there is one (rounded half away from zero to the ten-thousandth of a rial); then its sign.
Money lineValue(const Line& line, const Balances& balances);

// `percent` percent of `amount`, exact, rounded half away from zero; throws MoneyOverflow.
Money percentOf(Money amount, Money percent);

// Items in an order where the terms of each item come before it. When the formulas hold a
// cycle, or nest deeper than kMaxFormulaDepth, the result is empty and `offender` (when given)
// names the item where it was found. Terms naming items not listed are ignored.
QList<int> valuationOrder(const QList<Item>& items, qint64* offender = nullptr);

// Whether a formula row from `parent` to `term` closes a cycle among `edges` (parent -> term).
bool closesCycle(const QList<std::pair<qint64, qint64>>& edges, qint64 parent, qint64 term);

struct Valued {
    QHash<qint64, Money> items; // by DefID
    QHash<qint64, Money> lines; // by CodeID
};

// The values of every item and line; `order` from valuationOrder.
Valued valueItems(const QList<Item>& items, const QList<int>& order, const Balances& balances);

} // namespace server::srep
