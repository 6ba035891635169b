/*
 * Shows one stored voucher, its head for reading and its rows in a grid, and carries the steps its
 * derived editor shares. The list gives an id through Listid; SetList hands it to LoadVoucher,
 * which clears the head, fills head and rows and resets the change state. Pasting, the chain
 * dialog and the grid keys change rows; cellChanged marks them and renews the totals, unless
 * m_suspendMarks is set because the program itself is writing. navigate offers to save changes
 * before it loads another voucher, and m_saving blocks navigation, pasting and the chain
 * meanwhile.
 */
#include "vouchers/viewer/frmAccountdetailv.h"

#include "base/JalaliCalendar.h"
#include "chart/chain/frmRelations.h"
#include "chart/pickers/frmGeneralDescription.h"
#include "chart/pickers/GeneralDescriptionQuery.h"
#include "chart/pickers/GeneralDescriptionRules.h"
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
#include "platform/MessageBox.h"
#include "vouchers/prints/VoucherPrints.h"
#include "vouchers/viewer/ViewerSave.h"
#include "vouchers/voucher/EditorGlobals.h"
#include "vouchers/voucher/RowPaste.h"
#include "vouchers/voucher/VoucherRules.h"
#include "vouchers/widgets/VoucherGrid.h"
#include "vouchers/widgets/VoucherWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace vouchers;
using namespace vouchers::rows;
using namespace vouchers::windows;

namespace {

const QString kVoucherRights = QStringLiteral("mnu22");
// The general-description window's own key: F7 writes only with the rights its save needs.
const QString kDescriptionRights = QStringLiteral("mnu11");

// Holds the one open viewer. The QPointer turns null by itself once the window is destroyed, so
// instance() then reports none and obtain() builds a new one.
QPointer<frmAccountdetailv>& theViewer() {
    static QPointer<frmAccountdetailv> viewer;
    return viewer;
}

} // namespace

frmAccountdetailv* frmAccountdetailv::instance() {
    return theViewer().data();
}

frmAccountdetailv* frmAccountdetailv::obtain(QWidget* opener) {
    if (frmAccountdetailv* v = instance()) return v;
    auto* v = new frmAccountdetailv;
    auto* main = opener ? qobject_cast<MainWindow*>(opener->window()) : nullptr;
    if (main)
        main->addChildWindow(v);
    else
        v->setAttribute(Qt::WA_DeleteOnClose);
    return v;
}

frmAccountdetailv::frmAccountdetailv(QWidget* parent)
    : frmAccountdetailv(parent, QStringLiteral("frmAccountdetailv"), QStringLiteral("اطلاعات سند")) {
    theViewer() = this;
}

