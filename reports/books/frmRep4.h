#pragma once

#include "reports/selection/ReportRange.h"
#include "reports/selection/ReportSelection.h"

#include <array>
#include <memory>
#include <QWidget>

class CDataView;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace reports {

// The books: the ledger book of one level of the chart or the journal book, for a range of
// months, dates or voucher numbers of a fiscal year, over the accounts marked on the book's tab.
class frmRep4 : public QWidget {
    Q_OBJECT
public:
    // The journal book's entry of `cmbType`.
    static constexpr int kJournal = 5;

    explicit frmRep4(QWidget* parent = nullptr);
    ~frmRep4() override;
    void load();

    QComboBox *cmbYearFrom = nullptr, *cmbMonthFrom = nullptr, *cmbMonthTo = nullptr, *cmbType = nullptr;
    RangeControls range;
    SpecialTypeBoxes chkDocType{};
    QTabWidget* SSTab1 = nullptr;
    std::array<QWidget*, 5> picGridCode{};
    std::array<std::unique_ptr<CDataView>, 5> GridViews;
    std::array<bool, 5> listLoaded{};
    QPushButton* cmdRun = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void typeChosen(int type);
    void tabShown(int tab);
    void run();
};

} // namespace reports
