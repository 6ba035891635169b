/*
 * Plugs a column list and a code check into the generic ChartWindow editor.
 */
#pragma once

#include "chart/windows/ChartWindow.h"

// Level-1 cost centres.
class frmCostCenter : public ChartWindow {
    Q_OBJECT
public:
    explicit frmCostCenter(QWidget* parent = nullptr);

protected:
    void addFields() override;
    ChartSaveChecks::Result checkSave() override;
};
