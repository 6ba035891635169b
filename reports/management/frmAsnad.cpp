/*
 * Builds the management report window, keeps its nine lists of codes filled and marked, and hands
 * what is marked to the report layouts. The constructor makes the widgets and connections, and
 * load() must follow it, since the grids get their columns and the date boxes their first range
 * there. Each list is read for the range in the date boxes when its tab is first shown, and marks
 * live in the grids' first column. A print first writes the marks to the selection tables through
 * buildFilterTables(), then passes selection(), which names those tables but does not carry the
 * codes. Tabs count from 1 and lists from 0, so tab 3 is list 2.
 */
#include "reports/management/frmAsnad.h"

#include "base/JalaliCalendar.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "reports/management/rptList.h"
#include "reports/selection/ReportSelection.h"
#include "vouchers/prints/VoucherPrints.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

using server::ReportItem;

// fillSelectionList() builds its rows in this same order: mark, code, name. Moving a column here
// means changing the row it builds too.
constexpr int kMarkCol = 0, kCodeCol = 1, kNameCol = 2;
const QColor kMarkedBack(224, 224, 224);

// Runs parallel to kListItems: index k is the same list in both, shown as tab k + 1 and held in
// VSFlexGrid1[k].
const char* const kTabCaptions[frmAsnad::kLists] = {" گروه ",    "      كل ",  "   معين1 ",
                                                    "   معين 2", "تفضيلي1",    "تفصيلي 2",
                                                    "مركز ارزش", "مركز ارزش2", "     سند "};
// The item each list shows and selects by.
constexpr ReportItem kListItems[frmAsnad::kLists] = {
    ReportItem::Group,    ReportItem::Main,    ReportItem::AgentOnly,
    ReportItem::AgentSub, ReportItem::Detail,  ReportItem::DetailSub,
    ReportItem::CostOnly, ReportItem::CostSub, ReportItem::Voucher};

// Both the writing in buildFilterTables() and the naming in selection() come through here, so a
// layout looks in the table that was written. Tab 3 is list 2 and gives #Filter2.
QString filterTable(int list) {
    return QStringLiteral("#Filter%1").arg(list);
}

// Empty or non-numeric text converts to 0, so such a row counts as unmarked.
bool isMarked(const FlexGrid* g, int row) {
    return g->TextMatrix(row, kMarkCol).trimmed().toInt() != 0;
}

// Starts below the fixed rows, so the heading is not taken for a code. The codes come out in list
// order, and a list with no mark gives an empty result.
QStringList markedCodes(const FlexGrid* g) {
    QStringList codes;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (isMarked(g, r)) codes << g->TextMatrix(r, kCodeCol);
    return codes;
}

// Leaves just the heading row. With one fixed row, that is also the state fillSelectionList()
// takes for a list not yet read, so clearing a grid makes its next display read it again.
void clearGrid(FlexGrid* g) {
    g->setRows(1);
    g->setTextMatrix(0, kMarkCol, QString());
    g->setTextMatrix(0, kCodeCol, QStringLiteral("كد"));
    g->setTextMatrix(0, kNameCol, QStringLiteral("شرح"));
}

// An empty box or one without a date leaves the range alone.
bool isBlank(const QString& date) {
    // The date box can hold a placeholder instead of being empty, so both forms are tested.
    return date.trimmed().isEmpty() || date == JalaliDateControl::kNoDate;
}

// Qt makes radio buttons with the same parent exclusive, so the parent passed here decides the
// group. The column and paper choices sit in boxes of their own for that reason; directly under
// the page, choosing one would clear the chosen pairing.
QRadioButton* option(QWidget* parent, QLayout* layout, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    layout->addWidget(o);
    return o;
}

} // namespace

