/*
 * Shows the vouchers of a date range in a grid and runs commands on the current row or the
 * selected ones. Fillgrid builds a request from the date boxes, the one-time head filter in Tag
 * and the global row condition, keeps it in m_shown and has the grid filled from it. Single
 * vouchers go to the openEditor hook, selected ones to VoucherBatch or the print functions, and a
 * batch that goes through is followed by a refill. The filter form and the editor steer the list
 * through the interfaces it implements.
 */
#include "vouchers/list/frmAccountMaster.h"

#include "base/JalaliCalendar.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/filters/FrmFilter_.h"
#include "vouchers/list/ListRows.h"
#include "vouchers/list/VoucherListQuery.h"
#include "vouchers/list/VoucherListRules.h"
#include "vouchers/prints/VoucherPrints.h"
#include "vouchers/widgets/ListWidgets.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

using namespace vouchers;
using namespace vouchers::listparts;

// One hook serves every instance of the form, which is why each call passes the list it comes
// from.
std::function<void(frmAccountMaster&, const VoucherEditorRequest&)> frmAccountMaster::openEditor;

namespace {

const QString kAsk = QStringLiteral("پرسش");
const QString kMessage = QStringLiteral("پيام");
constexpr int kQuestion = mb::Question | mb::YesNo;

} // namespace