// Builds the controls, then the query and check objects, then fills the lists and the blank grid,
// and connects the signals after that, so the set-up marks no row. gMainConn and the code lengths
// of the login have to be in place by then.
frmAccountdetailv::frmAccountdetailv(QWidget* parent, const QString& name, const QString& caption)
    : QWidget(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));

    temp_doc_no = named<QLineEdit>(this, "temp_doc_no");
    Text2 = named<QLineEdit>(this, "Text2");
    DocDate = named<JalaliDateControl>(this, "DocDate");
    typecombo = named<DataCombo>(this, "typecombo");
    Issueman = named<DataCombo>(this, "Issueman");
    Syscombo = named<DataCombo>(this, "Syscombo");
    Note = named<QCheckBox>(this, "Note", QStringLiteral("ياداشت؟"));
    Note->setStyleSheet(QStringLiteral("color: red"));
    Description = named<QPlainTextEdit>(this, "Description");
    Description->setMaximumHeight(60);
    Text1 = named<QLineEdit>(this, "Text1");
    MSHFlexGrid1 = named<FlexGrid>(this, "MSHFlexGrid1");
    Frame1 = named<QGroupBox>(this, "Frame1", QStringLiteral("اطلاعات رديف سند:"));
    mainlabel = named<QLabel>(Frame1, "mainlabel");
    agentlabel = named<QLabel>(Frame1, "agentlabel");
    DetailLabel = named<QLabel>(Frame1, "DetailLabel");
    CostLabel = named<QLabel>(Frame1, "CostLabel");
    mainlabel->setStyleSheet(QStringLiteral("color: blue"));
    agentlabel->setStyleSheet(QStringLiteral("color: darkgreen"));
    DetailLabel->setStyleSheet(QStringLiteral("color: darkred"));
    CostLabel->setStyleSheet(QStringLiteral("color: purple"));
    majorlbl = named<QLabel>(this, "majorlbl");
    minorlbl = named<QLabel>(this, "minorlbl");
    majorlbl->setText(QStringLiteral("0"));
    minorlbl->setText(QStringLiteral("0"));
    lblStatus = named<QLabel>(this, "lblStatus");
    Report = button(this, "Report", "چاپ ");
    adjust_c = button(this, "adjust_c", "تنظيم ستونها");
    return_c = button(this, "return_c", "بازگشت");
    cmdFirst = button(this, "cmdFirst", "|<");
    cmdPrevious = button(this, "cmdPrevious", "<");
    cmdNext = button(this, "cmdNext", ">");
    cmdLast = button(this, "cmdLast", ">|");
    for (QPushButton* b : {Report, adjust_c, return_c, cmdFirst, cmdPrevious, cmdNext, cmdLast})
        b->setAutoDefault(false);
    cmdFirst->setToolTip(QStringLiteral("ابتدا"));
    cmdPrevious->setToolTip(QStringLiteral("قبل"));
    cmdNext->setToolTip(QStringLiteral("بعد"));
    cmdLast->setToolTip(QStringLiteral("انتها"));
    // A hidden box used as a list: deleteRow adds the ids of removed stored rows, saveShown sends
    // them, and BlankGrid empties it.
    DeletedRowsID = named<QComboBox>(this, "DeletedRowsID");
    EditNo = named<QLineEdit>(this, "EditNo");
    FormAccess = named<QLineEdit>(this, "FormAccess");
    FormAccess->setText(QStringLiteral("1111"));
    Option1 = named<QRadioButton>(this, "Option1", QStringLiteral("حركت درستون"));
    Option2 = named<QRadioButton>(this, "Option2", QStringLiteral("حركت در رديف"));
    ProgressBar1 = named<QProgressBar>(this, "ProgressBar1");
    for (QWidget* w :
         std::initializer_list<QWidget*>{DeletedRowsID, EditNo, FormAccess, Option1, Option2, ProgressBar1})
        w->setVisible(false);

    // The head is for reading only.
    for (QWidget* w : std::initializer_list<QWidget*>{temp_doc_no, Text2, Note, Description, Text1, typecombo,
                                                      Issueman, Syscombo})
        w->setEnabled(false);
    temp_doc_no->setReadOnly(true);
    Text2->setReadOnly(true);
    Description->setReadOnly(true);
    DocDate->dateEntry()->setLocked(true);

    MSHFlexGrid1->setRightToLeft(true);
    MSHFlexGrid1->setEditable(false);
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setCols(kColumns);
    MSHFlexGrid1->setFixedCols(kFixedCols);
    MSHFlexGrid1->setMouseTracking(true);
    MSHFlexGrid1->setTabKeyNavigation(false);

    auto* head = new QGridLayout;
    addLabelled(this, head, 0, 0, QStringLiteral("شماره فرعي"), temp_doc_no);
    addLabelled(this, head, 0, 2, QStringLiteral("شماره قطعي"), Text2)->setVisible(false);
    addLabelled(this, head, 0, 4, QStringLiteral("تاريخ سند"), DocDate);
    addLabelled(this, head, 0, 6, QStringLiteral("نوع سند"), typecombo);
    addLabelled(this, head, 1, 0, QStringLiteral("كاربر"), Issueman);
    addLabelled(this, head, 1, 2, QStringLiteral("سيستم "), Syscombo);
    head->addWidget(Note, 1, 4);
    head->addWidget(lblStatus, 1, 6, 1, 2);
    addLabelled(this, head, 2, 0, QStringLiteral("توضيحات"), Description);
    head->addWidget(Description, 2, 1, 1, 7);

    layRowInfo(Frame1, mainlabel, agentlabel, DetailLabel, CostLabel);
    stackParts(
        this, head, MSHFlexGrid1, totalsRow(this, QStringLiteral("تعدادرديف"), Text1, {}, majorlbl, minorlbl),
        Frame1,
        commandsRow({Report, adjust_c, return_c}, ProgressBar1, {cmdFirst, cmdPrevious, cmdNext, cmdLast}));

    // The lookup lists are read once and kept by the boxes for as long as the window is open.
    m_query = std::make_unique<VoucherEditorQuery>(*gMainConn);
    m_chart = std::make_unique<ProcedureChartChecks>(*gMainConn);
    // The silent check is given the chart checks and a callback into m_query, so both have to be
    // built before it and must stay alive while it is used.
    m_silent = std::make_unique<SilentCheck>(
        *m_chart, CodeLengths{gCost1CodeLen, gCost2CodeLen, gDetail1CodeLen, gDetail2CodeLen},
        [this](const QString& agent, const QString& detail, const QString& cost) {
            return m_query->descriptions(agent, detail, cost);
        });
    CenterAndStyleForm(this);
    fillHeadLists(Issueman, typecombo, Syscombo, m_query->users(), m_query->activeTypes(),
                  m_query->subsystems());
    BlankGrid();
    MSHFlexGrid1->horizontalHeader()->setMinimumHeight(2 *
                                                       MSHFlexGrid1->verticalHeader()->defaultSectionSize());
    MSHFlexGrid1->setRow(MSHFlexGrid1->FixedRows());
    MSHFlexGrid1->setCol(Cost);
    DataChanged = false;
    ImportFile = false;

    connect(return_c, &QPushButton::clicked, this, &QWidget::close);
    connect(Report, &QPushButton::clicked, this, &frmAccountdetailv::printVoucher);
    connect(adjust_c, &QPushButton::clicked, this, &frmAccountdetailv::chooseColumns);
    connect(cmdFirst, &QPushButton::clicked, this, [this] { navigate(viewer::Move::First); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { navigate(viewer::Move::Previous); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { navigate(viewer::Move::Next); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { navigate(viewer::Move::Last); });
    for (QRadioButton* o : {Option1, Option2})
        connect(o, &QRadioButton::clicked, MSHFlexGrid1, [this] { MSHFlexGrid1->setFocus(); });
    connect(MSHFlexGrid1, &FlexGrid::CellChanged, this, &frmAccountdetailv::cellChanged);
    connect(MSHFlexGrid1, &FlexGrid::KeyDown, this, &frmAccountdetailv::gridKeyDown);
    connect(MSHFlexGrid1, &FlexGrid::RowColChange, this, [this] {
        refreshLabels();
        highlight(MSHFlexGrid1->hasFocus());
    });
    // The current cell is highlighted only while the grid has the focus. The signal belongs to the
    // application and fires for other windows too, so both widgets are compared; the connection
    // ends with this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == MSHFlexGrid1 && now != MSHFlexGrid1) highlight(false);
        if (now == MSHFlexGrid1 && old != MSHFlexGrid1) highlight(true);
    });

    // Key preview: the window sees its keys before its controls, and they beat the menu's.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    // findChildren goes through all levels, but it finds only what exists now. A control added
    // later, such as the buttons of the derived editor, needs the filter installed on it
    // separately, or windowKey misses its keys.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    QList<QKeySequence> own;
    for (Qt::Key k :
         {Qt::Key_Z, Qt::Key_P, Qt::Key_F, Qt::Key_G, Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_D, Qt::Key_E,
          Qt::Key_Q, Qt::Key_R, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter})
        own << QKeySequence(Qt::ControlModifier | k);
    own << QKeySequence(Qt::ShiftModifier | Qt::Key_Insert) << QKeySequence(Qt::Key_F1)
        << QKeySequence(Qt::Key_F3) << QKeySequence(Qt::Key_F4) << QKeySequence(Qt::Key_F7)
        << QKeySequence(Qt::Key_F8) << QKeySequence(Qt::Key_G) << QKeySequence(Qt::Key_Escape);
    MainWindow::setOwnKeys(this, own);
}

