#include "vouchers/browse/frmAccountMasterV1.h"

#include "base/JalaliCalendar.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/browse/VoucherBrowseQuery.h"
#include "vouchers/filters/FrmFilter_.h"
#include "vouchers/list/VoucherListRules.h"
#include "vouchers/prints/VoucherPrints.h"
#include "vouchers/viewer/frmAccountdetailv.h"
#include "vouchers/widgets/ListWidgets.h"
#include "vouchers/widgets/VoucherWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

using namespace vouchers;
using namespace vouchers::listparts;

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Titles and alignment of the 17 columns, in the order of the selection.
const ColumnLayout kColumns[BrowseListColumns] = {
    {"كدسيستمي", Qt::AlignCenter},
    {"رديف", Qt::AlignCenter},
    {"شماره سند", Qt::AlignCenter},
    {"شماره موقت سند", kRight},
    {"شرح سند", kRight},
    {" تاريخ سند", kRight},
    {"صادر كننده", kRight},
    {"مبلغ بدهكارسند", kRight},
    {"مبلغ بستانكارسند", kRight},
    {"رديف سند", kRight},
    {"نوع سند", kRight},
    {"سيستم صادركننده", Qt::AlignCenter},
    {"تاريخ ثبت سند", Qt::AlignCenter},
    {"زمان ثبت سند", Qt::AlignCenter},
    {"آخرين اصلاح", Qt::AlignCenter},
    {"نوع سندقابل اصلاح؟", Qt::AlignCenter},
    {"سندقابل اصلاح؟", Qt::AlignCenter},
};

} // namespace

frmAccountMasterV1::frmAccountMasterV1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAccountMasterV1"));
    setWindowTitle(QStringLiteral("نمايش اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));

    mastergrid = listGrid(this, BrowseListColumns);
    std::tie(JalaliDateControl1, JalaliDateControl2) = rangeBoxes(this);

    Edit_c = button(this, "Edit_c", "نمايش اسناد");
    Edit_c->setDefault(true);
    Refresh_c = button(this, "Refresh_c", "بازخواني");
    search_c = button(this, "search_c", "جستجو");
    PrintReport = button(this, "PrintReport", "چاپ گزارش");
    CmdDocPrint = button(this, "CmdDocPrint", "چاپ اسناد");
    Return_c = button(this, "Return_c", "بازگشت");

    QHBoxLayout* dates = rangeRow(this, JalaliDateControl1, JalaliDateControl2, {Refresh_c, search_c});

    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {Edit_c, CmdDocPrint, PrintReport, Return_c})
        commands->addWidget(b);
    commands->addStretch();

    auto* box = new QVBoxLayout(this);
    box->addLayout(dates);
    box->addWidget(mastergrid, 1);
    box->addLayout(commands);

    connect(Edit_c, &QPushButton::clicked, this, &frmAccountMasterV1::openViewer);
    connect(Refresh_c, &QPushButton::clicked, this, &frmAccountMasterV1::refresh);
    connect(search_c, &QPushButton::clicked, this, &frmAccountMasterV1::showFilter);
    connect(CmdDocPrint, &QPushButton::clicked, this, &frmAccountMasterV1::printVouchers);
    connect(PrintReport, &QPushButton::clicked, this, &frmAccountMasterV1::printList);
    connect(Return_c, &QPushButton::clicked, this, &QWidget::close);
    connect(mastergrid, &FlexGrid::DblClick, this, [this] {
        if (Edit_c->isEnabled()) openViewer();
    });
    connect(mastergrid, &FlexGrid::RowsFailed, this, [this] {
        TemplateMsgBox(gMainConn ? gMainConn->FirstErrorText() : QString(), mb::OKOnly, QStringLiteral("خطا"),
                       this);
    });

    m_keys = std::make_unique<ListKeys>(
        *this, *mastergrid, *Return_c, QStringLiteral("Html\\Re Show Asnad.htm"),
        QList<std::pair<Qt::Key, QPushButton*>>{
            {Qt::Key_E, Edit_c}, {Qt::Key_F, search_c}, {Qt::Key_P, CmdDocPrint}, {Qt::Key_Q, Return_c}});
    m_keys->install();
}

frmAccountMasterV1::~frmAccountMasterV1() = default;

void frmAccountMasterV1::load() {
    CenterAndStyleForm(this);
    const DateRange range = defaultListRange(gFiscalYear, GetTodayShamsi(QString()));
    JalaliDateControl1->setText(range.from);
    JalaliDateControl2->setText(range.to);
    Fillgrid();
    m_opened = true;
}

