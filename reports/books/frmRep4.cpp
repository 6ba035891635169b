/*
 * Lets the user pick a book, a range and the accounts to include, then runs the matching stored
 * procedure and shows its rows in a book layout. The constructor only builds widgets; load() must
 * follow to fill them, create the grids and connect the signals. The index chosen in `cmbType`
 * drives the rest: it selects the tab, the list read for it, the procedure, the layout and the
 * title.
 */
#include "reports/books/frmRep4.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "reports/books/BookLayouts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

// Positions matter: entries 0 to 4 are also tab numbers and level offsets, and the index itself is
// sent to the ledger procedure.
const char* const kTypes[] = {"كل", "معين", "معين در معين", "سطح 5", "سطح 6", "دفتر روزنامه"};
// Parallel to kTypes. The last entry drops the word for book because the title already begins with
// it.
const char* const kTitleWords[] = {"كل", "معين", "معين در معين", "سطح 5", "سطح 6", "روزنامه"};

// The tab (and list) of a book type: the journal book's is the general accounts'.
int tabOf(int type) {
    // Type 5 gives tab 0, type 3 stays 3. A negative type passes through, so callers turn it away
    // first.
    return type == frmRep4::kJournal ? 0 : type;
}

} // namespace

frmRep4::frmRep4(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRep4"));
    setWindowTitle(QStringLiteral("گزارش دفاتر"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    top->addLayout(choices);
    cmbYearFrom = CreateNamedCombo(this, "cmbYearFrom");
    cmbMonthFrom = CreateNamedCombo(this, "cmbMonthFrom");
    cmbMonthTo = CreateNamedCombo(this, "cmbMonthTo");
    cmbType = CreateNamedCombo(this, "cmbType");
    cmbMonthFrom->addItems(MonthNames());
    cmbMonthTo->addItems(MonthNames());
    for (const char* t : kTypes)
        cmbType->addItem(QString::fromUtf8(t));
    choices->addWidget(new QLabel(QStringLiteral("سال :"), this), 0, 0);
    choices->addWidget(cmbYearFrom, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("ماه :"), this), 0, 2);
    choices->addWidget(new QLabel(QStringLiteral("از"), this), 0, 3);
    choices->addWidget(cmbMonthFrom, 0, 4);
    choices->addWidget(new QLabel(QStringLiteral("تا"), this), 0, 5);
    choices->addWidget(cmbMonthTo, 0, 6);
    range.create(this);
    choices->addWidget(range.ChkDtNo, 1, 0);
    choices->addWidget(range.picCriteria2, 1, 1, 1, 6);
    choices->addWidget(new QLabel(QStringLiteral("گزارش دفتر :"), this), 2, 0);
    choices->addWidget(cmbType, 2, 1, 1, 2);

    top->addWidget(CreateSelectionCaption(this));
    QStringList tabs;
    for (int i = 0; i < 5; ++i)
        tabs << QString::fromUtf8(kTypes[i]);
    // Also fills picGridCode, the pages in which load() creates the grids.
    SSTab1 = CreateSelectionTabs(this, tabs, picGridCode.data());
    SSTab1->setMinimumHeight(280);
    top->addWidget(SSTab1, 1);
    top->addWidget(CreateSpecialTypeRow(this, chkDocType));
    cmdRun = CreateRunButton(this);
    top->addWidget(cmdRun, 0, Qt::AlignLeft);
    connect(cmdRun, &QPushButton::clicked, this, &frmRep4::run);
    setFixedSize(720, 620);
}

frmRep4::~frmRep4() = default;

void frmRep4::load() {
    LoadPeriodAndTypes(cmbYearFrom, cmbMonthFrom, chkDocType, this);
    cmbMonthTo->setCurrentIndex(11);
    range.showFiscalYearDates();
    for (int i = 0; i < 5; ++i)
        GridViews[i] = CreateSelectionGrid(picGridCode[i], i >= 3);
    // The first list is read at once since tabShown skips tab 0. A flag is set only on success, so
    // a failed list on a later tab is tried again when next shown.
    listLoaded[0] = !ReportFailed(FillSelectionGrid(*GridViews[0], LevelMain), this);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmRep4::tabShown);
    connect(cmbType, &QComboBox::currentIndexChanged, this, &frmRep4::typeChosen);
    cmbType->setCurrentIndex(0);
    // Called outright because the combo normally stands at 0 already, and setting the same index
    // emits no signal.
    typeChosen(0);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

void frmRep4::typeChosen(int type) {
    if (type < 0) return;
    const int tab = tabOf(type);
    // The wanted tab is enabled and made current before the others are disabled. Disabling the
    // current tab would make Qt move to another by itself, and tabShown could then read a list
    // nobody asked for.
    SSTab1->setTabEnabled(tab, true);
    SSTab1->setCurrentIndex(tab);
    for (int i = 0; i < 5; ++i)
        SSTab1->setTabEnabled(i, i == tab);
}

void frmRep4::tabShown(int tab) {
    // Reads each list on first showing only, which keeps the user's marks when returning to a tab.
    if (tab <= 0 || tab >= 5 || listLoaded[tab] || !GridViews[tab]) return;
    listLoaded[tab] = !ReportFailed(FillSelectionGrid(*GridViews[tab], LevelMain + tab), this);
}

void frmRep4::run() {
    const int type = cmbType->currentIndex();
    if (type < 0) return;
    const RangeChoices chosen = range.choices(cmbYearFrom, cmbMonthFrom, cmbMonthTo);
    if (const QString refused = RangeRefusal(chosen); !refused.isEmpty()) {
        TemplateMsgBox(refused, mb::Exclamation, QStringLiteral("اخطار"), this);
        return;
    }
    // Arguments go by position: range values, excluded types, then the level index for the ledger
    // only.
    QVariantList args = RangeArgs(chosen) << BuildExcludedTypeList(chkDocType);
    const bool journal = type == kJournal;
    if (!journal) args << type;
    const int tab = tabOf(type);
    // The marks are not among the arguments, so this table must be written before the procedure
    // runs; on failure the run stops.
    if (ReportFailed(SaveSelectionTable(GridViews[tab] ? GridViews[tab]->Grid() : nullptr,
                                        QStringLiteral("#BalanceCtr")),
                     this))
        return;
    gMainConn->ClearErrors();
    const Recordset rows = gMainConn->ExecSPRecordset(
        journal ? QStringLiteral("sp_DaftarDaily") : QStringLiteral("sp_Daftar"), args);
    if (ReportFailed(rows.isValid(), this)) return;
    std::unique_ptr<layouts::BookReport> layout;
    if (journal)
        layout = std::make_unique<layouts::DaftarDailyrpt>();
    else
        layout = std::make_unique<layouts::Daftarrpt>();
    const auto [from, to] = RangeCaptions(chosen);
    layout->setCaptions(QStringLiteral("گزارش دفتر ") + QString::fromUtf8(kTitleWords[type]), from, to);
    // The rows must be attached before ShowReport, which takes ownership and leaves `layout`
    // empty.
    layout->DataControl1()->Recordset = rows;
    ShowReport(std::move(layout));
}

void frmRep4::closeEvent(QCloseEvent* e) {
    ReleaseSelectionGrids(GridViews.data(), int(GridViews.size()));
    // The flags describe the released grids; left set, they would keep tabShown from filling the
    // new ones after another load().
    listLoaded.fill(false);
    QWidget::closeEvent(e);
}

} // namespace reports
