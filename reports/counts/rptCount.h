#pragma once

#include "core/report/FramedReport.h"
#include "reports/ReportRows.h"

namespace report {
class ReportViewer;
}

namespace layouts {

// What the accounting database holds for the fiscal year, per kind of record and grouped by the
// kind's group; the layout reads Counting on the main connection as its run starts.
class rptCount : public FramedReport {
public:
    rptCount();

    // The layout's preview, with F1 for its help topic while the focus is in it.
    static report::ReportViewer* show();

    // The year's rows and those of every year, a group's rows together.
    static reports::Statement statement(int fiscalYear);
};

} // namespace layouts
