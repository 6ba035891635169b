/*
 * Builds the account browser's window and carries out what m_state decides. build() makes the
 * widgets and load() fills them and creates the two data views; after that a level button passes
 * period() and the current rows to m_state, and run() handles the returned step. run() shows a
 * refusal, or lets list() fill a grid and the totals and reports back whether a row is there, and
 * showState() then brings buttons, grids and title into line. m_review and m_drill keep the latest
 * listings for print(), and m_browseTotals keeps the browse totals for the way back.
 */
#include "inquiry/browser2/frmViewGeneral2.h"

#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "chart/LoginCodeLengths.h"
#include "core/grid/Frm_ExportToExcel.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/Settings.h"
#include "core/widgets/JalaliDateControl.h"
#include "inquiry/browser/InquiryControls.h"
#include "inquiry/browser/ReviewQuery.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "reports/Balancerpt2.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace inquiry {

namespace {

const char* const kBrowse[] = {"مرور گروه",  "مرور كل",    "مرور معين",   "مرور معين در معين",
                               "مرور سطح 5", "مرور سطح 6", "مرور مركز 1", "مرور مركز 2"};
const char* const kDrill[] = {"برگشت",     "ريز كل",    "ريز معين",   "ريز معين در معين",
                              "ريز سطح 5", "ريز سطح 6", "ريز مركز 1", "ريز مركز 2"};
const QString kCaption = QStringLiteral("مرور حسابهاي جديد");

// With no current record the row comes back empty, and m_state reads an empty code as nothing
// chosen.
ReviewRow currentRow(const CDataView& view) {
    const DataRecord r = view.currentRecord();
    if (r.isEmpty()) return {};
    return {r.Fields(QStringLiteral("Code")).toString(), r.Fields(QStringLiteral("Dsc")).toString()};
}

// The grid shows cell texts: amounts go in as their exact decimal texts, which its "#,###"
// format reads back without loss; a zero is an empty cell.
Recordset shownRows(const Recordset& rs) {
    // The texts replace amounts in a copy of the rows, so the recordset passed in keeps its Money
    // values.
    server::RowSet rows = rs.rows();
    for (QVariantList& row : rows.rows)
        for (QVariant& v : row)
            if (v.userType() == qMetaTypeId<Money>())
                v = v.value<Money>().isZero() ? QString() : v.value<Money>().toString();
    return Recordset(std::move(rows));
}

int todayYear() {
    return DateYearPart(GetTodayShamsi(QString())) + 1300;
}

} // namespace

// The code lengths are taken once, here, so m_state checks and pads codes by the lengths in force
// when the window is made. The constructor only builds widgets; the lists stay empty and the data
// views missing until load().
frmViewGeneral2::frmViewGeneral2(QWidget* parent) : QWidget(parent), m_state(loginCodeLengths()) {
    setObjectName(QStringLiteral("frmViewGeneral2"));
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    build();
}

frmViewGeneral2::~frmViewGeneral2() = default;