frmAccountdetailv::~frmAccountdetailv() = default;

void frmAccountdetailv::showViewer() {
    // In the main window the parent is the MDI frame around this widget: it has to be shown and
    // made active as well. Without a parent the window shows itself. The focus goes to the grid
    // last, because the row keys work only there.
    QWidget* shown = parentWidget() ? parentWidget() : this;
    shown->show();
    show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->mdiArea()->setActiveSubWindow(sub);
    activateWindow();
    MSHFlexGrid1->setFocus();
}

// Numbers the cells row by row from 0: with 20 columns, row 2 and column 3 give 2 * 20 + 3 = 43.
int frmAccountdetailv::faIndex(int row, int col) const {
    return row * MSHFlexGrid1->Cols() + col;
}

QList<ComboItem> frmAccountdetailv::currencies() {
    return currencyItems(m_query->currencies());
}

// Resets the grid, the row count, the queue of deleted ids and the change flag. Marking is
// suspended for the writes and switched on again at the end, so a caller that had it suspended
// must suspend it anew.
void frmAccountdetailv::BlankGrid() {
    m_suspendMarks = true;
    grid::blankGrid(*MSHFlexGrid1, gDetailColumnSetting, currencies());
    DataChanged = false;
    Text1->setText(QString::number(MSHFlexGrid1->DataRows()));
    DeletedRowsID->clear();
    m_suspendMarks = false;
}

void frmAccountdetailv::SetList() {
    LoadVoucher(Listid);
    AddFlag = false;
}

// Besides the boxes this drops MasterID, m_version and m_issuer, which saveShown copies into the
// head it sends. They stay zero and empty when the voucher's head cannot be read.
void frmAccountdetailv::clearHead() {
    temp_doc_no->clear();
    DocDate->setText(JalaliDateControl::kNoDate);
    EditNo->clear();
    Note->setChecked(false);
    Description->clear();
    m_version.clear();
    MasterID = 0;
    Issueman->setBoundText(QString());
    m_issuer = 0;
    typecombo->setBoundText(QString());
    Syscombo->setBoundText(QString());
    Text2->clear();
}

