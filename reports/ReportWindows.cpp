#include "reports/ReportWindows.h"

void registerReportWindows() {}
