#pragma once

// Registers the windows of the reconciliation subsystem with their menu commands.
void registerReconciliationWindows();
