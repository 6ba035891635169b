/*
 * Builds the window that lists the accounts of one chart level as stagnant or without turnover,
 * and runs the stored procedure behind both reports. The constructor makes the controls, load()
 * gives them their periods and defaults, and run() copies them into plain choices. stagnantRun()
 * turns those choices, without reading a widget, into either a refusal or the arguments, title and
 * period captions. An accepted run goes on to the database, and its rows go into the report
 * layout.
 */
#include "reports/stagnant/frmRep5.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/CConnection.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "reports/accounts/AccountListLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The position carries the meaning: it is the combo index, the level handed to StagnantCode and
// the word in the title. A new order here changes what is asked of the procedure.
const char* const kLevels[] = {"كل", "معين", "معين در معين", "تفصيلي"};

} // namespace

// When refusal is filled, the arguments, title and captions are still empty, so the caller has to
// test it first.
StagnantRun stagnantRun(const StagnantChoices& c) {
    StagnantRun run;
    const RangeChoices& r = c.range;
    if (r.byRange && (r.dateFrom == JalaliDateControl::kNoDate || r.dateTo == JalaliDateControl::kNoDate)) {
        run.refusal = QStringLiteral("محدوده تاريخ درست وارد نشده است");
        return run;
    }
    // The clamp keeps the lookup inside the four entries: -1 reads entry 0 and 7 reads entry 3.
    // The arguments below carry c.level as it was given.
    const QString level = QString::fromUtf8(kLevels[std::clamp(c.level, 0, 3)]);
    std::tie(run.from, run.to) = RangeCaptions(r, c.yearTo);
    if (c.withoutTurnover) {
        run.title = QStringLiteral("گزارش حسابهاي فاقد گردش در سرفصل ") + level;
        // Here the chosen period and the excluded types stay out of the query: the bounds are
        // fixed and -1 stands in the place of the type list. Both kinds keep the order from, to,
        // types, level.
        run.args = {QStringLiteral("000000"), QStringLiteral("999999"), QStringLiteral("-1"), c.level};
        return run;
    }
    run.title = QStringLiteral("گزارش حسابهاي راكد در سرفصل ") + level;
    // Day 31 ends every month, whatever its length.
    const QString from = r.byRange ? r.dateFrom : r.year + MonthCode(r.monthFrom) + QStringLiteral("01");
    // The end takes c.yearTo while the start takes r.year, so month index 9 of one year to index 2
    // of the next gives one period across the year's end.
    const QString to = r.byRange ? r.dateTo : c.yearTo + MonthCode(r.monthTo) + QStringLiteral("31");
    run.args = {from, to, c.excludedTypes, c.level};
    return run;
}

