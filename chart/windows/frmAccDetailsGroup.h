#pragma once

#include "chart/windows/ChartWindow.h"

// Groups of detail accounts: a plain list without checks.
class frmAccDetailsGroup : public ChartWindow {
    Q_OBJECT
public:
    explicit frmAccDetailsGroup(QWidget* parent = nullptr);

protected:
    void addFields() override;
};
