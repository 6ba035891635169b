#pragma once

#include "chart/chain/AccountChainTarget.h"
#include "platform/grid/FlexGrid.h"
#include "vouchers/voucher/RowChecks.h"
#include "vouchers/voucher/SilentCheck.h"
#include "vouchers/voucher/VoucherEditorQuery.h"
#include "vouchers/widgets/adjust.h"
#include "vouchers/widgets/VoucherWidgets.h"

#include <memory>
#include <QPointer>
#include <QWidget>

class DataCombo;

class JalaliDateControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace vouchers {
class VoucherListNavigation;
}

// The voucher editor ("سند"): the head boxes above the rows grid, with save, delete, print and
// the moves over the list's vouchers. The account-chain dialog writes into its current row.
class frmAccountDetail : public QWidget, public ColumnSettingTarget, public AccountChainTarget {
    Q_OBJECT
public:
    explicit frmAccountDetail(QWidget* parent = nullptr);
    ~frmAccountDetail() override;

    // The one editor, while it is open.
    static frmAccountDetail* instance();

    qint64 Listid = 0;
    bool AddFlag = false;
    qint64 MasterID = 0;
    bool DataChanged = false;

    // Loads the voucher Listid.
    void SetList();
    void BlankGrid();
    void SetFormButtons(const QString& rMenu);
    // Empties head and rows of whatever was shown, then lays out a new voucher dated `date`.
    void newVoucher(const QString& date);
    // The voucher list the moves go over and a save or delete refills.
    void setListWindow(vouchers::VoucherListNavigation* list);

    bool HasUnsavedChanges() const;
    bool ValidateVoucher();
    // The save; true when the voucher was written (or nothing had changed).
    bool save();
    void deleteVoucher();
    enum class Move { First, Previous, Next, Last };
    void navigate(Move move);
    void applyColumnSetting(const QString& setting) override;
    bool hasChainRow() const override;
    // Columns 6, 5 and 4 each through the check of a typed cell; column 7 becomes current.
    void applyChain(const ChainCodes& codes) override;

    QLineEdit* temp_doc_no;
    JalaliDateControl* DocDate;
    DataCombo* typecombo;
    DataCombo* Syscombo;
    DataCombo* Issueman;
    QLineEdit* Description;
    QCheckBox* Note;
    QLineEdit* Text2;
    QLineEdit* EditNo;
    QLineEdit* Text1;
    QLabel* majorlbl;
    QLabel* minorlbl;
    QLabel* lblStatus;
    QLabel* mainlabel;
    QLabel* agentlabel;
    QLabel* DetailLabel;
    QLabel* CostLabel;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* save_c;
    QPushButton* Delete_c;
    QPushButton* Report;
    QPushButton* adjust_c;
    QPushButton* Return_c;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QComboBox* DeletedRowsID;
    QProgressBar* ProgressBar1;
    FlexGrid* MSHFlexGrid1;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void LoadVoucher(qint64 id);
    void clearHead();
    void tempNoLeft();
    void dateLeft();
    bool windowKey(QKeyEvent* key);
    void gridKeyDown(int& key, Qt::KeyboardModifiers mods);
    void editKey(int row, int col, int& key, Qt::KeyboardModifiers mods);
    void cellChanged(int row, int col);
    void validateEdit(int row, int col, bool& cancel);
    // The chart check of a value entering a cell, typed or chosen; false when refused, after its
    // box. `text` may come back padded or emptied.
    bool checkCell(int row, int col, QString& text);
    void afterEdit(int row, int col);
    // The row's account descriptions after an edit, then labels and totals.
    void describeRow(int row);
    // Ctrl+Enter in the grid: the account-chain dialog for the current row.
    void openChain();
    // The voucher shown, in the layout the settings choose; nothing without a temporary number.
    void printVoucher();
    void enterOrder();
    void moveToNextRow();
    void insertRow(int at);
    void deleteRow();
    void copyRows();
    // Ctrl+G: the row of the number asked for.
    void askRowNumber();
    // Ctrl+E, once the user agrees.
    void swapAgentAndDescription();
    void showColumnDialog();
    // The voucher list refilled on the saved voucher's row.
    void refreshList(const QString& tempNo);
    // The clipboard's rows into the grid from the selection, each pasted row checked silently.
    void pasteRows();
    void SumColumns();
    void refreshLabels();
    void markRow(int row);
    // The current cell's colour while the grid has the focus.
    void highlight(bool on);
    void rowCountLeft();
    QList<ComboItem> currencies();
    vouchers::windows::HeadBoxes headBoxes() const {
        return {temp_doc_no, DocDate, EditNo, Note, Issueman, typecombo, Syscombo, Text2};
    }

    std::unique_ptr<vouchers::VoucherEditorQuery> m_query;
    std::unique_ptr<vouchers::ProcedureChartChecks> m_chart;
    std::unique_ptr<vouchers::RowChecker> m_checker;
    std::unique_ptr<vouchers::SilentCheck> m_silent;
    // The list while it is open: a list that is a window is watched for its end.
    vouchers::VoucherListNavigation* list() const;
    vouchers::VoucherListNavigation* m_list = nullptr;
    QPointer<QObject> m_listWindow;
    bool m_listIsWindow = false;
    QString m_typeAtLoad;
    QString m_dateShown;
    QByteArray m_version;
    qint64 m_issuer = 0;
    bool m_headDescRequired = false;
    bool m_rowDescRequired = false;
    bool m_suspendMarks = false;
    bool m_busy = false;
    bool m_skipNext = false;
    bool m_enterPending = false;
    bool m_freshEditor = false;
    vouchers::windows::CellHighlight m_highlight;
    bool m_closing = false;
    bool m_saving = false;
    QString m_copiedRow;
    bool m_copied = false;
};