frmRep5::frmRep5(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRep5"));
    setWindowTitle(QStringLiteral("گزارش حسابهاي راكد و فاقد گردش"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    cmbType = CreateNamedCombo(this, "cmbType");
    cmbYearFrom = CreateNamedCombo(this, "cmbYearFrom");
    cmbYearTo = CreateNamedCombo(this, "cmbYearTo");
    cmbMonthFrom = CreateNamedCombo(this, "cmbMonthFrom");
    cmbMonthTo = CreateNamedCombo(this, "cmbMonthTo");
    for (const char* l : kLevels)
        cmbType->addItem(QString::fromUtf8(l));
    cmbMonthFrom->addItems(MonthNames());
    cmbMonthTo->addItems(MonthNames());
    const auto fromTo = [&](int row, const char* caption, QWidget* from, QWidget* to) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        grid->addWidget(new QLabel(QStringLiteral("از"), this), row, 1);
        grid->addWidget(from, row, 2);
        grid->addWidget(new QLabel(QStringLiteral("تا"), this), row, 3);
        grid->addWidget(to, row, 4);
    };
    grid->addWidget(new QLabel(QStringLiteral("با احتساب :"), this), 0, 0);
    grid->addWidget(cmbType, 0, 1, 1, 2);
    fromTo(1, "سال :", cmbYearFrom, cmbYearTo);
    fromTo(2, "ماه :", cmbMonthFrom, cmbMonthTo);
    ChkDtNo = new QCheckBox(this);
    ChkDtNo->setObjectName(QStringLiteral("ChkDtNo"));
    picDates = new QWidget(this);
    auto* dates = new QHBoxLayout(picDates);
    JalaliDateControl1 = new JalaliDateControl(picDates);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    JalaliDateControl2 = new JalaliDateControl(picDates);
    JalaliDateControl2->setObjectName(QStringLiteral("JalaliDateControl2"));
    dates->addWidget(new QLabel(QStringLiteral("از تاريخ :"), picDates));
    dates->addWidget(JalaliDateControl1);
    dates->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), picDates));
    dates->addWidget(JalaliDateControl2);
    // toggled is sent only on a change, so the disabled state is set by hand to match the box,
    // which starts unchecked.
    picDates->setEnabled(false);
    connect(ChkDtNo, &QCheckBox::toggled, picDates, &QWidget::setEnabled);
    grid->addWidget(ChkDtNo, 3, 0);
    grid->addWidget(picDates, 3, 1, 1, 4);
    top->addWidget(CreateSpecialTypeRow(this, chkDocType));
    // Radio buttons exclude each other within one parent, so a widget of their own keeps this pair
    // a separate group.
    auto* kinds = new QWidget(this);
    auto* kl = new QHBoxLayout(kinds);
    const char* const captions[] = {"راكد", "فاقد گردش"};
    for (int i = 0; i < 2; ++i) {
        OptRepType[i] = new QRadioButton(QString::fromUtf8(captions[i]), kinds);
        OptRepType[i]->setObjectName(QStringLiteral("OptRepType(%1)").arg(i));
        kl->addWidget(OptRepType[i]);
    }
    OptRepType[1]->setToolTip(QStringLiteral("بدون در نظر گرفتن تاريخ"));
    OptRepType[0]->setChecked(true);
    top->addWidget(kinds);
    cmdRun = CreateRunButton(this);
    top->addWidget(cmdRun, 0, Qt::AlignLeft);
    connect(cmdRun, &QPushButton::clicked, this, &frmRep5::run);
    setFixedSize(560, 330);
}

void frmRep5::load() {
    JalaliDateControl1->setText(FiscalYearFirstDay());
    JalaliDateControl2->setText(FiscalYearLastDayOrToday());
    LoadPeriodAndTypes(cmbYearFrom, cmbMonthFrom, chkDocType, this);
    FillFiscalYearCombo(cmbYearTo);
    ShowFiscalYear(cmbYearTo);
    // Index 11 is the twelfth month; the constructor has already filled the month list.
    cmbMonthTo->setCurrentIndex(11);
    cmbType->setCurrentIndex(0);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

void frmRep5::run() {
    StagnantChoices c;
    // currentIndex() is -1 when nothing is selected, and the level reaches the procedure
    // unclamped, so it is raised to 0 here.
    c.level = std::max(0, cmbType->currentIndex());
    c.range.year = cmbYearFrom->currentText();
    c.yearTo = cmbYearTo->currentText();
    c.range.monthFrom = cmbMonthFrom->currentIndex();
    c.range.monthTo = cmbMonthTo->currentIndex();
    c.range.byRange = ChkDtNo->isChecked();
    c.range.dateFrom = JalaliDateControl1->text();
    c.range.dateTo = JalaliDateControl2->text();
    c.withoutTurnover = OptRepType[1]->isChecked();
    c.excludedTypes = BuildExcludedTypeList(chkDocType);
    const StagnantRun r = stagnantRun(c);
    if (!r.refusal.isEmpty()) {
        TemplateMsgBox(r.refusal, mb::Critical, QStringLiteral("هشدار"), this);
        return;
    }
    gMainConn->ClearErrors();
    const Recordset rows = gMainConn->ExecSPRecordset(QStringLiteral("StagnantCode"), r.args);
    if (ReportFailed(rows.isValid(), this)) return;
    auto layout = std::make_unique<layouts::Stagnantrpt>();
    layout->setTitle(r.title);
    layout->setPeriod(r.from, r.to);
    layout->DataControl1()->Recordset = rows;
    // The layout is moved away here, so title, period and rows have to be set before, and it must
    // not be used afterwards.
    ShowReport(std::move(layout));
}

} // namespace reports
