#pragma once

// Registers the windows of the vouchers subsystem with the menu commands that open them.
void registerVoucherWindows();
