#pragma once

#include "inquiry/browser/BrowsePath.h"
#include "inquiry/browser/BrowserCalls.h"

#include "base/Money.h"

#include <array>
#include <QPointer>
#include <QWidget>

class FlexGrid;
class JalaliDateControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class frmAccRemainDlg;

namespace inquiry {

// One listed account with its amounts, as the grid shows them and the prints and chart read them.
struct BrowserLine {
    QString code, description;
    Money debit, credit, remainDebit, remainCredit;
};

// The account browser: one level of the chart with turnover and balance over a period, each
// level's chosen account narrowing the others.
class frmViewGeneral : public QWidget {
    Q_OBJECT
public:
    explicit frmViewGeneral(QWidget* parent = nullptr);
    void load();

    // The level listed, BrowsePath::kNone when none.
    int theIndex() const { return m_path.listed(); }
    // Lists level `index`; nothing when it is listed already.
    void Command1_Click(int index);

    const BrowsePath& path() const { return m_path; }
    const QList<BrowserLine>& lines() const { return m_lines; }
    // The data rows the user selected, in grid order (0 = first data row).
    QList<int> selectedLines() const;
    BrowserFilters filters() const;
    // The arguments of automatic matching (from, to, the codes, the two flags); empty without a
    // general account and first subsidiary.
    QVariantList autoAnalysisArgs() const;

    FlexGrid* VSFlexGrid1 = nullptr;
    std::array<QPushButton*, 7> Command1{};
    std::array<QLabel*, 7> Label5{}, Label6{}, txtDescCode{};
    std::array<QLineEdit*, 4> Text1{};
    std::array<QRadioButton*, 3> OptAutoAnalayse{};
    QLineEdit* YearText = nullptr;
    QComboBox* Combo1 = nullptr;
    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *ChkPrintType = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *Command6 = nullptr, *Taraz_c = nullptr, *Gardesh_c = nullptr, *cmdAutoAnalyse = nullptr,
                *Chart_c = nullptr, *CmdPrint = nullptr, *cmdExcel = nullptr, *return_c = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void applyLayout();
    bool list(int index);
    void relist(bool keepBoxes);
    void refreshAfterSave();
    void listAgain(bool keepBoxes, bool afterSave);
    void back();
    void reset();
    void yearLeft();
    void fillMonths();
    void dateLeft(JalaliDateControl* box);
    void showPath();
    void showTotals();
    void rowChanged();
    void findRow(const QString& code);
    void selectAllTypes(bool on);
    void turnoverDialog();
    void turnoverWindow();
    void autoAnalyse();
    void print();
    void chart();
    void goToRow();

    BrowsePath m_path;
    QList<BrowserLine> m_lines;
    bool m_myflag = true, m_thechange = false;
    QPointer<frmAccRemainDlg> m_turnover;
};

} // namespace inquiry
