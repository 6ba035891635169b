#pragma once

#include "chart/chain/AccountChainTarget.h"
#include "platform/grid/FlexGrid.h"
#include "vouchers/viewer/ViewerRules.h"
#include "vouchers/viewer/ViewerSave.h"
#include "vouchers/voucher/RowChecks.h"
#include "vouchers/voucher/SilentCheck.h"
#include "vouchers/voucher/VoucherEditorQuery.h"
#include "vouchers/widgets/adjust.h"
#include "vouchers/widgets/VoucherListNavigation.h"
#include "vouchers/widgets/VoucherWidgets.h"

#include <memory>
#include <QPointer>
#include <QWidget>

class DataCombo;
class JalaliDateControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The voucher viewer ("اطلاعات سند"): one stored voucher, head locked, rows in the editor's grid
// without cell editing. The grid keys still add, remove and change rows; the navigation buttons
// offer to save such changes.
class frmAccountdetailv : public QWidget, public ColumnSettingTarget, public AccountChainTarget {
    Q_OBJECT
public:
    explicit frmAccountdetailv(QWidget* parent = nullptr);
    ~frmAccountdetailv() override;

    // The one viewer, while it is open.
    static frmAccountdetailv* instance();
    // The open viewer, or a new one placed in the main window that `opener` belongs to.
    static frmAccountdetailv* obtain(QWidget* opener);

    qint64 Listid = 0;
    qint64 MasterID = 0;
    bool AddFlag = false; // never set: the viewer shows stored vouchers only
    bool DataChanged = false;
    bool ImportFile = false;

    // Loads the voucher Listid.
    void SetList();
    void BlankGrid();
    int faIndex(int row, int col) const;
    // The list the navigation buttons walk: voucher ids in column 0, the counter in column 1.
    // The list the viewer moves over (the browsing list); `window` tells when it is gone.
    void setListWindow(QWidget* window, vouchers::VoucherListNavigation* list) {
        m_listWindow = window;
        m_list = list;
    }
    // Shows and activates the window.
    void showViewer();

    void applyColumnSetting(const QString& setting) override;
    // The account-chain dialog writes into the current row.
    bool hasChainRow() const override;
    void applyChain(const ChainCodes& codes) override;

    virtual bool HasUnsavedChanges() const;
    bool ValidateVoucher();
    // The save of the navigation prompt; true when the voucher was written.
    virtual bool SaveVoucher();
    void navigate(vouchers::viewer::Move move);

    QLineEdit* temp_doc_no;
    QLineEdit* Text2;
    JalaliDateControl* DocDate;
    DataCombo* typecombo;
    DataCombo* Issueman;
    DataCombo* Syscombo;
    QCheckBox* Note;
    QPlainTextEdit* Description;
    QLineEdit* Text1;
    FlexGrid* MSHFlexGrid1;
    QGroupBox* Frame1;
    QLabel* mainlabel;
    QLabel* agentlabel;
    QLabel* DetailLabel;
    QLabel* CostLabel;
    QLabel* majorlbl;
    QLabel* minorlbl;
    QLabel* lblStatus;
    QPushButton* Report;
    QPushButton* adjust_c;
    QPushButton* return_c;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QComboBox* DeletedRowsID;
    QLineEdit* EditNo;
    QLineEdit* FormAccess;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QProgressBar* ProgressBar1;

protected:
    // The older note editor is this window with a name and caption of its own; only the viewer
    // is the one instance().
    frmAccountdetailv(QWidget* parent, const QString& name, const QString& caption);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    void LoadVoucher(qint64 id);
    void clearHead();
    // The save of the voucher shown, its box told; the caller reloads.
    vouchers::SaveOutcome saveShown(vouchers::ViewerSave::Window window, bool add);
    virtual bool windowKey(QKeyEvent* key);
    void gridKeyDown(int& key, Qt::KeyboardModifiers mods);
    virtual void cellChanged(int row, int col);
    // The Enter order's step from a cell.
    virtual vouchers::rows::EnterMove enterMove(const vouchers::rows::EnterCells& row, int col) const;
    void enterOrder();
    virtual void moveToNextRow();
    void insertRow(int at, bool renumber);
    void deleteRow();
    // Ctrl+G: the row of the number asked for.
    virtual void goToRow();
    void addGeneralDescription();
    void pickGeneralDescription();
    void SumColumns();
    void refreshLabels();
    void markRow(int row);
    void highlight(bool on);
    QList<ComboItem> currencies();
    vouchers::windows::HeadBoxes headBoxes() const {
        return {temp_doc_no, DocDate, EditNo, Note, Issueman, typecombo, Syscombo, Text2};
    }

    // The clipboard gets the selected block in the rows grids' one form.
    void copyRows();
    // The clipboard's rows into the grid from the selection, each pasted row checked silently.
    void pasteRows();
    // Checks a row whose codes the program wrote, listing what is wrong in the paste's error window.
    void checkRowSilently(int row, bool amounts, const QStringList& refusedAmounts = {});
    virtual void printVoucher();
    void openChain();
    void chooseColumns();

    std::unique_ptr<vouchers::VoucherEditorQuery> m_query;
    std::unique_ptr<vouchers::ProcedureChartChecks> m_chart;
    std::unique_ptr<vouchers::SilentCheck> m_silent;
    QPointer<QWidget> m_listWindow;
    vouchers::VoucherListNavigation* m_list = nullptr;
    QByteArray m_version;
    qint64 m_issuer = 0;
    bool m_suspendMarks = false;
    bool m_skipNext = false;
    bool m_saving = false;
    // After a Yes to a missing follow-up, ask whether to ask for the rows left.
    bool m_asksForFurtherFollowUps = false;
    vouchers::windows::CellHighlight m_highlight;
    QString m_copiedRow;
    bool m_copied = false;
};
