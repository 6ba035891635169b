/*
 * Shows an account's voucher rows in a grid with filter boxes over its columns, and lets the user
 * mark, sort, match, export and print them. A listing runs from the stored request and the boxes
 * through list() to showListing() and showRows(); m_rows and m_marks run parallel, and a grid row
 * is their index plus the fixed rows. A visible window first reads a short beginning and keeps the
 * pending remainder in m_rest. Whatever needs the full listing calls completeListing() first and
 * stops when it fails. Rows are then found again by key, because a refill or a sort moves them.
 */
#include "inquiry/turnover/frmShowCycle.h"
#include "base/JalaliCalendar.h"

#include "inquiry/counter/CounterAccountRequest.h"
#include "inquiry/matching/Matching.h"
#include "inquiry/notice/frmElamieh.h"
#include "inquiry/notice/NoticeRows.h"

#include "chart/LoginCodeLengths.h"
#include "core/dataview/DataViewKeys.h"
#include "core/grid/Frm_ExportToExcel.h"
#include "core/grid/GridFind.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/VoucherChanges.h"
#include "core/windows/Modal.h"
#include "core/windows/NamedControl.h"
#include "platform/CConnection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/filters/FilterBuilder.h"
#include "vouchers/filters/FrmFilter_.h"
#include "vouchers/viewer/frmAccountdetailv.h"

#include <algorithm>
#include <optional>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

using inquiry::TurnoverRow;
using server::TurnoverMode;

namespace {

// The QPointer turns null by itself when the window is destroyed, so obtain() then builds a new
// one rather than returning a dangling pointer.
QPointer<frmShowCycle>& theWindow() {
    static QPointer<frmShowCycle> w;
    return w;
}

const QColor kMarked(224, 224, 224);
const QString kWarningTitle = QStringLiteral("اخطار");

// `width` 0 makes BlankGrid() hide the column. `sort` is the column's name as an ordering term,
// which sortBy() puts into SortCols.
struct Column {
    const char* caption;
    int width;
    Qt::Alignment align;
    const char* sort;
};
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
// The position in this table is the column number used by cellText(), compareByValue(), kBoxes and
// the colours in BlankGrid(); moving an entry means changing all of them and kCols.
const Column kColumns[] = {
    {"انتخاب", 500, kCentre, "Bool"},
    {"شماره سند  فرعي", 800, kCentre, "ACC_DOC_TEMP_NO"},
    {"تاريخ", 1000, kCentre, "ISSUE_DATE"},
    {"كد واحد", 0, kCentre, "expr1"},
    {"مركز ارزش", 800, kLeft, "costcenter.COST_CODE +costcentersub.cost_sub_CODE"},
    {"حساب تفصيلي", 1500, kLeft, "accdetails.acc_det_code"},
    {"حساب معين", 850, kLeft, "AccMain.ACC_MAIN_CODE + AccAgents.ACC_AGENT_CODE+acc_agent_sub_code"},
    {"شرح", 3200, kRight, "accountdetail.Description"},
    {"بدهكار", 1500, kRight, "debit_amount"},
    {"بستانكار", 1500, kRight, "credit_amount"},
    {"نام ارز", 800, kRight, "exch_code"},
    {"مقدار ارز", 1200, kRight, "exch_amount"},
    {"تعداد بدهكار", 1200, kRight, "DebAmount"},
    {"تعداد بستانكار", 1200, kRight, "creamount"},
    {"تاريخ پيگري", 1200, kRight, "paygiridate"},
    {"شماره پيگيري", 1200, kRight, "paygiridesc"},
    {"تغييرات", 0, kCentre, "hesab_type"},
};
constexpr int kCols = 17;
constexpr int kDateCol = 2, kKeyCol = 3;
// The rows of a long listing drawn before the rest is read: more than a screen holds.
constexpr int kFirstScreen = 500;

// The filter boxes: which column each stands over, how much it takes, whether digits only.
struct Box {
    int column;
    int length; // 0: the code lengths decide
    bool digits;
};
// The position here is the index in Text1, and list() reads the boxes by that index. Entries 1 to
// 3 hold length 0 because the constructor takes theirs from the login's code lengths. The last
// box, the date, stands over column 2, so the order is not that of the screen.
const Box kBoxes[8] = {{1, 6, true},    {4, 0, true},  {5, 0, true},  {6, 0, true},
                       {7, 500, false}, {8, 12, true}, {9, 12, true}, {2, 6, false}};

// Zero shows as a blank cell, so a row's unused debit or credit side stays empty.
QString amountText(Money m) {
    return m.isZero() ? QString() : m.toGroupedString();
}

// One cell of a row as the grid shows it.
QString cellText(const TurnoverRow& r, int col) {
    switch (col) {
    case 0:
        return r.matched ? QStringLiteral("1") : QStringLiteral("0");
    case 1:
        return r.tempNo;
    case 2:
        return inquiry::slashedDate(r.date);
    case 3:
        return QString::number(r.key);
    case 4:
        return r.costText();
    case 5:
        return r.detailText();
    case 6:
        return r.subsidiaryText();
    case 7:
        return r.description;
    case 8:
        return amountText(r.debit);
    case 9:
        return amountText(r.credit);
    case 10:
        return r.currency;
    case 11:
        return amountText(r.currencyAmount);
    case 12:
        return amountText(r.debitCount);
    case 13:
        return amountText(r.creditCount);
    case 14:
        return inquiry::slashedDate(r.trackingDate);
    case 15:
        return r.trackingNumber;
    // Column 16, the hidden last one, ends up here.
    default:
        return r.changes;
    }
}

QStringList cells(const TurnoverRow& r) {
    QStringList out;
    out.reserve(kCols);
    for (int c = 0; c < kCols; ++c)
        out << cellText(r, c);
    return out;
}

// The order of two rows by a column of numbers or amounts, by value; nothing for a column of texts.
std::optional<int> compareByValue(int col, const TurnoverRow& a, const TurnoverRow& b) {
    // Needs just operator<, so the one lambda serves bool, integer and Money values alike.
    const auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (col) {
    case 0:
        return cmp(a.matched, b.matched);
    case 1:
        // Compared as numbers, so that "9" comes before "10"; a text that is no number counts as
        // 0.
        return cmp(a.tempNo.toLongLong(), b.tempNo.toLongLong());
    case 3:
        return cmp(a.key, b.key);
    case 8:
        return cmp(a.debit, b.debit);
    case 9:
        return cmp(a.credit, b.credit);
    case 11:
        return cmp(a.currencyAmount, b.currencyAmount);
    case 12:
        return cmp(a.debitCount, b.debitCount);
    case 13:
        return cmp(a.creditCount, b.creditCount);
    default:
        // The answer depends on the column alone, not on the two rows, which lets sortBy() learn
        // the kind of a column from its first two rows.
        return std::nullopt;
    }
}

// Prefers the main window the opener sits in, then takes the first one among the top-level
// windows. Null when the program has none, and obtain() then leaves the new window standing by
// itself.
MainWindow* programWindow(QWidget* opener) {
    if (opener)
        if (auto* m = qobject_cast<MainWindow*>(opener->window())) return m;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<MainWindow*>(w)) return m;
    return nullptr;
}

} // namespace

