#pragma once

#include "reconciliation/conflicts/BankReconciliation.h"
#include "reconciliation/conflicts/ConflictSettings.h"

#include <array>
#include <optional>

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
    // Tab 1: the open items of the chosen account and period into #ConfRes and the grid; the
    // open-item list, the reconciliation statement and the statement-balance report.
    void prepareBank();
    void printOpenItems();
    void printBankStatement();
    void printBankList();
    // The account and period now chosen on the bank tab.
    BankChoice bankChoice() const;
    // The choice of the last preparation that ran; nothing before the first one.
    const std::optional<BankChoice>& preparedChoice() const { return m_prepared; }
    void printResult();
    void saveExcel();

    QTabWidget* SSTab1 = nullptr;
    FlexGrid *VSFReport = nullptr, *VSFList = nullptr, *VSFlexGrid1 = nullptr;
    QPushButton *CmdReturn = nullptr, *CmdDone1 = nullptr, *Command5 = nullptr, *CmdPrint = nullptr,
                *CmdExcel = nullptr, *Command1 = nullptr, *Command6 = nullptr, *Command7 = nullptr,
                *CmdReport2 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    std::array<QRadioButton*, 4> Option1{};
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
    void loadBranchBankAccounts();
    void fillOpenItemGrid(const Recordset& rows);
    // Whether the last preparation is of the choice now on the tab; otherwise `message` is shown.
    bool preparedForChoice(const QString& message);
    // The choice now on the tab, or nothing after the box of what is missing or wrong in it.
    std::optional<BankChoice> checkedBankChoice();

    ConflictSettings m_settings;
    std::optional<BankChoice> m_prepared;
};

} // namespace reconciliation
