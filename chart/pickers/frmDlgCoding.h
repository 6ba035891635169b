#pragma once

#include "chart/pickers/PickerDialog.h"
#include "chart/pickers/PickerKeys.h"

// Picks a subsidiary account of the whole chart, active or not: general accounts, their level-1
// subsidiaries and those subsidiaries' level-2 accounts.
class frmDlgCoding : public PickerDialog {
    Q_OBJECT
public:
    explicit frmDlgCoding(QWidget* parent = nullptr);

    CDataView* DataViewAccMain = nullptr;
    CDataView* DataViewLedger1 = nullptr;
    CDataView* DataViewLedger2 = nullptr;
    FlexGrid* vsFlx1 = nullptr;
    FlexGrid* vsFlx2 = nullptr;
    FlexGrid* vsFlx3 = nullptr;
    QLabel* lblMain = nullptr;
    QLabel* lblLedger1 = nullptr;
    QLabel* lblLedger2 = nullptr;

Q_SIGNALS:
    void RetLedger(const SubsidiaryCode& strLedger);

protected:
    void loadViews() override;
    void raiseChoice() override;
};
