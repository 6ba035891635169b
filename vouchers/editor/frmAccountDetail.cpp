/*
 * Runs the voucher editor window: it loads a voucher's head and rows, checks edited cells, and
 * saves, deletes or prints the voucher. newVoucher starts an empty one, while SetList and navigate
 * bring in a stored one through LoadVoucher. A typed cell passes through validateEdit and
 * afterEdit, which mark the row and refresh descriptions and totals; save relies on those marks
 * and on DataChanged. The global gEditDocKey, when not empty, makes the voucher one that is only
 * shown. m_suspendMarks, m_busy and m_saving hold back marks, keys and commands while the code
 * itself is at work.
 */
#include "vouchers/editor/frmAccountDetail.h"

#include "base/Digits.h"

#include "base/JalaliCalendar.h"
#include "chart/chain/frmRelations_.h"
#include "chart/pickers/frmMDscDlg.h"
#include "core/grid/GridFind.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "core/windows/Modal.h"
#include "core/windows/NamedControl.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/copy/frmSelDocDlg.h"
#include "vouchers/prints/VoucherPrints.h"
#include "vouchers/voucher/EditorGlobals.h"
#include "vouchers/voucher/RowPaste.h"
#include "vouchers/voucher/VoucherRows.h"
#include "vouchers/voucher/VoucherRules.h"
#include "vouchers/voucher/VoucherSave.h"
#include "vouchers/widgets/adjust.h"
#include "vouchers/widgets/VoucherGrid.h"
#include "vouchers/widgets/VoucherListNavigation.h"
#include "vouchers/widgets/VoucherWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace vouchers;
using namespace vouchers::rows;
using namespace vouchers::windows;

namespace {

const QString kAsk = QStringLiteral("پرسش");
const QString kSwapQuestion = QStringLiteral("جاي ستونهاي حساب معين و شرح در همه رديفها عوض شود؟");

// The QPointer turns null when the editor is destroyed, so instance returns null then and not a
// dangling pointer. A newly constructed editor replaces the one remembered here.
QPointer<frmAccountDetail>& theEditor() {
    static QPointer<frmAccountDetail> editor;
    return editor;
}

} // namespace

frmAccountDetail* frmAccountDetail::instance() {
    return theEditor().data();
}