namespace inquiry {

void openTurnover(const TurnoverRequest& request, QWidget* opener) {
    frmShowCycle* w = frmShowCycle::obtain(opener);
    // Shown first, so that a long listing draws its first screen before the rest is read.
    w->show();
    // Inside a main window this window can have a parent that was hidden separately, so the parent
    // is shown as well.
    if (w->parentWidget()) w->parentWidget()->show();
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
    WaitCursor wait;
    // Must follow show(): list() asks isVisible() and reads a hidden window's listing in one go.
    w->open(request);
}

} // namespace inquiry

frmShowCycle* frmShowCycle::instance() {
    return theWindow().data();
}

// The constructor enters the new window in theWindow(), so later calls return this same one until
// it is destroyed. An opener given while the window exists has no effect on where it lives.
frmShowCycle* frmShowCycle::obtain(QWidget* opener) {
    if (frmShowCycle* w = instance()) return w;
    auto* w = new frmShowCycle;
    if (MainWindow* main = programWindow(opener))
        main->addChildWindow(w);
    else
        w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

frmShowCycle::frmShowCycle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmShowCycle"));
    setWindowTitle(QStringLiteral("گردش حساب"));
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the window, so the next opening starts with fresh boxes, marks and match
    // settings.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    theWindow() = this;

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("filterStrip"));
    Check1 = named<QCheckBox>(this, "Check1");
    Check1->setChecked(true);
    const inquiry::TurnoverBoxLengths lengths = inquiry::turnoverBoxLengths(loginCodeLengths());
    for (int i = 0; i < 8; ++i) {
        Text1[i] = new QLineEdit(strip);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        int length = kBoxes[i].length;
        if (i == 1) length = lengths.cost;
        if (i == 2) length = lengths.detail;
        if (i == 3) length = lengths.subsidiary;
        // A maximum of 0 would let nothing be typed, so a code length of 0 still leaves room for
        // one character.
        Text1[i]->setMaxLength(std::max(length, 1));
        if (kBoxes[i].digits) AcceptDigitsOnly(Text1[i]);
        Text1[i]->installEventFilter(this);
        // textEdited comes from typing and not from setText(), so a text set by the program does
        // not cause a listing when the box loses the focus.
        connect(Text1[i], &QLineEdit::textEdited, this, [this] { m_boxChanged = true; });
    }
    strip->setFixedHeight(Text1[0]->sizeHint().height());

    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setEditable(false);
    MSHFlexGrid1->setSelectionByRow(true);
    // Without mouse tracking the `entered` signal below would come only while a button is held,
    // and the tool tips would not follow the pointer.
    MSHFlexGrid1->setMouseTracking(true);
    MSHFlexGrid1->installEventFilter(this);
    connect(MSHFlexGrid1, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        const int row = MSHFlexGrid1->gridRow(index);
        // The caption row gets an empty tip, which also takes away the one left by the last cell.
        MSHFlexGrid1->setToolTip(
            row >= MSHFlexGrid1->FixedRows() ? MSHFlexGrid1->TextMatrix(row, index.column()) : QString());
    });
    connect(MSHFlexGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const int row = MSHFlexGrid1->gridRow(index);
        if (row >= MSHFlexGrid1->FixedRows()) toggleMark(row - MSHFlexGrid1->FixedRows());
    });
    connect(MSHFlexGrid1, &FlexGrid::DblClick, this, [this] { openVoucher(); });
    connect(MSHFlexGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { sortBy(col); });
    // Lays each box exactly over its column. The column's position is relative to the header's
    // viewport, so it goes through this window's coordinates into the strip's. It has to run again
    // whenever a column is resized, the header is laid out anew or the grid is scrolled sideways,
    // hence the three connections below.
    const auto placeBoxes = [this, strip] {
        const QHeaderView* header = MSHFlexGrid1->horizontalHeader();
        for (int i = 0; i < 8; ++i) {
            const int col = kBoxes[i].column;
            const int x = header->sectionViewportPosition(col);
            const QPoint at = strip->mapFrom(this, header->viewport()->mapTo(this, QPoint(x, 0)));
            Text1[i]->setGeometry(at.x(), 0, header->sectionSize(col), strip->height());
        }
    };
    connect(MSHFlexGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, placeBoxes);
    connect(MSHFlexGrid1->horizontalHeader(), &QHeaderView::geometriesChanged, this, placeBoxes);
    connect(MSHFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, placeBoxes);
    // eventFilter() watches the viewport for its paint event, the sign that the first screen is
    // being drawn.
    MSHFlexGrid1->viewport()->installEventFilter(this);
    // Find searches every row: the rest of the listing first.
    connect(MSHFlexGrid1, &FlexGrid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers shift) {
        const bool ctrl = shift & Qt::ControlModifier;
        // `key` comes by reference: when the rest cannot be read it becomes 0, so that a find is
        // not started over part of the listing.
        if (m_rest && ((ctrl && (key == Qt::Key_F || key == Qt::Key_G)) || key == Qt::Key_F3) &&
            !completeListing())
            key = 0;
    });
    installGridFindKeys(this, MSHFlexGrid1);

    const QString modes[4] = {QStringLiteral("گردش حساب"), QStringLiteral("كل آناليز"),
                              QStringLiteral("مانده آناليز"), QStringLiteral("فقط آناليز")};
    auto* modeRow = new QHBoxLayout;
    // The button's index is cast to TurnoverMode in mode(), so the order of the captions has to
    // follow the enumeration's values.
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(modes[i], this);
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        modeRow->addWidget(Option1[i]);
        // Connected to `clicked`, which setChecked() does not emit: choosing a mode lists once,
        // and setting a button from code lists nothing.
        connect(Option1[i], &QRadioButton::clicked, this, [this] { modeChosen(); });
    }
    Option1[0]->setChecked(true);
    modeRow->addStretch();
    modeRow->addWidget(Check1);

    sanad_c = named<QPushButton>(this, "sanad_c", QStringLiteral("سند"));
    export_c = named<QPushButton>(this, "export_c", QStringLiteral("صدور اعلاميه "));
    Command4 = named<QPushButton>(this, "Command4", QStringLiteral("فيلتر"));
    Command1 = named<QPushButton>(this, "Command1", QStringLiteral("تسويه حساب"));
    Command2 = named<QPushButton>(this, "Command2", QStringLiteral("طرف حساب"));
    Command3 = named<QPushButton>(this, "Command3", QStringLiteral("حذف آناليز"));
    Command7 = named<QPushButton>(this, "Command7", QStringLiteral("حذف همه آناليز"));
    cmdExcel = named<QPushButton>(this, "cmdExcel", QStringLiteral("Excel"));
    Command6 = named<QPushButton>(this, "Command6", QStringLiteral("+"));
    Command6->setToolTip(QStringLiteral("انتخاب همه"));
    Command5 = named<QPushButton>(this, "Command5", QStringLiteral("-"));
    Command5->setToolTip(QStringLiteral("حذف همه انتخابها"));
    return_c = named<QPushButton>(this, "return_c", QStringLiteral("بازگشت"));
    area_c = named<QPushButton>(this, "area_c", QStringLiteral("محدوده"));
    // The window starts in account mode, where matching is not offered; modeChosen() enables these
    // four when an analysis mode is chosen.
    for (QPushButton* b : {Command1, Command2, Command3, Command7})
        b->setEnabled(false);
    // Two rows, so that the window fits beside the main window's other windows.
    auto* buttons = new QGridLayout;
    QPushButton* const order[] = {sanad_c,  export_c, Command4, area_c,   cmdExcel, return_c,
                                  Command1, Command2, Command3, Command7, Command6, Command5};
    // Six buttons a row: index 5 (return_c) is row 0, column 5, and index 7 (Command2) is row 1,
    // column 1.
    for (int i = 0; i < 12; ++i)
        buttons->addWidget(order[i], i / 6, i % 6);
    buttons->setColumnStretch(6, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modeRow);
    layout->addWidget(strip);
    layout->addWidget(MSHFlexGrid1, 1);
    layout->addLayout(buttons);

    connect(sanad_c, &QPushButton::clicked, this, [this] { openVoucher(); });
    connect(export_c, &QPushButton::clicked, this, [this] { printNotice(); });
    connect(Command4, &QPushButton::clicked, this, [this] { showFilter(); });
    connect(Command1, &QPushButton::clicked, this, [this] { matchMarked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { showCounterAccounts(); });
    connect(Command3, &QPushButton::clicked, this, [this] { deleteMatches(false); });
    connect(Command7, &QPushButton::clicked, this, [this] { deleteMatches(true); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { exportGrid(); });
    connect(Command6, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(Command5, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(Check1, &QCheckBox::clicked, this, [this] { boxesSwitched(); });
    connect(return_c, &QPushButton::clicked, this, [this] { close(); });
    // `this` as the context ends the connection with the window, so a later voucher change does
    // not reach a destroyed one.
    connect(&VoucherChanges::instance(), &VoucherChanges::changed, this, [this] { voucherChanged(); });

    CenterAndStyleForm(this);
    SortCols.clear();
    if (gMainConn) {
        // Read once as the window is built; matchMarked() passes these two values on without
        // asking the database again.
        const inquiry::TurnoverQuery::MatchSettings settings =
            inquiry::TurnoverQuery(*gMainConn).matchSettings();
        m_analyseDifYear = settings.otherYears;
        m_analyseDifLedger = settings.otherAccounts;
    }
    // Without the right the analysis controls are hidden, and the one mode button left is
    // disabled, which keeps mode() at Account. The actions test the right again for themselves.
    if (!analysisAllowed()) {
        for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2),
                           static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command7),
                           static_cast<QWidget*>(Option1[1]), static_cast<QWidget*>(Option1[2]),
                           static_cast<QWidget*>(Option1[3])})
            w->setVisible(false);
        Option1[0]->setEnabled(false);
    }
    // Sets up the captions and widths before there are rows, so an empty window already shows its
    // columns.
    BlankGrid();
    resize(1100, 600);
}

