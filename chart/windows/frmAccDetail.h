#pragma once

#include "chart/windows/ChartWindow.h"

class DataCombo;
class QCheckBox;
class QLineEdit;

// Detail accounts of both detail levels: a code of fixed length, optionally behind the prefix of
// the settings.
class frmAccDetail : public ChartWindow {
    Q_OBJECT
public:
    explicit frmAccDetail(QWidget* parent = nullptr);

    QLineEdit* txt_DET_CODE = nullptr;
    QLineEdit* txt_DET_DESC = nullptr;
    QCheckBox *chk_SUB_SITUATION = nullptr, *chk_AccDetailSub = nullptr, *chkStatus = nullptr,
              *chk_SubStatus = nullptr;
    DataCombo* cmbDetGroup = nullptr;
    QLineEdit* txtDescript = nullptr;

    QString detailPrefix() const { return m_prefix; }

protected:
    void addFields() override;
    void afterLoad() override;
    ChartSaveChecks::Result checkSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyPrefix();
    QString m_prefix;
};
