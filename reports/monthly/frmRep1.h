#pragma once

#include "reports/selection/ReportSelection.h"

#include <array>
#include <memory>
#include <QWidget>

class CDataView;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace reports {

struct MonthlyRun;

// The simple monthly trial balance: one level of the chart up to a month of a fiscal year, in
// four columns or as balances of one side, over the accounts marked in its selection list.
class frmRep1 : public QWidget {
    Q_OBJECT
public:
    explicit frmRep1(QWidget* parent = nullptr);
    ~frmRep1() override;
    void load();

    QComboBox *cmbType = nullptr, *cmbYearFrom = nullptr, *cmbMonthFrom = nullptr;
    std::array<QRadioButton*, 2> OptRepType{};
    std::array<QRadioButton*, 3> OptRem{};
    QWidget *PicRem = nullptr, *PicDocType = nullptr, *picGridCode = nullptr;
    SpecialTypeBoxes chkDocType{};
    QPushButton* cmdRun = nullptr;
    std::unique_ptr<CDataView> GridView;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void levelChosen();
    void run();
};

} // namespace reports
