#pragma once

#include "platform/Recordset.h"

// The settings rows loaded at login (PrefState = 1): code lengths and switches.
enum class PreferencesResult {
    Loaded,
    NoRows,   // the program cannot run without its settings
    BadValue, // a value that cannot be read; the box was shown
};

// Loads the keys from the main connection; shows the boxes and returns what happened. The caller
// ends the program unless the result is Loaded.
PreferencesResult LoadPreferences();

// The fiscal years the user may use: those linked to the user in UserYear, or every year when the
// user has none; ordered by year.
Recordset OpenUserYearsRecordset();
extern Recordset gUserYearsRecordset;
