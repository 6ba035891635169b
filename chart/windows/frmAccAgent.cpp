/*
 * Edits the subsidiary accounts of the AccAgents table. The constructor creates the controls, and
 * addFields() later binds them to columns during load(). While a row is added or edited, typing a
 * code selects the general account, and that selection in turn sets the account's nature and
 * decides whether the nature may be changed. Outside editing these reactions are switched off by
 * editing().
 */
#include "chart/windows/frmAccAgent.h"

#include "core/windows/NamedControl.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/DataCombo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmAccAgent");
    s.caption = QStringLiteral("حسابهاي معين");
    s.accessKey = QStringLiteral("mnu131");
    s.table = QStringLiteral("AccAgents");
    s.viewName = QStringLiteral("DataViewAccAgent");
    s.option = 95;
    s.details = true;
    s.entity = QStringLiteral("حساب معين 1");
    // This is the account's own part of the code, while codeField below names the full code.
    s.auditField = QStringLiteral("ACC_AGENT_CODE");
    s.helpTopic = QStringLiteral("Html\\MoeinHesab1.htm");
    s.turnover = TurnoverLevel::Agent;
    // Must match the alias given in addFields(), since the turnover button and the digit filter
    // look the field up by this name.
    s.codeField = QStringLiteral("ACC_AGENT_CODE1");
    s.nameField = QStringLiteral("ACC_AGENT_DESC");
    return s;
}

} // namespace

// The controls must all exist before load(), because addFields() hands their pointers to the view.
frmAccAgent::frmAccAgent(QWidget* parent) : SubsidiaryWindow(setup(), parent) {
    cmbMain = named<DataCombo>(picDetail, "cmbMain");
    txt_AGENT_CODE = named<QLineEdit>(picDetail, "txt_AGENT_CODE");
    txt_AGENT_DESC = named<QLineEdit>(picDetail, "txt_AGENT_DESC");
    auto* flags = named<QWidget>(picDetail, "fraFlags");
    auto* flagsRow = new QHBoxLayout(flags);
    chk_B_Arzi = named<QCheckBox>(flags, "chk_B_Arzi", QStringLiteral("ارزي"));
    chk_B_Daryafti = named<QCheckBox>(flags, "chk_B_Daryafti", QStringLiteral("تعهدات دريافتني وپرداختني"));
    chk_B_Naghdi = named<QCheckBox>(flags, "chk_B_Naghdi", QStringLiteral("نقدي و تعهدي"));
    chk_B_Tedadi = named<QCheckBox>(flags, "chk_B_Tedadi", QStringLiteral("تعدادي"));
    for (QCheckBox* c : {chk_B_Arzi, chk_B_Daryafti, chk_B_Naghdi, chk_B_Tedadi})
        flagsRow->addWidget(c);
    fra_KIND = named<QGroupBox>(picDetail, "fra_KIND", QStringLiteral("ماهيت حساب:"));
    auto* kinds = new QHBoxLayout(fra_KIND);
    // Each entry pairs the address of a member with the name and caption of its button, so the
    // loop can fill the members in order.
    const std::pair<QRadioButton**, std::pair<const char*, QString>> options[] = {
        {&optKIND1, {"optKIND1", QStringLiteral("خنثي")}},
        {&optKIND2, {"optKIND2", QStringLiteral("بستانكار")}},
        {&optKIND3, {"optKIND3", QStringLiteral("بدهكار")}}};
    // The buttons get the Tag texts 1, 2 and 3 in order, whereas followMain() picks them by an
    // index starting at 0.
    int tag = 1;
    for (const auto& [slot, spec] : options) {
        *slot = named<QRadioButton>(fra_KIND, spec.first, spec.second);
        (*slot)->setProperty("Tag", QString::number(tag++));
        kinds->addWidget(*slot);
    }
    optKIND1->setChecked(true);
    // The frame stays disabled until followMain() finds that the account's nature may be edited.
    fra_KIND->setEnabled(false);
    chk_DETAILS_SITUATION =
        named<QCheckBox>(picDetail, "chk_DETAILS_SITUATION", QStringLiteral("معين سطح دوم دارد؟"));
    chk_CostCenter = named<QCheckBox>(picDetail, "chk_CostCenter", QStringLiteral("مركزارزش دارد؟"));
    txtDescript = named<QLineEdit>(picDetail, "txtDescript");
    chkStatus = named<QCheckBox>(picDetail, "chkStatus", QStringLiteral("فعال/غيرفعال"));
    addRow(QStringLiteral("شرح كل:"), cmbMain);
    addRow(QStringLiteral("كدمعين:"), txt_AGENT_CODE);
    addRow(QStringLiteral("شرح معين:"), txt_AGENT_DESC);
    addRow(QString(), flags);
    addRow(QString(), fra_KIND);
    addRow(QString(), chk_DETAILS_SITUATION);
    addRow(QString(), chk_CostCenter);
    addRow(QStringLiteral("شرح عمومي"), txtDescript);
    addRow(QString(), chkStatus);

    // The general account follows the code while it is typed.
    connect(txt_AGENT_CODE, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The box text also changes when the view shows another row. Without this guard, browsing
        // would look up and overwrite the general account.
        if (!editing()) return;
        cmbMain->setBoundText(rules().mainOfCode(t).toString());
    });
    // A change of the general account, whether picked by hand or set from the typed code, brings
    // the nature up to date.
    connect(cmbMain, &DataCombo::boundTextChanged, this, [this] { followMain(); });
}

