#pragma once

#include "reports/selection/ReportSelection.h"

#include <array>
#include <memory>
#include <QWidget>

class CDataView;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace reports {

// The analytic monthly trial balance: subsidiaries analysed by detail accounts or detail accounts
// by subsidiaries, up to a month of a fiscal year, over the accounts marked on its three tabs.
class frmRep2 : public QWidget {
    Q_OBJECT
public:
    explicit frmRep2(QWidget* parent = nullptr);
    ~frmRep2() override;
    void load();

    QComboBox *cmbType1 = nullptr, *cmbType2 = nullptr, *cmbYearFrom = nullptr, *cmbMonthFrom = nullptr;
    // OptRepType(3) "هشت ستوني" ... OptRepType(0) "مانده".
    std::array<QRadioButton*, 4> OptRepType{};
    std::array<QRadioButton*, 3> OptRem{};
    QWidget* PicRem = nullptr;
    SpecialTypeBoxes chkDocType{};
    QTabWidget* SSTab1 = nullptr;
    std::array<QWidget*, 3> picGridCode{};
    std::array<std::unique_ptr<CDataView>, 3> GridViews;
    QPushButton* cmdRun = nullptr;
    // The detail tab's list has been read.
    bool detailListLoaded = false;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void firstLevelChosen();
    void tabShown(int tab);
    void run();
};

} // namespace reports
