#pragma once

#include "chart/windows/ChartWindow.h"

// Level-2 cost centres: the user types the full code, the parent follows from it.
class frmCostCenterSub : public ChartWindow {
    Q_OBJECT
public:
    explicit frmCostCenterSub(QWidget* parent = nullptr);

protected:
    void addFields() override;
    ChartSaveChecks::Result checkSave() override;
    void afterLoad() override;
    void onCommand(int command) override;
};
