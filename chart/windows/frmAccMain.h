/*
 * Declares the window for general accounts, whose controls are created in the constructor, bound
 * to columns in addFields and read again in checkSave.
 */
#pragma once

#include "chart/windows/ChartWindow.h"

class DataCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// General accounts, under their groups; the group follows the code as it is typed.
class frmAccMain : public ChartWindow {
    Q_OBJECT
public:
    explicit frmAccMain(QWidget* parent = nullptr);

    // The constructor must set these pointers before addFields runs, since they are handed over
    // there as the controls of the fields.
    DataCombo* cmbGroup = nullptr;
    QLineEdit* txt_MAIN_CODE = nullptr;
    QLineEdit* txt_MAIN_DESC = nullptr;
    QGroupBox* fra_FIN_KIND = nullptr;
    QRadioButton *opt_FIN_KIND1 = nullptr, *opt_FIN_KIND2 = nullptr, *opt_FIN_KIND3 = nullptr;
    QGroupBox* fra_KIND = nullptr;
    QRadioButton *optKIND1 = nullptr, *optKIND2 = nullptr, *optKIND3 = nullptr;
    QLineEdit* txtDescript = nullptr;
    QCheckBox* chkStatus = nullptr;
    // Never shown to the user; it only carries the value of its field.
    QCheckBox* chk_AGENT_SITUATION = nullptr;

protected:
    void addFields() override;
    void afterLoad() override;
    ChartSaveChecks::Result checkSave() override;
};
