#pragma once

#include "periods/windows/PeriodWindow.h"

class JalaliDateControl;
class QPushButton;

// The blocking date: vouchers dated before it can no longer be written. The date is kept as the
// setting "blockdate"; an empty date blocks nothing.
class frmBlockSanad : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmBlockSanad(QWidget* parent = nullptr);

    // Shows the stored date.
    void load();

    JalaliDateControl* JalaliDateControl1 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReturn = nullptr;

private:
    void save();
};