frmAccountMaster::frmAccountMaster(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAccountMaster"));
    setWindowTitle(QStringLiteral("اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));

    mastergrid = listGrid(this, VoucherListColumns);
    std::tie(JalaliDateControl1, JalaliDateControl2) = rangeBoxes(this);

    new_c = button(this, "new_c", "سند جديد");
    Edit_c = button(this, "Edit_c", "اصلاح سند");
    Refresh_c = button(this, "Refresh_c", "بازخواني");
    search_c = button(this, "search_c", "جستجو");
    PrintReport = button(this, "PrintReport", "چاپ گزارش");
    CmdDocPrint = button(this, "CmdDocPrint", "چاپ اسناد");
    CmdDocDelete = button(this, "CmdDocDelete", "حذف اسناد");
    cmdNote = button(this, "cmdNote", "تبديل به يادداشت اسناد انتخاب شده");
    CmdBarrasi = button(this, "CmdBarrasi", "بررسي شده");
    CmdNoBarrasi = button(this, "CmdNoBarrasi", "برگشت بررسي");
    Return_c = button(this, "Return_c", "بازگشت");
    // Both review commands stay hidden until load has looked up the user's right to each.
    CmdBarrasi->setVisible(false);
    CmdNoBarrasi->setVisible(false);

    lblRowFilter = new QLabel(QStringLiteral("شرط رديف هاي سند در جستجو فعال است"), this);
    lblRowFilter->setObjectName(QStringLiteral("lblRowFilter"));
    lblRowFilter->setVisible(false);

    QHBoxLayout* dates =
        rangeRow(this, JalaliDateControl1, JalaliDateControl2, {Refresh_c, search_c, lblRowFilter});

    auto* commands = new QHBoxLayout;
    for (QPushButton* b :
         {new_c, Edit_c, CmdDocDelete, cmdNote, CmdBarrasi, CmdNoBarrasi, CmdDocPrint, PrintReport, Return_c})
        commands->addWidget(b);
    commands->addStretch();

    auto* box = new QVBoxLayout(this);
    box->addLayout(dates);
    box->addWidget(mastergrid, 1);
    box->addLayout(commands);

    connect(new_c, &QPushButton::clicked, this, &frmAccountMaster::newVoucher);
    connect(Edit_c, &QPushButton::clicked, this, &frmAccountMaster::openVoucher);
    connect(Refresh_c, &QPushButton::clicked, this, &frmAccountMaster::refresh);
    connect(search_c, &QPushButton::clicked, this, &frmAccountMaster::showFilter);
    connect(CmdDocDelete, &QPushButton::clicked, this, &frmAccountMaster::deleteSelected);
    connect(cmdNote, &QPushButton::clicked, this, [this] { runBatch(Batch::Note); });
    connect(CmdBarrasi, &QPushButton::clicked, this, [this] { runBatch(Batch::Review); });
    connect(CmdNoBarrasi, &QPushButton::clicked, this, [this] { runBatch(Batch::Unreview); });
    connect(CmdDocPrint, &QPushButton::clicked, this, [this] {
        vouchers::prints::printVouchers(selectedVouchers(), JalaliDateControl1->text(),
                                        JalaliDateControl2->text(), this);
    });
    connect(PrintReport, &QPushButton::clicked, this, [this] {
        vouchers::prints::printVoucherList(selectedVouchers(), JalaliDateControl1->text(),
                                           JalaliDateControl2->text(), this);
    });
    connect(Return_c, &QPushButton::clicked, this, &QWidget::close);
    connect(mastergrid, &FlexGrid::RowColChange, this, &frmAccountMaster::currentRowRule);
    // Later pages are read as the grid reaches them, after Fillgrid has returned, so a failed read
    // is reported from this signal. The text is blank when there is no connection.
    connect(mastergrid, &FlexGrid::RowsFailed, this, [] {
        TemplateMsgBox(gMainConn ? gMainConn->FirstErrorText() : QString(), mb::OKOnly,
                       QStringLiteral("خطا"));
    });
    // The double click follows the state of the Edit button, so it obeys the same rule as the
    // button: an editor is set and a data row is current.
    connect(mastergrid, &FlexGrid::DblClick, this, [this] {
        if (Edit_c->isEnabled()) openVoucher();
    });

    // handleKey uses m_keys without testing it, so the object has to exist before the form gets
    // its first key. The pairs tie a letter to the button it stands for.
    m_keys = std::make_unique<ListKeys>(*this, *mastergrid, *Return_c, QStringLiteral("Html\\Asnad.htm"),
                                        QList<std::pair<Qt::Key, QPushButton*>>{{Qt::Key_D, CmdDocDelete},
                                                                                {Qt::Key_E, Edit_c},
                                                                                {Qt::Key_F, search_c},
                                                                                {Qt::Key_N, new_c},
                                                                                {Qt::Key_P, CmdDocPrint},
                                                                                {Qt::Key_Q, Return_c}});
    m_keys->install();
}

// Defined here because the header only declares ListKeys, and unique_ptr needs the complete type
// to delete it.
frmAccountMaster::~frmAccountMaster() = default;

// The date boxes must be set before Fillgrid, which reads its range from them.
void frmAccountMaster::load() {
    CenterAndStyleForm(this);
    CmdDocPrint->setVisible(GetAccessRight(QStringLiteral("CmdDocPrint")) != 0);
    CmdBarrasi->setVisible(GetAccessRight(QStringLiteral("CmdBarrasi")) != 0);
    CmdNoBarrasi->setVisible(GetAccessRight(QStringLiteral("CmdNoBarrasi")) != 0);
    // Deleting needs both the right and an open year; deleteSelected tests the year again for
    // itself.
    CmdDocDelete->setVisible(GetAccessRight(QStringLiteral("CmdDocDelete")) != 0 && !gYearClosed);
    const DateRange range = defaultListRange(gFiscalYear, GetTodayShamsi(QString()));
    JalaliDateControl1->setText(range.from);
    JalaliDateControl2->setText(range.to);
    SetFormButtons(QStringLiteral("mnu22"));
    // SetFormButtons may just have hidden Edit for a user without the edit right. It is shown all
    // the same, since it also opens vouchers that may only be viewed; openVoucher then passes a
    // lock.
    Edit_c->setVisible(true);
    Fillgrid();
    // Set after the first fill, so an empty list at opening brings no message, while an empty list
    // after a later fill does.
    m_opened = true;
}

bool frmAccountMaster::event(QEvent* e) {
    // Rights are applied again whenever the window becomes active, with Edit shown again
    // afterwards as in load.
    if (e->type() == QEvent::WindowActivate) {
        SetFormButtons(QStringLiteral("mnu22"));
        Edit_c->setVisible(true);
    }
    return QWidget::event(e);
}

void frmAccountMaster::SetFormButtons(const QString& rMenu) {
    new_c->setVisible(HasAccessRight(rMenu, rights::Add));
    const bool edit = HasAccessRight(rMenu, rights::Edit);
    Edit_c->setVisible(edit);
    // Turning vouchers into notes goes by the edit right; it has no right of its own here.
    cmdNote->setVisible(edit);
    // Without an editor to open (a list on its own), new and edit stay disabled.
    new_c->setEnabled(bool(openEditor));
    // Edit is only switched off here, not on: with an editor set, currentRowRule decides whether
    // there is a row to open.
    if (!openEditor) Edit_c->setEnabled(false);
}

void frmAccountMaster::Fillgrid() {
    VoucherListRequest r;
    r.fromDate = JalaliDateControl1->text();
    r.toDate = JalaliDateControl2->text();
    // The request takes a copy of the head filter before Tag is cleared, so the filter holds for
    // this fill alone. The row condition is global and is left standing, so it applies to the next
    // fill too, and the label reminds the user of it.
    r.head = Tag;
    r.rows = gDocFilterSql;
    Tag.clear();
    lblRowFilter->setVisible(!gDocFilterSql.isEmpty());

    // Kept apart from the date boxes, which the user can change without refilling. makeCurrent has
    // to search the list as it is shown, not as the boxes would now describe it.
    m_shown = r;

    // The first page is shown at once, the rest as the grid reaches it.
    const std::optional<int> rows = fillListGrid(*mastergrid, r, [this] { layoutGrid(); });
    // Without a row count the buttons keep their state, and the message about an empty list is not
    // shown.
    if (!rows) return;
    const bool any = *rows > 0;

    for (QPushButton* b : {Edit_c, PrintReport, cmdNote, CmdDocDelete, CmdDocPrint})
        b->setEnabled(any);
    // Search stays usable on an empty list, so that a filter which found nothing can be changed.
    search_c->setEnabled(true);
    if (any) {
        mastergrid->setRow(mastergrid->FixedRows());
        mastergrid->scrollToTop();
    } else if (m_opened) {
        TemplateMsgBox(QStringLiteral("اطلاعاتي براي نمايش وجود ندارد."), mb::Information,
                       QStringLiteral("توجه"));
    }
    // Must come after the loop above, which enables Edit by the row count alone; this call
    // switches it off again when no editor is set.
    currentRowRule();
}

void frmAccountMaster::layoutGrid() {
    layOutColumns(*mastergrid, voucherListColumns(), VoucherListColumns, ColDebit, ColCredit,
                  {ColSubsystemEditable, ColAccess});
    // The id is hidden but must stay filled: openVoucher reads it from the grid to tell the editor
    // which voucher to open.
    mastergrid->setColHidden(ColId, true);
    mastergrid->setColHidden(ColUpdateTime, true);
}

// Edit needs three things: an editor, at least one data row, and a current row below the fixed
// heading rows.
void frmAccountMaster::currentRowRule() {
    Edit_c->setEnabled(bool(openEditor) && mastergrid->DataRows() > 0 &&
                       mastergrid->Row() >= mastergrid->FixedRows());
}

int frmAccountMaster::currentRow() const {
    return currentListRow(*mastergrid);
}

bool frmAccountMaster::move(Move move) {
    return moveListRow(*mastergrid, move);
}

std::optional<ListedRow> frmAccountMaster::currentVoucher() const {
    const int row = currentRow();
    // Row 0 stands for no current voucher.
    if (row == 0) return std::nullopt;
    return listedRowAt(*mastergrid, row, true);
}

bool frmAccountMaster::makeCurrent(const QString& tempNo) {
    return makeListedRowCurrent(*mastergrid, m_shown, tempNo);
}

// Refills the list but keeps the user's place: the given voucher becomes current again and the
// same row returns to the top edge. The top row must be noted first, because Fillgrid selects the
// first row and scrolls to the top.
void frmAccountMaster::refillAt(const QString& tempNo) {
    // The row at the top edge, whatever lies at the left of a right-to-left grid.
    const int viewTop = mastergrid->rowAt(0);
    // The view's row index is turned into the grid's own row number, the one that FixedRows and
    // Rows are counted in. rowAt gives -1 when no row lies there, and that value fails the range
    // check below.
    const int top = viewTop < 0 ? -1 : mastergrid->gridRow(mastergrid->gridModel()->index(viewTop, 0));
    Fillgrid();
    // Done before the scrolling, so that the old top row has the last word on the position. The
    // refilled list may be shorter: if the top row was 30 and the grid now has 25 rows, the view
    // stays where makeCurrent left it.
    makeCurrent(tempNo);
    // Scrolled by a shown column: a hidden one (the id) does not scroll.
    if (top >= mastergrid->FixedRows() && top < mastergrid->Rows())
        mastergrid->scrollTo(mastergrid->indexOf(top, ColTempNo), QAbstractItemView::PositionAtTop);
}

QList<ListedVoucher> frmAccountMaster::selectedVouchers() const {
    return selectedListed(*mastergrid, true);
}

void frmAccountMaster::newVoucher() {
    if (!openEditor) return;
    WaitCursor wait;
    // listId stays 0 and editLock empty, which tells the editor that the voucher is new and may be
    // changed.
    VoucherEditorRequest r;
    r.add = true;
    r.docDate = GetTodayShamsi(QString());
    openEditor(*this, r);
}

void frmAccountMaster::openVoucher() {
    if (!openEditor || mastergrid->Row() < mastergrid->FixedRows()) return;
    const int row = mastergrid->Row();
    // Switched off while the editor is called, which also holds off the double click. A row change
    // in the meantime can enable it again through currentRowRule.
    Edit_c->setEnabled(false);
    VoucherEditorRequest r;
    r.listId = mastergrid->TextMatrix(row, ColId).toLongLong();
    r.status = QStringLiteral("سند ") + mastergrid->TextMatrix(row, ColCounter);
    // The flags are the "1" and "0" texts written by VoucherListQuery. With no reviewer, "1" and
    // "1" give an empty lock, while "1" and "0" give "0"; a reviewer's text becomes the lock
    // whatever the flags say.
    r.editLock = editLockFor(mastergrid->TextMatrix(row, ColReviewer),
                             mastergrid->TextMatrix(row, ColSubsystemEditable) == QLatin1String("1"),
                             mastergrid->TextMatrix(row, ColAccess) == QLatin1String("1"));
    openEditor(*this, r);
    Edit_c->setEnabled(true);
}

void frmAccountMaster::refresh() {
    WaitCursor wait;
    // Drops a head filter that was set but not yet used, so the refill goes by the dates and the
    // global row condition.
    Tag.clear();
    Fillgrid();
}

void frmAccountMaster::showFilter() {
    FrmFilter_ filter(this);
    filter.Tag = QStringLiteral("ACOUNTMASTER");
    // The form reaches this list as a FilteredVoucherList. A head filter has to be set before
    // Fillgrid is called, since Fillgrid takes it and clears it.
    filter.setList(this);
    RunModal(filter);
}

void frmAccountMaster::deleteSelected() {
    const int row = mastergrid->Row();
    // Only the current row is tested for a reviewer. Other selected vouchers may still be
    // reviewed; the server refuses those, and they come back in skipped.
    if (row < mastergrid->FixedRows() || !mastergrid->TextMatrix(row, ColReviewer).trimmed().isEmpty() ||
        gYearClosed)
        return;
    if (TemplateMsgBox(QStringLiteral("اسناد انتخاب شده با كليه اطلاعات آن حذف شود؟"), kQuestion, kAsk) !=
        mb::Yes)
        return;
    if (TemplateMsgBox(QStringLiteral("مطمئنيد اسناد حذف شوند؟"), kQuestion, kAsk) != mb::Yes) return;
    const BatchOutcome out = VoucherBatch(*gMainConn).remove(selectedVouchers());
    // A failed batch was rolled back, so the grid still matches the database and is not refilled.
    if (!out.ok) {
        TemplateMsgBox(QStringLiteral("امكان حذف سند ") + out.failedAt + QStringLiteral(" وجود ندارد"),
                       mb::Information, kMessage);
        return;
    }
    refresh();
    // Both boxes can appear. With five vouchers chosen and two refused, the first reports the
    // deletion and the second lists the two with their reasons; if all five are refused, only the
    // second comes.
    if (out.changed > 0)
        TemplateMsgBox(QStringLiteral("اسناد انتخابي با موفقيت حذف شدند"), mb::Information, kMessage);
    if (!out.skipped.isEmpty())
        TemplateMsgBox(QStringLiteral("اسناد زير حذف نشدند:") + QStringLiteral("\r\n") +
                           out.skipped.join(QStringLiteral("\r\n")),
                       mb::Information, kMessage);
}

// Runs one of three commands that differ just in their texts and in the VoucherBatch method
// called: confirm, run, report, refill.
void frmAccountMaster::runBatch(Batch which) {
    const QString nl = QStringLiteral("\r\n");
    QString question, success;
    switch (which) {
    case Batch::Review:
        question = QStringLiteral("تمام اسناد انتخابي به بررسي شده تبديل مي شوند.") + nl +
                   QStringLiteral(
                       "آيا مطمئن هستيد كه مي خواهيد تمام اسناد انتخاب شده را به بررسي شده تبديل نماييد؟");
        success = QStringLiteral("تمام اسناد انتخابي به بررسي شده تبديل شدند.");
        break;
    case Batch::Unreview:
        question =
            QStringLiteral("تمام اسناد انتخابي از حالت بازرسي شده خارج مي شوند.") + nl +
            QStringLiteral(
                "آيا مطمئن هستيد كه مي خواهيد تمام اسناد انتخاب شده را از حالت بازرسي شده خارج نماييد؟");
        success = QStringLiteral("تمام اسناد انتخابي از حالت بازرسي شده خارج شدند.");
        break;
    case Batch::Note:
        question =
            QStringLiteral("تمام اسناد انتخابي به يادداشت تبديل مي شوند.") + nl +
            QStringLiteral("آيا مطمئن هستيد كه مي خواهيد تمام اسناد انتخاب شده را به يادداشت تبديل نماييد؟");
        success = QStringLiteral("تمام اسناد انتخابي به يادداشت تبديل شدند.");
        break;
    }
    if (TemplateMsgBox(question, kQuestion, kAsk) != mb::Yes) return;
    VoucherBatch batch(*gMainConn);
    const QList<ListedVoucher> chosen = selectedVouchers();
    // Note is the last branch without a test of its own, so a new Batch value needs a case in the
    // switch and a branch here, or it would turn vouchers into notes.
    const BatchOutcome out = which == Batch::Review     ? batch.review(chosen)
                             : which == Batch::Unreview ? batch.unreview(chosen)
                                                        : batch.toNote(chosen);
    if (!out.ok) {
        QApplication::beep();
        TemplateMsgBox(QStringLiteral("عمليات لغو گرديد.") + nl + QStringLiteral("خطا در درج اطلاعات."),
                       mb::Exclamation, QStringLiteral("خطا."));
        return;
    }
    if (out.changed > 0)
        TemplateMsgBox(success + nl + QStringLiteral("ثبت موفقيت آميز انجام گرفت."), mb::Information,
                       QStringLiteral("تأييد."));
    if (!out.skipped.isEmpty())
        TemplateMsgBox(QStringLiteral("اسناد زير تغيير نكردند:") + nl + out.skipped.join(nl), mb::Information,
                       kMessage);
    // Reached even when every voucher was skipped, so the grid then shows the server's current
    // state.
    Fillgrid();
}

bool frmAccountMaster::handleKey(QKeyEvent* k) {
    // focusNextChild is protected in QWidget, so it is handed over as a callback that ListKeys can
    // call.
    return m_keys->take(k, [this] { focusNextChild(); });
}

void frmAccountMaster::keyPressEvent(QKeyEvent* e) {
    if (!handleKey(e)) QWidget::keyPressEvent(e);
}

bool frmAccountMaster::eventFilter(QObject* watched, QEvent* e) {
    // Keys of a watched widget are offered to the list first. Returning true ends the event here,
    // so the widget does not act on the same key as well.
    if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e))) return true;
    return QWidget::eventFilter(watched, e);
}
