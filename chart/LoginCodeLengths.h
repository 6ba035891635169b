#pragma once

#include "base/Codes.h"

// The code lengths the login loaded from the settings.
codes::CodeLengths loginCodeLengths();
