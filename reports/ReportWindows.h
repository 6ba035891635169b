#pragma once

// Registers the windows of the reports subsystem with the menu commands that open them.
void registerReportWindows();
