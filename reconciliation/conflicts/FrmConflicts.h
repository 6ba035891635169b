#pragma once

#include "reconciliation/conflicts/ConflictSettings.h"

#include <QWidget>

class DataCombo;
class FlexGrid;
class JalaliDateControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Recordset;

namespace reconciliation {

// The discrepancy window: the item matching of one subsidiary account (tab 0), the bank tab (1)
// and the customers' balances against the sales databases (2), all filling one result grid.
class FrmConflicts : public QWidget {
    Q_OBJECT
public:
    explicit FrmConflicts(QWidget* parent = nullptr);

    // Reads the settings (a malformed one is named in a box and counts as not set), the branch
    // list in multi-branch mode and the account lists.
    void load();
    bool multiBranch() const { return m_settings.multiBranch(); }
    const ConflictSettings& settings() const { return m_settings; }

    // Tab 0: builds #conf and shows the rows of the chosen filter; showMatching re-reads #conf.
    void runMatching();
    void showMatching();
    void SetH1();
    // Tab 2: the comparison on a connection of its own.
    void runCustomers();
    void printResult();
    void saveExcel();

    QTabWidget* SSTab1 = nullptr;
    FlexGrid *VSFReport = nullptr, *VSFList = nullptr, *VSFlexGrid1 = nullptr;
    QPushButton *CmdReturn = nullptr, *CmdDone1 = nullptr, *Command5 = nullptr, *CmdPrint = nullptr,
                *CmdExcel = nullptr, *Command1 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
    DataCombo *DCbMoein = nullptr, *DataCombo2 = nullptr, *DataCombo1 = nullptr, *DataCombo3 = nullptr;
    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr,
                      *JalaliDateControl3 = nullptr, *JdclFromDate = nullptr, *JdcToDate = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    QRadioButton *OptConf = nullptr, *OptBalance = nullptr, *Optok = nullptr, *Option2 = nullptr,
                 *Option3 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QLabel *LblCount = nullptr, *branchLabel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* matchingTab();
    QWidget* bankTab();
    QWidget* customerTab();
    void fillCustomerGrid(const Recordset& rows);

    ConflictSettings m_settings;
};

} // namespace reconciliation