frmShowCycle::~frmShowCycle() = default;

bool frmShowCycle::analysisAllowed() const {
    return GetAccessRight(QStringLiteral("analysis")) != 0;
}

// Starts at 1 because Account is also the answer when no button is checked.
TurnoverMode frmShowCycle::mode() const {
    for (int i = 1; i < 4; ++i)
        if (Option1[i]->isChecked()) return static_cast<TurnoverMode>(i);
    return TurnoverMode::Account;
}

// The request is kept whole, since refills after a filter, a mode change or a voucher change list
// from it again, and the notice and the counter accounts take values from it.
void frmShowCycle::open(const inquiry::TurnoverRequest& request) {
    m_request = request;
    SetList();
}

// Changes the stored conditions and reads nothing; they take effect with the next listing.
void frmShowCycle::setMyWhere(const vouchers::VoucherConditions& where) {
    m_request.myWhere.setTerms(where);
}

// Sees just the rows already in m_rows. A caller that needs marks further down has to call
// completeListing() first, as matchMarked() and printNotice() do.
QList<TurnoverRow> frmShowCycle::markedRows() const {
    QList<TurnoverRow> out;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_marks.value(i)) out.append(m_rows[i]);
    return out;
}

// Null when the caption row is current or the listing is empty. The pointer leads into m_rows, so
// a refill or a sort makes it invalid; code that lists again copies the key out beforehand.
const TurnoverRow* frmShowCycle::currentRow() const {
    const int i = MSHFlexGrid1->Row() - MSHFlexGrid1->FixedRows();
    return i >= 0 && i < m_rows.size() ? &m_rows[i] : nullptr;
}

