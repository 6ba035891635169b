#include "core/report/ReportSetup.h"
#include "reports/management/ManagementPrints.h"
#include "reports/management/TrialBalanceLayouts.h"

#include <memory>

namespace layouts {

// The layout of the width asked for, over the window's range, pairing and marked items; it runs
// its procedure as its report starts.
void showTrialBalance(TrialColumns columns, bool paperA4, const ManagementSelection& selection) {
    MultiColumnRequest request;
    request.fromDate = selection.conditions.fromDate;
    request.toDate = selection.conditions.toDate;
    request.pairing = selection.pairing;
    request.conditions = selection.conditions;
    request.byCreation = selection.conditions.dateColumn == server::ReportDateColumn::InsertTime;
    std::unique_ptr<MultiColumnLayout> layout;
    switch (columns) {
    case TrialColumns::Four:
        layout = std::make_unique<rptReport>(request);
        break;
    case TrialColumns::Six:
        layout = std::make_unique<rptReport6c>(request);
        break;
    case TrialColumns::Eight:
        layout = std::make_unique<rptReport8c>(request);
        break;
    }
    layout->intPaperSize = paperA4 ? 1 : 0;
    ShowReport(std::move(layout));
}

} // namespace layouts
