/*
 * Stores and deletes matches through two stored procedures, each taking a single text parameter
 * that holds a bracketed list. matchRows has the selection planned first and sends only an
 * accepted plan; both deletions share one path. Results carry either success or a message with a
 * title for the box.
 */
#include "inquiry/matching/Matching.h"

#include "platform/CConnection.h"

#include <QStringList>

namespace inquiry {

namespace {

MatchResult call(CConnection& c, const QString& procedure, const QString& value,
                 const QString& refusalTitle) {
    // Old errors must go first, because the message and the refusal test below read the
    // connection's first error.
    c.ClearErrors();
    QVariantList v{value};
    MatchResult r;
    if (c.ExecSP(procedure, v) != CConnection::kCallFailed) {
        r.ok = true;
        return r;
    }
    r.message = c.FirstErrorText();
    // A refusal of the server is the command's own box; any other error the plain one.
    if (c.FirstErrorIsRefusal()) r.title = refusalTitle;
    return r;
}

} // namespace

// The five numbers go by position. Keys 12 and 15 with units of 60, 60 and 100 give
// [[12,15,60,60,100]].
QString handedOverPairs(const QList<MatchPair>& pairs) {
    QStringList rows;
    rows.reserve(pairs.size());
    for (const MatchPair& p : pairs)
        rows << QStringLiteral("[%1,%2,%3,%4,%5]")
                    .arg(p.debitKey)
                    .arg(p.creditKey)
                    .arg(p.amount.units())
                    .arg(p.debitShown.units())
                    .arg(p.creditShown.units());
    return QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']');
}

MatchResult matchRows(CConnection& c, const QList<TurnoverRow>& marked, const MatchGuards& guards) {
    const MatchPlan plan = planMatches(marked, guards);
    if (!plan.ok) return {false, plan.message, plan.title};
    // An accepted plan without pairs counts as success, and the database is not called.
    if (plan.pairs.isEmpty()) return {true, {}, {}};
    return call(c, QStringLiteral("sp_InsAnalysis"), handedOverPairs(plan.pairs), matchRefusedTitle());
}

MatchResult deleteRowMatches(CConnection& c, qint64 key) {
    return deleteListedMatches(c, {key});
}

// Keys 7 and 9 are sent as [7,9]; an empty list is still sent, as []. The title stays empty even
// when the server refuses.
MatchResult deleteListedMatches(CConnection& c, const QList<qint64>& keys) {
    QStringList list;
    list.reserve(keys.size());
    for (const qint64 k : keys)
        list << QString::number(k);
    return call(c, QStringLiteral("sp_DelAnalysis"),
                QLatin1Char('[') + list.join(QLatin1Char(',')) + QLatin1Char(']'), QString());
}

} // namespace inquiry