frmAsnad::frmAsnad(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAsnad"));
    setWindowTitle(QStringLiteral("گزارشات مديريتي"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char* caption : kTabCaptions)
        TabStrip1->addTab(QString::fromUtf8(caption));
    top->addWidget(TabStrip1);
    m_lists = new QStackedWidget(this);
    for (int k = 0; k < kLists; ++k) {
        FlexGrid* g = new FlexGrid(m_lists);
        g->setObjectName(QStringLiteral("VSFlexGrid1(%1)").arg(k));
        // The filter sees a key before the grid does, which lets eventFilter() take the space bar
        // for marking.
        g->installEventFilter(this);
        VSFlexGrid1[k] = g;
        m_lists->addWidget(g);
        // The list index is captured by value, so each grid's click toggles in its own list after
        // the loop has ended.
        connect(g, &FlexGrid::clicked, this, [this, k] { toggleMark(k); });
    }
    m_lists->setMinimumHeight(260);
    top->addWidget(m_lists, 1);
    // tabBarClicked comes from the mouse and not from setCurrentIndex(), so showTab() can move the
    // strip without calling itself again. A click beside the tabs gives index -1 and is dropped.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0) showTab(index + 1);
    });

    auto* marks = new QHBoxLayout;
    top->addLayout(marks);
    // The button pointer is taken by reference so that the member itself is set. The parent given
    // here is provisional: adding the button to a page's layout moves it under that page.
    const auto button = [this](QLayout* l, QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        l->addWidget(b);
    };
    button(marks, Command3, "Command3", "انتخاب همه");
    button(marks, Command4, "Command4", "انتخاب هيچكدام");
    marks->addStretch(1);

    auto* range = new QGroupBox(QStringLiteral(" بازه زماني:"), this);
    range->setObjectName(QStringLiteral("Frame1"));
    auto* rl = new QHBoxLayout(range);
    rl->addWidget(new QLabel(QStringLiteral("از تاريخ :"), range));
    JalaliDateControl1 = new JalaliDateControl(range);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    rl->addWidget(JalaliDateControl1);
    rl->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), range));
    JalaliDateControl2 = new ShamsiD(range);
    JalaliDateControl2->setObjectName(QStringLiteral("JalaliDateControl2"));
    rl->addWidget(JalaliDateControl2);
    button(rl, cmdApply, "cmdApply", " اعمال بازه زماني");
    top->addWidget(range);
    // Both boxes pass through checkYear() at a change, 0 standing for the start of the range and 1
    // for its end.
    connect(JalaliDateControl1->dateEntry(), &ShamsiD::Changed, this, [this] { checkYear(0); });
    connect(JalaliDateControl2, &ShamsiD::Changed, this, [this] { checkYear(1); });

    auto* choices = new QHBoxLayout;
    top->addLayout(choices);
    chkCreateDate = new QCheckBox(QStringLiteral("بر اساس تاريخ ايجاد"), this);
    chkCreateDate->setObjectName(QStringLiteral("chkCreateDate"));
    choices->addWidget(chkCreateDate);
    Check1 = new QCheckBox(QStringLiteral("انتخاب ارز:"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    choices->addWidget(Check1);
    DataCombo1 = new DataCombo(this);
    DataCombo1->setObjectName(QStringLiteral("DataCombo1"));
    DataCombo1->setEnabled(false);
    choices->addWidget(DataCombo1, 1);
    // The combo starts disabled to match the unticked box, and from then on follows it.
    connect(Check1, &QCheckBox::toggled, DataCombo1, &QWidget::setEnabled);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* books = new QWidget(SSTab1);
    auto* bl = new QHBoxLayout(books);
    auto* levels = new QVBoxLayout;
    bl->addLayout(levels);
    const char* const levelCaptions[] = {"گروه", "كل", "معين", "تفضيلي", "مركز ارزش"};
    for (int i = 0; i < 5; ++i)
        Option1[i] =
            option(books, levels, QStringLiteral("Option1(%1)").arg(i), QString::fromUtf8(levelCaptions[i]));
    Option1[2]->setChecked(true);
    auto* bookButtons = new QVBoxLayout;
    bl->addLayout(bookButtons);
    button(bookButtons, daftar, "daftar", "گزارش دفاتر          >>");
    button(bookButtons, docrpt, "docrpt", "گزارش اسناد");
    button(bookButtons, Command1, "Command1", "ليست كنترلي اسناد");
    button(bookButtons, Command2, "Command2", "خلاصه سند");
    SSTab1->addTab(books, QStringLiteral("گزارش دفاتر و اسناد"));

    auto* balances = new QWidget(SSTab1);
    auto* tl = new QHBoxLayout(balances);
    auto* pairings = new QVBoxLayout;
    tl->addLayout(pairings);
    const char* const pairCaptions[] = {"1- تراز كل بر حسب گروه", "2- تراز معين برحسب كل",
                                        "3- تراز تفضيلي برحسب معين", "4- تراز مركز ارزش برحسب تفضيلي",
                                        "5- تراز مركز ارزش برحسب معين"};
    for (int i = 0; i < 5; ++i)
        Option2[i] = option(balances, pairings, QStringLiteral("Option2(%1)").arg(i),
                            QString::fromUtf8(pairCaptions[i]));
    Option2[0]->setChecked(true);
    auto* columns = new QGroupBox(balances);
    auto* cl = new QVBoxLayout(columns);
    Option3 = option(columns, cl, QStringLiteral("Option3"), QStringLiteral("4 ستوني"));
    Option4 = option(columns, cl, QStringLiteral("Option4"), QStringLiteral("6 ستوني"));
    Option5 = option(columns, cl, QStringLiteral("Option5"), QStringLiteral("8 ستوني"));
    Option3->setChecked(true);
    tl->addWidget(columns);
    auto* paper = new QGroupBox(QStringLiteral("كاغذ"), balances);
    auto* pl = new QVBoxLayout(paper);
    optPaperFan = option(paper, pl, QStringLiteral("optPaperFan"), QStringLiteral("Fanfold"));
    optPaperA4 = option(paper, pl, QStringLiteral("optPaperA4"), QStringLiteral("A4"));
    optPaperFan->setChecked(true);
    tl->addWidget(paper);
    auto* balanceButtons = new QVBoxLayout;
    tl->addLayout(balanceButtons);
    button(balanceButtons, docrpt1, "docrpt1", " گزارش تراز");
    SSTab1->addTab(balances, QStringLiteral("گزارش ترازها"));
    top->addWidget(SSTab1);

    auto* bottom = new QHBoxLayout;
    top->addLayout(bottom);
    bottom->addStretch(1);
    button(bottom, Return_c, "Return_c", "بازگشت");

    const auto shortcut = [this](Qt::Key key) {
        auto* s = new QShortcut(QKeySequence(key), this);
        // Keeps Escape and F1 to the time when the focus is in this window or one of its children,
        // so they do not act for another window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        return s;
    };
    connect(shortcut(Qt::Key_Escape), &QShortcut::activated, this, &QWidget::close);
    connect(shortcut(Qt::Key_F1), &QShortcut::activated, this,
            [this] { ShowHelpTopic(HelpTopicOf(objectName())); });
    connect(Return_c, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(Command4, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(cmdApply, &QPushButton::clicked, this, &frmAsnad::applyRange);
    connect(daftar, &QPushButton::clicked, this, &frmAsnad::printLedger);
    connect(Command2, &QPushButton::clicked, this, &frmAsnad::printSummary);
    connect(Command1, &QPushButton::clicked, this, &frmAsnad::printControlList);
    connect(docrpt, &QPushButton::clicked, this, &frmAsnad::printVouchers);
    connect(docrpt1, &QPushButton::clicked, this, &frmAsnad::printTrialBalance);
}

frmAsnad::~frmAsnad() = default;

// The order matters: the dates are set before the first read, which sends them to the procedure,
// and the columns and the fixed row exist before clearGrid() writes headings into them. The window
// opens on tab 3, so m_tab, the strip and the stack are all set to it here without going through
// showTab().
void frmAsnad::load() {
    const DayRange range = OpeningRange();
    JalaliDateControl1->setText(range.from);
    JalaliDateControl2->setDateString(range.to);
    TabStrip1->setCurrentIndex(2);
    m_lists->setCurrentIndex(2);
    m_tab = 3;
    for (FlexGrid* g : VSFlexGrid1) {
        g->setCols(3);
        g->setFixedRows(1);
        clearGrid(g);
        const int widths[] = {300, 1500, 8000};
        for (int c = 0; c < 3; ++c) {
            g->setColWidth(c, widths[c]);
            if (c != kMarkCol) g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    fillSelectionList(3);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

QString frmAsnad::fromDate() const {
    return JalaliDateControl1->text();
}

QString frmAsnad::toDate() const {
    return JalaliDateControl2->DateString().trimmed();
}

// Tells the user itself, so callers just return on false. One wrong box is enough to refuse the
// range.
bool frmAsnad::datesValid() {
    if (IsShamsiShortDate(fromDate()) && IsShamsiShortDate(toDate())) return true;
    TemplateMsgBox(notADateMessage(), mb::Exclamation, QStringLiteral("اخطار"), this);
    return false;
}

void frmAsnad::fillSelectionList(int tab) {
    FlexGrid* g = VSFlexGrid1[tab - 1];
    // A list that already has rows is kept, marks included. One that came back empty, or whose
    // read failed, still has just its heading and is tried again at its next display.
    if (g->Rows() > g->FixedRows() || !datesValid()) return;
    WaitCursor wait;
    // Drops earlier errors so that what the connection holds after the call belongs to this read.
    gMainConn->ClearErrors();
    const Recordset rs = gMainConn->ExecSPRecordset(QStringLiteral("spManagementItems"),
                                                    {fromDate(), toDate(), int(kListItems[tab - 1])});
    if (ReportFailed(rs.isValid(), this)) return;
    QList<QStringList> rows;
    // Every row starts unmarked with "0". The procedure's first column is taken as the code and
    // its second as the name.
    for (const QVariantList& row : rs.rows().rows)
        rows << QStringList{QStringLiteral("0"), row.value(0).toString(), row.value(1).toString()};
    g->setDataRows(std::move(rows));
    // The currencies are read along with a fill that finds the second list empty, as the first one
    // from load() does. Once that list has rows, later fills leave the combo and its choice alone.
    // Applying a range empties the list, so the combo is then filled again and goes back to its
    // first entry.
    if (VSFlexGrid1[1]->Rows() <= VSFlexGrid1[1]->FixedRows()) loadCurrencies();
}

void frmAsnad::loadCurrencies() {
    gMainConn->ClearErrors();
    const bool ok = FillDataCombo(
        *gMainConn, DataCombo1,
        QStringLiteral("SELECT EXCH_CODE AS ecode, TRIM(EXCH_NAME) AS ename FROM ExchangeKind ORDER BY 2"),
        QStringLiteral("ecode"), QStringLiteral("ename"));
    if (ReportFailed(ok, this)) return;
    if (DataCombo1->count() > 0) DataCombo1->setCurrentIndex(0);
}

void frmAsnad::showTab(int tab) {
    // Choosing the tab already in view does nothing, and numbers outside 1 to 9 would index past
    // the lists.
    if (tab == m_tab || tab < 1 || tab > kLists) return;
    TabStrip1->setCurrentIndex(tab - 1);
    m_lists->setCurrentIndex(tab - 1);
    m_tab = tab;
    fillSelectionList(tab);
}

void frmAsnad::applyRange() {
    // Checked before anything is cleared, so a refused range keeps the lists and their marks. A
    // blank box ends quietly, a wrong date is told.
    if (isBlank(fromDate()) || isBlank(toDate()) || !datesValid()) return;
    // All nine lists depend on the range, so all are emptied and their marks go with them. The
    // lists not read just below wait for their tabs.
    for (FlexGrid* g : VSFlexGrid1)
        clearGrid(g);
    // The third list is read again whatever tab is in view, then the one in view. When they are
    // the same list and it got rows, the second call returns at once.
    fillSelectionList(3);
    fillSelectionList(m_tab);
}

// Colours the code and name cells by the mark, leaving the mark cell as it is. An unmarked row
// takes the palette's base colour.
void frmAsnad::paintMark(int list, int row) {
    FlexGrid* g = VSFlexGrid1[list];
    const QColor back =
        g->TextMatrix(row, kMarkCol) == QLatin1String("1") ? kMarkedBack : palette().color(QPalette::Base);
    g->setCellBackColor(row, kCodeCol, back);
    g->setCellBackColor(row, kNameCol, back);
}

void frmAsnad::toggleMark(int list) {
    FlexGrid* g = VSFlexGrid1[list];
    const int row = g->Row(), col = g->Col();
    // A click on the heading or in an empty list has no row to mark.
    if (g->DataRows() == 0 || row < g->FixedRows() || row >= g->Rows()) return;
    g->setTextMatrix(row, kMarkCol,
                     g->TextMatrix(row, kMarkCol).trimmed().toInt() == 1 ? QStringLiteral("0")
                                                                         : QStringLiteral("1"));
    paintMark(list, row);
    // Puts the cursor back in the column it was in before the row was changed.
    g->setCol(col);
}

// Acts on the list in view; marks in the other eight stay and still count in a print.
void frmAsnad::markAll(bool marked) {
    SetEveryMark(VSFlexGrid1[m_tab - 1], marked ? QStringLiteral("1") : QStringLiteral("0"),
                 palette().color(QPalette::Base));
}

bool frmAsnad::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        for (int k = 0; k < kLists; ++k) {
            FlexGrid* g = VSFlexGrid1[k];
            if (watched != g || g->DataRows() == 0) continue;
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
                // The space bar is used up here, so the grid does not also act on it.
                toggleMark(k);
                return true;
            }
            // For other keys the row is still the one before the grid handles the key. Its colour
            // is set again from its mark, and the key then goes on to the grid.
            const int row = g->Row();
            if (row >= g->FixedRows() && row < g->Rows()) paintMark(k, row);
        }
    return QWidget::eventFilter(watched, event);
}

void frmAsnad::checkYear(int box) {
    const QString date = box == 0 ? fromDate() : toDate();
    const QString moved = InUserYears(date);
    // A date that InUserYears() leaves as it is needs no writing, so the box is not set again at
    // every change.
    if (moved == date) return;
    if (box == 0)
        JalaliDateControl1->setText(moved);
    else
        JalaliDateControl2->setDateString(moved);
}

layouts::ManagementSelection frmAsnad::selection() const {
    layouts::ManagementSelection s;
    // A list without marks adds no selection. With marks in tabs 3 and 7 the result is AgentOnly
    // on #Filter2 and CostOnly on #Filter6, in that order.
    for (int k = 0; k < kLists; ++k)
        if (!markedCodes(VSFlexGrid1[k]).isEmpty())
            s.conditions.selections << server::ItemSelection{kListItems[k], filterTable(k)};
    // Without the tick the currency keeps its default. An empty or non-numeric bound text converts
    // to 0.
    if (Check1->isChecked()) s.conditions.currency = DataCombo1->BoundText().toLongLong();
    s.conditions.dateColumn = chkCreateDate->isChecked() ? server::ReportDateColumn::InsertTime
                                                         : server::ReportDateColumn::IssueDate;
    s.conditions.fromDate = fromDate();
    s.conditions.toDate = toDate();
    for (int i = 0; i < 5; ++i) {
        if (Option1[i]->isChecked()) s.level = i;
        if (Option2[i]->isChecked()) s.pairing = i;
    }
    return s;
}

bool frmAsnad::buildFilterTables() {
    if (!datesValid()) return false;
    // Goes through all nine lists, passing an empty code list where nothing is marked, and stops
    // at the first failure so that no layout opens on a partly written set.
    for (int k = 0; k < kLists; ++k)
        if (ReportFailed(WriteSelectionTable(markedCodes(VSFlexGrid1[k]), filterTable(k)), this))
            return false;
    return true;
}

void frmAsnad::printLedger() {
    if (!buildFilterTables()) return;
    // Set after the tables are written, so a refused range is told under the normal cursor.
    WaitCursor wait;
    layouts::showDaftarGeneral(selection());
}

void frmAsnad::printSummary() {
    if (!buildFilterTables()) return;
    WaitCursor wait;
    layouts::showSanadGeneral(selection());
}

void frmAsnad::printControlList() {
    if (!buildFilterTables()) return;
    WaitCursor wait;
    // This list takes the conditions alone; the level and pairing chosen play no part in it. The
    // report is owned by ShowReport() from here on.
    ShowReport(std::make_unique<layouts::rptList>(selection().conditions));
}

void frmAsnad::printVouchers() {
    if (!buildFilterTables()) return;
    // Asked after the tables are written, so a refused range never gets as far as the question.
    const bool byRow = vouchers::prints::askSortByRow(this);
    vouchers::prints::printVouchersByConditions(selection().conditions, byRow, false, this);
}

void frmAsnad::printTrialBalance() {
    if (!buildFilterTables()) return;
    // One of the three options is checked from the start, so when it is neither of the first two
    // it is the eight-column one.
    const layouts::TrialColumns columns = Option3->isChecked()   ? layouts::TrialColumns::Four
                                          : Option4->isChecked() ? layouts::TrialColumns::Six
                                                                 : layouts::TrialColumns::Eight;
    layouts::showTrialBalance(columns, optPaperA4->isChecked(), selection());
}

} // namespace reports
