#pragma once

#include "server/chart/ChartCodes.h"

// The code lengths the login loaded from the settings.
server::CodeLengths loginCodeLengths();
