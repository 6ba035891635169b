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
    const auto combo = [this](QComboBox*& c, const char* name) {
        c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
    };
    combo(cmbType, "cmbType");
    combo(cmbYearFrom, "cmbYearFrom");
    combo(cmbMonthFrom, "cmbMonthFrom");
    cmbType->addItems({QStringLiteral("كل"), QStringLiteral("معين"), QStringLiteral("معين در معين"),
                       QStringLiteral("سطح 5"), QStringLiteral("سطح 6")});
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
    PicRem = new QWidget(this);
    PicRem->setObjectName(QStringLiteral("PicRem"));
    auto* rl = new QHBoxLayout(PicRem);
    rl->addWidget(new QLabel(QStringLiteral("گزارش براساس مانده :"), PicRem));
    const char* const sideCaptions[] = {"هردو", "بدهكار", "بستانكار"};
    for (int i = 0; i < 3; ++i) {
        OptRem[i] = new QRadioButton(QString::fromUtf8(sideCaptions[i]), PicRem);
        OptRem[i]->setObjectName(QStringLiteral("OptRem(%1)").arg(i));
        rl->addWidget(OptRem[i]);
    }
    OptRem[0]->setChecked(true);
    PicRem->setEnabled(false);
    connect(OptRepType[1], &QRadioButton::toggled, PicRem, &QWidget::setEnabled);
    choices->addWidget(kinds, 1, 0, 1, 3);
    choices->addWidget(PicRem, 1, 3, 1, 3);

    PicDocType = new QWidget(this);
    PicDocType->setObjectName(QStringLiteral("PicDocType"));
    auto* dl = new QHBoxLayout(PicDocType);
    dl->addWidget(new QLabel(QStringLiteral("با احتساب :"), PicDocType));
    chkDocType = CreateSpecialTypeBoxes(PicDocType);
    for (QCheckBox* b : chkDocType)
        dl->addWidget(b);
    top->addWidget(PicDocType);

    top->addWidget(
        new QLabel(QStringLiteral("انتخاب حساب :     (درصورت انتخاب فقط آن حساب فيلتر مي شود) "), this));
    picGridCode = new QWidget(this);
    picGridCode->setObjectName(QStringLiteral("picGridCode"));
    picGridCode->setMinimumHeight(300);
    top->addWidget(picGridCode, 1);
    cmdRun = new QPushButton(QStringLiteral("اجراي گزارش"), this);
    cmdRun->setObjectName(QStringLiteral("cmdRun"));
    top->addWidget(cmdRun, 0, Qt::AlignLeft);
    connect(cmdRun, &QPushButton::clicked, this, &frmRep1::run);
    setFixedSize(620, 560);
}

frmRep1::~frmRep1() = default;

void frmRep1::load() {
    failed(FillFiscalYearCombo(cmbYearFrom));
    ShowFiscalYear(cmbYearFrom);
    cmbMonthFrom->setCurrentIndex(0);
    failed(LoadSpecialTypeTags(chkDocType));
    GridView = CreateSelectionGrid(picGridCode);
    connect(cmbType, &QComboBox::currentIndexChanged, this, &frmRep1::levelChosen);
    cmbType->setCurrentIndex(0);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

bool frmRep1::failed(bool ok) {
    if (ok) return false;
    TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"), this);
    gMainConn->ClearErrors();
    return true;
}

void frmRep1::levelChosen() {
    if (cmbType->currentIndex() < 0 || !GridView) return;
    failed(FillSelectionGrid(*GridView, monthlyListLevel(cmbType->currentIndex())));
}

void frmRep1::run() {
    MonthlyChoices c;
    c.level = cmbType->currentIndex();
    c.year = cmbYearFrom->currentIndex() < 0 ? QString() : cmbYearFrom->currentText();
    c.month = cmbMonthFrom->currentIndex();
    c.fourColumns = OptRepType[0]->isChecked();
    for (int i = 0; i < 3; ++i)
        if (OptRem[i]->isChecked()) c.side = i;
    c.excludedTypes = BuildExcludedTypeList(chkDocType);
    const MonthlyRun r = monthlyRun(c);
    if (!r.refusal.isEmpty()) {
        TemplateMsgBox(r.refusal, mb::Exclamation, QStringLiteral("اخطار"), this);
        return;
    }
    if (failed(SaveSelectionTable(GridView ? GridView->Grid() : nullptr, QStringLiteral("#BalanceCtr"))))
        return;
    gMainConn->ClearErrors();
    const Recordset rows = gMainConn->ExecSPRecordset(r.procedure, r.args);
    if (failed(rows.isValid())) return;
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
    if (GridView) GridView->Done();
    GridView.reset();
    QWidget::closeEvent(e);
}

} // namespace reports