frmAccountDetail::frmAccountDetail(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAccountDetail"));
    setWindowTitle(QStringLiteral("سند"));
    setLayoutDirection(Qt::RightToLeft);
    theEditor() = this;

    temp_doc_no = named<QLineEdit>(this, "temp_doc_no");
    // Temporary numbers run to 2,147,483,647: ten digits.
    temp_doc_no->setMaxLength(10);
    DocDate = named<JalaliDateControl>(this, "DocDate");
    typecombo = named<DataCombo>(this, "typecombo");
    Syscombo = named<DataCombo>(this, "Syscombo");
    Issueman = named<DataCombo>(this, "Issueman");
    Description = named<QLineEdit>(this, "Description");
    // The head description takes what its column holds.
    Description->setMaxLength(1000);
    Note = named<QCheckBox>(this, "Note", QStringLiteral("ياداشت؟"));
    Text2 = named<QLineEdit>(this, "Text2");
    Text2->setReadOnly(true);
    EditNo = named<QLineEdit>(this, "EditNo");
    EditNo->setReadOnly(true);
    Text1 = named<QLineEdit>(this, "Text1");
    majorlbl = named<QLabel>(this, "majorlbl");
    minorlbl = named<QLabel>(this, "minorlbl");
    majorlbl->setText(QStringLiteral("0"));
    minorlbl->setText(QStringLiteral("0"));
    lblStatus = named<QLabel>(this, "lblStatus");
    mainlabel = named<QLabel>(this, "mainlabel");
    agentlabel = named<QLabel>(this, "agentlabel");
    DetailLabel = named<QLabel>(this, "DetailLabel");
    CostLabel = named<QLabel>(this, "CostLabel");
    Option1 = named<QRadioButton>(this, "Option1", QStringLiteral("حركت درستون"));
    Option2 = named<QRadioButton>(this, "Option2", QStringLiteral("حركت در رديف"));
    save_c = button(this, "save_c", "ذخيره ");
    Delete_c = button(this, "Delete_c", "حذف ");
    Report = button(this, "Report", "چاپ ");
    adjust_c = button(this, "adjust_c", "تنظيم ستونها");
    Return_c = button(this, "Return_c", "بازگشت");
    cmdFirst = button(this, "cmdFirst", "|<");
    cmdPrevious = button(this, "cmdPrevious", "<");
    cmdNext = button(this, "cmdNext", ">");
    cmdLast = button(this, "cmdLast", ">|");
    DeletedRowsID = named<QComboBox>(this, "DeletedRowsID");
    DeletedRowsID->setVisible(false);
    ProgressBar1 = named<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setVisible(false);
    MSHFlexGrid1 = named<FlexGrid>(this, "MSHFlexGrid1");
    MSHFlexGrid1->setRightToLeft(true);
    MSHFlexGrid1->setEditable(true);
    MSHFlexGrid1->setRows(kDesignRows);
    MSHFlexGrid1->setCols(kColumns);
    MSHFlexGrid1->setFixedCols(kFixedCols);
    MSHFlexGrid1->setSortOnHeaderClick(true);
    MSHFlexGrid1->setMouseTracking(true);
    // Enter walks the cells; Tab leaves the grid.
    MSHFlexGrid1->setTabKeyNavigation(false);

    auto* head = new QGridLayout;
    addLabelled(this, head, 0, 0, QStringLiteral("شماره موقت"), temp_doc_no);
    addLabelled(this, head, 0, 2, QStringLiteral("تاريخ"), DocDate);
    addLabelled(this, head, 0, 4, QStringLiteral("نوع سند"), typecombo);
    addLabelled(this, head, 0, 6, QStringLiteral("سيستم"), Syscombo);
    addLabelled(this, head, 1, 0, QStringLiteral("شرح"), Description);
    head->addWidget(Note, 1, 2);
    addLabelled(this, head, 1, 4, QStringLiteral("صادركننده"), Issueman);
    addLabelled(this, head, 1, 6, QStringLiteral("شماره قطعي"), Text2);
    addLabelled(this, head, 0, 8, QStringLiteral("دفعات اصلاح"), EditNo);
    head->addWidget(lblStatus, 1, 8, 1, 2);

    auto* info = new QGroupBox(QStringLiteral("اطلاعات رديف سند:"), this);
    layRowInfo(info, mainlabel, agentlabel, DetailLabel, CostLabel);
    stackParts(this, head, MSHFlexGrid1,
               totalsRow(this, QStringLiteral("تعداد رديف"), Text1, {Option1, Option2}, majorlbl, minorlbl),
               info,
               commandsRow({save_c, Delete_c, Report, adjust_c, Return_c}, ProgressBar1,
                           {cmdFirst, cmdPrevious, cmdNext, cmdLast}));
    // Tab, and Enter as Tab, go from the last head box into the rows grid.
    setTabOrder(Note, MSHFlexGrid1);

    CConnection& c = *gMainConn;
    m_query = std::make_unique<VoucherEditorQuery>(c);
    // The chart checks are created before the two checkers below, because both are built on the
    // same object.
    m_chart = std::make_unique<ProcedureChartChecks>(c);
    m_checker = std::make_unique<RowChecker>(
        *m_chart, CodeLengths{gCost1CodeLen, gCost2CodeLen, gDetail1CodeLen, gDetail2CodeLen});
    // This checker serves pasted rows. Its callback captures the window, which holds as long as
    // the checker stays a member and ends with the window.
    m_silent = std::make_unique<SilentCheck>(
        *m_chart, CodeLengths{gCost1CodeLen, gCost2CodeLen, gDetail1CodeLen, gDetail2CodeLen},
        [this](const QString& agent, const QString& detail, const QString& cost) {
            return m_query->descriptions(agent, detail, cost);
        });

    // Opening: the settings, the lookup lists, the grid.
    m_headDescRequired = m_query->required(QStringLiteral("SanadDesc"));
    m_rowDescRequired = m_query->required(QStringLiteral("ArticleDesc"));
    CenterAndStyleForm(this);
    // The combos get their lists before BlankGrid, which may select an issuer and a subsystem, and
    // before the type is remembered as the starting value.
    fillHeadLists(Issueman, typecombo, Syscombo, m_query->users(), m_query->activeTypes(),
                  m_query->subsystems());
    BlankGrid();
    MSHFlexGrid1->verticalHeader()->setMinimumSectionSize(
        MSHFlexGrid1->verticalHeader()->defaultSectionSize());
    MSHFlexGrid1->horizontalHeader()->setMinimumHeight(2 *
                                                       MSHFlexGrid1->verticalHeader()->defaultSectionSize());
    MSHFlexGrid1->setRow(MSHFlexGrid1->FixedRows());
    MSHFlexGrid1->setCol(Cost);
    save_c->setEnabled(MSHFlexGrid1->Cols() > MSHFlexGrid1->FixedCols());
    // Setting up the controls is no change of the voucher. The flag and the remembered type are
    // therefore taken last, as the baseline for HasUnsavedChanges.
    DataChanged = false;
    m_typeAtLoad = typecombo->BoundText();

    connect(save_c, &QPushButton::clicked, this, [this] { save(); });
    connect(Delete_c, &QPushButton::clicked, this, &frmAccountDetail::deleteVoucher);
    connect(Report, &QPushButton::clicked, this, &frmAccountDetail::printVoucher);
    connect(adjust_c, &QPushButton::clicked, this, &frmAccountDetail::showColumnDialog);
    connect(Return_c, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdFirst, &QPushButton::clicked, this, [this] { navigate(Move::First); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { navigate(Move::Previous); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { navigate(Move::Next); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { navigate(Move::Last); });
    for (QRadioButton* o : {Option1, Option2})
        connect(o, &QRadioButton::clicked, MSHFlexGrid1, [this] { MSHFlexGrid1->setFocus(); });
    // textEdited comes from typing and not from setText, so loading a voucher does not count as a
    // change. Code that alters these boxes for the user has to set DataChanged itself, as the
    // description picker does. The check box's clicked signal likewise stays silent on setChecked.
    connect(temp_doc_no, &QLineEdit::textEdited, this, [this] { DataChanged = true; });
    connect(Description, &QLineEdit::textEdited, this, [this] { DataChanged = true; });
    connect(Note, &QCheckBox::clicked, this, [this] { DataChanged = true; });
    // The date control reports every leave after any change, its own loading included: only a
    // different date is a change of the voucher.
    connect(DocDate->dateEntry(), &ShamsiD::Changed, this, [this] {
        if (DocDate->text() != m_dateShown) DataChanged = true;
        dateLeft();
        // Taken after dateLeft, which may have put the box back to no date; the next leave is then
        // compared with what the box really shows.
        m_dateShown = DocDate->text();
    });
    connect(MSHFlexGrid1, &FlexGrid::CellChanged, this, &frmAccountDetail::cellChanged);
    // No cell editor opens in a closed year or during a save. When one does open, m_freshEditor
    // tells editKey that the next key is the first one in it.
    connect(MSHFlexGrid1, &FlexGrid::BeforeEdit, this, [this](int, int, bool& cancel) {
        if (gYearClosed || m_saving) cancel = true;
        m_freshEditor = !cancel;
    });
    connect(MSHFlexGrid1, &FlexGrid::KeyDownEdit, this, &frmAccountDetail::editKey);
    connect(MSHFlexGrid1, &FlexGrid::ValidateEdit, this, &frmAccountDetail::validateEdit);
    connect(MSHFlexGrid1, &FlexGrid::AfterEdit, this, &frmAccountDetail::afterEdit);
    connect(MSHFlexGrid1, &FlexGrid::KeyDown, this, &frmAccountDetail::gridKeyDown);
    connect(MSHFlexGrid1, &FlexGrid::RowColChange, this, [this] {
        // Leaving a cell ends the busy state of a window opened without its save.
        m_busy = false;
        refreshLabels();
        highlight(MSHFlexGrid1->hasFocus() || MSHFlexGrid1->isAncestorOf(QApplication::focusWidget()));
    });

    // Coming into the grid from another control starts at the subsidiary; a closing cell editor
    // hands the focus back without moving, and so does the return from a window opened over this
    // one (the account-chain dialog leaves the row's description current).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool wasIn = old && (old == MSHFlexGrid1 || MSHFlexGrid1->isAncestorOf(old));
        const bool isIn = now && (now == MSHFlexGrid1 || MSHFlexGrid1->isAncestorOf(now));
        if (wasIn && !isIn) {
            highlight(false);
            m_busy = false;
        }
        if (now != MSHFlexGrid1 || wasIn) return;
        // The old widget is null when the focus comes from another application, and it belongs to
        // another window after a dialog. In both cases the current cell stays where it was.
        const bool fromThisWindow = old && old->window() == window();
        if (fromThisWindow && MSHFlexGrid1->Row() >= MSHFlexGrid1->FixedRows() &&
            MSHFlexGrid1->Col() != Agent)
            MSHFlexGrid1->setCol(Agent);
        highlight(true);
    });
    temp_doc_no->installEventFilter(this);
    Text1->installEventFilter(this);
    // Mouse moves over an item view arrive at its viewport, so the tooltip part of eventFilter
    // depends on the filter being there.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    // Some of these widgets already have the filter. Qt moves a filter that is installed again and
    // does not call it twice.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // These are the key combinations that windowKey and gridKeyDown act on, handed to the main
    // window as the editor's own. A shortcut added to either method belongs in this list too.
    QList<QKeySequence> own;
    for (Qt::Key k :
         {Qt::Key_S, Qt::Key_Z, Qt::Key_P, Qt::Key_F, Qt::Key_G, Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_D,
          Qt::Key_E, Qt::Key_Q, Qt::Key_R, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter})
        own << QKeySequence(Qt::ControlModifier | k);
    own << QKeySequence(Qt::AltModifier | Qt::Key_N) << QKeySequence(Qt::AltModifier | Qt::Key_D)
        << QKeySequence(Qt::Key_F1) << QKeySequence(Qt::Key_F3) << QKeySequence(Qt::Key_F4)
        << QKeySequence(Qt::Key_F5);
    MainWindow::setOwnKeys(this, own);
}

// The key is global and outlives the window; left set, it would make the next editor treat its
// voucher as one that is only shown.
frmAccountDetail::~frmAccountDetail() {
    gEditDocKey.clear();
}

QList<ComboItem> frmAccountDetail::currencies() {
    return currencyItems(m_query->currencies());
}

// Lays out the grid and drops the change flag and the queued deletions, so it belongs where the
// voucher's content is being replaced. It leaves m_suspendMarks off whatever it was before; a
// caller that goes on filling cells must switch it on again.
void frmAccountDetail::BlankGrid() {
    m_suspendMarks = true;
    grid::blankGrid(*MSHFlexGrid1, gDetailColumnSetting, currencies());
    // AddFlag must be set before this call, or a new voucher gets neither its subsystem nor the
    // current user as issuer.
    if (AddFlag) {
        Syscombo->setBoundText(QStringLiteral("5"));
        Issueman->setBoundText(QString::number(gUserID));
    }
    DataChanged = false;
    m_suspendMarks = false;
    // One row is the header: 21 grid rows show as 20.
    Text1->setText(QString::number(MSHFlexGrid1->Rows() - 1));
    DeletedRowsID->clear();
}

// Save needs both the add and the edit right, and a voucher that is not merely shown. This method
// can hide save_c but does not bring it back, so newVoucher and navigate set its visibility first
// and call this afterwards. Deleting needs its own right and also an open year.
void frmAccountDetail::SetFormButtons(const QString& rMenu) {
    Delete_c->setVisible(HasAccessRight(rMenu, rights::Delete) && gEditDocKey.isEmpty() && !gYearClosed);
    if (!(HasAccessRight(rMenu, rights::Add) && HasAccessRight(rMenu, rights::Edit)) ||
        !gEditDocKey.isEmpty())
        save_c->setVisible(false);
}

void frmAccountDetail::clearHead() {
    temp_doc_no->clear();
    Description->clear();
    Note->setChecked(false);
    Text2->clear();
    EditNo->clear();
    lblStatus->clear();
    MasterID = 0;
    m_version.clear();
    m_issuer = 0;
    Issueman->setBoundText(QString());
    DeletedRowsID->clear();
    // Emptying and resizing the grid are not the user's edits, so row marks are held back until
    // both are done. The rows are cleared before the count is set, since a new count alone would
    // not empty the rows that stay.
    m_suspendMarks = true;
    MSHFlexGrid1->clearDataRows();
    MSHFlexGrid1->setRows(kDesignRows);
    m_suspendMarks = false;
}

// The order matters: clearHead empties the issuer, then AddFlag goes on, and BlankGrid, which
// reads that flag, fills the issuer in again.
void frmAccountDetail::newVoucher(const QString& date) {
    clearHead();
    Listid = 0;
    AddFlag = true;
    gEditDocKey.clear();
    DocDate->setText(date);
    m_dateShown = DocDate->text();
    BlankGrid();
    typecombo->setBoundText(QStringLiteral("1"));
    // The preset type becomes the baseline, so a new voucher nobody has touched does not count as
    // changed.
    m_typeAtLoad = typecombo->BoundText();
    SumColumns();
    refreshLabels();
    save_c->setVisible(true);
    SetFormButtons(QStringLiteral("mnu22"));
    Delete_c->setEnabled(false);
}

// Takes the voucher from Listid, which the caller sets first, as navigate does.
void frmAccountDetail::SetList() {
    LoadVoucher(Listid);
    AddFlag = false;
    Delete_c->setEnabled(true);
}

void frmAccountDetail::LoadVoucher(qint64 id) {
    if (const std::optional<LoadedHead> h = m_query->head(id)) {
        showHead(headBoxes(), *h);
        m_dateShown = DocDate->text();
        Description->setText(h->description);
        // Version and issuer are kept as read and go back with the save; neither is taken from a
        // box the user can change.
        m_version = h->version;
        MasterID = h->id;
        m_issuer = h->issuer.toLongLong();
    }
    const std::optional<QList<VoucherRow>> rows = m_query->rows(id);
    if (!rows) {
        TemplateMsgBox(m_query->error(), mb::OKOnly, QString(), this);
        return;
    }
    m_suspendMarks = true;
    MSHFlexGrid1->clearDataRows();
    // Sized before the layout: a voucher with 12 rows needs 12 grid rows on top of the fixed ones.
    MSHFlexGrid1->setRows(MSHFlexGrid1->FixedRows() + int(rows->size()));
    BlankGrid();
    // BlankGrid has just switched the suspension off. Without this second setting the stored rows
    // written next could be marked as changed, and the voucher would ask to be saved right after
    // loading.
    m_suspendMarks = true;
    showStoredRows(*MSHFlexGrid1, *rows);
    Text1->setText(QString::number(MSHFlexGrid1->DataRows()));
    SumColumns();
    DataChanged = false;
    fitColumns(*MSHFlexGrid1);
    // The user's column setting goes on after the automatic fit, so that it has the last word.
    grid::applyColumnSetting(*MSHFlexGrid1, gDetailColumnSetting);
    // The loaded type is the new baseline; HasUnsavedChanges compares the combo with it.
    m_typeAtLoad = typecombo->BoundText();
    m_suspendMarks = false;
    refreshLabels();
}

bool frmAccountDetail::HasUnsavedChanges() const {
    return hasUnsavedChanges(typecombo->BoundText(), m_typeAtLoad, DataChanged,
                             grid::dataRows(*MSHFlexGrid1));
}

bool frmAccountDetail::ValidateVoucher() {
    VoucherDraft d;
    readDraft(headBoxes(), d);
    d.description = Description->text();
    d.headDescRequired = m_headDescRequired;
    d.rowDescRequired = m_rowDescRequired;
    d.rows = grid::dataRows(*MSHFlexGrid1);
    // Filled in grid order from the first data row, because validateVoucher pairs rowHidden with
    // rows by index: entry 0 belongs to the first row below the header.
    for (int r = MSHFlexGrid1->FixedRows(); r < MSHFlexGrid1->Rows(); ++r)
        d.rowHidden << MSHFlexGrid1->RowHidden(r);
    return acceptOrShow(
        validateVoucher(
            d, gFiscalYear,
            [this](const QString& date, double number) { return m_query->finalDateMessage(date, number); },
            [this] { return m_query->error(); }),
        this);
}

// True means that nothing is left unsaved, which includes having had nothing to save. navigate and
// closeEvent go on after a yes only when they get true; a refusal or a failed save keeps the user
// on the voucher.
bool frmAccountDetail::save() {
    // Events run while the rows are written: a second save may not start meanwhile.
    if (m_saving) return false;
    if (!gEditDocKey.isEmpty() || save_c->isHidden()) return false;
    if (!HasUnsavedChanges()) return true;
    if (!ValidateVoucher()) return false;
    // From here on cell editors, keys, navigation, deletion and closing are refused until the flag
    // goes off again.
    m_saving = true;
    save_c->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SaveHead h;
    h.add = AddFlag;
    h.masterId = MasterID;
    readHead(headBoxes(), h);
    h.description = Description->text();
    h.issuer = m_issuer;
    h.version = m_version;
    // The queue is read out before the save, since the reload at the end clears the combo through
    // BlankGrid.
    const QStringList deleted = queuedDeletions(*DeletedRowsID);
    VoucherSave saver(*gMainConn, SaveUser{gUserID, gUserGroupName, GetTodayShamsi(QString())});
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    saver.progress = [this](int row, int rows) {
        ProgressBar1->setRange(AddFlag ? 1 : 0, rows);
        ProgressBar1->setValue(row);
        // Lets the bar repaint, but it also delivers waiting clicks and keys; m_saving is what
        // keeps those from changing the voucher half way through.
        QCoreApplication::processEvents();
    };
    saver.sending = [this](int row) {
        // The title shows the number of the row being sent and is put back once the save returns.
        setWindowTitle(QString::number(row));
        QCoreApplication::processEvents();
    };
    const SaveOutcome o = saver.save(h, grid::rowsToSave(*MSHFlexGrid1), deleted, MSHFlexGrid1->DataRows());
    // Cursor, button, title and flag are all restored before the message appears, whether the save
    // worked or not.
    ProgressBar1->setVisible(false);
    setWindowTitle(QStringLiteral("سند"));
    QApplication::restoreOverrideCursor();
    save_c->setEnabled(true);
    m_saving = false;
    TemplateMsgBox(o.message, kInfo, o.title, this);
    // After a failure AddFlag, the row marks and the queued deletions are left as they were, so
    // the user can correct the voucher and save again.
    if (o.status != SaveOutcome::Saved) return false;
    MasterID = o.masterId;
    Listid = o.masterId;
    AddFlag = false;
    DataChanged = false;
    temp_doc_no->setText(o.tempNo);
    refreshList(o.tempNo);
    // Reading the voucher back brings in the stored rows and the current version and clears the
    // marks and the queue. A second save then starts from what is stored, not from the values of
    // the first load.
    LoadVoucher(Listid);
    Delete_c->setEnabled(true);
    return true;
}

// The cast finds out whether the list is also a QObject, whose destruction can be noticed. A list
// that is not one must outlive the editor, or be replaced by another call.
void frmAccountDetail::setListWindow(VoucherListNavigation* list) {
    m_list = list;
    m_listWindow = dynamic_cast<QObject*>(list);
    m_listIsWindow = m_listWindow != nullptr;
}

VoucherListNavigation* frmAccountDetail::list() const {
    // An empty m_listWindow has two meanings, and m_listIsWindow tells them apart: the list was a
    // window and has gone, which gives null, or it never was one, and then the plain pointer is
    // returned.
    return m_listIsWindow && !m_listWindow ? nullptr : m_list;
}

void frmAccountDetail::refreshList(const QString& tempNo) {
    // The list's row of the saved voucher becomes current; the editor stays on that voucher even
    // where the list's range does not hold it.
    if (VoucherListNavigation* l = list()) l->refillAt(tempNo);
}

void frmAccountDetail::deleteVoucher() {
    if (m_saving) return;
    if (!gEditDocKey.isEmpty() || gYearClosed || Delete_c->isHidden() || !Delete_c->isEnabled()) return;
    if (TemplateMsgBox(QStringLiteral("اين سند با كليه اطلاعات آن حذف شود؟"), mb::Question | mb::YesNo, kAsk,
                       this) == mb::Yes) {
        if (!m_query->deleteVoucher(MasterID, temp_doc_no->text().trimmed())) {
            TemplateMsgBox(m_query->error(), kInfo, QStringLiteral("پيام"), this);
            return;
        }
        // The list is filled again so that the deleted voucher disappears from it.
        if (VoucherListNavigation* l = list()) l->Fillgrid();
    }
    // Keeps closeEvent from offering to save the changes of a voucher that has just been deleted.
    m_closing = true;
    close();
}

// A new voucher has no place in the list yet, so there is nothing to move from until it is saved.
void frmAccountDetail::navigate(Move move) {
    if (AddFlag || m_saving) return;
    // The question comes up when the changes could be saved at all. Yes goes on after a successful
    // save, No lets the next voucher load over the changes, and Cancel stays.
    if (HasUnsavedChanges() && gEditDocKey.isEmpty() && !gYearClosed) {
        const int a = TemplateMsgBox(kSaveQuestion, mb::Question | mb::YesNoCancel, kWarning, this);
        if (a == mb::Cancel) return;
        if (a == mb::Yes && !save()) return;
    }
    VoucherListNavigation* l = list();
    if (!l) return;
    using ListMove = VoucherListNavigation::Move;
    const ListMove m = move == Move::First      ? ListMove::First
                       : move == Move::Previous ? ListMove::Previous
                       : move == Move::Next     ? ListMove::Next
                                                : ListMove::Last;
    // The list does the moving and the editor follows. If the list cannot move, the shown voucher
    // stays.
    if (!l->move(m)) return;
    const std::optional<ListedRow> row = l->currentVoucher();
    if (!row) return;
    Listid = row->id;
    gEditDocKey = row->reviewer;
    // A reviewed voucher brings its reviewer as the key. One that may not be edited for another
    // reason gets "0", which serves merely by not being empty: the tests of gEditDocKey then treat
    // both alike.
    if (gEditDocKey.isEmpty() && (!row->subsystemEditable || !row->access)) gEditDocKey = QStringLiteral("0");
    // Shown or hidden by the key first, because SetFormButtons can take the button away for
    // missing rights but not show it again.
    save_c->setVisible(gEditDocKey.isEmpty());
    SetFormButtons(QStringLiteral("mnu22"));
    SetList();
    lblStatus->setText(QStringLiteral("سند ") + row->counter);
}

// Closing waits while a save runs, since the save still uses this window and its grid. Otherwise
// the user is asked about changes that could be saved, and both Cancel and a save that fails keep
// the window open.
void frmAccountDetail::closeEvent(QCloseEvent* e) {
    if (m_saving) {
        e->ignore();
        return;
    }
    if (!m_closing && !gYearClosed && gEditDocKey.isEmpty() && HasUnsavedChanges()) {
        const int a = TemplateMsgBox(kSaveQuestion, mb::Question | mb::YesNoCancel, kWarning, this);
        if (a == mb::Cancel || (a == mb::Yes && !save())) {
            e->ignore();
            return;
        }
    }
    // The flag covers one closing; a window shown again must ask about its changes as usual.
    m_closing = false;
    gEditDocKey.clear();
    QWidget::closeEvent(e);
}

bool frmAccountDetail::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        SetFormButtons(QStringLiteral("mnu22"));
        m_suspendMarks = false;
        // In a window without its save button the busy state starts on. cellChanged then marks
        // nothing and gridKeyDown drops its later keys until another cell becomes current or the
        // focus leaves the grid.
        if (save_c->isHidden()) m_busy = true;
        m_skipNext = false;
        if (AddFlag) typecombo->setBoundText(QStringLiteral("1"));
    }
    return QWidget::event(e);
}

