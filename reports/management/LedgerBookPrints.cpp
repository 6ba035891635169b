#include "reports/management/ManagementPrints.h"

namespace layouts {

void showDaftarGeneral(const ManagementSelection&) {}
void showSanadGeneral(const ManagementSelection&) {}

} // namespace layouts
