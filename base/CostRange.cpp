#include "base/CostRange.h"

#include <algorithm>

bool costCodeInRange(const QString& code, const QString& from, const QString& to) {
    const QString c = code.trimmed(), f = from.trimmed(), t = to.trimmed();
    // An empty code names no centre, though its empty prefix would match every bound.
    if (c.isEmpty()) return false;
    const qsizetype nf = std::min(f.size(), c.size()), nt = std::min(t.size(), c.size());
    return c.left(nf) >= f.left(nf) && c.left(nt) <= t.left(nt);
}
