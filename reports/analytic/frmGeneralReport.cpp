/*
 * Lets the user choose up to three nested levels, a kind of account for each, the items wanted and
 * a date range, and prints them as a trial balance or a ledger. `load` has to run after
 * construction: it sets the range and calls `applyRange`, which fetches the items of every kind
 * into `m_lists`. `chooseKind` shows one of those lists in a level's grid, where marks are kept as
 * text in the first column. Printing gathers dates, kinds and marks in `buildRequest`, whose
 * positional list goes to the chosen layout.
 */
#include "reports/analytic/frmGeneralReport.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/Settings.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "platform/CConnection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "reports/analytic/GeneralReportLayouts.h"
#include "reports/selection/ReportSelection.h"
#include "server/api/ReportConditions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace reports {

namespace {

constexpr int kMarkCol = 0, kCodeCol = 1, kNameCol = 2;
const QColor kMarkedBack(224, 224, 224);

// The position is the kind's number: it is the button's id, the index into `m_lists`, an argument
// of the items procedure and the value cast to `server::ReportItem`. Reordering the captions alone
// would mislabel the kinds.
const char* const kKindCaptions[] = {"حساب گروه",   "حساب كل",        "حساب معين",
                                     "حساب تفضيلي", "حساب مركز ارزش", "سند"};

QString levelTable(int level) {
    return QStringLiteral("#GeneralLevel%1").arg(level + 1);
}

// Text that is empty or not a number reads as 0 and so as unmarked; any other number counts as
// marked.
bool isMarked(FlexGrid* g, int row) {
    return g->TextMatrix(row, kMarkCol).trimmed().toInt() != 0;
}

// Without the header the grid is left with no rows at all, which `chooseKind` uses for a lower
// level that has just lost its kind.
void clearGrid(FlexGrid* g, bool keepHeader) {
    g->setRows(keepHeader ? 1 : 0);
    if (!keepHeader) return;
    g->setTextMatrix(0, kCodeCol, QStringLiteral("كد"));
    g->setTextMatrix(0, kNameCol, QStringLiteral("شرح"));
}

// "yymmdd" as "yy/mm/dd".
QString slashed(const QString& date) {
    return date.left(2) + QLatin1Char('/') + date.mid(2, 2) + QLatin1Char('/') + date.mid(4, 2);
}

} // namespace