void frmViewGeneral2::build() {
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    top->addLayout(head);

    auto* periodBox = new QGroupBox(QStringLiteral("محدوده اسناد:"), this);
    auto* pg = new QGridLayout(periodBox);
    const auto combo = [&](QComboBox*& c, const char* name) {
        c = new QComboBox(periodBox);
        c->setObjectName(QString::fromLatin1(name));
    };
    combo(cmbYearFrom, "cmbYearFrom");
    combo(cmbYearTo, "cmbYearTo");
    combo(cmbMonthFrom, "cmbMonthFrom");
    combo(cmbMonthTo, "cmbMonthTo");
    pg->addWidget(new QLabel(QStringLiteral("سال :"), periodBox), 0, 0);
    pg->addWidget(new QLabel(QStringLiteral("از"), periodBox), 0, 1);
    pg->addWidget(cmbYearFrom, 0, 2);
    pg->addWidget(new QLabel(QStringLiteral("تا"), periodBox), 0, 3);
    pg->addWidget(cmbYearTo, 0, 4);
    pg->addWidget(new QLabel(QStringLiteral("ماه :"), periodBox), 1, 0);
    pg->addWidget(cmbMonthFrom, 1, 2);
    pg->addWidget(cmbMonthTo, 1, 4);
    ChkDtNo = new QCheckBox(periodBox);
    ChkDtNo->setObjectName(QStringLiteral("ChkDtNo"));
    pg->addWidget(ChkDtNo, 2, 0);
    picCriteria2 = new QWidget(periodBox);
    picCriteria2->setObjectName(QStringLiteral("picCriteria2"));
    auto* cg = new QGridLayout(picCriteria2);
    OptDate = new QRadioButton(QStringLiteral("تاريخ"), picCriteria2);
    OptDate->setObjectName(QStringLiteral("OptDate"));
    // Chosen from the start, so ticking the box leads to date mode rather than to a state with
    // neither option chosen.
    OptDate->setChecked(true);
    OptDocNo = new QRadioButton(QStringLiteral("سند"), picCriteria2);
    OptDocNo->setObjectName(QStringLiteral("OptDocNo"));
    JalaliDateControl1 = new JalaliDateControl(picCriteria2);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    JalaliDateControl2 = new JalaliDateControl(picCriteria2);
    JalaliDateControl2->setObjectName(QStringLiteral("JalaliDateControl2"));
    DocFrom = new QLineEdit(picCriteria2);
    DocFrom->setObjectName(QStringLiteral("DocFrom"));
    DocTo = new QLineEdit(picCriteria2);
    DocTo->setObjectName(QStringLiteral("DocTo"));
    cg->addWidget(OptDate, 0, 0);
    cg->addWidget(JalaliDateControl1, 0, 1);
    cg->addWidget(JalaliDateControl2, 0, 2);
    cg->addWidget(OptDocNo, 1, 0);
    cg->addWidget(DocFrom, 1, 1);
    cg->addWidget(DocTo, 1, 2);
    // Matches the unticked box by hand, because toggled is emitted only when the box changes.
    picCriteria2->setEnabled(false);
    pg->addWidget(picCriteria2, 2, 1, 1, 4);
    connect(ChkDtNo, &QCheckBox::toggled, picCriteria2, &QWidget::setEnabled);
    head->addWidget(periodBox);

    auto* typeBox = new QGroupBox(QStringLiteral("با احتساب اسناد"), this);
    auto* tl = new QVBoxLayout(typeBox);
    lstType = new QListWidget(typeBox);
    lstType->setObjectName(QStringLiteral("lstType"));
    // Several types can be selected at once; period() passes on the state of each item, selected
    // or not.
    lstType->setSelectionMode(QAbstractItemView::MultiSelection);
    tl->addWidget(lstType);
    head->addWidget(typeBox);

    auto* filterBox = new QGroupBox(QStringLiteral("فيلتر"), this);
    auto* fl = new QGridLayout(filterBox);
    txtCode = new QLineEdit(filterBox);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtDsc = new QLineEdit(filterBox);
    txtDsc->setObjectName(QStringLiteral("txtDsc"));
    fl->addWidget(new QLabel(QStringLiteral("كد"), filterBox), 0, 0);
    fl->addWidget(txtCode, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("شرح"), filterBox), 1, 0);
    fl->addWidget(txtDsc, 1, 1);
    YearText = new QLineEdit(filterBox);
    YearText->setObjectName(QStringLiteral("YearText"));
    Combo1 = new QComboBox(filterBox);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    fl->addWidget(YearText, 2, 0);
    fl->addWidget(Combo1, 2, 1);
    head->addWidget(filterBox);

    auto* levels = new QGridLayout;
    for (int i = 0; i < DrillState::kLevels; ++i) {
        cmdVer[i] = new QPushButton(QString::fromUtf8(kBrowse[i]), this);
        cmdVer[i]->setObjectName(QStringLiteral("cmdVer_%1").arg(i));
        cmdTop[i] = new QPushButton(QString::fromUtf8(kDrill[i]), this);
        cmdTop[i]->setObjectName(QStringLiteral("cmdTop_%1").arg(i));
        levels->addWidget(cmdVer[i], 0, i);
        levels->addWidget(cmdTop[i], 1, i);
        // The button's index is the level. m_state moves first and run() then does what the
        // returned step asks. The index is captured by value because the handler outlives the
        // loop.
        connect(cmdVer[i], &QPushButton::clicked, this,
                [this, i] { run(m_state.browse(i, period(), txtCode->text(), txtDsc->text())); });
        connect(cmdTop[i], &QPushButton::clicked, this, [this, i] {
            // Index 0 in this row is the way back, not a level; 1 to 7 are the drill levels.
            run(i == 0 ? m_state.back(period(), browseRow())
                       : m_state.drill(i, period(), browseRow(), drillRow()));
        });
    }
    top->addLayout(levels);

    picGrid1 = new QWidget(this);
    picGrid1->setObjectName(QStringLiteral("picGrid1"));
    picGrid2 = new QWidget(this);
    picGrid2->setObjectName(QStringLiteral("picGrid2"));
    // The panes start as empty frames, and load() puts a data view into each. They take turns on
    // screen: showState() shows one and hides the other.
    for (QWidget* p : {picGrid1, picGrid2}) {
        p->setLayout(new QVBoxLayout);
        p->layout()->setContentsMargins(0, 0, 0, 0);
        top->addWidget(p, 1);
    }

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("جمع :"), this));
    totals->addStretch();
    const QColor colors[] = {Qt::blue, Qt::red, Qt::blue, Qt::red};
    // Right to left: debit turnover, credit turnover, debit balance, credit balance.
    for (int i = 3; i >= 0; --i) {
        lblSum[i] = new QLabel(this);
        lblSum[i]->setObjectName(QStringLiteral("lblSum_%1").arg(i));
        QPalette p = lblSum[i]->palette();
        p.setColor(QPalette::WindowText, colors[i]);
        lblSum[i]->setPalette(p);
        totals->addWidget(lblSum[i]);
    }
    top->addLayout(totals);

    auto* commands = new QHBoxLayout;
    const auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        commands->addWidget(b);
    };
    button(cmdRefresh, "cmdRefresh", "بازخواني");
    button(cmdReport, "cmdReport", "چاپ");
    button(cmdExcel, "cmdExcel", "ارسال به Excel");
    button(cmdTurnOver, "cmdTurnOver", "گردش");
    button(cmdAutoAnalyse, "cmdAutoAnalyse", "آناليز اتوماتيك");
    // The first two of these options become the two flags that autoAnalyse() passes on, so their
    // order matters.
    OptAutoAnalayse = matchOptions(this);
    for (QRadioButton* o : OptAutoAnalayse)
        commands->addWidget(o);
    top->addLayout(commands);

    connect(cmdRefresh, &QPushButton::clicked, this,
            [this] { run(m_state.refresh(period(), txtCode->text(), txtDsc->text(), browseRow())); });
    connect(cmdReport, &QPushButton::clicked, this, &frmViewGeneral2::print);
    connect(cmdExcel, &QPushButton::clicked, this, &frmViewGeneral2::exportGrid);
    connect(cmdTurnOver, &QPushButton::clicked, this, &frmViewGeneral2::turnover);
    connect(cmdAutoAnalyse, &QPushButton::clicked, this, &frmViewGeneral2::autoAnalyse);
    // Waits for the end of editing, so a half-typed year does not refill the month list.
    connect(YearText, &QLineEdit::editingFinished, this, &frmViewGeneral2::fillMonths);
}

