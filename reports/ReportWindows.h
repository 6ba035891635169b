#pragma once

// Registers the report windows with the main window's menu commands.
void registerReportWindows();
