#pragma once

// The menu commands of the range windows and of the account tree.
void registerChartRangeWindows();
