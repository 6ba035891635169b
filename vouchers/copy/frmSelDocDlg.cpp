/*
 * Builds a dialog with two grids: the upper one lists vouchers between two dates, the lower one
 * shows the rows of the upper one's current voucher. Fillgrid reads the date boxes, runs the list
 * query and makes the first voucher current; currentVoucherChanged then takes the id from that row
 * into Listid and calls ShowVoucherRows. m_shownRow ties these steps together by stopping a second
 * read of the row already on show. The constructor must load the currencies before BlankGrid and
 * set the dates before Fillgrid.
 */
#include "vouchers/copy/frmSelDocDlg.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/CConnection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/copy/CopyRange.h"
#include "vouchers/filters/VoucherCondition.h"
#include "vouchers/list/VoucherListQuery.h"
#include "vouchers/voucher/EditorGlobals.h"
#include "vouchers/voucher/RowPaste.h"
#include "vouchers/voucher/VoucherRows.h"
#include "vouchers/widgets/VoucherGrid.h"
#include "vouchers/widgets/VoucherWidgets.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vouchers;

namespace {

struct ListColumn {
    const char* header;
    Qt::Alignment align;
};
const Qt::Alignment kCentre = Qt::AlignCenter, kRight = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
// The position in this table is the grid column number, so the entries must stay in the order of
// the Col constants used by formatVoucherList. An entry left out in the middle would shift every
// later header by one column.
const ListColumn kListColumns[VoucherListColumns] = {
    {"كدسيستمي", kCentre},
    {"رديف", kCentre},
    {"شماره موقت سند", kCentre},
    {"شرح سند", kRight},
    {" تاريخ سند", kRight},
    {"صادر كننده", kRight},
    {"مبلغ بدهكارسند", kRight},
    {"مبلغ بستانكارسند", kRight},
    {"رديف سند", kRight},
    {"نوع سند", kRight},
    {"سيستم صادركننده", kRight},
    {"تاريخ ثبت سند", kCentre},
    {"زمان ثبت سند", kCentre},
    {"آخرين اصلاح", kCentre},
    {"نوع سندقابل اصلاح؟", kCentre},
    {"سندقابل اصلاح؟", kCentre},
    {"تاريخ بررسي", kRight},
    {"بررسي كننده", kRight},
};

QFont captionFont(const QFont& base) {
    QFont f = base;
    f.setFamilies({QStringLiteral("Koodak"), QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic")});
    f.setPointSizeF(11.25);
    f.setBold(true);
    return f;
}

} // namespace

frmSelDocDlg::frmSelDocDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelDocDlg"));
    setWindowTitle(QStringLiteral("انتخاب سند"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    m_query = std::make_unique<VoucherEditorQuery>(*gMainConn);

    Label1 = new QLabel(QStringLiteral("از تاريخ"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    JalaliDateControl1 = new JalaliDateControl(this);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    Label2 = new QLabel(QStringLiteral("تا تاريخ"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    JalaliDateControl2 = new JalaliDateControl(this);
    JalaliDateControl2->setObjectName(QStringLiteral("JalaliDateControl2"));
    Refresh_c = new QPushButton(QStringLiteral("بازخواني"), this);
    Refresh_c->setObjectName(QStringLiteral("Refresh_c"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter pressed
    // elsewhere in the dialog could then click it.
    Refresh_c->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("بازگشت"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    mastergrid = new FlexGrid(this);
    mastergrid->setObjectName(QStringLiteral("mastergrid"));
    mastergrid->setRightToLeft(true);
    mastergrid->setCols(VoucherListColumns);
    mastergrid->setFixedCols(0);
    mastergrid->setRows(1);
    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setRightToLeft(true);
    MSHFlexGrid1->setRows(1);

    auto* range = new QHBoxLayout;
    range->addWidget(Label1);
    range->addWidget(JalaliDateControl1);
    range->addWidget(Label2);
    range->addWidget(JalaliDateControl2);
    range->addWidget(Refresh_c);
    range->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    auto* box = new QVBoxLayout(this);
    box->addLayout(range);
    box->addWidget(mastergrid, 1);
    box->addWidget(MSHFlexGrid1, 2);
    box->addLayout(bottom);
    setFixedSize(1000, 640);

    CenterAndStyleForm(this);
    // The caption font goes on after the form styling, so it is the last one set on these widgets.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Refresh_c, cmdExit})
        w->setFont(captionFont(w->font()));
    MSHFlexGrid1->horizontalHeader()->setMinimumHeight(2 *
                                                       MSHFlexGrid1->verticalHeader()->defaultSectionSize());

    // BlankGrid passes this list to the rows grid, so it has to be read before the first BlankGrid
    // call below. It is read once and kept while the dialog lives.
    m_currencies = vouchers::windows::currencyItems(m_query->currencies());

    connect(Refresh_c, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The old rows go first: a range without vouchers makes no voucher current, and the rows
        // of the former one would stay on show.
        MSHFlexGrid1->clearDataRows();
        BlankGrid();
        Fillgrid();
        QApplication::restoreOverrideCursor();
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(mastergrid, &FlexGrid::RowColChange, this, &frmSelDocDlg::currentVoucherChanged);
    connect(MSHFlexGrid1, &FlexGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers mods) {
        // Ctrl must be held without Shift or Alt. The mask drops other flags, such as the keypad
        // one, so they do not stop the copy.
        if (key != Qt::Key_C ||
            (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) != Qt::ControlModifier)
            return;
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(
            paste::copyText(paste::FlexRowGrid(*MSHFlexGrid1), paste::selection(*MSHFlexGrid1)));
        // Zero marks the key as used, which keeps the grid from acting on Ctrl+C itself and
        // replacing the copied block.
        key = 0;
    });

    const DateRange r = defaultCopyRange(gFiscalYear, GetTodayShamsi(QString()));
    JalaliDateControl1->setText(r.from);
    JalaliDateControl2->setText(r.to);
    BlankGrid();
    Fillgrid();
}

frmSelDocDlg::~frmSelDocDlg() = default;

void frmSelDocDlg::BlankGrid() {
    grid::blankGrid(*MSHFlexGrid1, gDetailColumnSetting, m_currencies);
}

// A failed query returns before anything is changed, so the list and the shown voucher stay as
// they were.
void frmSelDocDlg::Fillgrid() {
    VoucherListRequest r;
    r.fromDate = JalaliDateControl1->text();
    r.toDate = JalaliDateControl2->text();
    r.rows = gDocFilterSql;
    QList<QStringList> rows;
    if (!VoucherListQuery(*gMainConn).fetch(r, rows)) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        return;
    }
    // The same row number may hold another voucher after the fill. Without this reset the test in
    // currentVoucherChanged would take it for the one already shown and skip the read.
    m_shownRow = -1;
    Listid = 0;
    mastergrid->setRedraw(false);
    vouchers::windows::showListRows(*mastergrid, rows, ColCounter);
    formatVoucherList();
    mastergrid->setRedraw(true);
    if (!rows.isEmpty()) {
        mastergrid->setRow(mastergrid->FixedRows());
        mastergrid->setCol(ColTempNo);
        mastergrid->scrollToTop();
        // Called directly for the case where the grid already stood on this row and reports no
        // move. If setRow did report one, m_shownRow equals the row by now and this call returns
        // at once.
        currentVoucherChanged();
    }
}

void frmSelDocDlg::formatVoucherList() {
    for (int c = 0; c < VoucherListColumns; ++c) {
        mastergrid->setTextMatrix(0, c, QString::fromUtf8(kListColumns[c].header));
        mastergrid->setColAlignment(c, kListColumns[c].align);
    }
    // Hidden, but still needed: currentVoucherChanged reads the voucher's id from this column.
    mastergrid->setColHidden(ColId, true);
    mastergrid->setColHidden(ColUpdateTime, true);
    for (int c : {ColDebit, ColCredit})
        mastergrid->setColFormat(c, QStringLiteral("#,###"));
    mastergrid->setColForeColor(ColDebit, QColor(0, 0, 255));
    mastergrid->setColForeColor(ColCredit, QColor(255, 0, 0));
    mastergrid->setColCheck(ColSubsystemEditable);
    mastergrid->setColCheck(ColAccess);
    mastergrid->resizeColumnsToContents();
    // The fixed width comes after the automatic fit, because a long description would otherwise
    // stretch its column.
    mastergrid->setColWidth(ColDescription, 3000);
}

// Header rows and a missing current row lie below FixedRows and are passed over. A move along the
// same row ends here too, so walking over the columns costs no query.
void frmSelDocDlg::currentVoucherChanged() {
    const int row = mastergrid->Row();
    if (row < mastergrid->FixedRows() || row == m_shownRow) return;
    m_shownRow = row;
    Listid = mastergrid->TextMatrix(row, ColId).toLongLong();
    ShowVoucherRows(Listid);
}

void frmSelDocDlg::ShowVoucherRows(qint64 masterId) {
    const std::optional<QList<VoucherRow>> rows = m_query->rows(masterId);
    // No value means that the read failed; an empty list is a voucher without rows and simply
    // empties the grid.
    if (!rows) {
        TemplateMsgBox(m_query->error(), mb::OKOnly, QString(), this);
        return;
    }
    MSHFlexGrid1->setRedraw(false);
    MSHFlexGrid1->clearDataRows();
    // The header rows count as grid rows: with one header row and 12 voucher rows the grid gets
    // 13, and voucher row 0 lands in grid row 1.
    MSHFlexGrid1->setRows(MSHFlexGrid1->FixedRows() + int(rows->size()));
    for (int i = 0; i < rows->size(); ++i) {
        QStringList cells = rows->at(i).cells();
        cells[0].clear();
        MSHFlexGrid1->setRowTexts(MSHFlexGrid1->FixedRows() + i, cells);
    }
    // The layout is applied over rows that are already filled, so blankGrid must leave the cell
    // texts alone.
    BlankGrid();
    MSHFlexGrid1->setRedraw(true);
    vouchers::windows::fitColumns(*MSHFlexGrid1);
    if (MSHFlexGrid1->DataRows() > 0) {
        MSHFlexGrid1->setRow(MSHFlexGrid1->FixedRows());
        MSHFlexGrid1->setCol(rows::Cost);
    }
}
