#pragma once

#include <QString>

// The voucher editors' program-wide settings.
// Not empty while the voucher shown may only be viewed (its reviewer, or "0").
inline QString gEditDocKey;
// Five characters "0"/"1" for the optional row columns; empty at start, so all are shown.
inline QString gDetailColumnSetting;
