#pragma once

#include <QString>

// Whether a cost-centre code lies in a range of the chart's ranges tables. Code and each bound are
// compared as text, both cut to the shorter of their two lengths: a level-1 bound so holds the
// level-2 centres under it (a range ending "09" admits 09 and 09001), and a level-2 bound holds its
// level-1 centre. Bounds are trimmed; both are included.
bool costCodeInRange(const QString& code, const QString& from, const QString& to);
