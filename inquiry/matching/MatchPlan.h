#pragma once

#include "base/Money.h"
#include "inquiry/turnover/TurnoverRow.h"

#include <QList>
#include <QString>

// The pairs that matching the marked turnover rows stores, decided whole before anything is
// written: one side has exactly one row (the pivot) and every other marked row settles against it.
namespace inquiry {

// What may differ between the marked rows. The settings AnalyseDifYear and AnalyseDifLedger
// ("Y" exactly) lift the year guard and the account guard.
struct MatchGuards {
    int fiscalYear = 0; // every row must be of this year, unless otherYears
    bool otherYears = false;
    bool otherAccounts = false; // the rows' subsidiary, detail and cost centre may differ from the pivot's
};

// One match and what the grid showed for its two rows (the debit row's debit, the credit row's
// credit): the store refuses a row whose open amount has fallen below it meanwhile.
struct MatchPair {
    qint64 debitKey = 0, creditKey = 0;
    Money amount;
    Money debitShown, creditShown;

    bool operator==(const MatchPair&) const = default;
};

struct MatchPlan {
    bool ok = false;
    QList<MatchPair> pairs; // in the order of the marked rows
    QString message, title; // the refusal's box
};

// The title of every refusal of a match.
QString matchRefusedTitle();

// `marked`: the marked rows of the grid, top to bottom, with the amounts the grid shows.
[[nodiscard]] MatchPlan planMatches(const QList<TurnoverRow>& marked, const MatchGuards& guards);

} // namespace inquiry
