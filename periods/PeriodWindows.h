#pragma once

// Registers the windows of the fiscal periods with the menu commands that open them.
void registerPeriodWindows();
