/*
 * Keeps the drill path of the account browser. A listed level joins with the next order number,
 * choose gives it the current row's code, and back or relist takes it out again. The order
 * numbers, not the level numbers, decide which step came last.
 */
#include "inquiry/browser/BrowsePath.h"

namespace inquiry {

void BrowsePath::joined(int level) {
    if (!m_order[level].isEmpty()) return;
    int top = 0;
    // An empty order counts as 0, so the first level gets "1"; after "1" and "2" the next gets
    // "3".
    for (const QString& o : m_order)
        top = std::max(top, o.toInt());
    m_order[level] = QString::number(top + 1);
}

void BrowsePath::choose(const QString& code, const QString& description) {
    if (m_listed < 0 || m_listed >= kLevels) return;
    m_code[m_listed] = code;
    m_desc[m_listed] = description;
}

void BrowsePath::clear(int level) {
    m_code[level].clear();
    m_desc[level].clear();
    m_order[level].clear();
}

// Order numbers compare as text: at most seven, so text order is number order.
int BrowsePath::highest(QString* order) const {
    int at = -1;
    for (int i = 0; i < kLevels; ++i)
        if (!m_order[i].isEmpty() && (at < 0 || m_order[i] > m_order[at])) at = i;
    if (order) *order = at < 0 ? QString() : m_order[at];
    return at;
}

BrowsePath::Back BrowsePath::back() {
    QString order;
    const int last = highest(&order);
    Back b;
    if (last < 0) return b;
    clear(last);
    if (order == QLatin1String("1")) {
        m_listed = kNone;
        b.kind = Back::Emptied;
        return b;
    }
    // With levels 0, 1 and 2 in order 1, 2, 3, level 2 has just left; level 1 is returned with its
    // code and also cleared, so that its new listing can join as "2" again.
    const int p = highest(nullptr);
    b.kind = Back::List;
    b.level = p;
    b.code = m_code[p];
    // A level listed only because a deeper one was chosen first keeps its code.
    if (p <= 1 || !m_order[p - 1].isEmpty()) clear(p);
    m_listed = kNone;
    return b;
}

void BrowsePath::reset() {
    for (int i = 0; i < kLevels; ++i)
        clear(i);
    m_listed = kNone;
}

QString BrowsePath::relist() {
    const int level = m_listed;
    if (level < 0 || level >= kLevels) return QString();
    const QString c = m_code[level];
    clear(level);
    m_listed = kNone;
    return c;
}

int BrowsePath::lastLevel() const {
    int at = 0, best = 0;
    for (int i = 0; i < kLevels; ++i)
        if (const int n = m_order[i].toInt(); n > best) {
            best = n;
            at = i;
        }
    return at;
}

} // namespace inquiry