void frmAccountdetailv::LoadVoucher(qint64 id) {
    // Nothing of the voucher shown before survives into this one, or into its save.
    clearHead();
    if (const std::optional<LoadedHead> h = m_query->head(id)) {
        showHead(headBoxes(), *h);
        Description->setPlainText(h->description);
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
    highlight(false);
    MSHFlexGrid1->clearDataRows();
    MSHFlexGrid1->setRows(MSHFlexGrid1->FixedRows() + int(rows->size()));
    BlankGrid();
    // BlankGrid has just switched marking on again; without this line the writes of showStoredRows
    // would count as the user's edits.
    m_suspendMarks = true;
    showStoredRows(*MSHFlexGrid1, *rows);
    Text1->setText(QString::number(MSHFlexGrid1->DataRows()));
    if (MSHFlexGrid1->DataRows() > 0) MSHFlexGrid1->setRow(MSHFlexGrid1->Rows() - 1);
    SumColumns();
    // Cleared after the boxes and rows are filled, since filling the description can raise the
    // flag in the derived editor.
    DataChanged = false;
    fitColumns(*MSHFlexGrid1);
    // Applied after the fit, so that the column setting has the last word over what fitColumns
    // did.
    grid::applyColumnSetting(*MSHFlexGrid1, gDetailColumnSetting);
    m_suspendMarks = false;
    refreshLabels();
    highlight(MSHFlexGrid1->hasFocus());
}

bool frmAccountdetailv::HasUnsavedChanges() const {
    // The type cannot be changed here, so only the marks and the head switch count.
    return hasUnsavedChanges(QString(), QString(), DataChanged, grid::dataRows(*MSHFlexGrid1));
}

// Returns false as soon as something stops the save. The general rules come first and show their
// own message; then a question is asked for each row without a follow-up number, and a No to it
// refuses the save.
bool frmAccountdetailv::ValidateVoucher() {
    VoucherDraft d;
    readDraft(headBoxes(), d);
    d.description = Description->toPlainText();
    d.rows = grid::dataRows(*MSHFlexGrid1);
    for (int r = MSHFlexGrid1->FixedRows(); r < MSHFlexGrid1->Rows(); ++r)
        d.rowHidden << MSHFlexGrid1->RowHidden(r);
    if (!acceptOrShow(validateVoucher(
                          d, gFiscalYear,
                          [this](const QString& date, double number) {
                              return m_query->finalDateMessage(date, number);
                          },
                          [this] { return m_query->error(); }),
                      this))
        return false;
    for (int row : viewer::missingFollowUps(d.rows)) {
        const QString q = QStringLiteral("در رديف ") + QString::number(row) +
                          QStringLiteral(" پيگيري وارد نشده است سند ذخيره شود ؟");
        if (TemplateMsgBox(q, mb::Question | mb::YesNo | mb::MsgBoxRight | mb::MsgBoxRtlReading, kWarning,
                           this) != mb::Yes)
            return false;
        // The older note editor lets the user stop the questions for the rows left.
        if (m_asksForFurtherFollowUps && TemplateMsgBox(QStringLiteral("شماره پيگيريهاي بعدي را بپرسد؟"),
                                                        mb::Question | mb::YesNo, kWarning, this) != mb::Yes)
            break;
    }
    return true;
}

bool frmAccountdetailv::SaveVoucher() {
    if (!HasUnsavedChanges()) return true;
    if (!ValidateVoucher()) return false;
    const bool saved = saveShown(ViewerSave::Window::Viewer, false).status == SaveOutcome::Saved;
    // The reload gives new rows their stored ids, fetches the current version for the next save
    // and empties the queue of deleted ids, so that a second save neither adds nor deletes the
    // same rows again.
    if (saved) LoadVoucher(Listid);
    return saved;
}

// Sends what is on screen and reports the outcome to the user, whether it succeeded or not.
// m_saving is up for the whole call, message boxes included, because those keep handling events;
// navigate and pasteRows return at once while it is set. Callers validate first and reload after a
// success.
SaveOutcome frmAccountdetailv::saveShown(ViewerSave::Window window, bool add) {
    m_saving = true;
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        b->setEnabled(false);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    SaveHead h;
    h.add = add;
    h.masterId = MasterID;
    readHead(headBoxes(), h);
    h.description = Description->toPlainText();
    h.issuer = m_issuer;
    h.version = m_version;
    const QStringList deleted = queuedDeletions(*DeletedRowsID);
    ViewerSave saver(*gMainConn, SaveUser{gUserID, gUserGroupName, GetTodayShamsi(QString())}, window);
    saver.unknownPaymentOrder = [this](int) {
        QApplication::beep();
        TemplateMsgBox(QStringLiteral("چنين برگه درخواست صدور چكي وجود ندارد."), kInfo, kWarning, this);
    };
    ProgressBar1->setVisible(true);
    saver.progress = [this](int row, int rows) {
        ProgressBar1->setRange(0, rows);
        ProgressBar1->setValue(row);
    };
    const SaveOutcome o = saver.save(h, grid::rowsToSave(*MSHFlexGrid1), deleted, MSHFlexGrid1->DataRows());
    ProgressBar1->setVisible(false);
    QApplication::restoreOverrideCursor();
    TemplateMsgBox(o.message, kInfo, o.title, this);
    // After a failure DataChanged, the marks and the queue of deleted ids stay, so the user can
    // correct the voucher and save again.
    if (o.status == SaveOutcome::Saved) {
        DataChanged = false;
        setWindowTitle(QStringLiteral("يادداشت"));
    }
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        b->setEnabled(true);
    m_saving = false;
    return o;
}

// Leaves the shown voucher for another one of the list. A new voucher has no place in the list
// yet, so AddFlag stops it. Only a user with both rights is asked about changes; for others the
// move goes ahead without a question. The order matters: save first, then move the list, since a
// refused save must leave list and window on the same voucher.
void frmAccountdetailv::navigate(viewer::Move move) {
    if (AddFlag || m_saving) return;
    const bool maySave = viewer::maySave(HasAccessRight(kVoucherRights, rights::Add),
                                         HasAccessRight(kVoucherRights, rights::Edit));
    if (maySave && HasUnsavedChanges()) {
        const int a = TemplateMsgBox(kSaveQuestion, mb::Question | mb::YesNoCancel, kWarning, this);
        if (a == mb::Cancel) return;
        // A refused save keeps the voucher and its changes on screen.
        if (a == mb::Yes && !SaveVoucher()) return;
    }
    if (!m_listWindow || !m_list) return;
    if (!m_list->move(move)) return;
    const std::optional<vouchers::ListedRow> v = m_list->currentVoucher();
    if (!v) return;
    Listid = v->id;
    SetList();
    lblStatus->setText(QStringLiteral("سند ") + v->counter);
}

bool frmAccountdetailv::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // A flag left set by an interrupted step would keep marking off or swallow the user's next
        // key, so both are cleared whenever the window becomes active.
        m_suspendMarks = false;
        m_skipNext = false;
    }
    return QWidget::event(e);
}

