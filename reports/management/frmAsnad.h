#pragma once

#include "reports/management/ManagementPrints.h"

#include <array>
#include <QWidget>

class DataCombo;
class FlexGrid;
class JalaliDateControl;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class ShamsiD;

namespace reports {

// The management reports: nine lists of codes (groups, general accounts, the two subsidiary
// levels, the two detail levels, the two cost-centre levels, vouchers) read from the voucher rows
// of the years of a range, each read on its first display; a range of days, dating by creation,
// one currency; and five prints over exactly what is marked. Before every print the marks of each
// list are written to its selection table #Filter0..#Filter8 on the main connection, and the
// layouts take selection().
class frmAsnad : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLists = 9;

    explicit frmAsnad(QWidget* parent = nullptr);
    ~frmAsnad() override;
    void load();

    // What the current marks, range and choices select: the lists with a mark (in list order) on
    // their selection tables, the currency when ticked, the date column and the range; the level
    // and the pairing chosen.
    layouts::ManagementSelection selection() const;
    // The tab in view, 1 to 9.
    int currentTab() const { return m_tab; }
    // Shows tab `tab` (1 to 9) as a click on it does.
    void showTab(int tab);

    QTabBar* TabStrip1 = nullptr;
    std::array<FlexGrid*, kLists> VSFlexGrid1{};
    QPushButton *Command3 = nullptr, *Command4 = nullptr, *cmdApply = nullptr;
    JalaliDateControl* JalaliDateControl1 = nullptr;
    ShamsiD* JalaliDateControl2 = nullptr;
    QCheckBox *chkCreateDate = nullptr, *Check1 = nullptr;
    DataCombo* DataCombo1 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QRadioButton*, 5> Option1{}, Option2{};
    QRadioButton *Option3 = nullptr, *Option4 = nullptr, *Option5 = nullptr;
    QRadioButton *optPaperFan = nullptr, *optPaperA4 = nullptr;
    QPushButton *daftar = nullptr, *docrpt = nullptr, *Command1 = nullptr, *Command2 = nullptr,
                *docrpt1 = nullptr, *Return_c = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSelectionList(int tab);
    void loadCurrencies();
    void applyRange();
    void toggleMark(int list);
    void paintMark(int list, int row);
    void markAll(bool marked);
    void checkYear(int box);
    QString fromDate() const;
    QString toDate() const;
    // Both boxes name real days; else told in a box.
    bool datesValid();
    // Refuses (told in a box) a range whose boxes name no real day, then writes the nine selection
    // tables; false when nothing may be printed.
    bool buildFilterTables();
    void printLedger();
    void printSummary();
    void printControlList();
    void printVouchers();
    void printTrialBalance();

    QStackedWidget* m_lists = nullptr;
    int m_tab = 1;
};

} // namespace reports
