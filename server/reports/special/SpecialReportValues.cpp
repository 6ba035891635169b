/*
 * Turns account balances into the values of report items, in memory and with no state kept between
 * calls. valuationOrder walks the formulas depth first and returns indexes into the item list;
 * valueItems follows them, so a term's total is already stored when a later item reads it.
 * closesCycle stands apart and tests one proposed formula row against the existing ones.
 */
#include "server/reports/special/SpecialReportValues.h"

#include <QSet>

namespace server::srep {

Money percentOf(Money amount, Money percent) {
    // units * percentUnits / (100 * scale): the product needs 128 bits before it is divided.
    const __int128 product = static_cast<__int128>(amount.units()) * percent.units();
    const __int128 divisor = static_cast<__int128>(100) * Money::kScale;
    __int128 q = product / divisor;
    const __int128 r = product % divisor;
    // Division truncates toward zero and the remainder takes the product's sign, so from half up q
    // moves one away from zero: 1 unit at 50 percent is 500000 / 1000000, giving q 0, which
    // becomes 1.
    if (2 * (r < 0 ? -r : r) >= divisor) q += product < 0 ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN) throw MoneyOverflow();
    return Money::fromUnits(static_cast<std::int64_t>(q));
}

Money lineValue(const Line& line, const Balances& balances) {
    Money value;
    if (line.amount) {
        value = *line.amount;
    } else {
        // An account without a balance yields a default Money instead of failing the run.
        value = line.detail.isEmpty() ? balances.agents.value(line.agent)
                                      : balances.details.value(Balances::detailKey(line.agent, line.detail));
        if (line.percent) value = percentOf(value, *line.percent);
    }
    return line.subtract ? -value : value;
}

namespace {

struct Walk {
    const QList<Item>& items;
    QHash<qint64, int> index;
    QList<int> state; // 0 not seen, 1 on the path, 2 done
    QList<int> order;
    qint64 offender = 0;

    // False when a cycle or too deep a chain was met below item `at`.
    bool visit(int at, int depth) {
        if (state[at] == 2) return true;
        // State 1 met again means the path has returned to itself; the depth limit also bounds the
        // recursion.
        if (state[at] == 1 || depth > kMaxFormulaDepth) {
            offender = items[at].defId;
            return false;
        }
        state[at] = 1;
        for (const Term& t : items[at].terms) {
            const auto it = index.constFind(t.defId);
            if (it != index.constEnd() && !visit(*it, depth + 1)) return false;
        }
        state[at] = 2;
        order << at;
        return true;
    }
};

} // namespace

QList<int> valuationOrder(const QList<Item>& items, qint64* offender) {
    Walk w{items, {}, QList<int>(items.size(), 0), {}, 0};
    for (int i = 0; i < items.size(); ++i)
        w.index.insert(items[i].defId, i);
    for (int i = 0; i < items.size(); ++i) {
        if (!w.visit(i, 0)) {
            if (offender) *offender = w.offender;
            // No items also give an empty order; `offender` is written only on failure and tells
            // the two apart.
            return {};
        }
    }
    return w.order;
}

bool closesCycle(const QList<std::pair<qint64, qint64>>& edges, qint64 parent, qint64 term) {
    if (parent == term) return true;
    QHash<qint64, QList<qint64>> out;
    for (const auto& [from, to] : edges)
        out[from] << to;
    // A cycle arises when `parent` can already be reached from `term`.
    QSet<qint64> seen{term};
    // With edges 1->2 and 2->3, parent 3 and term 1 close a cycle: 1 leads to 2, then 3. `seen`
    // ends the search even if the edges already loop.
    QList<qint64> pending{term};
    while (!pending.isEmpty()) {
        const qint64 at = pending.takeLast();
        for (qint64 next : out.value(at)) {
            if (next == parent) return true;
            if (!seen.contains(next)) {
                seen.insert(next);
                pending << next;
            }
        }
    }
    return false;
}

Valued valueItems(const QList<Item>& items, const QList<int>& order, const Balances& balances) {
    Valued v;
    for (int at : order) {
        const Item& item = items[at];
        MoneySum sum;
        for (const Line& l : item.lines) {
            const Money m = lineValue(l, balances);
            v.lines.insert(l.codeId, m);
            sum.add(m);
        }
        for (const Term& t : item.terms) {
            // A term naming an unlisted item has no stored value and enters as a default Money.
            const Money m = v.items.value(t.defId);
            sum.add(t.subtract ? -m : m);
        }
        v.items.insert(item.defId, sum.total());
    }
    return v;
}

} // namespace server::srep