// Call it once, after construction and before the window is used: it appends to the type list and
// the combo boxes, so a second call would double their entries.
void frmViewGeneral2::load() {
    const QString today = GetTodayShamsi(QString());
    // A gFiscalYear of 0 means none is set, and today's year stands in for it.
    const int fiscal = gFiscalYear != 0 ? gFiscalYear : todayYear();
    const QString yy = BrowserCalls::twoDigits(fiscal);
    JalaliDateControl1->setText(yy + QStringLiteral("0101"));
    // A fiscal year before today's gets the fixed end 1229, while the current or a later one ends
    // at today's date.
    JalaliDateControl2->setText(fiscal >= todayYear() ? today : yy + QStringLiteral("1229"));
    YearText->setText(QString::number(fiscal));

    if (const std::optional<ReviewQuery::Types> t = ReviewQuery(*gMainConn).types()) {
        for (const ReviewQuery::Type& type : t->types) {
            auto* item = new QListWidgetItem(type.name, lstType);
            // The id travels with the item because period() needs it to name the types left out,
            // and the list itself shows only the name.
            item->setData(Qt::UserRole, type.id);
            // Selects just the opening type. When the settings give none, the first test fails,
            // the empty optional is not read and the item stays unselected.
            item->setSelected(t->opening && *t->opening == type.id);
        }
        // NoUpdate gives the list a current row without touching the selection made above, which
        // is what period() reads.
        if (lstType->count() > 0) lstType->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    } else {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        gMainConn->ClearErrors();
    }

    // Only the years the user may open are offered, in the order of the years.
    QMap<int, QString> byYear;
    // The map is keyed by the whole year while the combo boxes show its last two digits. So 1399,
    // shown as 99, still comes before 1400, shown as 00, and a year that occurs twice is offered
    // once.
    const server::RowSet& rows = gUserYearsRecordset.rows();
    const int col = rows.columnIndex(QStringLiteral("yearvalue"));
    for (const QVariantList& row : rows.rows)
        if (const QString y = row.value(col).toString().trimmed(); y.size() >= 2)
            byYear.insert(y.toInt(), y.right(2));
    const QStringList years = byYear.values();
    for (QComboBox* c : {cmbYearFrom, cmbYearTo}) {
        c->addItems(years);
        // indexOf() gives -1 when the fiscal year is not among the years offered. The combo box
        // then has no choice, its text is empty, and ReviewPeriod::problem() refuses the listing
        // until a year is picked.
        c->setCurrentIndex(int(years.indexOf(yy)));
    }
    // The month number is stored as item data, so period() reads 1 to 12 whatever the names are,
    // and 0 when nothing is chosen.
    for (QComboBox* c : {cmbMonthFrom, cmbMonthTo})
        for (int m = 1; m <= 12; ++m)
            c->addItem(ReviewPeriod::monthName(m), m);
    // Index 0 is month 1 and index 11 is month 12, so the period starts out as a whole year.
    cmbMonthFrom->setCurrentIndex(0);
    cmbMonthTo->setCurrentIndex(11);

    // The views exist only from here on; before this, browseRow() and drillRow() return empty rows
    // and exportGrid() does nothing.
    for (auto [view, pane] : {std::pair{&DataViewReview, picGrid1}, std::pair{&DataViewDetail, picGrid2}}) {
        *view = std::make_unique<CDataView>(*gMainConn);
        (*view)->Init(pane, nullptr, nullptr, nullptr, 127);
        (*view)->setAccessRight(-1);
        (*view)->setEditInGrid(false);
        // The handler captures the plain pointer, which tells gridProperties() which of the two
        // views raised the signal.
        CDataView* v = view->get();
        connect(v, &CDataView::GetGridProperties, this, [this, v] { gridProperties(v); });
    }
    // Setting YearText from code does not emit editingFinished, so the first filling of the months
    // is called directly.
    fillMonths();
    picGrid2->hide();
    showState();
    CenterAndStyleForm(this);
}

