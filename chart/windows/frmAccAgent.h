#pragma once

#include "chart/windows/SubsidiaryWindow.h"

class DataCombo;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// Subsidiary accounts under their general accounts; a subsidiary takes its general account's
// nature unless that one is neutral.
class frmAccAgent : public SubsidiaryWindow {
    Q_OBJECT
public:
    explicit frmAccAgent(QWidget* parent = nullptr);

    DataCombo* cmbMain = nullptr;
    QLineEdit* txt_AGENT_CODE = nullptr;
    QLineEdit* txt_AGENT_DESC = nullptr;
    QCheckBox *chk_B_Arzi = nullptr, *chk_B_Daryafti = nullptr, *chk_B_Naghdi = nullptr,
              *chk_B_Tedadi = nullptr;
    QGroupBox* fra_KIND = nullptr;
    QRadioButton *optKIND1 = nullptr, *optKIND2 = nullptr, *optKIND3 = nullptr;
    QCheckBox* chk_DETAILS_SITUATION = nullptr;
    QCheckBox* chk_CostCenter = nullptr;
    QLineEdit* txtDescript = nullptr;
    QCheckBox* chkStatus = nullptr;

protected:
    void addFields() override;
    void afterLoad() override;
    void afterCommand(int command) override;
    ChartSaveChecks::Result checkAccount() override;

private:
    // The nature frame follows the chosen general account while a row is added or edited.
    void followMain();
};
