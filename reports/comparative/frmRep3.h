#pragma once

#include "reports/selection/ReportRange.h"
#include "reports/selection/ReportSelection.h"

#include <array>
#include <memory>
#include <QWidget>

class CDataView;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Recordset;

namespace reports {

// The comparative trial balance: the months of a fiscal year or a range of fiscal years side by
// side, for the accounts of one level (simple) or the combinations along a chain of levels
// (analytic), shown in a grid of its own that can be sent to Excel.
class frmRep3 : public QWidget {
    Q_OBJECT
public:
    // The position of "هيچكدام" among a chain step's options (after the six levels).
    static constexpr int kNone = 6;

    explicit frmRep3(QWidget* parent = nullptr);
    ~frmRep3() override;
    void load();

    std::array<QRadioButton*, 2> OptYM{}; // "ماهانه", "سالانه"
    QComboBox *cmbYearFrom = nullptr, *cmbYearTo = nullptr, *cmbMonthFrom = nullptr, *cmbMonthTo = nullptr;
    RangeControls range;                        // ChkDtNo, picCriteria2 and the range boxes
    std::array<QRadioButton*, 2> OptAnalSmpl{}; // "ساده", "تحليلي"
    QWidget* PicSimple = nullptr;
    std::array<QRadioButton*, 6> OptSimple{};
    // Step k of the chain (PicOrder1..6): options for levels 0..5 and kNone.
    std::array<QWidget*, 6> PicOrder{};
    std::array<std::array<QRadioButton*, 7>, 6> OptOrder{};
    std::array<QRadioButton*, 2> OptSepBulk{}; // "تفكيك", "انباشت"
    std::array<QRadioButton*, 2> OptRemTurn{}; // "مانده", "گردش"
    SpecialTypeBoxes chkDocType{};
    QTabWidget* SSTab1 = nullptr;
    std::array<QWidget*, 6> picGridCode{};
    std::array<std::unique_ptr<CDataView>, 6> GridViews;
    std::array<bool, 6> listLoaded{};
    QPushButton* cmdRun = nullptr;
    QFrame* FraPreview = nullptr;
    QLabel* lblPreview = nullptr;
    FlexGrid* vsFlxPreview1 = nullptr;
    QPushButton *cmdExcel = nullptr, *cmdPreviewReturn = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void periodKindChosen();
    void reportKindChosen();
    void chainStepChosen(int step, int option);
    void tabShown(int tab);
    void run();
    void fillPreview(const Recordset& rows, int keyColumns, bool turnover, bool yearly);
};

} // namespace reports
