#pragma once

#include "server/api/ReportConditions.h"

// What the management-report window hands the layouts it prints, and the layouts' entries. Each
// entry builds its layout from the selection and shows it; the layout runs its procedure when its
// report starts.
namespace layouts {

struct ManagementSelection {
    // The marked lists as selection tables, the currency, the date column and the range.
    server::ReportConditions conditions;
    // The level of the ledger book and the voucher summary: 0 group, 1 general account,
    // 2 subsidiary, 3 detail account, 4 cost centre.
    int level = 2;
    // The pairing of the trial balances, 0 to 4.
    int pairing = 0;
};

enum class TrialColumns { Four, Six, Eight };

void showDaftarGeneral(const ManagementSelection& selection);
void showSanadGeneral(const ManagementSelection& selection);
void showTrialBalance(TrialColumns columns, bool paperA4, const ManagementSelection& selection);

} // namespace layouts