void frmAccountDetail::tempNoLeft() {
    const QString date = DocDate->text();
    const QString number = temp_doc_no->text();
    if (date == JalaliDateControl::kNoDate || number.trimmed().isEmpty()) return;
    // Here -1 is the good answer, no clash, and any other number means the temporary number is
    // taken. tempCheckDate in dateLeft works the other way round: there -1 is the refusal.
    const std::optional<int> r = m_query->tempCheckNumber(number, date, Listid);
    if (!r) {
        TemplateMsgBox(m_query->error(), mb::OKOnly, QString(), this);
        return;
    }
    if (*r != -1) {
        temp_doc_no->clear();
        TemplateMsgBox(QStringLiteral("شماره موقت تكراري است"), kInfo, kWarning, this);
    }
}

void frmAccountDetail::dateLeft() {
    const QString date = DocDate->text();
    // The year is tested here before the server is asked: in fiscal year 1403 the date 021230
    // gives 1402 and is cleared. An empty date is left out, as its leading 00 is no real year.
    if (date != JalaliDateControl::kNoDate && ShortYearToFull(date.left(2).toInt()) != gFiscalYear) {
        DocDate->setText(JalaliDateControl::kNoDate);
        DataChanged = true;
        TemplateMsgBox(QStringLiteral("تاريخ سند با سال سيستم مغاير است"), kInfo, kWarning, this);
        DocDate->dateEntry()->box(ShamsiD::DayBox)->setFocus();
        return;
    }
    if (date == JalaliDateControl::kNoDate) return;
    const std::optional<int> r = m_query->tempCheckDate(leadingValue(temp_doc_no->text()), date, Listid);
    if (!r) {
        TemplateMsgBox(m_query->error(), mb::OKOnly, QString(), this);
        return;
    }
    if (*r == -1) {
        // The temporary number goes together with the refused date, so neither stays behind
        // without the other.
        temp_doc_no->clear();
        DocDate->setText(JalaliDateControl::kNoDate);
        TemplateMsgBox(QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد"), kInfo, kWarning, this);
    }
}

bool frmAccountDetail::windowKey(QKeyEvent* k) {
    const bool inGrid = MSHFlexGrid1->hasFocus() || MSHFlexGrid1->isAncestorOf(QApplication::focusWidget());
    // The mask leaves out the keypad flag, so Ctrl with the keypad's Enter works like Ctrl with
    // the main one.
    const Qt::KeyboardModifiers mods =
        k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (k->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        ShowHelpTopic(QStringLiteral("Html\\Asnad.htm"));
        return true;
    }
    if (mods == Qt::ControlModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && inGrid) {
        openChain();
        return true;
    }
    if (mods == Qt::AltModifier && k->key() == Qt::Key_D && QApplication::focusWidget() == Description) {
        frmMDscDlg picker(this);
        picker.showModal();
        if (!picker.SelectedDsc.isEmpty()) {
            Description->setText(Description->text() + picker.SelectedDsc);
            // setText does not raise textEdited, so the change has to be recorded here.
            DataChanged = true;
        }
        return true;
    }
    if (mods == Qt::AltModifier && k->key() == Qt::Key_N) {
        // Its rows come back only through the clipboard, pasted with Ctrl+V.
        frmSelDocDlg copy(this);
        RunModal(copy);
        window()->activateWindow();
        MSHFlexGrid1->setFocus();
        return true;
    }
    // Inside the grid these keys are not taken, and Ctrl combinations go on to gridKeyDown.
    if (inGrid || mods != Qt::ControlModifier) return false;
    switch (k->key()) {
    case Qt::Key_S:
        if (gEditDocKey.isEmpty()) clickIfActive(save_c);
        return true;
    case Qt::Key_Z:
        clickIfActive(Return_c);
        return true;
    case Qt::Key_P:
        clickIfActive(Report);
        return true;
    default:
        return false;
    }
}

// Returning true swallows the event. Key presses go to windowKey first, so the window's shortcuts
// win over what the focused box would do with them.
bool frmAccountDetail::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        // Keys wait until the save has ended.
        if (m_saving) return true;
        auto* k = static_cast<QKeyEvent*>(e);
        if (windowKey(k)) return true;
        if (watched == Text1 && !k->text().isEmpty() &&
            !(k->text().at(0) >= QLatin1Char('0') && k->text().at(0) <= QLatin1Char('9')))
            return k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Return &&
                   k->key() != Qt::Key_Enter;
        // Enter moves on from the head boxes as Tab does.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier &&
            qobject_cast<QWidget*>(watched) && !MSHFlexGrid1->isAncestorOf(static_cast<QWidget*>(watched)) &&
            watched != MSHFlexGrid1 && !qobject_cast<QPushButton*>(watched)) {
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        if (watched == temp_doc_no) tempNoLeft();
        if (watched == Text1) rowCountLeft();
    } else if (e->type() == QEvent::MouseMove && watched == MSHFlexGrid1->viewport()) {
        const QModelIndex i = MSHFlexGrid1->indexAt(static_cast<QMouseEvent*>(e)->pos());
        // The index counts in the view's terms; gridRow turns it into the row number that
        // TextMatrix expects, header rows included.
        if (i.isValid())
            MSHFlexGrid1->setToolTip(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->gridRow(i), i.column()));
    } else if (e->type() == QEvent::Enter) {
        tipOnEnter(watched, {mainlabel, agentlabel, DetailLabel, CostLabel});
    }
    return QWidget::eventFilter(watched, e);
}