void frmViewGeneral2::fillMonths() {
    fillTurnoverMonths(Combo1, YearText->text());
}

// Takes a fresh snapshot of the controls for each command, so an edit counts from the next click
// on and m_state never has to read a widget.
ReviewPeriod frmViewGeneral2::period() const {
    ReviewPeriod p;
    p.ChkDtNo = ChkDtNo->isChecked();
    p.OptDate = OptDate->isChecked();
    p.OptDocNo = OptDocNo->isChecked();
    p.yearFrom = cmbYearFrom->currentText();
    p.yearTo = cmbYearTo->currentText();
    p.monthFrom = cmbMonthFrom->currentData().toInt();
    p.monthTo = cmbMonthTo->currentData().toInt();
    p.fromDate = JalaliDateControl1->text();
    p.toDate = JalaliDateControl2->text();
    p.DocFrom = DocFrom->text();
    p.DocTo = DocTo->text();
    for (int i = 0; i < lstType->count(); ++i)
        p.types << VoucherTypeItem{lstType->item(i)->data(Qt::UserRole).toInt(),
                                   lstType->item(i)->isSelected()};
    return p;
}

ReviewRow frmViewGeneral2::browseRow() const {
    return DataViewReview ? currentRow(*DataViewReview) : ReviewRow{};
}

ReviewRow frmViewGeneral2::drillRow() const {
    return DataViewDetail ? currentRow(*DataViewDetail) : ReviewRow{};
}

