/*
 * Runs the window for general accounts, kept in AccMain. The constructor builds the controls,
 * among them two frames of radio buttons that each stand for one field, and ties the group list to
 * the typed code. addFields binds these controls to the columns, afterLoad hides the description
 * where the user may not see it, and checkSave passes code, group, nature and kind to the shared
 * checks.
 */
#include "chart/windows/frmAccMain.h"

#include "core/windows/NamedControl.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/DataCombo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmAccMain");
    s.caption = QStringLiteral("حسابهاي كل");
    s.accessKey = QStringLiteral("mnu12");
    s.table = QStringLiteral("AccMain");
    s.viewName = QStringLiteral("DataViewAccMain");
    s.option = 95;
    s.details = true;
    s.entity = QStringLiteral("حسابهاي كل");
    s.auditField = QStringLiteral("ACC_MAIN_CODE");
    s.helpTopic = QStringLiteral("Html\\ColeHesab.htm");
    s.turnover = TurnoverLevel::Main;
    s.codeField = QStringLiteral("ACC_MAIN_CODE");
    s.nameField = QStringLiteral("ACC_MAIN_DESC");
    return s;
}


// Builds a frame with a row of radio buttons. Each entry pairs the address of a button member with
// the object name and caption, and the new button is stored through that address. The first entry
// ends up checked, so the list must not be empty. Buttons with the same parent exclude one another
// in Qt, which keeps the two frames independent.
QGroupBox*
optionFrame(QWidget* parent, const char* name, const QString& title,
            std::initializer_list<std::pair<QRadioButton**, std::pair<const char*, QString>>> buttons) {
    auto* frame = named<QGroupBox>(parent, name, title);
    auto* l = new QHBoxLayout(frame);
    for (const auto& [slot, spec] : buttons) {
        *slot = named<QRadioButton>(frame, spec.first, spec.second);
        l->addWidget(*slot);
    }
    (*buttons.begin()->first)->setChecked(true);
    return frame;
}
} // namespace

frmAccMain::frmAccMain(QWidget* parent) : ChartWindow(setup(), parent) {
    cmbGroup = named<DataCombo>(picDetail, "cmbGroup");
    txt_MAIN_CODE = named<QLineEdit>(picDetail, "txt_MAIN_CODE");
    txt_MAIN_DESC = named<QLineEdit>(picDetail, "txt_MAIN_DESC");
    fra_FIN_KIND = optionFrame(picDetail, "fra_FIN_KIND", QStringLiteral("نوع حساب:"),
                               {{&opt_FIN_KIND1, {"opt_FIN_KIND1", QStringLiteral("ترازنامه اي")}},
                                {&opt_FIN_KIND2, {"opt_FIN_KIND2", QStringLiteral("سودوزياني")}},
                                {&opt_FIN_KIND3, {"opt_FIN_KIND3", QStringLiteral("انتظامي")}}});
    fra_KIND = optionFrame(picDetail, "fra_KIND", QStringLiteral("ماهيت حساب:"),
                           {{&optKIND1, {"optKIND1", QStringLiteral("خنثي")}},
                            {&optKIND2, {"optKIND2", QStringLiteral("بستانكار")}},
                            {&optKIND3, {"optKIND3", QStringLiteral("بدهكار")}}});
    txtDescript = named<QLineEdit>(picDetail, "txtDescript");
    chkStatus = named<QCheckBox>(picDetail, "chkStatus", QStringLiteral("فعال/غيرفعال"));
    chk_AGENT_SITUATION =
        named<QCheckBox>(picDetail, "chk_AGENT_SITUATION", QStringLiteral("حساب معين دارد ؟"));
    // The box gets no row and is hidden, but addFields binds it to ACC_AGENT_SITUATION, so it has
    // to exist and hold a value.
    chk_AGENT_SITUATION->setChecked(true);
    chk_AGENT_SITUATION->hide();
    addRow(QStringLiteral("شرح گروه:"), cmbGroup);
    addRow(QStringLiteral("كدكل:"), txt_MAIN_CODE);
    addRow(QStringLiteral("شرح كل:"), txt_MAIN_DESC);
    addRow(QString(), fra_FIN_KIND);
    addRow(QString(), fra_KIND);
    addRow(QStringLiteral("شرح عمومي:"), txtDescript);
    addRow(QString(), chkStatus);
    // The group follows the code while it is typed.
    connect(txt_MAIN_CODE, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The group code is the leading part of the account code: with a group length of 2, typing
        // 1203 selects group 12. While fewer characters are typed, left() returns what there is.
        // An emptied code clears the group.
        cmbGroup->setBoundText(t.trimmed().isEmpty() ? QString() : t.left(codes().lengths().group));
    });
}

void frmAccMain::addFields() {
    add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
    // The expression in braces joins code and name, so group 12 named Assets is listed as "12 -
    // Assets". The alias keeps the field under its own column name.
    add(QStringLiteral("ACC_GROUP_CODE->{MainGroupCode+' - '+ MainGroupName} As ACC_GROUP_CODE"), cmbGroup, 1,
        QStringLiteral("شرح گروه"));
    add(QStringLiteral("ACC_MAIN_CODE"), txt_MAIN_CODE, 0, QStringLiteral("كدكل"));
    add(QStringLiteral("ACC_MAIN_DESC"), txt_MAIN_DESC, 0, QStringLiteral("شرح كل"));
    // The frame, not its buttons, is bound, so the three buttons share one field value. ACC_KIND
    // below works the same way.
    add(QStringLiteral("FIN_KIND"), fra_FIN_KIND, 0, QStringLiteral("نوع حساب"), 0)->setOptionFlag(false);
    add(QStringLiteral("ACC_AGENT_SITUATION"), chk_AGENT_SITUATION, 1, QStringLiteral("حساب معين دارد ؟"), 1);
    add(QStringLiteral("ACC_KIND"), fra_KIND, 0, QStringLiteral("ماهيت حساب"), 0)->setOptionFlag(false);
    add(QStringLiteral("Descript"), txtDescript, 1, QStringLiteral("شرح عمومي"));
    add(QStringLiteral("Status"), chkStatus, 0, QStringLiteral("فعال/غيرفعال"), 1);
    add(QStringLiteral("CREATE_DATE"), nullptr, 1);
    add(QStringLiteral("Userid"), nullptr, 1);
    add(QStringLiteral("Actual_desc"), nullptr, 1);
}

void frmAccMain::afterLoad() {
    // Hides the box together with its label, which is looked up by the control's name behind
    // "lbl". The field stays bound.
    if (!seesDescript()) {
        txtDescript->hide();
        if (QWidget* l = picDetail->findChild<QLabel*>(QStringLiteral("lbltxtDescript"))) l->hide();
    }
}

// Code and group are taken from the controls as shown, so the group arrives as its list text. The
// two kinds come from the field values, where toInt() turns a null into 0.
ChartSaveChecks::Result frmAccMain::checkSave() {
    return checks().mainAccount(rowId(), txt_MAIN_CODE->text(), cmbGroup->currentText(),
                                field(QStringLiteral("ACC_KIND"))->Value().toInt(),
                                field(QStringLiteral("FIN_KIND"))->Value().toInt());
}