// Disabling the frame first means that the early return leaves it locked.
void frmAccAgent::followMain() {
    fra_KIND->setEnabled(false);
    if (!editing()) return;
    const SubsidiaryRules::Nature n = rules().natureOf(cmbMain->boundValue());
    QRadioButton* options[] = {optKIND1, optKIND2, optKIND3};
    // kind is optional and must be 0, 1 or 2 when set: 2 checks optKIND3. Without a value the
    // present choice stays.
    if (n.kind) options[*n.kind]->setChecked(true);
    fra_KIND->setEnabled(n.editable);
}

void frmAccAgent::addFields() {
    add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
    // The lookup shows code and description together, for example "11 - Assets", under the alias
    // by which checkAccount() finds the field.
    add(QStringLiteral("ACC_MAIN_CODE->{AccMain.ACC_MAIN_CODE + ' - ' +ACC_MAIN_DESC} as ACC_MAIN_CODE"),
        cmbMain, 1, QStringLiteral("شرح كل"));
    // The box holds the full code: general account 11 and own code 02 appear as 1102. The own part
    // is also added below as a separate field without a control.
    add(QStringLiteral("{AccMain.ACC_MAIN_CODE + ACC_AGENT_CODE} as ACC_AGENT_CODE1"), txt_AGENT_CODE, 0,
        QStringLiteral("كدمعين"));
    add(QStringLiteral("ACC_AGENT_CODE"), nullptr, 1);
    add(QStringLiteral("ACC_AGENT_DESC"), txt_AGENT_DESC, 0, QStringLiteral("شرح معين"));
    add(QStringLiteral("B_Arzi"), chk_B_Arzi, 1, QStringLiteral("ارزي"));
    add(QStringLiteral("B_Daryafti"), chk_B_Daryafti, 1, QStringLiteral("تعهدات دريافتني وپرداختني"));
    add(QStringLiteral("B_Naghdi"), chk_B_Naghdi, 1, QStringLiteral("نقدي و تعهدي"));
    add(QStringLiteral("B_Tedadi"), chk_B_Tedadi, 1, QStringLiteral("تعدادي"));
    // The result is used without a null test, so this field has to be added successfully. A new
    // row starts with nature 0.
    add(QStringLiteral("Acc_Kind"), fra_KIND, 0, QStringLiteral("ماهيت حساب"), 0)->setOptionFlag(false);
    add(QStringLiteral("ACC_DETAILS_SITUATION"), chk_DETAILS_SITUATION, 0,
        QStringLiteral("معين سطح دوم دارد؟"));
    add(QStringLiteral("CostCenter"), chk_CostCenter, 0, QStringLiteral("مركزارزش دارد؟"));
    add(QStringLiteral("Descript"), txtDescript, 1, QStringLiteral("شرح عمومي"));
    // New accounts start with status 1.
    add(QStringLiteral("Status"), chkStatus, 0, QStringLiteral("فعال/غيرفعال"), 1);
    // The single space is a real default, so new rows carry a space in these two columns.
    add(QStringLiteral("TIME_DESC"), nullptr, 1, QString(), QStringLiteral(" "));
    add(QStringLiteral("QNTY_DESC"), nullptr, 1, QString(), QStringLiteral(" "));
    add(QStringLiteral("hesab_type"), nullptr, 1);
    add(QStringLiteral("CREATE_DATE"), nullptr, 1);
    add(QStringLiteral("Userid"), nullptr, 1);
    add(QStringLiteral("Actual_desc"), nullptr, 1);
    // Passing false selects the links whose AgentsSubCode is null, those of this level.
    addLinkViews(false);
}

void frmAccAgent::afterLoad() {
    SSTab1->setCurrentIndex(0);
}

// By now onCommand() has set the editing flag, so followMain() does not stop at its guard and can
// decide afresh whether the frame is enabled.
void frmAccAgent::afterCommand(int command) {
    // The view enables every control for New and Edit; the nature frame answers to the account.
    if (command == CDataView::cmdNew || command == CDataView::cmdEdit) followMain();
}

// Hands the checks the row's identity (0 for a new one), the full code as typed and the general
// account's Text(), not its Value(). It runs from checkSave() with the editing flag down. The
// ACC_MAIN_CODE field must exist, as its pointer is not tested.
ChartSaveChecks::Result frmAccAgent::checkAccount() {
    return checks().agent(rowId(), text(QStringLiteral("ACC_AGENT_CODE1")),
                          field(QStringLiteral("ACC_MAIN_CODE"))->Text());
}
