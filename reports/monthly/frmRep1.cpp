/*
 * Lets the user choose a level, year, month, form and accounts, and shows the resulting trial
 * balance. The constructor builds the widgets; load must follow it, because it fills the periods,
 * creates the selection grid and connects the level list that refills it. run collects the
 * choices, lets monthlyRun judge them, saves the marked accounts to #BalanceCtr, executes the
 * procedure and passes its rows to a layout. A failure in one of these steps ends the run before a
 * report is shown. Closing the window releases the grid.
 */
#include "reports/monthly/frmRep1.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "reports/Balancerpt2.h"
#include "reports/monthly/MonthlyRun.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

frmRep1::frmRep1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRep1"));
    setWindowTitle(QStringLiteral("گزارش تراز ماهانه ساده"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    top->addLayout(choices);
    // Takes the member pointer by reference, so the new widget is stored in the member itself.
    const auto combo = [this](QComboBox*& c, const char* name) {
        c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
    };
    combo(cmbType, "cmbType");
    combo(cmbYearFrom, "cmbYearFrom");
    combo(cmbMonthFrom, "cmbMonthFrom");
    cmbType->addItems({QStringLiteral("كل"), QStringLiteral("معين"), QStringLiteral("معين در معين"),
                       QStringLiteral("سطح 5"), QStringLiteral("سطح 6")});
    // Left without a choice so that setCurrentIndex(0) in load is a change: Qt signals
    // currentIndexChanged only when the index differs, and that signal makes the first fill of the
    // grid.
    cmbType->setCurrentIndex(-1);
    cmbMonthFrom->addItems(MonthNames());
    choices->addWidget(new QLabel(QStringLiteral("گزارش تراز :"), this), 0, 0);
    choices->addWidget(cmbType, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("سال :"), this), 0, 2);
    choices->addWidget(cmbYearFrom, 0, 3);
    choices->addWidget(new QLabel(QStringLiteral("ماه :"), this), 0, 4);
    choices->addWidget(cmbMonthFrom, 0, 5);

    auto* kinds = new QWidget(this);
    auto* kl = new QHBoxLayout(kinds);
    kl->addWidget(new QLabel(QStringLiteral("نوع گزارش :"), kinds));
    const char* const kindCaptions[] = {"چهارستوني", "مانده"};
    for (int i = 0; i < 2; ++i) {
        OptRepType[i] = new QRadioButton(QString::fromUtf8(kindCaptions[i]), kinds);
        OptRepType[i]->setObjectName(QStringLiteral("OptRepType(%1)").arg(i));
        kl->addWidget(OptRepType[i]);
    }
    OptRepType[0]->setChecked(true);
    PicRem = CreateBalanceSideBox(this, OptRem);
    connect(OptRepType[1], &QRadioButton::toggled, PicRem, &QWidget::setEnabled);
    choices->addWidget(kinds, 1, 0, 1, 3);
    choices->addWidget(PicRem, 1, 3, 1, 3);

    PicDocType = CreateSpecialTypeRow(this, chkDocType);
    PicDocType->setObjectName(QStringLiteral("PicDocType"));
    top->addWidget(PicDocType);

    top->addWidget(CreateSelectionCaption(this));
    picGridCode = new QWidget(this);
    picGridCode->setObjectName(QStringLiteral("picGridCode"));
    picGridCode->setMinimumHeight(300);
    top->addWidget(picGridCode, 1);
    cmdRun = CreateRunButton(this);
    top->addWidget(cmdRun, 0, Qt::AlignLeft);
    connect(cmdRun, &QPushButton::clicked, this, &frmRep1::run);
    setFixedSize(620, 560);
}

// Defined here, where CDataView is complete; the header only declares it, and unique_ptr needs the
// full type to delete the grid.
frmRep1::~frmRep1() = default;

void frmRep1::load() {
    LoadPeriodAndTypes(cmbYearFrom, cmbMonthFrom, chkDocType, this);
    GridView = CreateSelectionGrid(picGridCode);
    connect(cmbType, &QComboBox::currentIndexChanged, this, &frmRep1::levelChosen);
    cmbType->setCurrentIndex(0);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

void frmRep1::levelChosen() {
    // Skips the fill when no level is chosen or when there is no grid, as after closeEvent.
    if (cmbType->currentIndex() < 0 || !GridView) return;
    ReportFailed(FillSelectionGrid(*GridView, monthlyListLevel(cmbType->currentIndex())), this);
}

void frmRep1::run() {
    MonthlyChoices c;
    c.level = cmbType->currentIndex();
    c.year = cmbYearFrom->currentIndex() < 0 ? QString() : cmbYearFrom->currentText();
    c.month = cmbMonthFrom->currentIndex();
    c.fourColumns = OptRepType[0]->isChecked();
    c.side = ChosenOption(OptRem);
    c.excludedTypes = BuildExcludedTypeList(chkDocType);
    const MonthlyRun r = monthlyRun(c);
    if (!r.refusal.isEmpty()) {
        TemplateMsgBox(r.refusal, mb::Exclamation, QStringLiteral("اخطار"), this);
        return;
    }
    // The marks are stored before the procedure is executed, and a failure to store them stops the
    // run here, so no report appears for a selection that was not saved.
    if (ReportFailed(SaveSelectionTable(GridView ? GridView->Grid() : nullptr, QStringLiteral("#BalanceCtr")),
                     this))
        return;
    gMainConn->ClearErrors();
    const Recordset rows = gMainConn->ExecSPRecordset(r.procedure, r.args);
    if (ReportFailed(rows.isValid(), this)) return;
    // Both layouts are handled through their common base. The title and rows are set before the
    // move, after which layout is empty.
    std::unique_ptr<layouts::BalanceReport> layout;
    if (r.fourColumns)
        layout = std::make_unique<layouts::Balancerpt2>();
    else
        layout = std::make_unique<layouts::Balancerpt1>();
    layout->setTitle(r.title);
    layout->DataControl1()->Recordset = rows;
    ShowReport(std::move(layout));
}

void frmRep1::closeEvent(QCloseEvent* e) {
    // Done is called while the grid still exists; the reset leaves GridView null, which a second
    // close, levelChosen and run each check for.
    if (GridView) GridView->Done();
    GridView.reset();
    QWidget::closeEvent(e);
}

} // namespace reports
