/*
 * Shows the counter-accounts of one voucher row in a single reusable window. openCounterAccounts
 * finds or creates the window, hands it the request and has SetList read and show the rows. The
 * request must be set before SetList, which reads it from the window, as does the notice letter
 * started by the print button. The column table in this file drives the header, widths and number
 * formats, which BlankGrid applies anew for each listing.
 */
#include "inquiry/counter/frmTarafHesab.h"

#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/services/FormServices.h"
#include "core/windows/Modal.h"
#include "core/windows/NamedControl.h"
#include "inquiry/counter/CounterAccountList.h"
#include "inquiry/notice/frmElamieh.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace inquiry {

namespace {

// The QPointer turns null by itself when the window is destroyed, so the next opening creates a
// new one instead of using a dangling pointer.
QPointer<frmTarafHesab>& theWindow() {
    static QPointer<frmTarafHesab> w;
    return w;
}

struct ColumnLayout {
    const char* caption;
    int width; // twips
    Qt::Alignment alignment;
    const char* format;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter, kRight = Qt::AlignRight | Qt::AlignVCenter;

// Indexed by CounterColumn, so the entries must stay in that order. A width of 0 hides the column,
// though its cell is still filled: the key and the changes are carried this way.
const ColumnLayout kColumns[CounterColumns] = {
    {"انتخاب", 500, Qt::AlignCenter, ""},
    {"شماره سند  فرعي", 800, Qt::AlignCenter, ""},
    {"تاريخ", 1000, Qt::AlignCenter, ""},
    {"كد واحد", 0, Qt::AlignCenter, ""},
    {"حساب معين", 800, kLeft, ""},
    {"حساب تفصيلي", 1500, kLeft, ""},
    {"مركز ارزش", 800, kLeft, ""},
    {"شرح", 3200, kRight, ""},
    {"بدهكار", 1500, kRight, "#,##0"},
    {"بستانكار", 1500, kRight, "#,##0"},
    {"نام ارز", 800, kRight, ""},
    {"مقدار ارز", 1200, kRight, "#,##0"},
    {"تعداد بدهكار", 1200, kRight, "#,##0"},
    {"تعداد بستانكار", 1200, kRight, "#,##0"},
    {"تاريخ پيگري", 1200, kRight, ""},
    {"شماره پيگيري", 1200, kRight, ""},
    {"تغييرات", 0, Qt::AlignCenter, ""},
};

} // namespace

frmTarafHesab* frmTarafHesab::instance() {
    return theWindow().data();
}

frmTarafHesab::frmTarafHesab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmTarafHesab"));
    setWindowTitle(QStringLiteral("طرف حساب"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    theWindow() = this;

    MSHFlexGrid1 = named<FlexGrid>(this, "MSHFlexGrid1");
    // Without mouse tracking the entered signal would come only while a mouse button is held, and
    // the tooltip with the cell's full text would not follow the pointer.
    MSHFlexGrid1->setMouseTracking(true);
    Command1 = named<QPushButton>(this, "Command1", QStringLiteral("چاپ"));
    return_c = named<QPushButton>(this, "return_c", QStringLiteral("بازگشت"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MSHFlexGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(return_c);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { printNotice(); });
    connect(return_c, &QPushButton::clicked, this, &QWidget::close);
    // return_c is the window's cancel button.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Escape to the time the focus is inside this window. The default window-wide context
    // would also react while another child of the same main window is in use.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, return_c, &QPushButton::click);
    connect(MSHFlexGrid1, &FlexGrid::entered, this, [this](const QModelIndex& index) {
        MSHFlexGrid1->setToolTip(index.data(Qt::DisplayRole).toString());
    });
    BlankGrid();
    resize(900, 420);
    CenterAndStyleForm(this);
}

frmTarafHesab::~frmTarafHesab() = default;

// The column count comes first because the loop sets properties on each column. Only data rows are
// cleared; row 0 is the fixed header.
void frmTarafHesab::BlankGrid() {
    FlexGrid& g = *MSHFlexGrid1;
    g.setCols(CounterColumns);
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.clearDataRows();
    for (int c = 0; c < CounterColumns; ++c) {
        const ColumnLayout& l = kColumns[c];
        g.setTextMatrix(0, c, QString::fromUtf8(l.caption));
        g.setColAlignment(c, l.alignment);
        g.setColWidth(c, l.width);
        g.setColHidden(c, l.width == 0);
        g.setColFormat(c, QString::fromLatin1(l.format));
    }
    g.setColCheck(CounterMatched);
}

void frmTarafHesab::SetList() {
    WaitCursor wait;
    // Paints the window at once, since the read below holds up the event loop until the database
    // answers.
    repaint();
    const CounterAccountRows list = readCounterAccounts(*gMainConn, m_request);
    // Blanked before the result is checked, so a failed read cannot leave the previous request's
    // rows under the new one.
    BlankGrid();
    if (!list.ok) {
        TemplateMsgBox(list.error, mb::OKOnly, QString(), this);
        return;
    }
    QList<QStringList> rows;
    rows.reserve(list.rows.size());
    for (const TurnoverRow& r : list.rows)
        rows << counterCells(r);
    FlexGrid& g = *MSHFlexGrid1;
    g.setDataRows(rows);
    g.setColForeColor(CounterDescription, QColor(255, 0, 0));
    g.setColForeColor(CounterDebit, QColor(0, 0, 255));
    g.setColForeColor(CounterCredit, QColor(0, 0, 255));
    // Fits the columns from the voucher number to the cost centre to their contents, in place of
    // the table's widths. The hidden key column lies within this range and is skipped.
    for (int c = CounterTempNo; c <= CounterCost; ++c)
        if (!g.ColHidden(c)) g.resizeColumnToContents(c);
}

// The letter receives the request, not the grid's rows. It lives on the stack, so it exists only
// for the duration of the modal run.
void frmTarafHesab::printNotice() {
    frmElamieh notice(this);
    notice.Tag = QStringLiteral("HESAB");
    notice.counter = m_request;
    notice.Text2->setText(m_request.addressee);
    RunModal(notice);
}

frmTarafHesab* openCounterAccounts(const CounterAccountRequest& request, QWidget* opener) {
    WaitCursor wait;
    frmTarafHesab* w = frmTarafHesab::instance();
    // An open window is reused where it is; the opener matters only when a new one is created.
    if (!w) {
        w = new frmTarafHesab;
        auto* main = opener ? qobject_cast<MainWindow*>(opener->window()) : nullptr;
        // Inside a main window the new window is handed to addChildWindow. Standing alone it has
        // no parent to free it, so closing must delete it, which also resets the instance pointer.
        if (main)
            main->addChildWindow(w);
        else
            w->setAttribute(Qt::WA_DeleteOnClose);
    }
    w->setRequest(request);
    w->SetList();
    // In an MDI area the parent is the frame around the window, and showing the window alone would
    // not bring back a hidden frame.
    QWidget* shown = w->parentWidget() ? w->parentWidget() : w;
    shown->show();
    w->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->mdiArea()->setActiveSubWindow(sub);
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace inquiry
