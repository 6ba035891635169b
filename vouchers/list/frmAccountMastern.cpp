/*
 * Shows the notes of a date range in a grid, with commands to edit, delete, print and import them
 * and to turn them into vouchers. It follows the same path as frmAccountMaster: Fillgrid builds
 * the request, marks it as one for notes, stores it in m_shown and fills the grid. Editing and
 * importing go through hooks set from outside, and the batch commands go through VoucherBatch. The
 * differences matter when changing both forms: the grid has no reviewer columns, deleting is all
 * or nothing, and an empty list brings no message.
 */
#include "vouchers/list/frmAccountMastern.h"

#include "base/JalaliCalendar.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/Modal.h"
#include "core/windows/NamedControl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/filters/FrmFilter_.h"
#include "vouchers/list/ListRows.h"
#include "vouchers/list/VoucherListRules.h"
#include "vouchers/prints/VoucherPrints.h"
#include "vouchers/widgets/ListWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

using namespace vouchers;
using namespace vouchers::listparts;

// Both hooks are shared by every instance and may be empty, so each is tested before it is called.
std::function<void(frmAccountMastern&, const VoucherEditorRequest&)> frmAccountMastern::openEditor;
std::function<void(frmAccountMastern&)> frmAccountMastern::importNote;

namespace {

const QString kAsk = QStringLiteral("پرسش");
const QString kMessage = QStringLiteral("پيام");
// The menu key under which setButtons looks up the add and edit rights for notes.
const QString kNotes = QStringLiteral("mnu21");
const QString kNewLine = QStringLiteral("\r\n");
constexpr int kQuestion = mb::Question | mb::YesNo;

} // namespace

frmAccountMastern::frmAccountMastern(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAccountMastern"));
    setWindowTitle(QStringLiteral("اسناد يادداشت"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));

    // The grid ends before the two reviewer columns, matching the 16 cells that VoucherListQuery
    // produces for a note.
    mastergrid = listGrid(this, NoteListColumns);
    std::tie(JalaliDateControl1, JalaliDateControl2) = rangeBoxes(this);

    new_c = button(this, "new_c", "يادداشت جديد");
    Edit_c = button(this, "Edit_c", "اصلاح يادداشت");
    Edit_c->setDefault(true);
    Refresh_c = button(this, "Refresh_c", "بازخواني");
    search_c = button(this, "search_c", "جستجو");
    PrintReport = button(this, "PrintReport", "چاپ گزارش");
    CmdDocPrint = button(this, "CmdDocPrint", "چاپ اسناد");
    CmdDocDelete = button(this, "CmdDocDelete", "حذف اسناد");
    cmdNote = button(this, "cmdNote", "خروج از وضعيت يادداشت اسناد انتخاب شده");
    retrieve_c = button(this, "retrieve_c", "بازخواني فايل يادداشت");
    Return_c = button(this, "Return_c", "بازگشت");
    FormAccess = named<QLineEdit>(this, "FormAccess");
    FormAccess->setText(QStringLiteral("1111"));
    FormAccess->setVisible(false);

    QHBoxLayout* dates = rangeRow(this, JalaliDateControl1, JalaliDateControl2, {Refresh_c, search_c});
    auto* commands = new QHBoxLayout;
    for (QPushButton* b :
         {new_c, Edit_c, CmdDocDelete, cmdNote, retrieve_c, CmdDocPrint, PrintReport, Return_c})
        commands->addWidget(b);
    commands->addStretch();
    auto* box = new QVBoxLayout(this);
    box->addLayout(dates);
    box->addWidget(mastergrid, 1);
    box->addLayout(commands);

    connect(new_c, &QPushButton::clicked, this, &frmAccountMastern::newNote);
    connect(Edit_c, &QPushButton::clicked, this, &frmAccountMastern::openNote);
    connect(Refresh_c, &QPushButton::clicked, this, &frmAccountMastern::refresh);
    connect(search_c, &QPushButton::clicked, this, &frmAccountMastern::showFilter);
    connect(CmdDocDelete, &QPushButton::clicked, this, &frmAccountMastern::deleteSelected);
    connect(cmdNote, &QPushButton::clicked, this, &frmAccountMastern::leaveNoteState);
    // While no import hook is set, the button can be pressed but does nothing.
    connect(retrieve_c, &QPushButton::clicked, this, [this] {
        if (importNote) importNote(*this);
    });
    connect(CmdDocPrint, &QPushButton::clicked, this, [this] {
        prints::printNotes(selectedVouchers(), JalaliDateControl1->text(), JalaliDateControl2->text(), this);
    });
    connect(PrintReport, &QPushButton::clicked, this, [this] {
        prints::printNoteList(selectedVouchers(), JalaliDateControl1->text(), JalaliDateControl2->text(),
                              this);
    });
    connect(Return_c, &QPushButton::clicked, this, &QWidget::close);
    connect(mastergrid, &FlexGrid::RowColChange, this, &frmAccountMastern::currentRowRule);
    connect(mastergrid, &FlexGrid::RowsFailed, this, [] {
        TemplateMsgBox(gMainConn ? gMainConn->FirstErrorText() : QString(), mb::OKOnly,
                       QStringLiteral("خطا"));
    });
    connect(mastergrid, &FlexGrid::DblClick, this, [this] {
        if (Edit_c->isEnabled()) openNote();
    });

    // The list of pairs is empty, so unlike in frmAccountMaster no letter is tied to a button. As
    // there, the object must exist before handleKey is first called.
    m_keys = std::make_unique<ListKeys>(*this, *mastergrid, *Return_c, QString(),
                                        QList<std::pair<Qt::Key, QPushButton*>>{});
    m_keys->install();
}

