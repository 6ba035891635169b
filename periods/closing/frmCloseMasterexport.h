#pragma once

#include "periods/windows/PeriodWindow.h"

class FlexGrid;
class JalaliDateControl;
class QPushButton;
class ShamsiD;

// Issues the closing voucher of the final rule set on the current row for a date range; only a
// set of an open year may be issued.
class frmCloseMasterexport : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmCloseMasterexport(QWidget* parent = nullptr);

    // Reads the final sets of every year.
    void load();
    // The "ارسال اسناد" command.
    void issue();
    QString mode() const { return m_mode; }

    FlexGrid* FormDataGrid = nullptr;
    JalaliDateControl* JalaliDateControl1 = nullptr;
    ShamsiD* JalaliDateControl2 = nullptr;
    QPushButton *Final_c = nullptr, *Return_C = nullptr;

    // The grid's columns.
    enum Col { Pick = 0, Tid, Descrip, YearId, YearValue, YearOff, Status, Cols };

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void currentRowChanged();
    void fitColumns();

    QString m_mode;
};
