/*
 * Lets the user choose the levels to compare, a period, the number of columns and the accounts to
 * include, and shows the analytic trial balance. load must follow the constructor: it creates the
 * three grids, fills the first two and connects the signals; the third is filled when its tab is
 * first shown. The first level decides which tabs are enabled, and run saves the marks of the
 * enabled tabs, one table per tab. analysisRun supplies the arguments, and the rows go to a layout
 * whose grouping is set before it is shown.
 */
#include "reports/monthly/frmRep2.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "reports/monthly/BalanceAnalysisReport.h"
#include "reports/monthly/MonthlyRun.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

// Indexed like the tabs and GridViews: the marks of tab i go to kTables[i].
const char* const kTables[] = {"#BalanceCtr1", "#BalanceCtr2", "#BalanceCtr3"};

// Picks the layout for 8, 6 or 4 columns; another count gets the balance-only one. The radio
// buttons yield 2, 4, 6 or 8.
std::unique_ptr<layouts::BalanceAnalysisReport> analysisLayout(int columns) {
    switch (columns) {
    case 8:
        return std::make_unique<layouts::BalanceAnl8rpt>();
    case 6:
        return std::make_unique<layouts::BalanceAnl6rpt>();
    case 4:
        return std::make_unique<layouts::BalanceAnl4rpt>();
    default:
        return std::make_unique<layouts::BalanceAnl2rpt>();
    }
}

} // namespace

