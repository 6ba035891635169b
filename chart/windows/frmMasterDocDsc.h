#pragma once

#include "chart/windows/ChartWindow.h"

// Standard voucher descriptions: saved as typed, without checks or audit.
class frmMasterDocDsc : public ChartWindow {
    Q_OBJECT
public:
    explicit frmMasterDocDsc(QWidget* parent = nullptr);

protected:
    void addFields() override;
};
