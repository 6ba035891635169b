/*
 * Plugs the subsystem columns and their name check into the generic ChartWindow editor.
 */
#pragma once

#include "chart/windows/ChartWindow.h"

// The subsystems that issue vouchers.
class frmSubSystems : public ChartWindow {
    Q_OBJECT
public:
    explicit frmSubSystems(QWidget* parent = nullptr);

protected:
    void addFields() override;
    ChartSaveChecks::Result checkSave() override;
};
