#pragma once

// Registers the chart and base-list windows with the main menu items that open them.
void registerChartWindows();
