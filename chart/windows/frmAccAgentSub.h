#pragma once

#include "chart/windows/SubsidiaryWindow.h"

class DataCombo;
class DataRecord;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// Second-level subsidiary accounts under their subsidiaries; the link grids show the links of the
// current account under its own subsidiary.
class frmAccAgentSub : public SubsidiaryWindow {
    Q_OBJECT
public:
    explicit frmAccAgentSub(QWidget* parent = nullptr);

    DataCombo* cmbAgent = nullptr;
    QLineEdit* txt_AGENT_SUB_CODE = nullptr;
    QLineEdit* txt_AGENT_SUB_DESC = nullptr;
    QCheckBox* chkStatus = nullptr;
    QCheckBox* chk_CostCenter = nullptr;
    QGroupBox* fra_KIND = nullptr;
    QLabel* lblKind = nullptr;
    QRadioButton *optKIND1 = nullptr, *optKIND2 = nullptr, *optKIND3 = nullptr;

protected:
    void addFields() override;
    ChartSaveChecks::Result checkAccount() override;
    void beforeLinkSave(CDataView* link) override;

private:
    void rowFetched(const DataRecord& row, bool fetched);
};