frmRep2::frmRep2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRep2"));
    setWindowTitle(QStringLiteral("گزارش تراز ماهانه تحليلي"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    top->addLayout(choices);
    const auto combo = [this](QComboBox*& c, const char* name) {
        c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
    };
    combo(cmbType1, "cmbType1");
    combo(cmbType2, "cmbType2");
    combo(cmbYearFrom, "cmbYearFrom");
    combo(cmbMonthFrom, "cmbMonthFrom");
    cmbType1->addItems({QStringLiteral("معين"), QStringLiteral("معين در معين"), QStringLiteral("سطح 5"),
                        QStringLiteral("سطح 6")});
    // No choice yet, so that setCurrentIndex(0) in load counts as a change and reaches
    // firstLevelChosen, which sets the tabs.
    cmbType1->setCurrentIndex(-1);
    cmbType2->addItems({QStringLiteral("سطح 5"), QStringLiteral("سطح 6")});
    cmbMonthFrom->addItems(MonthNames());
    choices->addWidget(new QLabel(QStringLiteral("گزارش تراز :"), this), 0, 0);
    choices->addWidget(cmbType1, 0, 1);
    choices->addWidget(cmbType2, 0, 2);
    choices->addWidget(new QLabel(QStringLiteral("سال :"), this), 0, 3);
    choices->addWidget(cmbYearFrom, 0, 4);
    choices->addWidget(new QLabel(QStringLiteral("تا ماه :"), this), 0, 5);
    choices->addWidget(cmbMonthFrom, 0, 6);

    auto* kinds = new QWidget(this);
    auto* kl = new QHBoxLayout(kinds);
    kl->addWidget(new QLabel(QStringLiteral("نوع گزارش :"), kinds));
    const char* const kindCaptions[] = {"مانده", "چهارستوني", "شش ستوني", "هشت ستوني"};
    // Counts down so that the eight-column button is added first, while index 0 stays the
    // balance-only form that enables PicRem below.
    for (int i = 3; i >= 0; --i) {
        OptRepType[i] = new QRadioButton(QString::fromUtf8(kindCaptions[i]), kinds);
        OptRepType[i]->setObjectName(QStringLiteral("OptRepType(%1)").arg(i));
        kl->addWidget(OptRepType[i]);
    }
    OptRepType[3]->setChecked(true);
    PicRem = CreateBalanceSideBox(this, OptRem);
    connect(OptRepType[0], &QRadioButton::toggled, PicRem, &QWidget::setEnabled);
    choices->addWidget(kinds, 1, 0, 1, 4);
    choices->addWidget(PicRem, 1, 4, 1, 3);

    top->addWidget(CreateSpecialTypeRow(this, chkDocType));

    top->addWidget(CreateSelectionCaption(this));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const char* const tabs[] = {"معين", "معين در معين", "سطح 5 يا 6"};
    for (int i = 0; i < 3; ++i) {
        picGridCode[i] = new QWidget(SSTab1);
        picGridCode[i]->setObjectName(QStringLiteral("picGridCode%1").arg(i + 1));
        SSTab1->addTab(picGridCode[i], QString::fromUtf8(tabs[i]));
    }
    SSTab1->setMinimumHeight(300);
    top->addWidget(SSTab1, 1);
    cmdRun = CreateRunButton(this);
    top->addWidget(cmdRun, 0, Qt::AlignLeft);
    connect(cmdRun, &QPushButton::clicked, this, &frmRep2::run);
    setFixedSize(720, 600);
}

// Placed here because deleting the grids needs the complete CDataView, which the header only
// forward declares.
frmRep2::~frmRep2() = default;

void frmRep2::load() {
    LoadPeriodAndTypes(cmbYearFrom, cmbMonthFrom, chkDocType, this);
    for (int i = 0; i < 3; ++i)
        GridViews[i] = CreateSelectionGrid(picGridCode[i], i == 2);
    ReportFailed(FillSelectionGrid(*GridViews[0], LevelAgent), this);
    ReportFailed(FillSelectionGrid(*GridViews[1], LevelAgentSub), this);
    // Connected before the index is set below, so that setting it already enables the right tabs.
    connect(cmbType1, &QComboBox::currentIndexChanged, this, &frmRep2::firstLevelChosen);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmRep2::tabShown);
    cmbType1->setCurrentIndex(0);
    cmbType2->setCurrentIndex(0);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

// Enables the tabs that fit the first level; the detail tab is not touched and stays enabled.
// Level 0 leaves tabs 0 and 2, level 1 leaves tabs 1 and 2, while levels 2 and 3 are detail levels
// and open all three. The second level list applies to a subsidiary level alone.
void frmRep2::firstLevelChosen() {
    const int level = cmbType1->currentIndex();
    if (level < 0) return;
    const bool subsidiary = level < 2;
    // The tab to show first, so that disabling the one on show does not move to another.
    if (subsidiary) {
        SSTab1->setTabEnabled(level, true);
        SSTab1->setCurrentIndex(level);
    }
    SSTab1->setTabEnabled(0, !subsidiary || level == 0);
    SSTab1->setTabEnabled(1, !subsidiary || level == 1);
    cmbType2->setEnabled(subsidiary);
}

void frmRep2::tabShown(int tab) {
    // A fill that fails leaves the flag false, so showing the tab again retries it; after a
    // success the list is not refilled when the user returns to the tab.
    if (tab != 2 || detailListLoaded || !GridViews[2]) return;
    detailListLoaded = !ReportFailed(FillSelectionGrid(*GridViews[2], LevelDetail), this);
}

void frmRep2::run() {
    AnalysisChoices c;
    c.level = cmbType1->currentIndex();
    c.detailLevel = std::max(0, cmbType2->currentIndex());
    c.year = cmbYearFrom->currentIndex() < 0 ? QString() : cmbYearFrom->currentText();
    c.month = cmbMonthFrom->currentIndex();
    const int columns[] = {2, 4, 6, 8};
    // Radio button i stands for columns[i]: OptRepType(3) gives 8 and OptRepType(0) gives 2.
    for (int i = 0; i < 4; ++i)
        if (OptRepType[i]->isChecked()) c.columns = columns[i];
    c.side = ChosenOption(OptRem);
    c.excludedTypes = BuildExcludedTypeList(chkDocType);
    const AnalysisRun r = analysisRun(c);
    if (!r.refusal.isEmpty()) {
        TemplateMsgBox(r.refusal, mb::Exclamation, QStringLiteral("اخطار"), this);
        return;
    }
    // The three tables are dropped first, those of disabled tabs included. After a run at level 2
    // has saved them all, a run at level 0 skips tab 1, and #BalanceCtr2 would otherwise keep the
    // earlier marks.
    for (const char* t : kTables)
        if (ReportFailed(DropSelectionTable(QString::fromLatin1(t)), this)) return;
    // A disabled tab's level is not restricted.
    for (int i = 0; i < 3; ++i)
        if (SSTab1->isTabEnabled(i) &&
            ReportFailed(SaveSelectionTable(GridViews[i] ? GridViews[i]->Grid() : nullptr,
                                            QString::fromLatin1(kTables[i])),
                         this))
            return;
    gMainConn->ClearErrors();
    const Recordset rows = gMainConn->ExecSPRecordset(QStringLiteral("sp_BalanceAnalysis"), r.args);
    if (ReportFailed(rows.isValid(), this)) return;
    std::unique_ptr<layouts::BalanceAnalysisReport> layout = analysisLayout(r.columns);
    layout->setTitle(r.title);
    layout->groupBySubsidiary(r.bySubsidiary);
    layout->DataControl1()->Recordset = rows;
    ShowReport(std::move(layout));
}

void frmRep2::closeEvent(QCloseEvent* e) {
    for (auto& view : GridViews) {
        if (view) view->Done();
        view.reset();
    }
    // The flag describes the grid just released, so it must not outlive it; tabShown would
    // otherwise skip filling a new one.
    detailListLoaded = false;
    QWidget::closeEvent(e);
}

} // namespace reports
