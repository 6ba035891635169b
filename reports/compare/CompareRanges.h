#pragma once

#include <QString>
#include <QStringList>

namespace reports {

// The comparison's code ranges from its eight boxes (general, subsidiary, detail, cost centre,
// each from and to): a range whose first box is empty is not applied, a first box alone selects
// that code. `ranges` is what the procedure takes, "from:to" per range joined by ";"; `refusal`
// is set when a box holds anything but digits (Persian and Arabic-Indic digits read as ASCII).
struct CompareRanges {
    QString ranges;
    QString refusal;
};
CompareRanges compareRanges(const QStringList& boxes);

} // namespace reports