// The box can add rows but not remove any: with 20 rows, 30 adds ten, while 5 changes nothing and
// the box goes back to 20. Text that is no number counts as 0. The added rows are not marked, so
// they are nothing to save by themselves.
void frmAccountDetail::rowCountLeft() {
    const int n = Text1->text().toInt();
    if (n > MSHFlexGrid1->DataRows()) {
        m_suspendMarks = true;
        MSHFlexGrid1->setRows(MSHFlexGrid1->FixedRows() + n);
        grid::renumberRows(*MSHFlexGrid1);
        MSHFlexGrid1->setRow(MSHFlexGrid1->FixedRows());
        m_suspendMarks = false;
    }
    Text1->setText(QString::number(MSHFlexGrid1->DataRows()));
}

// ---- the rows grid -----------------------------------------------------------------------------

void frmAccountDetail::markRow(int row) {
    windows::markRow(*MSHFlexGrid1, row);
}

void frmAccountDetail::highlight(bool on) {
    m_highlight.set(*MSHFlexGrid1, on);
}

// Marks a row when one of its cells changes. Writes made by the code are held off by the two
// flags, and the Changed column is left out because the mark is itself a cell there and would lead
// back into this method.
void frmAccountDetail::cellChanged(int row, int col) {
    if (m_suspendMarks || m_busy || col == Changed || row < MSHFlexGrid1->FixedRows()) return;
    markRow(row);
}