void frmAccountMasterV1::Fillgrid() {
    BrowseListRequest r;
    r.fromDate = JalaliDateControl1->text();
    r.toDate = JalaliDateControl2->text();
    r.head = Tag;
    r.rows = gDocFilterSql;

    // The first page is shown at once, the rest as the grid reaches it.
    FirstPage page;
    const auto read = [r](const ListSlice& slice, QList<QStringList>& rows, ListKey& last) {
        return gMainConn && VoucherBrowseQuery(*gMainConn).fetch(r, slice, rows, last);
    };
    const auto count = [r](int& vouchers) {
        return gMainConn && VoucherBrowseQuery(*gMainConn).count(r, vouchers);
    };
    if (!gMainConn || !readFirstPage(read, count, BrowseCounter, page)) {
        Tag.clear();
        TemplateMsgBox(gMainConn ? gMainConn->FirstErrorText() : QString(), mb::OKOnly, QStringLiteral("خطا"),
                       this);
        return;
    }
    const bool any = page.count > 0;
    mastergrid->setRedraw(false);
    mastergrid->setDataRows(std::move(page.rows), page.count, std::move(page.rest));
    layoutGrid();
    mastergrid->setRedraw(true);
    for (int c = BrowseCounter; c < BrowseListColumns; ++c)
        mastergrid->resizeColumnToContents(c);
    mastergrid->setColWidth(BrowseDescription, 3000);

    Edit_c->setEnabled(any);
    search_c->setEnabled(true);
    PrintReport->setEnabled(any);
    CmdDocPrint->setEnabled(any);
    if (any) {
        mastergrid->setRow(mastergrid->FixedRows());
        mastergrid->scrollToTop();
    } else if (m_opened) {
        TemplateMsgBox(QStringLiteral("اطلاعاتي براي نمايش وجود ندارد."), mb::Information,
                       QStringLiteral("توجه"), this);
    }
    Tag.clear();
}

void frmAccountMasterV1::layoutGrid() {
    layOutColumns(*mastergrid, kColumns, BrowseListColumns, BrowseDebit, BrowseCredit,
                  {BrowseSubsystemEditable, BrowseAccess});
    for (int c : {BrowseId, BrowseUpdateTime, BrowseSubsystemEditable, BrowseAccess})
        mastergrid->setColHidden(c, true);
}

int frmAccountMasterV1::currentRow() const {
    return currentListRow(*mastergrid);
}

bool frmAccountMasterV1::move(Move move) {
    return moveListRow(*mastergrid, move);
}

std::optional<ListedRow> frmAccountMasterV1::currentVoucher() const {
    const int row = currentRow();
    if (row == 0) return std::nullopt;
    const QStringList cells = mastergrid->RowTexts(mastergrid->FixedRows() + row - 1);
    return ListedRow{cells.value(BrowseId).toLongLong(),
                     cells.value(BrowseCounter),
                     cells.value(BrowseTempNo),
                     QString(),
                     cells.value(BrowseSubsystemEditable) != QLatin1String("0"),
                     cells.value(BrowseAccess) != QLatin1String("0")};
}

bool frmAccountMasterV1::makeCurrent(const QString& tempNo) {
    // The list is every user's: the rest of it is read to find the number.
    return makeListRowCurrent(*mastergrid, BrowseTempNo, tempNo, [] { return true; });
}

void frmAccountMasterV1::refillAt(const QString& tempNo) {
    Fillgrid();
    makeCurrent(tempNo);
}

void frmAccountMasterV1::openViewer() {
    const int row = mastergrid->Row();
    if (row < mastergrid->FixedRows() || mastergrid->DataRows() == 0) return;
    frmAccountdetailv* viewer = nullptr;
    {
        WaitCursor wait;
        Edit_c->setEnabled(false);
        viewer = frmAccountdetailv::obtain(this);
        viewer->setListWindow(this, this);
        viewer->Listid = mastergrid->TextMatrix(row, BrowseId).toLongLong();
        viewer->SetList();
        viewer->lblStatus->setText(QStringLiteral("سند ") + mastergrid->TextMatrix(row, BrowseCounter));
    }
    viewer->showViewer();
    Edit_c->setEnabled(true);
}

void frmAccountMasterV1::refresh() {
    WaitCursor wait;
    Tag.clear();
    Fillgrid();
}

void frmAccountMasterV1::showFilter() {
    FrmFilter_ filter(this);
    filter.Tag = QStringLiteral("ACOUNTMASTERV1");
    filter.setList(this);
    RunModal(filter);
}

QList<qint64> frmAccountMasterV1::selectedIds() const {
    QList<qint64> out;
    const QItemSelectionModel* sel = mastergrid->selectionModel();
    if (!sel) return out;
    for (int r = mastergrid->FixedRows(); r < mastergrid->Rows(); ++r)
        if (sel->isRowSelected(mastergrid->indexOf(r, 0).row(), QModelIndex()))
            out << mastergrid->TextMatrix(r, BrowseId).toLongLong();
    return out;
}

QList<qint64> frmAccountMasterV1::docPrintIds() {
    QList<qint64> ids;
    collectDocPrintIds(ids);
    return ids;
}

bool frmAccountMasterV1::collectDocPrintIds(QList<qint64>& ids) {
    ids = selectedIds();
    if (!ids.isEmpty()) return true;
    DocPrintRequest r;
    r.fromDate = JalaliDateControl1->text();
    r.toDate = JalaliDateControl2->text();
    r.rows = gDocFilterSql;
    if (VoucherBrowseQuery(*gMainConn).unselectedPrintSet(r, ids)) return true;
    TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
    return false;
}

void frmAccountMasterV1::printVouchers() {
    QList<qint64> ids;
    if (collectDocPrintIds(ids)) prints::printVouchersAsDocreport(ids, this);
}

void frmAccountMasterV1::printList() {
    prints::printBrowsedList(selectedIds(), JalaliDateControl1->text(), JalaliDateControl2->text(), this);
}

bool frmAccountMasterV1::handleKey(QKeyEvent* k) {
    return m_keys->take(k, [this] { focusNextChild(); });
}

void frmAccountMasterV1::keyPressEvent(QKeyEvent* e) {
    if (!handleKey(e)) QWidget::keyPressEvent(e);
}

bool frmAccountMasterV1::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(e))) return true;
    return QWidget::eventFilter(watched, e);
}
