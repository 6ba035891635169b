#pragma once

#include "notes/window/NoteHeadFilter.h"

#include <QHash>
#include <QWidget>

class CDataView;
class DataCombo;
class DataRecord;
class FlexGrid;
class JalaliDateControl;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PickerCondition;
class QTabWidget;

// The note window: the heads (notes and vouchers) of a date range, marked for the batch
// commands, and the head panel that adds and changes a head on the second tab.
class frmDocInsert_ : public QWidget {
    Q_OBJECT
public:
    explicit frmDocInsert_(QWidget* parent = nullptr);
    ~frmDocInsert_() override;

    // How a form of the window differs from the note window itself.
    struct Form {
        const char* name = "frmDocInsert_";
        // The earlier forms: no preferences read, archived heads listed, refusals without a word,
        // the older row checks with the subsidiary's detail-code ranges, the current voucher
        // printed, both views built at load.
        bool earlier = false;
        // The head list on one tab, the head panel and the rows on the other; else one surface.
        bool tabs = true;
        // Heads edited in the head grid with the view's own editors; else in the head panel.
        bool headsInGrid = false;
        // The rows grid shows the general account and an empty selection column after each code
        // that a cell button picks.
        bool pickerColumns = false;
        int headOption = 207;
        int rowOption = 15;
    };
    const Form& form() const { return m_form; }

    void load();
    // Lists the heads of the dates and the chosen kind, every mark cleared.
    void refreshList();
    notes::HeadKind kind() const;
    // The head's debit and credit totals into the list's total labels.
    void ShowArticlesSum(const QString& headId);
    // The marked notes that are balanced in whole rials become vouchers, each on its own; the others
    // are named.
    void leaveNoteState();
    // The marked vouchers reviewed, or their review taken back, all in one transaction; notes are
    // passed over.
    void reviewMarked(bool review);
    // Every marked head deleted with its data and an audit row keyed by its id, all or none.
    void deleteMarked();
    // The marked heads in the layout of the print settings; nothing without a current head.
    void printMarked();

    CDataView* headView() const { return m_view; }
    // The rows of the current head, built on the first visit of the edit tab.
    CDataView* rowsView() const { return m_rows; }
    void BuildRowsView();
    // The checks of a row's accounts before it is saved; each refusal is told.
    bool CheckRowAccounts(const QString& agent, const QString& detail1, const QString& detail2,
                          const QString& cost);
    // Whether the detail goes with the subsidiary at the level (1 or 2); level 0 tests the
    // subsidiary's detail-code ranges, the same for both levels.
    bool CheckDetailLink(const QString& agent, const QString& detail, int level = 0);
    // Moves the current row up or down among the head's rows.
    void moveRow(bool up);
    // Ctrl+L: the description of the head's row saved before the current one.
    void previousDescription();
    // Ctrl+Enter in a code column of the rows: its picker.
    void openPicker(const QString& field);
    FlexGrid* vsFlxM = nullptr;
    QTabWidget* SSTab1 = nullptr;
    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr;
    QRadioButton* optNote[3] = {};
    QPushButton *cmdRefresh = nullptr, *cmdAll = nullptr, *cmdNon = nullptr, *cmdChangeStatus = nullptr;
    QPushButton *CmdBarrasi = nullptr, *CmdNoBarrasi = nullptr, *CmdDocDelete = nullptr;
    QPushButton* CmdDocPrint[2] = {};
    // The current head's totals, on the list tab and on the edit tab with what is left over.
    QLabel *majorlbl1 = nullptr, *minorlbl1 = nullptr, *majorlbl = nullptr, *minorlbl = nullptr,
           *lblRem = nullptr, *lblLeft = nullptr;
    // The head panel.
    QLineEdit *txtACC_DOC_TEMP_NO = nullptr, *txtISSUE_DATE = nullptr, *txtACC_DOC_NO = nullptr,
              *txtDescription = nullptr, *txtInsDate = nullptr, *txtinserttime = nullptr,
              *txtIN_date = nullptr, *txtCONF_IN = nullptr, *txtCONF_IS = nullptr;
    DataCombo *cmbSUBSYSTEM_CODE = nullptr, *cmbTypeid = nullptr, *cmbMDocDsc = nullptr;
    QCheckBox *chkSel = nullptr, *chkNote = nullptr, *chkEditable = nullptr, *chkuaccess = nullptr;
    // The rows: their grid, the column chooser, the moves and the description panel.
    FlexGrid* vsFlx = nullptr;
    QPushButton *cmdShowHideCols = nullptr, *cmdUpDown[2] = {};
    QLineEdit *txtKol = nullptr, *txtMoin = nullptr, *txtTafsili1 = nullptr, *txtTafsili2 = nullptr,
              *txtArzesh = nullptr;
    DataCombo* cmbDDocDsc = nullptr;
    // The current head may be changed: not reviewed, the user's to change, of an editable subsystem.
    bool mHeadEditable = false;
    // The head description must be given ('SanadDesc' setting "Y").
    bool mSanadDescRequired = false;
    // A click has just set the mark of this head; a fetch of the same head keeps it.
    bool mMarkToggled = false;
    bool mRowsViewBuilt = false, mArticleDescRequired = false, mAgentChanged = false,
         mNoteResetPending = false;
    QString mMarkValue, mMarkedId;