void frmAccountDetail::editKey(int, int col, int& key, Qt::KeyboardModifiers mods) {
    // The key that opens a cell's editor replaces what the cell held.
    const bool fresh = m_freshEditor;
    m_freshEditor = false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter is only noted here: the entry still has to be checked, and afterEdit makes the
        // move when it was accepted. With Ctrl held there is no move, as that combination opens
        // the chain dialog.
        m_enterPending = !(mods & Qt::ControlModifier);
        return;
    }
    filterEditKey(*MSHFlexGrid1, col, key, mods, fresh);
}

// Typed entries and the codes chosen in the chain dialog share this check. Pasted rows go through
// m_silent instead.
bool frmAccountDetail::checkCell(int row, int col, QString& text) {
    // The value marks its row once, after the check.
    m_suspendMarks = true;
    const bool ok = checkEditedCell(*m_checker, *MSHFlexGrid1, row, col, text, this);
    m_suspendMarks = false;
    return ok;
}

void frmAccountDetail::validateEdit(int row, int col, bool& cancel) {
    if (!settleEditText(*MSHFlexGrid1, [&](QString& text) { return checkCell(row, col, text); })) {
        cancel = true;
        // The refused entry keeps its editor open. A noted Enter must be forgotten with it, or a
        // later edit ended in another way would still move the cell.
        m_enterPending = false;
        return;
    }
    markRow(row);
}

