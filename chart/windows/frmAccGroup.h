#pragma once

#include "chart/windows/ChartWindow.h"

// Account groups, the first level of the chart.
class frmAccGroup : public ChartWindow {
    Q_OBJECT
public:
    explicit frmAccGroup(QWidget* parent = nullptr);

protected:
    void addFields() override;
    ChartSaveChecks::Result checkSave() override;
};
