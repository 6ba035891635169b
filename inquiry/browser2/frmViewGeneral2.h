#pragma once

#include "inquiry/browser2/DrillState.h"

#include <array>
#include <memory>
#include <QWidget>

class CDataView;
class FlexGrid;
class JalaliDateControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace inquiry {

// The new account browser: one level of the chart with turnover and balance over years and
// months, dates or voucher numbers, and from its rows a drill down the other levels and back.
// The path and what each command sends live in DrillState; this window holds the controls.
class frmViewGeneral2 : public QWidget {
    Q_OBJECT
public:
    explicit frmViewGeneral2(QWidget* parent = nullptr);
    ~frmViewGeneral2() override;
    void load();

    const DrillState& state() const { return m_state; }
    ReviewPeriod period() const;
    ReviewRow browseRow() const;
    ReviewRow drillRow() const;
    // The listings on show, for the print: the drill listing when there is one.
    bool hasListing() const { return m_review.level >= 0 || m_drill.level >= 0; }

    std::array<QPushButton*, 8> cmdVer{}, cmdTop{};
    std::array<QLabel*, 4> lblSum{};
    std::array<QRadioButton*, 3> OptAutoAnalayse{};
    QComboBox *cmbYearFrom = nullptr, *cmbYearTo = nullptr, *cmbMonthFrom = nullptr, *cmbMonthTo = nullptr,
              *Combo1 = nullptr;
    QCheckBox* ChkDtNo = nullptr;
    QWidget *picCriteria2 = nullptr, *picGrid1 = nullptr, *picGrid2 = nullptr;
    QRadioButton *OptDate = nullptr, *OptDocNo = nullptr;
    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr;
    QLineEdit *DocFrom = nullptr, *DocTo = nullptr, *txtCode = nullptr, *txtDsc = nullptr,
              *YearText = nullptr;
    QListWidget* lstType = nullptr;
    QPushButton *cmdRefresh = nullptr, *cmdReport = nullptr, *cmdExcel = nullptr, *cmdTurnOver = nullptr,
                *cmdAutoAnalyse = nullptr;
    std::unique_ptr<CDataView> DataViewReview, DataViewDetail;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    void fillMonths();
    void run(const DrillStep& step);
    bool refused(const DrillStep& step);
    void list(const ReviewListing& listing);
    void showState();
    void gridProperties(CDataView* view);
    void turnover();
    void autoAnalyse();
    void exportGrid();
    void print();

    DrillState m_state;
    ReviewListing m_review, m_drill;
    std::array<QString, 4> m_browseTotals;
};

} // namespace inquiry
