#pragma once

#include "chart/pickers/PickerCondition.h"
#include "chart/pickers/PickerDialog.h"
#include "chart/pickers/PickerKeys.h"

// Picks a cost centre: the level-1 centres the caller's condition admits and their level-2 centres.
class frmDlgCost : public PickerDialog {
    Q_OBJECT
public:
    explicit frmDlgCost(QWidget* parent = nullptr);

    // On the level-1 list, over its columns Uniqueid, Cost_CODE, cost_DESC; empty lists all.
    PickerCondition strWhere;

    CDataView* DataViewAccCost1 = nullptr;
    CDataView* DataViewAccCost2 = nullptr;
    FlexGrid* vsFlx1 = nullptr;
    FlexGrid* vsFlx2 = nullptr;
    QLabel* lblCost1 = nullptr;
    QLabel* lblCost2 = nullptr;

Q_SIGNALS:
    void RetCost(const CostCode& strCost);

protected:
    void loadViews() override;
    void raiseChoice() override;
};
