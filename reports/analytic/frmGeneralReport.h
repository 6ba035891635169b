#pragma once

#include <array>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class FlexGrid;
class JalaliDateControl;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace reports {

// The analytic trial balance and ledger window: up to three nested levels, each one of six kinds
// of item (groups, general, subsidiary and detail accounts, cost centres, vouchers) with the items
// to keep marked in its list, over a range of days. The lists are read for the range last
// applied; a print writes each level's marks to its selection table and shows a layout that runs
// the request itself.
class frmGeneralReport : public QWidget {
    Q_OBJECT
public:
    static constexpr int kKinds = 6;
    static constexpr int kNoKind = 6;

    explicit frmGeneralReport(QWidget* parent = nullptr);
    ~frmGeneralReport() override;
    void load();

    // The kind chosen on a level (0 to 2), kNoKind for none.
    int chosenKind(int level) const;
    // Chooses kind k on a level as a click on its option does.
    void chooseKind(int level, int k);
    // The request's twelve values by position, after writing the selection tables of the marked
    // items; empty when a date box names no real day (told in a box) or a table cannot be written.
    QVariantList buildRequest();

    std::array<QCheckBox*, 3> CheckLevel{}; // Check1, Check2, Check3
    std::array<QGroupBox*, 3> Frame{};
    std::array<QFrame*, 3> Line{};
    std::array<std::array<QRadioButton*, kKinds>, 3> Option{};
    std::array<QCheckBox*, 3> CheckShow{}; // Check4, Check5, Check6
    std::array<FlexGrid*, 3> VSFlexGrid{};
    std::array<JalaliDateControl*, 2> JalaliDateControl1{};
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
    QCheckBox* chkCreateDate = nullptr;
    QLabel* Label3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyRange();
    void levelChecked(int level);
    void markAll(bool marked);
    void toggleMark(int level);
    void paintMark(FlexGrid* g, int row);
    void checkYear(int box);
    bool datesValid();
    void printBalance();
    void printLedger();

    std::array<QButtonGroup*, 3> m_groups{};
    std::array<QList<QStringList>, kKinds> m_lists;
    std::array<int, 2> m_lastKind{0, 0};
    int m_focusGrid = 0;
};

} // namespace reports