// Called from eventFilter before the focused control sees the key; true consumes it. Help, Escape
// and Ctrl+Enter work in the grid too, while other keys there return false and go on to
// gridKeyDown. Masking the modifiers drops the keypad flag, so Enter on the keypad compares equal
// to no modifier.
bool frmAccountdetailv::windowKey(QKeyEvent* k) {
    const bool inGrid = QApplication::focusWidget() == MSHFlexGrid1;
    const Qt::KeyboardModifiers mods =
        k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (k->key() == Qt::Key_F1 && !(mods & Qt::ShiftModifier)) {
        ShowHelpTopic(QStringLiteral("Html\\Re Show Asnad.htm"));
        return true;
    }
    if (k->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        return_c->click();
        return true;
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter && mods == Qt::ControlModifier && inGrid) {
        FlexGrid* g = MSHFlexGrid1;
        // The cursor stands on Agent while the chain is open and on Desc afterwards, also when the
        // dialog was cancelled.
        g->setCol(Agent);
        openChain();
        highlight(false);
        g->setCol(Desc);
        highlight(true);
        return true;
    }
    if (inGrid) return false;
    // Enter walks to the next control like Tab, except on a button, where it falls through and
    // returns false so that the button can have it.
    if (enter && mods == Qt::NoModifier && !qobject_cast<QPushButton*>(QApplication::focusWidget())) {
        focusNextChild();
        return true;
    }
    if (mods != Qt::ControlModifier) return false;
    if (k->key() == Qt::Key_Z) {
        clickIfActive(return_c);
        return true;
    }
    if (k->key() == Qt::Key_P) {
        clickIfActive(Report);
        return true;
    }
    return false;
}

bool frmAccountdetailv::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        if (windowKey(static_cast<QKeyEvent*>(e))) return true;
    } else if (e->type() == QEvent::MouseMove && watched == MSHFlexGrid1->viewport()) {
        // The position is relative to the viewport, which is why only its move events are read.
        // Off the cells the index is invalid and the tip is emptied.
        const QModelIndex i = MSHFlexGrid1->indexAt(static_cast<QMouseEvent*>(e)->pos());
        MSHFlexGrid1->setToolTip(i.isValid() ? MSHFlexGrid1->TextMatrix(MSHFlexGrid1->gridRow(i), i.column())
                                             : QString());
    } else if (e->type() == QEvent::Enter) {
        tipOnEnter(watched, {mainlabel, agentlabel, DetailLabel, CostLabel});
    }
    return QWidget::eventFilter(watched, e);
}