// Needs the complete ListKeys type for the unique_ptr, hence its place here.
frmAccountMastern::~frmAccountMastern() = default;

void frmAccountMastern::load() {
    CenterAndStyleForm(this);
    CmdDocPrint->setVisible(GetAccessRight(QStringLiteral("CmdDocPrint")) != 0);
    // Visibility goes by the right alone; a closed year is caught later, in deleteSelected.
    CmdDocDelete->setVisible(GetAccessRight(QStringLiteral("CmdDocDelete")) != 0);
    const DateRange range = defaultListRange(gFiscalYear, GetTodayShamsi(QString()));
    JalaliDateControl1->setText(range.from);
    JalaliDateControl2->setText(range.to);
    // Runs before Fillgrid on purpose: the grid has no rows yet, so this switches search off, and
    // the fill switches it on again.
    setButtons();
    Fillgrid();
}

bool frmAccountMastern::event(QEvent* e) {
    // Rights and the state of search are worked out again each time the window becomes active.
    if (e->type() == QEvent::WindowActivate) setButtons();
    return QWidget::event(e);
}

void frmAccountMastern::setButtons() {
    new_c->setVisible(HasAccessRight(kNotes, rights::Add));
    const bool edit = HasAccessRight(kNotes, rights::Edit);
    for (QPushButton* b : {Edit_c, cmdNote, retrieve_c})
        b->setVisible(edit);
    // Search needs a first data row with a non-zero id; a blank id cell reads as 0. The row count
    // is tested first, so that no cell is read from an empty grid.
    search_c->setEnabled(mastergrid->DataRows() > 0 &&
                         mastergrid->TextMatrix(mastergrid->FixedRows(), ColId).toLongLong() != 0);
    // Overrides the loop above for Edit, so the edit right decides only over cmdNote and
    // retrieve_c.
    Edit_c->setVisible(true);
}

