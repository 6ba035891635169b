#pragma once

#include "periods/windows/PeriodWindow.h"

class CDataView;

// The fiscal years: add a year, change its number or its closed flag (the only way to open a
// closed year again), delete a year that holds no voucher.
class frmYears : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmYears(QWidget* parent = nullptr);
    ~frmYears() override;

    // Builds the view and reads the years.
    void load();
    CDataView* view() const { return DataViewYear; }

    QWidget* picGrid = nullptr;
    QWidget* picCmd = nullptr;
    QWidget* picNav = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void onCommand(int command, bool& cancel);
    void checkDelete(bool& cancel);
    void checkSave(bool& cancel);

    CDataView* DataViewYear = nullptr;
};