// ---- the rows grid -----------------------------------------------------------------------------

void frmAccountdetailv::markRow(int row) {
    windows::markRow(*MSHFlexGrid1, row);
}

void frmAccountdetailv::highlight(bool on) {
    m_highlight.set(*MSHFlexGrid1, on);
}

// Marking writes to the grid, and such a write can raise CellChanged again. The flag and the test
// on the Changed column stop that loop, and writes to the header are left out.
void frmAccountdetailv::cellChanged(int row, int col) {
    if (m_suspendMarks || col == Changed || row < MSHFlexGrid1->FixedRows()) return;
    m_suspendMarks = true;
    markRow(row);
    m_suspendMarks = false;
    SumColumns();
}

void frmAccountdetailv::refreshLabels() {
    showRowLabels(*MSHFlexGrid1, mainlabel, agentlabel, DetailLabel, CostLabel);
}

void frmAccountdetailv::SumColumns() {
    showTotals(*MSHFlexGrid1, majorlbl, minorlbl);
}

// carryOutEnter is given enterMove to choose the target cell and moveToNextRow for leaving the
// row. Both are virtual, so the older editor changes the order without touching this method. The
// highlight is taken off before the move, as it belongs to the cell being left.
void frmAccountdetailv::enterOrder() {
    FlexGrid* g = MSHFlexGrid1;
    if (g->Row() < g->FixedRows()) return;
    highlight(false);
    carryOutEnter(
        *g, [this](const EnterCells& row, int col) { return enterMove(row, col); },
        [this] { moveToNextRow(); });
    g->scrollTo(g->indexOf(g->Row(), g->Col()));
    highlight(true);
    refreshLabels();
}

EnterMove frmAccountdetailv::enterMove(const EnterCells& row, int col) const {
    return viewer::enterMove(row, col);
}

// Only the last row gets a new one below it; elsewhere the cursor just goes down. With one header
// row and 3 data rows, Rows() is 4 and the last row is 3: the count becomes 5, and the new row 4
// gets Counter "4" and becomes current.
void frmAccountdetailv::moveToNextRow() {
    FlexGrid* g = MSHFlexGrid1;
    m_suspendMarks = true;
    const int next = g->Row() + 1;
    if (g->Row() == g->Rows() - 1) {
        g->setRows(g->Rows() + 1);
        g->setTextMatrix(g->Rows() - 1, Counter, QString::number(g->DataRows()));
        Text1->setText(QString::number(g->DataRows()));
    }
    g->setRow(next);
    g->setCol(Agent);
    g->setTextMatrix(next, Changed, QStringLiteral("1"));
    g->setTextMatrix(next, User, QString::number(gUserID));
    g->scrollTo(g->indexOf(g->Rows() - 1, Cost));
    m_suspendMarks = false;
}

// The new row takes index at and pushes the rows from there down. Ctrl+Insert passes r + 1 and
// renumbers; Ctrl+Q passes r and leaves the other rows' numbers as they were.
void frmAccountdetailv::insertRow(int at, bool renumber) {
    FlexGrid* g = MSHFlexGrid1;
    g->addRow(QStringList(), at);
    g->setRow(at);
    Text1->setText(QString::number(g->DataRows()));
    if (renumber) grid::renumberRows(*g);
}

void frmAccountdetailv::deleteRow() {
    FlexGrid* g = MSHFlexGrid1;
    const int r = g->Row();
    if (r < g->FixedRows()) return;
    // This has to come before RemoveItem, while the row's id can still be read. DataChanged is
    // raised because a removed row leaves no mark in the grid; a row that is not stored in this
    // voucher needs neither.
    if (viewer::queuesDeletion(g->RowTexts(r), MasterID)) {
        DeletedRowsID->addItem(QString::number(cellId(g->TextMatrix(r, RowId))));
        DataChanged = true;
    }
    highlight(false);
    g->RemoveItem(r);
    SumColumns();
    grid::renumberRows(*g);
    Text1->setText(QString::number(g->DataRows()));
    if (g->DataRows() > 0) {
        // The row that moved up becomes current. After the last row is removed the index is pulled
        // back: r = 4 with 4 rows left gives row 3.
        g->setRow(std::min(r, g->Rows() - 1));
        highlight(true);
    }
}

