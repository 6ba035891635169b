/*
 * Turns a management selection into a request list, builds the layout that keeps it and passes
 * ownership of that layout to ShowReport.
 */
#include "core/report/ReportSetup.h"
#include "reports/management/LedgerBookLayouts.h"
#include "reports/management/ManagementPrints.h"

namespace layouts {

void showDaftarGeneral(const ManagementSelection& selection) {
    ShowReport(std::make_unique<DaftarGeneral>(levelReportRequest(selection)));
}

void showSanadGeneral(const ManagementSelection& selection) {
    ShowReport(std::make_unique<SanadGeneral>(levelReportRequest(selection)));
}

} // namespace layouts