// Lists without keeping the marks: they belong to the selection just used or to another mode's
// rows.
void frmShowCycle::Fillgrid() {
    list(Refill::Plain);
}

// Reads the boxes, fetches, replaces the rows and, when there are more, leaves a Rest behind for
// completeListing(). A bad date or a failed read returns before anything is replaced, so the
// former listing stays with its marks.
void frmShowCycle::list(Refill how) {
    inquiry::TurnoverBoxes boxes;
    boxes.on = Check1->isChecked();
    boxes.docRow = Text1[0]->text();
    boxes.cost = Text1[1]->text();
    boxes.detail = Text1[2]->text();
    boxes.subsidiary = Text1[3]->text();
    boxes.description = Text1[4]->text();
    boxes.debit = Text1[5]->text();
    boxes.credit = Text1[6]->text();
    boxes.date = Text1[7]->text();
    const inquiry::TurnoverCall call = inquiry::turnoverCall(m_request, boxes, mode(), loginCodeLengths());
    // Tested before the database is asked. An empty date box is no date filter and passes.
    if (!call.issue.isEmpty() && !vouchers::isFilterDate(call.issue)) {
        TemplateMsgBox(notADateMessage(), mb::Information | mb::MsgBoxRtlReading, kWarningTitle, this);
        return;
    }

    WaitCursor wait;
    QList<TurnoverRow> rows;
    // Cleared first, so that the text shown on failure is that of this read and not of an earlier
    // one.
    gMainConn->ClearErrors();
    // A shown window draws the first screen before the rest is read.
    const int first = isVisible() ? kFirstScreen : 0;
    // One row more than the screen is asked for, to learn whether there is a rest: 501 rows back
    // mean yes and the last is dropped, while 500 or fewer are the whole listing.
    if (!inquiry::TurnoverQuery(*gMainConn).fetch(m_request, call, rows, first ? first + 1 : 0)) {
        const QString error = gMainConn->FirstErrorText();
        gMainConn->ClearErrors();
        TemplateMsgBox(error, mb::OKOnly, QString(), this);
        return;
    }
    const bool more = first && rows.size() > first;
    if (more) rows.resize(first);
    // Taken over after the read succeeded, so they keep the values of the last successful listing
    // and not of a refused one.
    DocRow = call.DocRow;
    Descript = call.Descript;
    DebAmount = call.DebAmount;
    CredAmount = call.CredAmount;
    issue = call.issue;

    // Key, date and top row are copied now, because showListing() replaces the rows `current`
    // points into.
    const TurnoverRow* current = currentRow();
    const qint64 currentKey = current ? current->key : 0;
    const QString currentDate = current ? current->date : QString();
    const int top = m_rows.isEmpty() ? -1 : topRow();
    QSet<qint64> marked;
    // Has to come before showListing(), which drops both the old marks and the pending rest.
    if (how == Refill::KeepMarks) marked = markedKeys();
    showListing(std::move(rows), marked, currentKey, currentDate, top);
    if (!more) return;
    // Filled after showListing(), which resets m_rest. Two places are kept: where the window stood
    // before the refill, and where it stands on the first screen. If the second is unchanged when
    // the rest arrives, the user has not moved and the first is restored.
    Rest rest;
    rest.request = m_request;
    rest.call = call;
    rest.marked = std::move(marked);
    rest.currentKey = currentKey;
    rest.currentDate = currentDate;
    rest.top = top;
    const TurnoverRow* shown = currentRow();
    rest.shownKey = shown ? shown->key : 0;
    rest.shownTop = topRow();
    // A new number for each pending rest lets a queued completion recognise that its listing has
    // been replaced.
    rest.serial = ++m_listings;
    m_rest = std::move(rest);
}