    // The checks before a head is saved; each refusal is told, an empty date silently.
    bool CheckHeadDate(const QString& date);
    bool CheckHead(const QString& date, const QString& type, const QString& tempNo);

protected:
    frmDocInsert_(const Form& form, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Run once the rows view has its fields, before its first read.
    virtual void rowsViewBuilt() {}
    // The rows' own panel: its control for each field name (none: the rows are edited in the grid).
    QHash<QString, QWidget*> mRowControls;
    QWidget* picDetail = nullptr;
    QWidget *listSurface = nullptr, *editSurface = nullptr;
    // The rows grid, and beside it the rows' panel where a form has one.
    QHBoxLayout* rowsArea = nullptr;
    // The detail and cost-centre choices that the subsidiary accepts.
    void setRowFilters(const QString& agent);
    QString rowField(const QString& name) const;
    void setRowField(const QString& name, const QVariant& value);
    QString headId() const;

private:
    struct MarkedHead {
        QString id, number;
        bool note = false, reviewed = false;
    };
    // The marked data rows of the head list, in grid order.
    QList<MarkedHead> markedHeads() const;

    // The window sees the keys of its controls first.
    void previewKeys();
    // Reads the current head again, keeping its mark.
    void refetchHead();
    bool windowKey(QKeyEvent* key);
    void standardDescriptionChosen();
    void applyFilter();
    void onRowCommand(int command, bool& cancel);
    void afterRowCommand(int command);
    void onRowFetched(const DataRecord& record, bool fetched);
    void rowCellEdited(int col);
    void rowKey(int col, int& key, Qt::KeyboardModifiers mods);
    void setMarks(const QString& mark);
    void toggleMark();
    void onFetched(const DataRecord& record, bool fetched);
    void onCommand(int command, bool& cancel);
    QString fieldText(const QString& name) const;
    bool refuse(const QString& message);

    void addHeadFields();
    // The list read again after a batch command.
    void afterBatch();
    void addRowFields();
    // The picker's condition for the detail accounts the subsidiary accepts at this level.
    void restrictDetailPicker(PickerCondition& where, const QString& agent, int level);

    const Form m_form;
    CDataView* m_view = nullptr;
    CDataView* m_rows = nullptr;
    QWidget *picGrid = nullptr, *picGridM = nullptr, *picCmd = nullptr, *picNav = nullptr;
    QWidget *picGridD = nullptr, *picCmdD = nullptr, *picNavD = nullptr, *picDsc = nullptr;
};