void frmAccountDetail::afterEdit(int row, int) {
    m_suspendMarks = false;
    // Descriptions and totals are brought up to date for the edited row before a noted Enter moves
    // away from it.
    describeRow(row);
    if (m_enterPending) {
        m_enterPending = false;
        enterOrder();
    }
}

void frmAccountDetail::describeRow(int row) {
    // Descriptions are written into cells of the row, and the busy flag keeps cellChanged from
    // marking it for them. Whether the row counts as changed is decided by the callers through
    // markRow.
    m_busy = true;
    describeGridRow(*m_query, *MSHFlexGrid1, row, this);
    refreshLabels();
    SumColumns();
    m_busy = false;
}

bool frmAccountDetail::hasChainRow() const {
    return MSHFlexGrid1->Row() >= MSHFlexGrid1->FixedRows();
}

// Puts the chosen codes into the current row, the same one openChain started from. It does nothing
// without a data row, in a closed year or in a voucher that is only shown.
void frmAccountDetail::applyChain(const ChainCodes& codes) {
    FlexGrid* g = MSHFlexGrid1;
    const int row = g->Row();
    if (!hasChainRow() || gYearClosed || !gEditDocKey.isEmpty()) return;
    writeChainCodes(
        *g, row, codes.agent, codes.detail, codes.cost,
        [&](int col, QString& text) { return checkCell(row, col, text); },
        [&](bool written) {
            // When no code was written the row must not be marked, as it would then be saved as
            // changed. Its descriptions are refreshed either way.
            if (written) markRow(row);
            describeRow(row);
        });
    highlight(true);
}

