#pragma once

#include "periods/windows/PeriodWindow.h"

class JalaliDateControl;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The financial calendar's builder: asks day by day for the block of voucher numbers each day
// reserves, shows where the current year's calendar ends, and deletes the calendar from a day on.
class frmMakeCalender : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmMakeCalender(QWidget* parent = nullptr);

    void load();

    QLineEdit* StartF = nullptr;
    QLineEdit* Step = nullptr;
    JalaliDateControl* from_ = nullptr;
    JalaliDateControl* To_ = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;
    QListWidget* List1 = nullptr;

private:
    void build();
    void showState();
    void deleteFrom();
    void log(const QString& line);
};