void frmAccountMastern::Fillgrid() {
    VoucherListRequest r;
    r.fromDate = JalaliDateControl1->text();
    r.toDate = JalaliDateControl2->text();
    r.head = Tag;
    r.rows = gDocFilterSql;
    // This flag makes VoucherListQuery call the NoteList procedures and leave out the reviewer
    // cells, so it must agree with the column count given to the grid.
    r.notes = true;
    // The head filter is now in the request; clearing it here keeps it from shaping the next fill.
    Tag.clear();
    m_shown = r;

    const std::optional<int> rows = fillListGrid(*mastergrid, r, [this] { layoutGrid(); });
    // Without a row count the buttons and the current row are left alone.
    if (!rows) return;
    const bool any = *rows > 0;
    for (QPushButton* b : {Edit_c, search_c, PrintReport, cmdNote, CmdDocDelete, CmdDocPrint})
        b->setEnabled(any);
    // Undoes what the loop has just done to search on an empty list, so a filter that found
    // nothing can be changed.
    search_c->setEnabled(true);
    if (any) {
        mastergrid->setRow(mastergrid->FixedRows());
        mastergrid->scrollToTop();
    }
    currentRowRule();
}

void frmAccountMastern::layoutGrid() {
    // Uses the same column descriptions as the voucher list, cut off at the note list's count.
    layOutColumns(*mastergrid, voucherListColumns(), NoteListColumns, ColDebit, ColCredit,
                  {ColSubsystemEditable, ColAccess});
    mastergrid->setColHidden(ColId, true);
    mastergrid->setColHidden(ColUpdateTime, true);
}

void frmAccountMastern::currentRowRule() {
    // Only switches Edit on. It goes off in Fillgrid when the list is empty and in openNote during
    // the call; a missing editor is not looked at here but in openNote.
    if (mastergrid->DataRows() > 0 && mastergrid->Row() >= mastergrid->FixedRows()) Edit_c->setEnabled(true);
}

int frmAccountMastern::currentRow() const {
    return currentListRow(*mastergrid);
}

bool frmAccountMastern::move(Move move) {
    return moveListRow(*mastergrid, move);
}

std::optional<ListedRow> frmAccountMastern::currentVoucher() const {
    const int row = currentRow();
    if (row == 0) return std::nullopt;
    return listedRowAt(*mastergrid, row, false);
}

bool frmAccountMastern::makeCurrent(const QString& tempNo) {
    // Looks the note up with the request of the last fill, not with what the date boxes hold now.
    return makeListedRowCurrent(*mastergrid, m_shown, tempNo);
}

// Makes the note current again after the fill, but unlike frmAccountMaster does not bring the
// former top row back to the top edge.
void frmAccountMastern::refillAt(const QString& tempNo) {
    Fillgrid();
    makeCurrent(tempNo);
}

QList<ListedVoucher> frmAccountMastern::selectedVouchers() const {
    return selectedListed(*mastergrid, false);
}

void frmAccountMastern::newNote() {
    if (!openEditor) return;
    WaitCursor wait;
    VoucherEditorRequest r;
    r.add = true;
    r.docDate = GetTodayShamsi(QString());
    openEditor(*this, r);
}

void frmAccountMastern::openNote() {
    if (!openEditor || mastergrid->Row() < mastergrid->FixedRows()) return;
    const int row = mastergrid->Row();
    // Keeps the button and the double click from opening the note again while the editor is
    // called, unless a row change enables Edit first.
    Edit_c->setEnabled(false);
    VoucherEditorRequest r;
    {
        // The wait cursor covers just the reading of the row; the block ends it before the editor
        // opens. editLock stays empty, as a note has no reviewer to lock it.
        WaitCursor wait;
        r.listId = mastergrid->TextMatrix(row, ColId).toLongLong();
        r.status = QStringLiteral("سند ") + mastergrid->TextMatrix(row, ColCounter);
    }
    openEditor(*this, r);
    Edit_c->setEnabled(true);
}

void frmAccountMastern::refresh() {
    WaitCursor wait;
    // A head filter set but not yet used is dropped; the global row condition stays in force.
    Tag.clear();
    Fillgrid();
}