// The rows in place of those shown, the keys of `marked` marked; the current row the row of
// `currentKey`, else the first of `currentDate`, else the first; the rows in view from `top`.
void frmShowCycle::showListing(QList<TurnoverRow> rows, const QSet<qint64>& marked, qint64 currentKey,
                               const QString& currentDate, int top) {
    // As long as `rows`, so the two lists stay parallel; with no keys to mark the loop ends at
    // once.
    QList<bool> marks(rows.size(), false);
    for (int i = 0; i < rows.size() && !marked.isEmpty(); ++i)
        marks[i] = marked.contains(rows[i].key);
    // After the swap `rows` holds the old listing, whose memory is released on a worker thread.
    // m_rows remains the same object, which matters because a TurnoverFeed holds a reference to
    // it.
    std::swap(m_rows, rows);
    inquiry::releaseAside(std::move(rows));
    m_marks = std::move(marks);
    m_rest.reset();
    // The new rows come in the procedure's order, so no column counts as sorted and the next click
    // on a caption sorts ascending.
    m_sortCol = -1;
    showRows();
    if (m_rows.isEmpty()) return;
    int at = -1, sameDay = -1;
    // Both fallbacks are gathered in one pass that ends at the key. If the former current row was
    // deleted, the first row of its date is taken; if that day has none left either, row 0.
    for (int i = 0; i < m_rows.size() && at < 0; ++i) {
        if (currentKey && m_rows[i].key == currentKey) at = i;
        if (sameDay < 0 && !currentDate.isEmpty() && m_rows[i].date == currentDate) sameDay = i;
    }
    if (at < 0) at = std::max(sameDay, 0);
    setTopRow(top);
    MSHFlexGrid1->setRow(MSHFlexGrid1->FixedRows() + at);
}

// The keys of the marked rows, those of the rows not listed yet included.
QSet<qint64> frmShowCycle::markedKeys() const {
    QSet<qint64> out;
    if (m_rest) {
        // The kept keys may include rows beyond the first screen. Keys of listed rows are removed
        // because m_marks holds their present state: key 7, kept but unmarked since, drops out,
        // while key 900 further down stays. The loop below adds back the listed rows still marked.
        out = m_rest->marked;
        for (const TurnoverRow& r : m_rows)
            out.remove(r.key);
    }
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_marks.value(i)) out.insert(m_rows[i].key);
    return out;
}

// True when the listing is whole, at once if nothing was pending. False leaves the first screen
// and m_rest as they are, so a later call can try again, and the caller must not go on with part
// of the rows.
bool frmShowCycle::completeListing() {
    if (!m_rest) return true;
    WaitCursor wait;
    QList<TurnoverRow> rows;
    gMainConn->ClearErrors();
    // Fetches the whole listing again without a limit rather than continuing after row 500. It
    // uses the request and call kept with the first screen, so text typed in the boxes meanwhile
    // does not mix two listings.
    if (!inquiry::TurnoverQuery(*gMainConn).fetch(m_rest->request, m_rest->call, rows)) {
        const QString error = gMainConn->FirstErrorText();
        gMainConn->ClearErrors();
        TemplateMsgBox(error, mb::OKOnly, QString(), this);
        return false;
    }
    // Where the user has not moved since the first screen, the place the window had before it.
    const TurnoverRow* current = currentRow();
    // Row and scroll position are judged separately. If the first screen left key 40 current and
    // it still is, the earlier current row returns; if the user has gone to key 55, that one is
    // kept. A scrolled view likewise keeps its own top row.
    const bool moved = current && current->key != m_rest->shownKey;
    const qint64 currentKey = moved ? current->key : m_rest->currentKey;
    const QString currentDate = moved ? current->date : m_rest->currentDate;
    const int top = topRow() != m_rest->shownTop ? topRow() : m_rest->top;
    const int col = MSHFlexGrid1->Col();
    // markedKeys() is evaluated before the call begins, while m_rest still holds the marks of the
    // rows not listed yet.
    showListing(std::move(rows), markedKeys(), currentKey, currentDate, top);
    // showListing() sets the row alone, so the column is put back here.
    MSHFlexGrid1->setCol(col);
    return true;
}

void frmShowCycle::BlankGrid() {
    MSHFlexGrid1->setCols(kCols);
    // The fixed caption row needs at least one row to exist.
    if (MSHFlexGrid1->Rows() < 1) MSHFlexGrid1->setRows(1);
    MSHFlexGrid1->setFixedRows(1);
    for (int c = 0; c < kCols; ++c) {
        MSHFlexGrid1->setTextMatrix(0, c, QString::fromUtf8(kColumns[c].caption));
        MSHFlexGrid1->setColWidth(c, kColumns[c].width);
        MSHFlexGrid1->setColAlignment(c, kColumns[c].align);
        // A width of 0 is also an explicit hiding, so the key and the changes column stay out of
        // sight while their texts remain in the grid.
        MSHFlexGrid1->setColHidden(c, kColumns[c].width == 0);
    }
    MSHFlexGrid1->setColCheck(0);
    MSHFlexGrid1->setColForeColor(8, QColor(0, 0, 255));
    MSHFlexGrid1->setColForeColor(9, QColor(255, 0, 0));
}

