/*
 * Runs the comparative trial balance and shows its result in a frame laid over the window. The
 * constructor builds the controls, and load must follow it to create the selection grids and set
 * the first state. Each later grid is filled when its tab is first shown. A run gathers the
 * choices, has comparativeRun check them, saves the marked accounts to the selection tables and
 * then calls the procedure, which must come after those tables are written. The period and report
 * kind handlers keep the options consistent with what a run can use.
 */
#include "reports/comparative/frmRep3.h"

#include "base/Money.h"
#include "core/grid/Frm_ExportToExcel.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "reports/comparative/ComparativeRun.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

// The position is the level number that run passes on, and it also indexes the simple options, the
// chain steps and the tabs, so the order must not change.
const char* const kLevelCaptions[] = {"گروه", "كل", "معين", "معين در معين", "سطح 5", "سطح 6"};
// fillPreview cuts these words off the end of the turnover column names by their length, so they
// must match the endings the procedure gives.
const QString kDebit = QStringLiteral("بدهكار");
const QString kCredit = QStringLiteral("بستانكار");

// A pair of options in a row of their own, the first chosen.
QWidget* optionPair(QWidget* parent, const char* label, std::array<QRadioButton*, 2>& options,
                    const char* name, const char* first, const char* second) {
    auto* box = new QWidget(parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    if (label) l->addWidget(new QLabel(QString::fromUtf8(label), box));
    const char* const captions[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        options[i] = new QRadioButton(QString::fromUtf8(captions[i]), box);
        options[i]->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i));
        l->addWidget(options[i]);
    }
    options[0]->setChecked(true);
    return box;
}

QString cellText(const QVariant& v) {
    // Money is taken out first so that its own text form is used, not the general conversion of
    // the variant.
    if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().toString();
    return v.isNull() ? QString() : v.toString();
}

} // namespace

