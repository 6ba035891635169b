#pragma once

#include "periods/windows/PeriodWindow.h"

class DataCombo;
class FlexGrid;
class QComboBox;
class QPushButton;
class QRadioButton;

// The financial calendar of a fiscal year as a day-by-day table: every day of the chosen months
// with its weekday, whether it is a working day or a holiday, and its block of voucher numbers.
class FrmCalender : public PeriodWindow {
    Q_OBJECT
public:
    explicit FrmCalender(QWidget* parent = nullptr);

    // Reads the fiscal years; the last one is shown.
    void load();

    DataCombo* DataCombo1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QPushButton* CmdDone = nullptr;
    QPushButton* CmdReturn = nullptr;
    FlexGrid* VSFlexGrid1 = nullptr;

private:
    void report();
    void layOutGrid();
};
