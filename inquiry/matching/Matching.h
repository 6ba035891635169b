#pragma once

#include "inquiry/matching/MatchPlan.h"
#include "inquiry/turnover/TurnoverRow.h"

#include <QList>
#include <QString>

class CConnection;

// The turnover window's matching commands, apart from the window: each is one server call in a
// transaction of its own, and the window refills its grid after a success.
namespace inquiry {

struct MatchResult {
    bool ok = false;
    // A refusal's or an error's box: the text and the title (empty for the plain error box).
    QString message, title;
};

// Matching the marked rows (top to bottom): the plan is checked whole on the client, then the
// server stores it under the matches' lock, refusing it whole when a row's open amount is below
// what the grid showed. Nothing is stored unless everything is.
[[nodiscard]] MatchResult matchRows(CConnection& connection, const QList<TurnoverRow>& marked,
                                    const MatchGuards& guards);
// Deletes every match of the voucher row.
[[nodiscard]] MatchResult deleteRowMatches(CConnection& connection, qint64 key);
// Deletes every match that touches one of the listed voucher rows.
[[nodiscard]] MatchResult deleteListedMatches(CConnection& connection, const QList<qint64>& keys);

// The pairs as the store procedure takes them.
QString handedOverPairs(const QList<MatchPair>& pairs);

} // namespace inquiry