void frmAccountDetail::openChain() {
    // No cell may change in a closed year, in a voucher that is only shown, or during a save.
    if (gYearClosed || !gEditDocKey.isEmpty() || m_saving) return;
    FlexGrid* g = MSHFlexGrid1;
    // The Enter of Ctrl+Enter must not move the cell. Qt hands the keys over as one event,
    // consumed here, so the flag ends with the dialog and drops no later key.
    m_skipNext = true;
    if (g->Row() >= g->FixedRows()) g->setCol(Agent);
    {
        // The inner block destroys the dialog before the window is activated and the grid takes
        // the focus back.
        frmRelations_ dialog(*this, this);
        dialog.showModal();
    }
    m_skipNext = false;
    window()->activateWindow();
    g->setFocus();
}

void frmAccountDetail::printVoucher() {
    if (m_saving) return;
    // A voucher not yet saved has no temporary number and prints nothing.
    vouchers::prints::printVoucher(temp_doc_no->text(), DocDate->text(), this);
}

void frmAccountDetail::refreshLabels() {
    showRowLabels(*MSHFlexGrid1, mainlabel, agentlabel, DetailLabel, CostLabel);
}

void frmAccountDetail::SumColumns() {
    showTotals(*MSHFlexGrid1, majorlbl, minorlbl);
}

void frmAccountDetail::enterOrder() {
    FlexGrid* g = MSHFlexGrid1;
    if (g->Row() < g->FixedRows()) return;
    // carryOutEnter gets the rule for the move and the step to the next row as functions. A false
    // answer ends the method without scrolling or refreshing the labels.
    if (!carryOutEnter(*g, &enterMove, [this] { moveToNextRow(); })) return;
    g->scrollTo(g->indexOf(g->Row(), g->Col()));
    refreshLabels();
}

void frmAccountDetail::moveToNextRow() {
    FlexGrid* g = MSHFlexGrid1;
    m_suspendMarks = true;
    const int next = g->Row() + 1;
    // On the last row one more is added before the move, since the target must exist: with 21 grid
    // rows and row 20 current, the count becomes 22 and row 21 becomes current.
    if (g->Row() == g->Rows() - 1) {
        g->setRows(g->Rows() + 1);
        Text1->setText(QString::number(g->DataRows()));
    }
    g->setRow(next);
    g->setCol(Agent);
    // Marks are suspended in this method, so the mark and the user's id are written by hand.
    g->setTextMatrix(next, Changed, QStringLiteral("1"));
    g->setTextMatrix(next, User, QString::number(gUserID));
    g->scrollTo(g->indexOf(next, Agent));
    grid::renumberRows(*g);
    m_suspendMarks = false;
}

// The new row takes the position given and pushes the rest down: Ctrl+Insert passes the row below
// the current one, Ctrl+Q the current row itself. Numbers and the count box are brought up to date
// afterwards.
void frmAccountDetail::insertRow(int at) {
    FlexGrid* g = MSHFlexGrid1;
    g->addRow(QStringList(), at);
    g->setRow(at);
    Text1->setText(QString::number(g->DataRows()));
    grid::renumberRows(*g);
}

void frmAccountDetail::deleteRow() {
    FlexGrid* g = MSHFlexGrid1;
    const int r = g->Row();
    if (r < g->FixedRows()) return;
    // Row 1 is queued like any stored row: only an empty or 0 id is a row never stored.
    const qint64 id = cellId(g->TextMatrix(r, RowId));
    // A row is queued when it is stored and belongs to this voucher, so removing a row that
    // carries another voucher's id deletes nothing there. DataChanged is needed because the row
    // takes its own mark with it when it leaves the grid.
    if (id > 0 && cellId(g->TextMatrix(r, MasterId)) == MasterID) {
        DeletedRowsID->addItem(QString::number(id));
        DataChanged = true;
    }
    g->RemoveItem(r);
    SumColumns();
    grid::renumberRows(*g);
    Text1->setText(QString::number(g->DataRows()));
    // The row that moved up becomes current. After deleting row 5 of five, 5 grid rows are left
    // with the header, and the smaller of 5 and 4 selects row 4.
    if (g->DataRows() > 0) g->setRow(std::min(r, g->Rows() - 1));
}