// The grid's texts of the rows after the first screens, made when the grid reaches them.
class TurnoverFeed : public GridRowFeed {
public:
    // `given` is the number of rows whose texts the grid already received; reading goes on from
    // there, in the order of m_rows.
    TurnoverFeed(const QList<TurnoverRow>& rows, int given) : m_rows(rows), m_next(given) {}
    bool read(int atLeast, int atMost, QList<QStringList>& out) override {
        // A batch is at most 500 rows unless more are required: atLeast 30 and atMost 2000 give
        // 500, atLeast 800 gives 800. The rows left cap it, so at the end nothing is appended and
        // the answer is still true.
        const int n = std::min<int>(std::max(atLeast, std::min(atMost, 500)), m_rows.size() - m_next);
        for (int i = 0; i < n; ++i)
            out.append(cells(m_rows[m_next++]));
        return true;
    }

private:
    const QList<TurnoverRow>& m_rows; // the window's, which outlive the grid's rows
    int m_next;
};

// Draws m_rows and m_marks as they stand, so both must be in their final order before the call.
// The texts of the first 200 rows are made here; for a longer listing a TurnoverFeed makes the
// others, which spares formatting rows that are not looked at.
void frmShowCycle::showRows() {
    constexpr int kFirstRows = 200;
    const int first = std::min<int>(kFirstRows, m_rows.size());
    QList<QStringList> texts;
    texts.reserve(first);
    for (int i = 0; i < first; ++i)
        texts.append(cells(m_rows[i]));
    MSHFlexGrid1->setRedraw(false);
    MSHFlexGrid1->clearDataRows();
    BlankGrid();
    if (first < m_rows.size())
        MSHFlexGrid1->setDataRows(std::move(texts), m_rows.size(),
                                  std::make_unique<TurnoverFeed>(m_rows, first));
    else
        MSHFlexGrid1->setDataRows(std::move(texts));
    // The shading belongs to the grid's old rows, which were cleared, so it is painted anew from
    // m_marks.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_marks.value(i)) paintMark(i);
    MSHFlexGrid1->setRedraw(true);
    // Columns 1 to 7 fit their contents, never narrower than their captions.
    QHeaderView* header = MSHFlexGrid1->horizontalHeader();
    for (int c = 1; c <= 7; ++c) {
        // The key column stays hidden and is not fitted.
        if (c == kKeyCol) continue;
        MSHFlexGrid1->resizeColumnToContents(c);
        // Fitting may have made the column narrower than its caption, so the larger of the two
        // widths wins. The resize also moves the filter boxes through placeBoxes.
        header->resizeSection(c, std::max(header->sectionSize(c), header->sectionSizeHint(c)));
    }
}

// Starts at column 1, because column 0 shows whether the row is matched and not whether it is
// marked. The invalid QColor for an unmarked row takes the place of the shading.
void frmShowCycle::paintMark(int row) {
    const int r = MSHFlexGrid1->FixedRows() + row;
    const QColor back = m_marks.value(row) ? kMarked : QColor();
    for (int c = 1; c < kCols; ++c)
        MSHFlexGrid1->setCellBackColor(r, c, back);
}

// `row` is an index in m_rows without the caption row; one outside the list is ignored.
void frmShowCycle::toggleMark(int row) {
    if (row < 0 || row >= m_marks.size()) return;
    m_marks[row] = !m_marks[row];
    paintMark(row);
}

void frmShowCycle::markAll(bool on) {
    // The rest is read first, since "all" means the whole listing; if that fails no mark changes.
    if (m_rows.isEmpty() || !completeListing()) return;
    // Taken after completeListing(), which may itself have moved the current row and the view.
    const int row = MSHFlexGrid1->Row(), col = MSHFlexGrid1->Col(), top = topRow();
    MSHFlexGrid1->setRedraw(false);
    for (int i = 0; i < m_marks.size(); ++i) {
        // Rows already in the wanted state are skipped, which saves painting 16 cells for each of
        // them.
        if (m_marks[i] == on) continue;
        m_marks[i] = on;
        paintMark(i);
    }
    // Drawing again resets the view: the rows shown and the current cell come back.
    MSHFlexGrid1->setRedraw(true);
    setTopRow(top);
    MSHFlexGrid1->setRow(row);
    MSHFlexGrid1->setCol(col);
}

// The grid row under the viewport's top left corner, counted with the caption row.
int frmShowCycle::topRow() const {
    return MSHFlexGrid1->gridRow(MSHFlexGrid1->indexAt(QPoint(1, 1)));
}

void frmShowCycle::setTopRow(int row) {
    // A value outside the data rows, such as the -1 list() passes when there was no listing,
    // leaves the view alone.
    if (row >= MSHFlexGrid1->FixedRows() && row < MSHFlexGrid1->Rows())
        MSHFlexGrid1->scrollTo(MSHFlexGrid1->indexOf(row, 1), QAbstractItemView::PositionAtTop);
}