frmRep3::frmRep3(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRep3"));
    setWindowTitle(QStringLiteral("گزارش تراز مقايسه اي (ماهانه / ساليانه) ساده و تحليلي"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);

    auto* period = new QGridLayout;
    top->addLayout(period);
    period->addWidget(optionPair(this, nullptr, OptYM, "OptYM", "ماهانه", "سالانه"), 0, 0);
    cmbYearFrom = CreateNamedCombo(this, "cmbYearFrom");
    cmbYearTo = CreateNamedCombo(this, "cmbYearTo");
    cmbMonthFrom = CreateNamedCombo(this, "cmbMonthFrom");
    cmbMonthTo = CreateNamedCombo(this, "cmbMonthTo");
    cmbMonthFrom->addItems(MonthNames());
    cmbMonthTo->addItems(MonthNames());
    const auto fromTo = [&](int row, const char* caption, QWidget* from, QWidget* to) {
        period->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 1);
        period->addWidget(new QLabel(QStringLiteral("از"), this), row, 2);
        period->addWidget(from, row, 3);
        period->addWidget(new QLabel(QStringLiteral("تا"), this), row, 4);
        period->addWidget(to, row, 5);
    };
    fromTo(0, "سال :", cmbYearFrom, cmbYearTo);
    fromTo(1, "ماه :", cmbMonthFrom, cmbMonthTo);

    // Makes the date and number controls of the range, which the next two lines place in the grid.
    range.create(this);
    period->addWidget(range.ChkDtNo, 2, 0);
    period->addWidget(range.picCriteria2, 2, 1, 1, 5);

    auto* kind = new QGridLayout;
    top->addLayout(kind);
    kind->addWidget(optionPair(this, nullptr, OptAnalSmpl, "OptAnalSmpl", "ساده", "تحليلي"), 0, 0);
    PicSimple = new QWidget(this);
    PicSimple->setObjectName(QStringLiteral("PicSimple"));
    auto* simple = new QHBoxLayout(PicSimple);
    for (int i = 0; i < 6; ++i) {
        OptSimple[i] = new QRadioButton(QString::fromUtf8(kLevelCaptions[i]), PicSimple);
        OptSimple[i]->setObjectName(QStringLiteral("OptSimple(%1)").arg(i));
        simple->addWidget(OptSimple[i]);
    }
    OptSimple[0]->setChecked(true);
    kind->addWidget(PicSimple, 0, 1);
    auto* chain = new QHBoxLayout;
    for (int k = 0; k < 6; ++k) {
        // Each step has its own parent widget, so that choosing a level in one step leaves the
        // choice in the others alone.
        PicOrder[k] = new QWidget(this);
        PicOrder[k]->setObjectName(QStringLiteral("PicOrder%1").arg(k + 1));
        auto* steps = new QVBoxLayout(PicOrder[k]);
        for (int i = 0; i < 7; ++i) {
            auto* o = new QRadioButton(
                i == kNone ? QStringLiteral("هيچكدام") : QString::fromUtf8(kLevelCaptions[i]), PicOrder[k]);
            o->setObjectName(QStringLiteral("OptOrder%1(%2)").arg(k + 1).arg(i));
            OptOrder[k][i] = o;
            // The last step offers only "سطح 6" and "هيچكدام".
            o->setVisible(k < 5 || i >= 5);
            steps->addWidget(o);
            // The clicked signal comes only from the user. Setting a step back in code does not
            // raise it, so chainStepChosen does not set itself off again.
            connect(o, &QRadioButton::clicked, this, [this, k, i] { chainStepChosen(k, i); });
        }
        OptOrder[k][kNone]->setChecked(true);
        chain->addWidget(PicOrder[k]);
    }
    kind->addLayout(chain, 1, 0, 1, 2);
    kind->addWidget(optionPair(this, "گزارش به صورت  :", OptSepBulk, "OptSepBulk", "تفكيك", "انباشت"), 2, 0);
    kind->addWidget(optionPair(this, "گزارش براساس  :", OptRemTurn, "OptRemTurn", "مانده", "گردش"), 2, 1);

    top->addWidget(CreateSpecialTypeRow(this, chkDocType));
    QStringList tabs;
    for (const char* caption : kLevelCaptions)
        tabs << QString::fromUtf8(caption);
    SSTab1 = CreateSelectionTabs(this, tabs, picGridCode.data());
    SSTab1->setMinimumHeight(220);
    top->addWidget(SSTab1, 1);
    cmdRun = CreateRunButton(this);
    top->addWidget(cmdRun, 0, Qt::AlignLeft);

    // The frame is in no layout, so it can cover everything else; its size is therefore set by
    // hand in run and resizeEvent.
    FraPreview = new QFrame(this);
    FraPreview->setObjectName(QStringLiteral("FraPreview"));
    FraPreview->setFrameShape(QFrame::Box);
    FraPreview->setAutoFillBackground(true);
    auto* preview = new QVBoxLayout(FraPreview);
    lblPreview = new QLabel(FraPreview);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    vsFlxPreview1 = new FlexGrid(FraPreview);
    vsFlxPreview1->setObjectName(QStringLiteral("vsFlxPreview1"));
    cmdExcel = new QPushButton(QStringLiteral("ارسال به اكسل"), FraPreview);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdPreviewReturn = new QPushButton(QStringLiteral("بازگشت"), FraPreview);
    cmdPreviewReturn->setObjectName(QStringLiteral("cmdPreviewReturn"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdExcel);
    buttons->addWidget(cmdPreviewReturn);
    buttons->addStretch();
    preview->addWidget(lblPreview);
    preview->addWidget(vsFlxPreview1, 1);
    preview->addLayout(buttons);
    FraPreview->hide();

    // One button of the pair is enough: it toggles whichever way the choice goes, so the handler
    // runs once per change.
    connect(OptYM[0], &QRadioButton::toggled, this, &frmRep3::periodKindChosen);
    connect(OptAnalSmpl[0], &QRadioButton::toggled, this, &frmRep3::reportKindChosen);
    connect(cmdRun, &QPushButton::clicked, this, &frmRep3::run);
    connect(cmdExcel, &QPushButton::clicked, this, [this] {
        // Override cursors form a stack, so this one needs its matching restore after the export.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ShowExportToExcel(this, vsFlxPreview1, vsFlxPreview1->Rows(), vsFlxPreview1->Cols(), 1, QString());
        QApplication::restoreOverrideCursor();
    });
    connect(cmdPreviewReturn, &QPushButton::clicked, FraPreview, &QWidget::hide);
    setFixedSize(780, 700);
}

frmRep3::~frmRep3() = default;

void frmRep3::load() {
    range.showFiscalYearDates();
    LoadPeriodAndTypes(cmbYearFrom, cmbMonthFrom, chkDocType, this);
    FillFiscalYearCombo(cmbYearTo);
    ShowFiscalYear(cmbYearTo);
    // The twelfth entry, so that the months run to the end of the year by default.
    cmbMonthTo->setCurrentIndex(11);
    // Only the opening vouchers count unless the user adds the others.
    for (int i = 1; i < 4; ++i)
        chkDocType[i]->setChecked(false);
    for (int i = 0; i < 6; ++i)
        GridViews[i] = CreateSelectionGrid(picGridCode[i], i >= 4);
    // Only the first tab's list is read at once. The flag is set on success alone, so a list that
    // failed is tried again when its tab is next shown.
    listLoaded[0] = !ReportFailed(FillSelectionGrid(*GridViews[0], LevelGroup), this);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmRep3::tabShown);
    // The options were checked before their signals were connected, so both handlers are called by
    // hand to bring the controls into their first state.
    periodKindChosen();
    reportKindChosen();
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

// Enables only what the chosen period uses: months, ranges and the two option pairs for monthly,
// the second year for yearly.
void frmRep3::periodKindChosen() {
    const bool monthly = OptYM[0]->isChecked();
    range.ChkDtNo->setChecked(false);
    range.ChkDtNo->setEnabled(monthly);
    // Done explicitly, because clearing a box that is already clear raises no signal that could
    // disable the panel.
    range.picCriteria2->setEnabled(false);
    cmbYearTo->setEnabled(!monthly);
    cmbMonthFrom->setEnabled(monthly);
    cmbMonthTo->setEnabled(monthly);
    // A yearly run shows separate balances, so the options are put back to what comparativeRun
    // will apply, and the disabled buttons show the truth.
    if (!monthly) {
        OptSepBulk[0]->setChecked(true);
        OptRemTurn[0]->setChecked(true);
    }
    for (auto* group : {&OptSepBulk, &OptRemTurn})
        for (QRadioButton* o : *group)
            o->setEnabled(monthly);
}

// Switching kind discards any chain. For the analytic kind only the first step opens; the others
// wait for chainStepChosen.
void frmRep3::reportKindChosen() {
    const bool simple = OptAnalSmpl[0]->isChecked();
    for (int k = 0; k < 6; ++k) {
        OptOrder[k][kNone]->setChecked(true);
        PicOrder[k]->setEnabled(k == 0 && !simple);
        // The buttons of later steps are enabled too, but stay out of reach while their panel is
        // disabled.
        for (QRadioButton* o : OptOrder[k])
            o->setEnabled(!simple);
    }
    PicSimple->setEnabled(simple);
    for (QRadioButton* o : OptSimple)
        o->setEnabled(simple);
}

// Keeps the chain strictly descending into finer levels by resetting every later step and then
// opening just the next one. If the first step takes level 2, the second first allows 1 and up,
// then loses 1 and 2, which leaves 3, 4, 5 and none.
void frmRep3::chainStepChosen(int step, int option) {
    for (int k = step + 1; k < 6; ++k) {
        OptOrder[k][kNone]->setChecked(true);
        // Step k+1 (counting from 1) can start at level k.
        for (int i = 0; i < 7; ++i)
            OptOrder[k][i]->setEnabled(i >= k);
        PicOrder[k]->setEnabled(false);
    }
    // Choosing none ends the chain, and the last step has no successor to open.
    if (option == kNone || step == 5) return;
    PicOrder[step + 1]->setEnabled(true);
    for (int i = 0; i <= option; ++i)
        OptOrder[step + 1][i]->setEnabled(false);
}

// Fills a list on the first showing of its tab. Tab 0 is left out because load fills it, and a
// missing grid means there is nothing to fill yet.
void frmRep3::tabShown(int tab) {
    if (tab <= 0 || tab >= 6 || listLoaded[tab] || !GridViews[tab]) return;
    listLoaded[tab] = !ReportFailed(FillSelectionGrid(*GridViews[tab], tab), this);
}

// Each step that fails ends the run, so the preview only opens on a complete result.
void frmRep3::run() {
    ComparativeChoices c;
    c.yearly = OptYM[1]->isChecked();
    c.range = range.choices(cmbYearFrom, cmbMonthFrom, cmbMonthTo);
    c.yearTo = cmbYearTo->currentText();
    c.analytic = OptAnalSmpl[1]->isChecked();
    for (int i = 0; i < 6; ++i)
        if (OptSimple[i]->isChecked()) c.level = i;
    // The chain is read up to the first step with none. Since each step offers only levels beyond
    // the one before, it is ascending, and the levels in the run keep the same order.
    for (int k = 0; k < 6; ++k) {
        int chosen = kNone;
        for (int i = 0; i < kNone; ++i)
            if (OptOrder[k][i]->isChecked()) chosen = i;
        if (chosen == kNone) break;
        c.chain << chosen;
    }
    c.turnover = OptRemTurn[1]->isChecked();
    c.accumulated = OptSepBulk[1]->isChecked();
    c.excludedTypes = BuildExcludedTypeList(chkDocType);
    // Checked before a selection table is dropped or written, so a refused run changes nothing in
    // the database.
    const ComparativeRun r = comparativeRun(c);
    if (!r.refusal.isEmpty()) {
        TemplateMsgBox(r.refusal, mb::Exclamation, QStringLiteral("اخطار"), this);
        return;
    }
    const auto grid = [this](int level) { return GridViews[level] ? GridViews[level]->Grid() : nullptr; };
    if (c.analytic) {
        // All six are dropped, not just those of this chain: a table from an earlier, longer chain
        // would otherwise stay beside the new ones.
        for (int level = 0; level < 6; ++level)
            if (ReportFailed(DropSelectionTable(QStringLiteral("#BalanceCtr%1").arg(level + 1)), this))
                return;
        // Levels count from 0 and tables from 1, so a chain of 1 and 3 writes #BalanceCtr2 and
        // #BalanceCtr4.
        for (int level : r.levels)
            if (ReportFailed(SaveSelectionTable(grid(level), QStringLiteral("#BalanceCtr%1").arg(level + 1)),
                             this))
                return;
    } else if (ReportFailed(DropSelectionTable(QStringLiteral("#BalanceCtr")), this) ||
               ReportFailed(SaveSelectionTable(grid(c.level), QStringLiteral("#BalanceCtr")), this)) {
        return;
    }
    gMainConn->ClearErrors();
    const Recordset rows = gMainConn->ExecSPRecordset(r.procedure, r.args);
    // A valid result without rows also ends here, with no preview opened.
    if (ReportFailed(rows.isValid(), this) || rows.RecordCount() == 0) return;
    lblPreview->setText(r.caption);
    // Turnover is masked for a yearly run as in comparativeRun, because the yearly columns carry
    // no debit or credit ending to cut off.
    fillPreview(rows, r.keyColumns, c.turnover && !c.yearly, c.yearly);
    FraPreview->setGeometry(rect());
    FraPreview->show();
    FraPreview->raise();
}

// Rebuilds the one preview grid for a result whose columns vary from run to run. Drawing and
// merging stay off until the contents stand, and the rows are emptied before the column count
// changes. Row 0 holds the group headings and row 1 the column names.
void frmRep3::fillPreview(const Recordset& rows, int keyColumns, bool turnover, bool yearly) {
    const server::RowSet& set = rows.rows();
    FlexGrid* g = vsFlxPreview1;
    g->setRedraw(false);
    g->setMergeCells(false);
    g->setRows(0);
    g->setCols(set.columnCount());
    g->setFixedCols(0);
    g->setFixedRows(2);
    g->setRows(2);
    QList<QStringList> data;
    data.reserve(set.rowCount());
    for (const QVariantList& row : set.rows) {
        QStringList texts;
        for (const QVariant& v : row)
            texts << cellText(v);
        data << texts;
    }
    g->setDataRows(std::move(data));
    // A chain of a single level also has two key columns, and so gets the simple look.
    const bool analytic = keyColumns > 2;
    for (int c = 0; c < set.columnCount(); ++c) {
        const QString name = set.columns[c];
        const bool key = c < keyColumns;
        // The settings of the last run's grid give way to this one's.
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        g->setCellAlignment(1, c, analytic && !key ? Qt::AlignHCenter : Qt::AlignRight);
        // In a chain, equal neighbouring keys merge down the column, so an outer account shows
        // once beside its inner ones.
        g->setMergeCol(c, analytic && key);
        // The part after the semicolon is for negatives: -1234 shows as (1,234). Keys get no
        // format, so a code keeps its leading zeros.
        g->setColFormat(c, key ? QString() : QStringLiteral("###,#;(###,#)"));
        if (key) {
            g->setTextMatrix(0, c, QStringLiteral(" "));
            g->setTextMatrix(1, c, name);
            if (analytic)
                g->setColWidth(c, c % 2 == 0 ? 1000 : 2000);
            else if (c == 1)
                g->setColWidth(c, 4000);
            continue;
        }
        g->setColWidth(c, 1500);
        if (turnover) {
            // Parity tells the side because the number of key columns is even, two per level: the
            // first value column has an even index and is the debit one.
            const QString& side = c % 2 == 0 ? kDebit : kCredit;
            g->setTextMatrix(1, c, side);
            // The rest of the name is the group heading. A name of 14 characters ending in the
            // six-letter debit word keeps its first 8, and the credit column beside it should
            // yield the same text.
            g->setTextMatrix(0, c, name.left(name.size() - side.size()));
        } else {
            g->setTextMatrix(1, c, name);
            g->setTextMatrix(0, c, yearly ? QStringLiteral("مانده") : QStringLiteral("مانده ماه"));
        }
    }
    // Equal headings side by side in row 0 become one cell: the debit and credit of a group, or
    // all the balance columns.
    g->setMergeRow(0, true);
    g->setMergeCells(true);
    g->setRedraw(true);
}

// Keeps the overlay as large as the window, also while it is hidden.
void frmRep3::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FraPreview->setGeometry(rect());
}

// The loaded flags go with the grids, so that a list is not taken for filled after its grid has
// been released.
void frmRep3::closeEvent(QCloseEvent* e) {
    ReleaseSelectionGrids(GridViews.data(), int(GridViews.size()));
    listLoaded.fill(false);
    QWidget::closeEvent(e);
}

} // namespace reports
