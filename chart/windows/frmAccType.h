#pragma once

#include "chart/windows/ChartWindow.h"

// Voucher types; its rights are those of the issuing subsystems.
class frmAccType : public ChartWindow {
    Q_OBJECT
public:
    explicit frmAccType(QWidget* parent = nullptr);

protected:
    void addFields() override;
    ChartSaveChecks::Result checkSave() override;
};