void frmShowCycle::sortBy(int col) {
    // Fewer than two rows need no sorting. The rest must be in first, as sorting the first 500
    // rows alone would put the wrong rows on top.
    if (col < 0 || col >= kCols || m_rows.size() < 2 || !completeListing()) return;
    // The same caption again turns the direction round; another caption starts ascending.
    m_sortAscending = m_sortCol == col ? !m_sortAscending : true;
    m_sortCol = col;
    // Positions are sorted instead of rows, so that one order can then be applied to m_rows and
    // m_marks and each mark stays with its row.
    QList<int> order(m_rows.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // A column of texts is compared by its texts, made once a row rather than at every comparison.
    const bool byValue = m_rows.size() > 1 && compareByValue(col, m_rows[0], m_rows[1]).has_value();
    QStringList texts;
    if (!byValue) {
        texts.reserve(m_rows.size());
        for (const TurnoverRow& r : m_rows)
            texts << cellText(r, col);
    }
    // Equal rows keep their former order in both directions, because descending tests c > 0 rather
    // than reversing the result. Debits 5, 3, 5 sorted descending give the positions 0, 2, 1.
    // Dates are compared as "yy/mm/dd" texts, which within one century is their order in time.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = byValue ? *compareByValue(col, m_rows[a], m_rows[b]) : texts[a].compare(texts[b]);
        return m_sortAscending ? c < 0 : c > 0;
    });
    QList<TurnoverRow> rows;
    QList<bool> marks;
    rows.reserve(order.size());
    marks.reserve(order.size());
    for (int i : order) {
        rows.append(m_rows[i]);
        marks.append(m_marks[i]);
    }
    const TurnoverRow* current = currentRow();
    // Copied before the swap, after which `current` would point into the rows being released.
    const qint64 key = current ? current->key : 0;
    std::swap(m_rows, rows);
    inquiry::releaseAside(std::move(rows));
    m_marks = std::move(marks);
    const int keepCol = m_sortCol;
    showRows();
    m_sortCol = keepCol;
    // The current row follows its voucher row to the new place.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].key == key) MSHFlexGrid1->setRow(MSHFlexGrid1->FixedRows() + i);
    // Names the order for the notice. A second click on the debit caption gives "debit_amount desc
    // ".
    SortCols = QString::fromUtf8(kColumns[col].sort) +
               (m_sortAscending ? QStringLiteral(" ") : QStringLiteral(" desc "));
}

void frmShowCycle::openVoucher() {
    const TurnoverRow* row = currentRow();
    if (!row) return;
    std::optional<qint64> voucher;
    gMainConn->ClearErrors();
    // Two outcomes are told apart: a failed read shows the connection's error, while a successful
    // one without a voucher means that the row no longer exists.
    if (!inquiry::TurnoverQuery(*gMainConn).voucherOfRow(row->key, voucher)) {
        const QString error = gMainConn->FirstErrorText();
        gMainConn->ClearErrors();
        TemplateMsgBox(error, mb::OKOnly, QString(), this);
        return;
    }
    if (!voucher) {
        TemplateMsgBox(QStringLiteral("اطلاعاتي وجود ندارد"), mb::Information | mb::MsgBoxRtlReading,
                       kWarningTitle, this);
        return;
    }
    frmAccountdetailv* viewer = nullptr;
    {
        // The inner block ends the wait cursor before the viewer is shown.
        WaitCursor wait;
        viewer = frmAccountdetailv::obtain(this);
        viewer->setListWindow(nullptr, nullptr);
        viewer->Listid = *voucher;
        viewer->SetList();
    }
    viewer->showViewer();
}

void frmShowCycle::exportGrid() {
    // The export goes by the grid's row count, so a partial listing would give a partial sheet.
    if (!completeListing()) return;
    WaitCursor wait;
    ShowExportToExcel(this, MSHFlexGrid1, MSHFlexGrid1->Rows(), MSHFlexGrid1->Cols(), 1, QString());
}

void frmShowCycle::printNotice() {
    // The letter takes the marked rows, or every row: all of them must be in.
    if (!completeListing()) return;
    const QList<TurnoverRow> marked = markedRows();
    inquiry::frmElamieh notice(this);
    // No marks at all means the whole listing; a single mark limits the letter to the marked rows.
    notice.Tag = inquiry::noticeKeyList(marked.isEmpty() ? m_rows : marked);
    notice.mode = mode();
    notice.SortCols = SortCols;
    notice.Text2->setText(m_request.addressee);
    RunModal(notice);
}

void frmShowCycle::showFilter() {
    FrmFilter_1 filter(this);
    filter.Tag.clear();
    // Set before RunModal(), which returns only when the filter window is done.
    filter.setTarget(this);
    RunModal(filter);
}

void frmShowCycle::boxesSwitched() {
    const bool on = Check1->isChecked();
    // A disabled box keeps its text. turnoverCall() ignores the texts while the boxes are off, so
    // switching them on again brings the same filter back.
    for (QLineEdit* box : Text1)
        box->setEnabled(on);
    SetList();
}

void frmShowCycle::modeChosen() {
    // Falls back to account mode without listing; setChecked() emits no `clicked`, so this does
    // not call itself again.
    if (!analysisAllowed() && mode() != TurnoverMode::Account) {
        Option1[0]->setChecked(true);
        return;
    }
    const bool analysis = mode() != TurnoverMode::Account;
    for (QPushButton* b : {Command1, Command2, Command3, Command7})
        b->setEnabled(analysis);
    Fillgrid();
}

void frmShowCycle::tell(const inquiry::MatchResult& r) {
    // An empty title selects the plain box that database errors also get; a titled result is shown
    // as information, read from right to left.
    if (r.title.isEmpty())
        TemplateMsgBox(r.message, mb::OKOnly, QString(), this);
    else
        TemplateMsgBox(r.message, mb::Information | mb::MsgBoxRtlReading, r.title, this);
}

void frmShowCycle::matchMarked() {
    // The right and the mode are tested before completeListing(), so a call that is turned down
    // does not read a long listing first.
    if (!analysisAllowed() || mode() == TurnoverMode::Account || !completeListing()) return;
    inquiry::MatchGuards guards;
    guards.fiscalYear = gFiscalYear;
    guards.otherYears = m_analyseDifYear;
    guards.otherAccounts = m_analyseDifLedger;
    inquiry::MatchResult r;
    {
        WaitCursor wait;
        // markedRows() can be relied on here because the listing is whole; earlier, marks kept for
        // rows not read yet would be missing from it.
        r = inquiry::matchRows(*gMainConn, markedRows(), guards);
    }
    // A refusal stores nothing and keeps every mark.
    if (!r.ok) {
        tell(r);
        return;
    }
    // Lists again so that the new match shows; the marks have done their work and go.
    Fillgrid();
}