void frmAccountMastern::showFilter() {
    FrmFilter_ filter(this);
    filter.Tag = QStringLiteral("ACOUNTMASTERN");
    filter.setList(this);
    RunModal(filter);
}

void frmAccountMastern::deleteSelected() {
    // Returns without a message, before either question is asked.
    if (gYearClosed || !gMainConn) return;
    if (TemplateMsgBox(QStringLiteral("اسناد انتخاب شده با كليه اطلاعات آن حذف شود؟"), kQuestion, kAsk) !=
        mb::Yes)
        return;
    if (TemplateMsgBox(QStringLiteral("مطمئنيد اسناد حذف شوند؟"), kQuestion, kAsk) != mb::Yes) return;
    // One refusal undoes the whole batch, so there is no list of skipped notes to report. failedAt
    // holds a temporary number here, not the row counter that the voucher list shows.
    const BatchOutcome out = VoucherBatch(*gMainConn).removeAll(selectedVouchers());
    if (!out.ok) {
        TemplateMsgBox(QStringLiteral("امكان حذف سند ") + out.failedAt + QStringLiteral(" وجود ندارد"),
                       mb::Information, kMessage);
        return;
    }
    // Refilled before the message, so the deleted notes are already gone from the grid behind it.
    refresh();
    TemplateMsgBox(QStringLiteral("اسناد انتخابي با موفقيت حذف شدند"), mb::Information, kMessage);
}

void frmAccountMastern::leaveNoteState() {
    if (!gMainConn) return;
    if (TemplateMsgBox(QStringLiteral("تمام اسناد انتخابي از وضعيت يادداشت خارج مي شوند.") + kNewLine +
                           QStringLiteral("آيا مطمئن هستيد كه مي خواهيد تمام اسناد انتخاب شده را از وضعيت "
                                          "يادداشت خارج نماييد؟"),
                       kQuestion, kAsk) != mb::Yes)
        return;
    // Notes that fail the server's check do not make the batch fail: out.ok stays true and they
    // are named in stayed. With ten chosen and two failing, eight become vouchers and two boxes
    // follow before the closing one.
    const BatchOutcome out = VoucherBatch(*gMainConn).leaveNoteState(selectedVouchers());
    if (!out.ok) {
        QApplication::beep();
        TemplateMsgBox(QStringLiteral("عمليات لغو گرديد.") + kNewLine + QStringLiteral("خطا در درج اطلاعات."),
                       mb::Exclamation, QStringLiteral("خطا."));
        return;
    }
    // Told once the batch stands: no box waits inside its transaction.
    for (const QString& note : out.stayed)
        TemplateMsgBox(QStringLiteral("سند ") + note + QStringLiteral(" بالانس نمي باشد.") + kNewLine +
                           QStringLiteral("فقط اسناد بالانس از يادداشت خارج مي شوند."),
                       mb::Information, QStringLiteral("پيغام."));
    TemplateMsgBox(QStringLiteral("تمام اسناد انتخابي بالانس از وضعيت يادداشت خارج شدند.") + kNewLine +
                       QStringLiteral("ثبت موفقيت آميز انجام گرفت."),
                   mb::Information, QStringLiteral("تأييد."));
    // Notes that became vouchers no longer belong to this list, and the refill drops them.
    Fillgrid();
}

bool frmAccountMastern::handleKey(QKeyEvent* k) {
    // The callback is needed because ListKeys cannot call QWidget's protected focusNextChild
    // itself.
    return m_keys->take(k, [this] { focusNextChild(); });
}

void frmAccountMastern::keyPressEvent(QKeyEvent* e) {
    // A key the list does not take goes on to QWidget's own handling.
    if (!handleKey(e)) QWidget::keyPressEvent(e);
}

bool frmAccountMastern::eventFilter(QObject* watched, QEvent* e) {
    // A key taken here does not reach the watched widget.
    if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e))) return true;
    return QWidget::eventFilter(watched, e);
}