void frmAccountDetail::askRowNumber() {
    const std::optional<QString> typed = windows::askRowNumber(this);
    // Done before the answer is looked at, so a cancelled question also leaves the user in the
    // grid.
    MSHFlexGrid1->setFocus();
    if (!typed) return;
    const std::optional<int> row = grid::rowOfNumber(*MSHFlexGrid1, *typed);
    if (!row) return;
    MSHFlexGrid1->setRow(*row);
    MSHFlexGrid1->scrollTo(MSHFlexGrid1->indexOf(*row, MSHFlexGrid1->Col()));
}

void frmAccountDetail::swapAgentAndDescription() {
    if (TemplateMsgBox(kSwapQuestion, mb::Question | mb::YesNo | mb::MsgBoxRight | mb::MsgBoxRtlReading, kAsk,
                       this) != mb::Yes)
        return;
    // m_suspendMarks stays off here, so the swapped cells can mark their rows through cellChanged.
    grid::swapColumns(*MSHFlexGrid1, Agent, Desc);
    refreshLabels();
}

void frmAccountDetail::applyColumnSetting(const QString& setting) {
    grid::applyColumnSetting(*MSHFlexGrid1, setting);
}

void frmAccountDetail::showColumnDialog() {
    adjust::choose(this, this);
}

void frmAccountDetail::copyRows() {
    copySelection(*MSHFlexGrid1);
}

void frmAccountDetail::pasteRows() {
    if (m_saving) return;
    // Nothing may change in a closed year or in a voucher that is only shown.
    if (gYearClosed || !gEditDocKey.isEmpty()) return;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    FlexGrid* g = MSHFlexGrid1;
    paste::FlexRowGrid rows(*g);
    const paste::Block at = paste::selection(*g);
    const QList<paste::PastedRow> pasted = paste::pasteText(rows, at.row1, at.col1, text);
    // The ids of the pasted rows are settled for this voucher before the rows are marked and
    // checked below, because save and deleteRow go by those ids.
    paste::settleRowIds(rows, MasterID);
    for (const paste::PastedRow& p : pasted) {
        markRow(p.row);
        // Written codes or amounts need the check, and so do amounts that were refused. A paste
        // into the description alone needs just the mark.
        const bool amounts = p.wrote(Debit) || p.wrote(Credit);
        if (amounts || p.wrote(Agent) || p.wrote(Detail) || p.wrote(Cost) || !p.refusedAmounts.isEmpty())
            checkPastedRow(*m_silent, *g, p.row, amounts, p.refusedAmounts, this);
    }
    // A paste may have added rows, so numbers, count, totals and labels are all brought up to date
    // once, after the last row.
    grid::renumberRows(*g);
    Text1->setText(QString::number(g->DataRows()));
    SumColumns();
    refreshLabels();
    fitColumns(*g);
    // Leaving the current cell checks it as a typed entry.
    if (g->Row() >= g->FixedRows() && g->Col() >= g->FixedCols() && !g->ColHidden(g->Col())) g->EditCell();
}

// The key comes by reference, and setting it to 0 tells the grid that it has been used. The order
// of the tests matters: finding, going to a row, copying, pasting and sorting come before the busy
// test and so also work in a voucher that is only shown.
void frmAccountDetail::gridKeyDown(int& key, Qt::KeyboardModifiers mods) {
    FlexGrid* g = MSHFlexGrid1;
    // An Enter that closes the cell editor reaches the grid too: the move follows the edit.
    if (g->isEditing()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) key = 0;
        return;
    }
    const bool ctrl =
        (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    if (ctrl && key == Qt::Key_F) {
        key = 0;
        AskGridFind(this, g);
        return;
    }
    if (ctrl && key == Qt::Key_G) {
        key = 0;
        askRowNumber();
        return;
    }
    if (ctrl && (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_Insert)) {
        copyRows();
        // The view's own copy would put the current cell alone on the clipboard.
        if (key != Qt::Key_Insert) {
            key = 0;
            return;
        }
    }
    if (ctrl && key == Qt::Key_V) {
        pasteRows();
        key = 0;
        return;
    }
    if (key == Qt::Key_F5) {
        const int col = g->Col();
        // Sorting by row number undoes an order made by clicking a header. The current column is
        // kept over the sort.
        g->Sort(Counter, true);
        g->setCol(col);
        key = 0;
        return;
    }
    // m_skipNext drops a single key and m_busy drops keys for as long as it is on. What follows,
    // from Enter down to F4, is reached only when both are off.
    if (m_busy || m_skipNext) {
        m_skipNext = false;
        key = 0;
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(mods & Qt::ControlModifier)) {
        enterOrder();
        key = 0;
        return;
    }
    if (key == Qt::Key_F3) {
        key = 0;
        GridFindNext(this, g);
        return;
    }
    const int r = g->Row();
    if (ctrl) {
        switch (key) {
        // Ctrl+Insert has two effects: the selection was copied further up, and here a row is
        // added below the current one.
        case Qt::Key_Insert:
            if (r >= g->FixedRows()) insertRow(r + 1);
            key = 0;
            return;
        case Qt::Key_Q:
            if (r >= g->FixedRows()) insertRow(r);
            key = 0;
            return;
        case Qt::Key_Delete:
            deleteRow();
            key = 0;
            return;
        case Qt::Key_E:
            key = 0;
            swapAgentAndDescription();
            return;
        case Qt::Key_D:
            // What is remembered is the row's number and not its content: Ctrl+R repeats whatever
            // the row with that number holds at that moment.
            m_copiedRow = QString::number(cellId(g->TextMatrix(r, Counter)));
            m_copied = true;
            key = 0;
            return;
        case Qt::Key_R: {
            key = 0;
            if (!m_copied || r < g->FixedRows()) return;
            // False means that no row has the number any more. The memory is cleared, so further
            // presses of Ctrl+R do nothing until Ctrl+D picks a row again.
            if (!repeatRow(*g, r, m_copiedRow.toInt())) {
                m_copied = false;
                TemplateMsgBox(kCopiedRowGone, kInfo, QStringLiteral("اخطار"), this);
            }
            return;
        }
        default:
            return;
        }
    }
    if (key == Qt::Key_F4 && r >= g->FixedRows()) {
        swapAmounts(*g, r);
        // Debit and credit of the row have changed places, so both column totals are out of date.
        SumColumns();
        key = 0;
    }
}