// With `listed` the matches of all listed rows go, otherwise those of the current row. Marks play
// no part in either case.
void frmShowCycle::deleteMatches(bool listed) {
    if (!analysisAllowed() || mode() == TurnoverMode::Account) return;
    if (listed && !completeListing()) return;
    const TurnoverRow* row = currentRow();
    if (!listed && !row) return;
    const QString question = listed ? QStringLiteral("آيا مطمينيد كه مي خواهيد كل آناليز را حذف نماييد؟")
                                    : QStringLiteral("آيا مطمينيد كه مي خواهيد آناليز حساب مربوط به ركورد "
                                                     "جاري را حذف نماييد؟");
    // The second button is the default, so pressing Enter by habit deletes nothing.
    if (TemplateMsgBox(question, mb::YesNo | mb::DefaultButton2 | mb::Exclamation | mb::MsgBoxRtlReading,
                       QStringLiteral("آناليز حساب حذف خواهد شد."), this) != mb::Yes)
        return;
    inquiry::MatchResult r;
    if (listed) {
        QList<qint64> keys;
        // The keys come from m_rows, so the deletion covers what the request and the filter boxes
        // listed, not the account as a whole.
        keys.reserve(m_rows.size());
        for (const TurnoverRow& t : m_rows)
            keys.append(t.key);
        r = inquiry::deleteListedMatches(*gMainConn, keys);
    } else {
        r = inquiry::deleteRowMatches(*gMainConn, row->key);
    }
    if (!r.ok) {
        tell(r);
        return;
    }
    Fillgrid();
}

void frmShowCycle::showCounterAccounts() {
    if (!analysisAllowed() || mode() == TurnoverMode::Account) return;
    const TurnoverRow* row = currentRow();
    if (!row) return;
    inquiry::CounterAccountRequest r;
    r.theYear = m_request.theYear;
    r.theMonth = m_request.theMonth;
    // The codes are those of the stored request, not ones typed in the filter boxes.
    r.kolcode = m_request.kolcode;
    r.moiencode1 = m_request.moiencode1;
    r.moiencode2 = m_request.moiencode2;
    r.tafcode1 = m_request.tafcode1;
    r.tafcode2 = m_request.tafcode2;
    r.markazcode1 = m_request.markazcode1;
    r.markazcode2 = m_request.markazcode2;
    r.TarafHesab = static_cast<qint32>(row->key);
    // The row's description serves as the addressee there, in place of the request's own.
    r.addressee = row->description;
    WaitCursor wait;
    inquiry::openCounterAccounts(r, this);
}

void frmShowCycle::voucherChanged() {
    // The change did not come from the marks, so a selection half made is kept; rows that still
    // exist are marked again by key.
    list(Refill::KeepMarks);
}

bool frmShowCycle::eventFilter(QObject* watched, QEvent* event) {
    // The first screen drawn, the rest follows on the next turn of the event loop.
    if (event->type() == QEvent::Paint && m_rest && !m_rest->queued && watched == MSHFlexGrid1->viewport()) {
        m_rest->queued = true;
        QMetaObject::invokeMethod(
            this,
            [this, serial = m_rest->serial] {
                // The rest may have been read or replaced by a newer listing in between; then the
                // number differs or m_rest is empty and nothing is done.
                if (m_rest && m_rest->serial == serial) completeListing();
            },
            Qt::QueuedConnection);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && std::find(std::begin(Text1), std::end(Text1), box) != std::end(Text1)) {
        if (event->type() == QEvent::FocusIn) {
            // Queued, because the click that gives the focus sets the cursor after this event and
            // would undo a selection made right away.
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut && m_boxChanged) {
            // Cleared before listing: a message shown there can move the focus again, and a flag
            // still set would start a second listing.
            m_boxChanged = false;
            SetList();
        }
    }
    if (event->type() == QEvent::KeyPress && (box || watched == MSHFlexGrid1)) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Handled and consumed here for the boxes and the grid; keyPressEvent() does the same for
        // keys that reach the window itself.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            sanad_c->click();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            cmdExcel->click();
            return true;
        }
        const QString text = k->text();
        // Space counts as printable and marks too. Combinations with Ctrl or Alt pass through, so
        // the find keys still reach the grid.
        if (watched == MSHFlexGrid1 && text.size() == 1 && text[0].isPrint() &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // A character key marks the row and moves on.
            const int row = MSHFlexGrid1->Row();
            // On the caption row the key is swallowed without marking.
            if (row < MSHFlexGrid1->FixedRows()) return true;
            // On the last row shown the rest is read first, so that there can be a next row to
            // move to. If that fails the row is not marked either.
            if (row + 1 >= MSHFlexGrid1->Rows() && !completeListing()) return true;
            toggleMark(row - MSHFlexGrid1->FixedRows());
            if (row + 1 < MSHFlexGrid1->Rows()) {
                MSHFlexGrid1->setRow(row + 1);
                // The title shows the grid row moved to: marking row 1 makes it "2".
                setWindowTitle(QString::number(row + 1));
                MSHFlexGrid1->scrollTo(MSHFlexGrid1->indexOf(row + 1, MSHFlexGrid1->Col()));
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmShowCycle::keyPressEvent(QKeyEvent* e) {
    // Shift+F1 is left to the base class.
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & Qt::ShiftModifier)) {
        ShowHelpTopic(QStringLiteral("Html\\Review Hesab.htm"));
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        sanad_c->click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        cmdExcel->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmShowCycle::closeEvent(QCloseEvent* event) {
    SortCols.clear();
    QWidget::closeEvent(event);
}
