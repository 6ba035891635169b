#pragma once

#include "chart/pickers/PickerCondition.h"
#include "chart/pickers/PickerDialog.h"
#include "chart/pickers/PickerKeys.h"

// Picks a detail account of the first (blnSub false) or second (blnSub true) detail level.
class frmDlgDetail : public PickerDialog {
    Q_OBJECT
public:
    explicit frmDlgDetail(QWidget* parent = nullptr);

    // On the detail list, over its columns Uniqueid, ACC_DET_CODE, DET_DESC, ACC_DET_GROUP_CODE.
    PickerCondition strWhere;
    bool blnSub = false;

    CDataView* DataViewAccDetail = nullptr;
    FlexGrid* vsFlx1 = nullptr;
    QLabel* lblDetail = nullptr;

Q_SIGNALS:
    // blnSub as the caller set it.
    void RetDetail(const DetailId& strDetail, bool blnSub);

protected:
    void loadViews() override;
    void raiseChoice() override;
};