// Returns true when a message was shown, and the caller must then stop. An empty refusal means the
// step may go on, even if it turns out to hold nothing to do.
bool frmViewGeneral2::refused(const DrillStep& step) {
    if (step.refusal.isEmpty()) return false;
    if (step.critical)
        TemplateMsgBox(step.refusal, mb::Critical, QStringLiteral("هشدار"), this);
    else
        TemplateMsgBox(step.refusal, mb::Exclamation, QStringLiteral("اخطار"), this);
    return true;
}

// By the time a step arrives here m_state has already moved along the path, so a listing that
// fails does not undo the move. A refused step returns before any grid, total or button is
// touched.
void frmViewGeneral2::run(const DrillStep& step) {
    if (refused(step)) return;
    if (step.listing) {
        const bool browse = !step.list.drill;
        // The padded code shows in its box while the browse lists; the browse then empties both.
        if (browse) txtCode->setText(step.shownCode);
        list(step.list);
        if (browse) {
            txtCode->clear();
            txtDsc->clear();
            // Must follow list(), since it judges the row that is current after the listing.
            // Without a code there, canDrill becomes false and the drill buttons have no effect.
            m_state.listed(!browseRow().code.isEmpty());
        } else {
            m_state.listed(!drillRow().code.isEmpty());
        }
    }
    if (step.toBrowse) {
        // Resetting m_drill puts its level back to -1, so print() turns to the browse listing
        // again. The totals come from the saved texts, because this way back runs no procedure.
        m_drill = {};
        for (int i = 0; i < 4; ++i)
            lblSum[i]->setText(m_browseTotals[i]);
    }
    // Runs even after a step that held nothing; it only copies m_state to the widgets, so
    // repeating it does no harm.
    showState();
}

// A failure is told in the listing's box; the rest of the step stands.
void frmViewGeneral2::list(const ReviewListing& listing) {
    Hourglass h;
    CDataView* view = listing.drill ? DataViewDetail.get() : DataViewReview.get();
    (listing.drill ? m_drill : m_review) = listing;
    // Errors left from an earlier call are dropped first, so that FirstErrorText() speaks of this
    // one.
    gMainConn->ClearErrors();
    const Recordset rows = gMainConn->ExecSPRecordset(listing.procedure(), listing.args);
    if (!rows.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"), this);
        gMainConn->ClearErrors();
        return;
    }
    view->setDataSource(shownRows(rows));
    // The totals procedure gets the same fifteen arguments, so it works with the same period and
    // codes as the rows, plus the level as a text in sixteenth place.
    Recordset sum = gMainConn->ExecSPRecordset(QStringLiteral("ReviewSum"),
                                               listing.args + QVariantList{QString::number(listing.level)});
    if (!sum.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"), this);
        gMainConn->ClearErrors();
        return;
    }
    if (sum.RecordCount() > 0) {
        sum.MoveFirst();
        // ReviewSum's columns: debit, credit, debit balance, credit balance.
        for (int c = 0; c < 4; ++c) {
            // A null total counts as zero and is shown as 0, unlike a zero in the grid, which
            // becomes an empty cell. Column 0 goes to lblSum[3] and column 3 to lblSum[0],
            // following the order in which build() laid the labels out.
            const QVariant v = sum.Fields(c);
            const Money m = v.isNull() ? Money() : Money::fromVariant(v);
            lblSum[3 - c]->setText(m.isZero() ? QStringLiteral("0") : m.toFixed(0, true));
        }
    }
    // Only a browse saves its totals. A drill listing must not overwrite them, because run() puts
    // them back when the path is left.
    if (!listing.drill)
        for (int i = 0; i < 4; ++i)
            m_browseTotals[i] = lblSum[i]->text();
}

void frmViewGeneral2::showState() {
    for (int i = 0; i < DrillState::kLevels; ++i) {
        cmdTop[i]->setEnabled(m_state.drillEnabled[i]);
        // The browse buttons share one flag, off from a browse until the path is left again, while
        // each button in the drill row has its own.
        cmdVer[i]->setEnabled(m_state.browseEnabled);
    }
    picGrid1->setVisible(!m_state.drillShown);
    picGrid2->setVisible(m_state.drillShown);
    setWindowTitle(m_state.caption.isEmpty() ? kCaption : m_state.caption);
}

