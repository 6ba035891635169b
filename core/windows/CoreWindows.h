#pragma once

// Registers the windows of the application core with the menu commands that open them.
void registerCoreWindows();
