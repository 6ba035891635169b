#include "reports/management/ManagementPrints.h"

namespace layouts {

void showTrialBalance(TrialColumns, bool, const ManagementSelection&) {}

} // namespace layouts