void frmAccountdetailv::goToRow() {
    const std::optional<QString> typed = askRowNumber(this);
    if (!typed) return;
    bool ok = false;
    // The number is a position counted from 1, rounded if it has a fraction: 2.6 goes to the third
    // data row. Text that is no number, and values below 1 or past the last row, change nothing.
    const int n = qRound(typed->trimmed().toDouble(&ok));
    if (!ok || n < 1 || n > MSHFlexGrid1->DataRows()) return;
    highlight(false);
    MSHFlexGrid1->setRow(MSHFlexGrid1->FixedRows() + n - 1);
    MSHFlexGrid1->scrollTo(MSHFlexGrid1->indexOf(MSHFlexGrid1->Row(), MSHFlexGrid1->Col()));
    MSHFlexGrid1->setFocus();
    highlight(true);
}

void frmAccountdetailv::addGeneralDescription() {
    // Only a user whom the description window would let save a new description.
    const gendesc::ShownButtons may = gendesc::shownButtons(GetAccessRight(kDescriptionRights));
    if (!may.newShown || !may.saveShown) return;
    const QString text = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), Desc);
    GeneralDescriptionQuery q(*gMainConn);
    if (q.insert(text, gUserID, false) == 0) {
        TemplateMsgBox(gMainConn->FirstErrorText(), kInfo, QStringLiteral("اخطار"), this);
        return;
    }
    TemplateMsgBox(QStringLiteral("متن '") + text + QStringLiteral("' به فهرست شرح هاي عمومي اضافه شد."),
                   kInfo, QStringLiteral("جهت اطلاع"), this);
}

void frmAccountdetailv::pickGeneralDescription() {
    frmGeneralDescription picker(this);
    picker.setProperty("Tag", objectName());
    picker.showModal();
    MSHFlexGrid1->setFocus();
    highlight(false);
    MSHFlexGrid1->setCol(Desc);
    highlight(true);
}

// key is passed by reference: setting it to 0 tells the grid that the key is used up, and leaving
// it lets the grid act on it. The tests run in a fixed order: search, going to a row and the
// clipboard, then the swallowed key, then Enter, the function keys and the Ctrl commands.
void frmAccountdetailv::gridKeyDown(int& key, Qt::KeyboardModifiers mods) {
    FlexGrid* g = MSHFlexGrid1;
    const Qt::KeyboardModifiers m = mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const bool ctrl = m == Qt::ControlModifier;
    const int r = g->Row();
    // Search, go to row and the clipboard act even while a key is being swallowed.
    if (ctrl && key == Qt::Key_F) {
        key = 0;
        AskGridFind(this, g);
        return;
    }
    if (key == Qt::Key_F3) {
        key = 0;
        GridFindNext(this, g);
        return;
    }
    if (key == Qt::Key_G && (m == Qt::NoModifier || ctrl)) {
        key = 0;
        goToRow();
        return;
    }
    // Ctrl+X copies just as Ctrl+C does; no row is removed.
    if (ctrl && (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_Insert)) {
        copyRows();
        // Ctrl+Insert goes on to add a row; the view's own copy of C would take the current cell alone.
        if (key != Qt::Key_Insert) {
            key = 0;
            return;
        }
    }
    if ((ctrl && key == Qt::Key_V) || (m == Qt::ShiftModifier && key == Qt::Key_Insert)) {
        key = 0;
        pasteRows();
        return;
    }
    if (m_skipNext) {
        m_skipNext = false;
        key = 0;
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(m & Qt::ControlModifier)) {
        key = 0;
        enterOrder();
        return;
    }
    // The function keys act with any modifier, never on the header row.
    if (key == Qt::Key_F4 || key == Qt::Key_F7 || key == Qt::Key_F8) {
        const int fkey = key;
        key = 0;
        if (r < g->FixedRows()) return;
        if (fkey == Qt::Key_F4) {
            // The totals follow through the cell-changed step.
            swapAmounts(*g, r);
        } else if (fkey == Qt::Key_F7) {
            addGeneralDescription();
        } else {
            pickGeneralDescription();
        }
        return;
    }
    if (ctrl) {
        switch (key) {
        case Qt::Key_Insert:
            if (r >= g->FixedRows()) insertRow(r + 1, true);
            key = 0;
            return;
        case Qt::Key_Q:
            if (r >= g->FixedRows()) insertRow(r, false);
            key = 0;
            return;
        case Qt::Key_Delete:
            deleteRow();
            key = 0;
            return;
        case Qt::Key_D:
            m_copiedRow = QString::number(cellId(g->TextMatrix(r, Counter)));
            m_copied = true;
            key = 0;
            return;
        case Qt::Key_R: {
            key = 0;
            if (!m_copied || r < g->FixedRows()) return;
            // A failure drops the remembered row, so further Ctrl+R presses do nothing until
            // Ctrl+D picks one again.
            if (!repeatRow(*g, r, m_copiedRow.toInt())) {
                m_copied = false;
                TemplateMsgBox(kCopiedRowGone, kInfo, QStringLiteral("اخطار"), this);
            }
            return;
        }
        // Swaps the subsidiary and description texts in every data row, not just the current one.
        // The writes pass through cellChanged, which marks the rows. A second press swaps the
        // texts back, but the marks stay.
        case Qt::Key_E:
            key = 0;
            for (int row = g->FixedRows(); row < g->Rows(); ++row) {
                const QString agent = g->TextMatrix(row, Agent);
                g->setTextMatrix(row, Agent, g->TextMatrix(row, Desc));
                g->setTextMatrix(row, Desc, agent);
            }
            refreshLabels();
            return;
        default:
            return;
        }
    }
}