// Called through each view's GetGridProperties signal, so both grids get the same captions,
// formats and widths.
void frmViewGeneral2::gridProperties(CDataView* view) {
    FlexGrid* g = view->Grid();
    if (!g) return;
    const char* const captions[] = {"كد",           "عنوان",         "گردش بدهكار", "گردش بستانكار",
                                    "مانده بدهكار", "مانده بستانكار"};
    g->verticalHeader()->setDefaultSectionSize(24); // 360 twips
    // Column 0 is left alone, so column c takes caption c - 1: column 3 gets the third entry. The
    // test against 6 keeps the index inside the six captions when a listing has more columns.
    for (int c = 1; c < g->Cols(); ++c) {
        const QString key = g->ColKey(c);
        if (c <= 6) g->setTextMatrix(0, c, QString::fromUtf8(captions[c - 1]));
        const bool amount = c >= 3 && c <= 6;
        if (amount) {
            g->setColFormat(c, QStringLiteral("#,###"));
            g->setColWidth(c, 2000);
        }
        if (key.compare(QLatin1String("Dsc"), Qt::CaseInsensitive) == 0) g->setColWidth(c, 4000);
        if (amount || c == 2) g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // Set on every column, not just the hidden one, so a column that was hidden under an
        // earlier layout becomes visible again.
        g->setColHidden(c, key.compare(QLatin1String("DetCode"), Qt::CaseInsensitive) == 0);
    }
    g->resizeColumnsToContents();
}

void frmViewGeneral2::turnover() {
    TurnoverRequest r;
    // The request is filled only when nothing was refused, so it must not be used before this test
    // has passed.
    if (refused(m_state.turnover(period(), browseRow(), drillRow(), YearText->text(),
                                 Combo1->currentData().toInt(), r)))
        return;
    Hourglass h;
    openTurnover(r, this);
}

void frmViewGeneral2::autoAnalyse() {
    QVariantList args;
    // The order of the two tests matters: autoAnalysis() fills args before isEmpty() looks at it.
    // Empty arguments without a refusal mean stopping without a message.
    if (refused(m_state.autoAnalysis(period(), browseRow(), drillRow(), OptAutoAnalayse[0]->isChecked(),
                                     OptAutoAnalayse[1]->isChecked(), args)) ||
        args.isEmpty())
        return;
    runAutoAnalysis(this, args);
}

void frmViewGeneral2::exportGrid() {
    // Follows the grid on screen, so during a drill the drill rows are exported, not the browse
    // rows behind them.
    CDataView* view = m_state.drillShown ? DataViewDetail.get() : DataViewReview.get();
    if (!view || !view->Grid()) return;
    Hourglass h;
    ShowExportToExcel(this, view->Grid(), view->Grid()->Rows(), view->Grid()->Cols(), 1, QString());
}

// The listing on show printed from a fresh run of its procedure: the drill listing under the
// window's caption, else the browse listing under its title.
void frmViewGeneral2::print() {
    if (!hasListing()) return;
    // The level is -1 until a drill listing runs and again after the return to the browse grid, so
    // it tells which listing is current.
    const bool drill = m_drill.level >= 0;
    const ReviewListing& listing = drill ? m_drill : m_review;
    const ReviewPeriod p = period();
    Hourglass h;
    gMainConn->ClearErrors();
    const Recordset rows = gMainConn->ExecSPRecordset(listing.procedure(), listing.args);
    if (!rows.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"), this);
        gMainConn->ClearErrors();
        return;
    }
    auto r = std::make_unique<layouts::Balancerpt2>();
    r->setTitle(drill ? m_state.caption : m_state.reviewTitle);
    // The report takes the rows as the procedure returned them, not the cell texts shownRows()
    // makes for the grid.
    r->DataControl1()->Recordset = rows;
    r->setPeriod(p.startText(), p.endText());
    ShowReport(std::move(r));
}

void frmViewGeneral2::closeEvent(QCloseEvent* e) {
    // Both views are finished before the base class handles the close. A window closed before
    // load() has no views, hence the null test.
    for (auto* view : {DataViewReview.get(), DataViewDetail.get()})
        if (view) view->Done();
    QWidget::closeEvent(e);
}

} // namespace inquiry