frmGeneralReport::frmGeneralReport(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmGeneralReport"));
    setWindowTitle(QStringLiteral("گزارش تراز مالي حسابها"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    auto* levels = new QHBoxLayout;
    top->addLayout(levels, 1);
    const char* const levelCaptions[] = {"سطح اول :", "سطح دوم :", "سطح سوم :"};
    for (int l = 0; l < 3; ++l) {
        auto* column = new QVBoxLayout;
        levels->addLayout(column, 1);
        CheckLevel[l] = new QCheckBox(QString::fromUtf8(levelCaptions[l]), this);
        CheckLevel[l]->setObjectName(QStringLiteral("Check%1").arg(l + 1));
        // Checked before the signal is connected further down, so `levelChecked` does not run
        // while the window is still being built.
        CheckLevel[l]->setChecked(true);
        column->addWidget(CheckLevel[l]);
        Frame[l] = new QGroupBox(this);
        Frame[l]->setObjectName(QStringLiteral("Frame%1").arg(l + 1));
        auto* options = new QGridLayout(Frame[l]);
        m_groups[l] = new QButtonGroup(this);
        for (int k = 0; k < kKinds; ++k) {
            auto* o = new QRadioButton(QString::fromUtf8(kKindCaptions[k]), Frame[l]);
            o->setObjectName(QStringLiteral("Option%1(%2)").arg(l + 1).arg(k));
            Option[l][k] = o;
            // The id is the kind, which lets `checkedId` and `idClicked` hand it over directly.
            // `idClicked` comes from clicks and not from `setChecked`, so `chooseKind` can check a
            // button without calling itself.
            m_groups[l]->addButton(o, k);
            options->addWidget(o, k / 2, k % 2);
        }
        Line[l] = new QFrame(Frame[l]);
        Line[l]->setObjectName(QStringLiteral("Line%1").arg(l + 1));
        Line[l]->setFrameShape(QFrame::HLine);
        options->addWidget(Line[l], 3, 0, 1, 2);
        column->addWidget(Frame[l]);
        CheckShow[l] = new QCheckBox(QStringLiteral("نمايش:"), this);
        CheckShow[l]->setObjectName(QStringLiteral("Check%1").arg(l + 4));
        CheckShow[l]->setChecked(true);
        column->addWidget(CheckShow[l]);
        VSFlexGrid[l] = new FlexGrid(this);
        VSFlexGrid[l]->setObjectName(QStringLiteral("VSFlexGrid%1").arg(l + 1));
        VSFlexGrid[l]->setMinimumHeight(260);
        // The filter tells `markAll` which grid was used last and makes the space bar toggle a
        // mark.
        VSFlexGrid[l]->installEventFilter(this);
        column->addWidget(VSFlexGrid[l], 1);
        connect(m_groups[l], &QButtonGroup::idClicked, this, [this, l](int k) { chooseKind(l, k); });
        connect(CheckLevel[l], &QCheckBox::toggled, this, [this, l] { levelChecked(l); });
        connect(VSFlexGrid[l], &FlexGrid::clicked, this, [this, l] { toggleMark(l); });
    }

    auto* range = new QGroupBox(QStringLiteral(" بازه زماني:"), this);
    range->setObjectName(QStringLiteral("Frame5"));
    auto* rl = new QHBoxLayout(range);
    const char* const dateCaptions[] = {"از تاريخ :", "تا تاريخ :"};
    for (int i = 0; i < 2; ++i) {
        rl->addWidget(new QLabel(QString::fromUtf8(dateCaptions[i]), range));
        JalaliDateControl1[i] = new JalaliDateControl(range);
        JalaliDateControl1[i]->setObjectName(QStringLiteral("JalaliDateControl1(%1)").arg(i));
        rl->addWidget(JalaliDateControl1[i]);
        connect(JalaliDateControl1[i]->dateEntry(), &ShamsiD::Changed, this, [this, i] { checkYear(i); });
    }
    top->addWidget(range);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    top->addWidget(Label3);
    chkCreateDate = new QCheckBox(QStringLiteral("بر اساس تاريخ ايجاد"), this);
    chkCreateDate->setObjectName(QStringLiteral("chkCreateDate"));
    top->addWidget(chkCreateDate);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    const auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(Command3, "Command3", "اعمال بازه زماني");
    button(Command5, "Command5", "انتخاب همه");
    button(Command4, "Command4", "انتخاب هيچكدام");
    button(Command6, "Command6", "لغو");
    button(Command1, "Command1", "چاپ تراز");
    button(Command7, "Command7", "چاپ دفتر");
    button(Command2, "Command2", "خروج");
    Command7->setDefault(true);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, &frmGeneralReport::applyRange);
    connect(Command5, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(Command4, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(Command1, &QPushButton::clicked, this, &frmGeneralReport::printBalance);
    connect(Command7, &QPushButton::clicked, this, &frmGeneralReport::printLedger);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

frmGeneralReport::~frmGeneralReport() = default;

void frmGeneralReport::load() {
    const DayRange range = OpeningRange();
    JalaliDateControl1[0]->setText(range.from);
    JalaliDateControl1[1]->setText(range.to);
    // The columns must exist before `applyRange` fills or clears the grids, as even clearing
    // writes the headings into columns 1 and 2.
    for (FlexGrid* g : VSFlexGrid) {
        g->setCols(3);
        g->setFixedRows(1);
        clearGrid(g, true);
        g->setColAlignment(kCodeCol, Qt::AlignRight | Qt::AlignVCenter);
        g->setColAlignment(kNameCol, Qt::AlignRight | Qt::AlignVCenter);
        const int widths[] = {300, 1000, 8000};
        for (int c = 0; c < 3; ++c)
            g->setColWidth(c, widths[c]);
    }
    applyRange();
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

// `checkedId` is -1 while no button is checked. Whether the level itself is checked is not
// considered here; `buildRequest` tests that.
int frmGeneralReport::chosenKind(int level) const {
    const int id = m_groups[level]->checkedId();
    return id < 0 ? kNoKind : id;
}

bool frmGeneralReport::datesValid() {
    for (JalaliDateControl* d : JalaliDateControl1)
        if (!IsShamsiShortDate(d->text())) {
            TemplateMsgBox(QStringLiteral("تاريخ وارد شده معتبر نيست."), mb::Exclamation,
                           QStringLiteral("اخطار"), this);
            return false;
        }
    return true;
}

// Lists are fetched for all kinds and not just the chosen ones, so changing a kind later needs no
// query. Each item starts with the mark "0". A kind whose query fails keeps an empty list, and the
// loop goes on with the next kind.
void frmGeneralReport::applyRange() {
    if (!datesValid()) return;
    const QString from = JalaliDateControl1[0]->text(), to = JalaliDateControl1[1]->text();
    Label3->setText(QStringLiteral("از تاريخ: ") + slashed(from) + QStringLiteral("     تا تاريخ: ") +
                    slashed(to));
    for (int k = 0; k < kKinds; ++k) {
        m_lists[k].clear();
        gMainConn->ClearErrors();
        const Recordset rs =
            gMainConn->ExecSPRecordset(QStringLiteral("spGeneralReportItems"), {from, to, k});
        if (!rs.isValid()) continue;
        for (const QVariantList& row : rs.rows().rows)
            m_lists[k] << QStringList{QStringLiteral("0"), row.value(0).toString(), row.value(1).toString()};
    }
    gMainConn->ClearErrors();
    // Goes from the top level down, since choosing a kind for an upper level can take it away from
    // a lower one, which then falls into the clearing branch.
    for (int l = 0; l < 3; ++l)
        if (chosenKind(l) != kNoKind)
            chooseKind(l, chosenKind(l));
        else
            clearGrid(VSFlexGrid[l], true);
}

// Also called by `applyRange` to refresh a grid with the kind it already has, so it has to work
// when `k` equals the last kind.
void frmGeneralReport::chooseKind(int level, int k) {
    Option[level][k]->setChecked(true);
    FlexGrid* g = VSFlexGrid[level];
    clearGrid(g, true);
    g->setDataRows(m_lists[k]);
    if (level < 2) {
        for (int lower = level + 1; lower < 3; ++lower) {
            if (chosenKind(lower) == k) {
                // An exclusive button group does not let its checked button be unchecked, so
                // exclusivity is lifted for the moment this takes.
                m_groups[lower]->setExclusive(false);
                Option[lower][k]->setChecked(false);
                m_groups[lower]->setExclusive(true);
                clearGrid(VSFlexGrid[lower], false);
            }
            // The previous kind is released before the new one is blocked. Going from kind 1 to 2
            // frees 1 and blocks 2; choosing 2 again frees and then blocks 2, which would end up
            // free in the other order.
            Option[lower][m_lastKind[level]]->setEnabled(CheckLevel[lower]->isChecked());
            Option[lower][k]->setEnabled(false);
        }
        // Remembered for the two upper levels only, as the third has no level below it to release
        // a kind in.
        m_lastKind[level] = k;
    }
    g->setCol(kNameCol);
}

void frmGeneralReport::levelChecked(int level) {
    const bool on = CheckLevel[level]->isChecked();
    Frame[level]->setEnabled(on);
    for (QRadioButton* o : Option[level])
        o->setEnabled(on);
    QPalette p = Line[level]->palette();
    // Without a colour group `setColor` sets all groups at once, so the line keeps the picked
    // colour whatever its own state is.
    p.setColor(QPalette::WindowText,
               palette().color(on ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    Line[level]->setPalette(p);
    if (level == 0) VSFlexGrid[0]->setEnabled(on);
}

void frmGeneralReport::paintMark(FlexGrid* g, int row) {
    const QColor back = isMarked(g, row) ? kMarkedBack : palette().color(QPalette::Base);
    g->setCellBackColor(row, kCodeCol, back);
    g->setCellBackColor(row, kNameCol, back);
}

// Serves both the click and the space bar, so it works on the grid's current row and ignores an
// empty grid and the header row.
void frmGeneralReport::toggleMark(int level) {
    FlexGrid* g = VSFlexGrid[level];
    const int row = g->Row();
    if (g->DataRows() == 0 || row < g->FixedRows() || row >= g->Rows()) return;
    g->setTextMatrix(row, kMarkCol, isMarked(g, row) ? QStringLiteral("0") : QStringLiteral("-1"));
    paintMark(g, row);
}

void frmGeneralReport::markAll(bool marked) {
    // The value is the grid's number plus one, and 0 means that no grid has had the focus yet.
    // Clicking the button moves the focus away, but the number stays, so the marks go to the grid
    // used last.
    if (m_focusGrid == 0) return;
    FlexGrid* g = VSFlexGrid[m_focusGrid - 1];
    if (g->DataRows() == 0) return;
    SetEveryMark(g, marked ? QStringLiteral("-1") : QStringLiteral("0"), palette().color(QPalette::Base));
}

bool frmGeneralReport::eventFilter(QObject* watched, QEvent* event) {
    for (int l = 0; l < 3; ++l) {
        if (watched != VSFlexGrid[l]) continue;
        if (event->type() == QEvent::FocusIn) m_focusGrid = l + 1;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            toggleMark(l);
            // Returning true keeps the space key from the grid's own handling; a focus event is
            // noted and still passed on.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmGeneralReport::checkYear(int box) {
    const QString date = JalaliDateControl1[box]->text();
    const QString moved = InUserYears(date);
    // Written back only when the year was moved. An unconditional `setText` that raises `Changed`
    // would call this method again without end.
    if (moved != date) JalaliDateControl1[box]->setText(moved);
}

// An empty list stands for "do not print", and both print methods test for it. Tables are named by
// the level's own number, while the kinds are packed: with levels 1 and 3 checked for kinds 0 and
// 2, the kinds sent are 0, 2 and `kNoKind`, and the tables are #GeneralLevel1 and #GeneralLevel3.
QVariantList frmGeneralReport::buildRequest() {
    if (!datesValid()) return {};
    server::ReportConditions conditions;
    QList<int> kinds;
    for (int l = 0; l < 3; ++l) {
        if (!CheckLevel[l]->isChecked()) {
            if (!DropSelectionTable(levelTable(l))) return {};
            continue;
        }
        const int k = chosenKind(l);
        kinds << k;
        QStringList codes;
        FlexGrid* g = VSFlexGrid[l];
        if (k != kNoKind)
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                if (isMarked(g, r)) codes << g->TextMatrix(r, kCodeCol);
        if (!SaveSelectionTable(codes, levelTable(l))) {
            ReportFailed(false, this);
            return {};
        }
        // A level with nothing marked adds no selection to the conditions, though its empty code
        // list was still passed to `SaveSelectionTable`.
        if (!codes.isEmpty())
            conditions.selections << server::ItemSelection{server::ReportItem(k), levelTable(l)};
    }
    // The order is fixed: two dates, three kinds, three show flags, two empty strings, the
    // conditions and the creation date flag, 2 + 3 + 3 + 4 = 12 values. The layouts read the first
    // two by position for the printed range.
    QVariantList args{JalaliDateControl1[0]->text(), JalaliDateControl1[1]->text()};
    for (int i = 0; i < 3; ++i)
        args << kinds.value(i, kNoKind);
    for (QCheckBox* b : CheckShow)
        args << (b->isChecked() ? 1 : 0);
    args << QString() << QString() << QVariant::fromValue(conditions) << (chkCreateDate->isChecked() ? 1 : 0);
    return args;
}

// The request is built before the paper is asked for, so an invalid date ends the print without
// that question. Any answer other than Yes leads to the A3 layout.
void frmGeneralReport::printBalance() {
    const QVariantList request = buildRequest();
    if (request.isEmpty()) return;
    const int answer = TemplateMsgBox(
        QStringLiteral("قطع گزارش را انتخاب نماييد.\nاگر كليد Yes را انتخاب نماييد، گزارش در قطع A4 چاپ مي "
                       "گردد.\nاگر كليد No را انتخاب نماييد، گزارش در قطع A3 چاپ مي گردد."),
        mb::YesNo | mb::Question, QStringLiteral("پرسش"), this);
    if (answer == mb::Yes)
        ShowReport(std::make_unique<layouts::rptGeneralReport2>(request));
    else
        ShowReport(std::make_unique<layouts::rptGeneralReport>(request));
}

void frmGeneralReport::printLedger() {
    const QVariantList request = buildRequest();
    if (request.isEmpty()) return;
    ShowReport(std::make_unique<layouts::rptGeneralReportd>(request));
}

} // namespace reports