// ---- clipboard, chain, columns, print ---------------------------------------------------------

void frmAccountdetailv::copyRows() {
    copySelection(*MSHFlexGrid1);
}

void frmAccountdetailv::checkRowSilently(int row, bool amounts, const QStringList& refusedAmounts) {
    checkPastedRow(*m_silent, *MSHFlexGrid1, row, amounts, refusedAmounts, this);
}

// The order of steps matters: the text goes in, foreign ids are settled, and only then are the
// rows marked and checked. Marking is off for all of it, so each touched row is marked by the
// explicit call, and the numbers, totals and widths are renewed once at the end.
void frmAccountdetailv::pasteRows() {
    if (m_saving) return;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    FlexGrid* g = MSHFlexGrid1;
    highlight(false);
    paste::FlexRowGrid rows(*g);
    const paste::Block at = paste::selection(*g);
    // Each pasted row is marked once below, and the totals follow once at the end.
    m_suspendMarks = true;
    const QList<paste::PastedRow> pasted = paste::pasteText(rows, at.row1, at.col1, text);
    // A row keeps its id only as a stored row of this voucher: any other is saved as new.
    paste::settleRowIds(rows, MasterID);
    for (const paste::PastedRow& p : pasted) {
        markRow(p.row);
        // A row is checked again only when the paste wrote or refused an amount or wrote one of
        // the three codes; a pasted description alone just marks the row. amounts tells the check
        // whether the amounts were touched.
        const bool amounts = p.wrote(Debit) || p.wrote(Credit);
        if (amounts || p.wrote(Agent) || p.wrote(Detail) || p.wrote(Cost) || !p.refusedAmounts.isEmpty())
            checkRowSilently(p.row, amounts, p.refusedAmounts);
    }
    m_suspendMarks = false;
    grid::renumberRows(*g);
    Text1->setText(QString::number(g->DataRows()));
    SumColumns();
    refreshLabels();
    fitColumns(*g);
    highlight(g->hasFocus());
}

bool frmAccountdetailv::hasChainRow() const {
    return MSHFlexGrid1->Row() >= MSHFlexGrid1->FixedRows();
}

void frmAccountdetailv::applyChain(const ChainCodes& codes) {
    FlexGrid* g = MSHFlexGrid1;
    // The row is not tested here; hasChainRow answers for that. The check below runs without the
    // amounts, because the chain does not touch them.
    const int r = g->Row();
    // Empty codes are written too: the chain replaces all three.
    g->setTextMatrix(r, Agent, codes.agent);
    g->setTextMatrix(r, Detail, codes.detail);
    g->setTextMatrix(r, Cost, codes.cost);
    markRow(r);
    // The row's flags and descriptions follow its new subsidiary.
    checkRowSilently(r, false);
    refreshLabels();
}

void frmAccountdetailv::openChain() {
    if (m_saving) return;
    // The Enter of Ctrl+Enter must not move the cell. Qt hands the keystroke over as one event,
    // consumed by the caller, so the switch ends with the dialog and swallows no later key.
    m_skipNext = true;
    {
        // The braces destroy the dialog before the flag is cleared and the focus goes back to the
        // grid, so nothing of it is left to take the focus.
        frmRelations chain(*this, this);
        chain.showModal();
    }
    m_skipNext = false;
    window()->activateWindow();
    MSHFlexGrid1->setFocus();
}

void frmAccountdetailv::applyColumnSetting(const QString& setting) {
    grid::applyColumnSetting(*MSHFlexGrid1, setting);
}

void frmAccountdetailv::chooseColumns() {
    adjust::choose(this, this);
}

// Number and date come from the head boxes, which LoadVoucher fills; the older editor overrides
// this and prints by number alone.
void frmAccountdetailv::printVoucher() {
    // Always rptMDocIns in its fixed order; nothing for a blank temporary number.
    prints::printViewedVoucher(temp_doc_no->text(), DocDate->text(), this);
}
