#include "vouchers/VoucherWindows.h"

// Each window adds its registration here as it arrives.
void registerVoucherWindows() {}
