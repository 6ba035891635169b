/*
 * Runs the window for second-level subsidiary accounts, kept in AccAgentsSub. The constructor
 * creates the controls, addFields binds them to columns of the view, and typing a code picks the
 * parent subsidiary through the account rules. When a row arrives, rowFetched narrows two link
 * views to that account and its parent. beforeLinkSave writes the same parent into a link being
 * saved, so both steps depend on ACC_AGENT_CODE of the current row.
 */
#include "chart/windows/frmAccAgentSub.h"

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
// The code and audit fields use ACC_AGENT_SUB_CODE1, an alias that addFields gives to
// vw_AccAgentsSub.Maincode. A new alias has to be entered here, in addFields and in checkAccount
// alike.
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmAccAgentSub");
    s.caption = QStringLiteral("حسابهاي معين در معين");
    s.accessKey = QStringLiteral("mnu132");
    s.table = QStringLiteral("AccAgentsSub");
    s.viewName = QStringLiteral("DataViewAccAgentSub");
    s.option = 95;
    s.details = true;
    s.entity = QStringLiteral("حساب معين 2");
    s.auditField = QStringLiteral("ACC_AGENT_SUB_CODE1");
    s.helpTopic = QStringLiteral("Html\\MoeinHesab2.htm");
    s.turnover = TurnoverLevel::AgentSub;
    s.codeField = QStringLiteral("ACC_AGENT_SUB_CODE1");
    s.nameField = QStringLiteral("ACC_AGENT_SUB_DESC");
    return s;
}

} // namespace

frmAccAgentSub::frmAccAgentSub(QWidget* parent) : SubsidiaryWindow(setup(), parent) {
    cmbAgent = named<DataCombo>(picDetail, "cmbAgent");
    txt_AGENT_SUB_CODE = named<QLineEdit>(picDetail, "txt_AGENT_SUB_CODE");
    txt_AGENT_SUB_DESC = named<QLineEdit>(picDetail, "txt_AGENT_SUB_DESC");
    chkStatus = named<QCheckBox>(picDetail, "chkStatus", QStringLiteral("فعال/غيرفعال"));
    chk_CostCenter = named<QCheckBox>(picDetail, "chk_CostCenter", QStringLiteral("مركزارزش دارد؟"));
    // Second-level subsidiaries keep the neutral nature: the frame is there only for its field.
    fra_KIND = named<QGroupBox>(picDetail, "fra_KIND");
    auto* kinds = new QHBoxLayout(fra_KIND);
    optKIND1 = named<QRadioButton>(fra_KIND, "optKIND1", QStringLiteral("خنثي"));
    optKIND2 = named<QRadioButton>(fra_KIND, "optKIND2", QStringLiteral("بستانكار"));
    optKIND3 = named<QRadioButton>(fra_KIND, "optKIND3", QStringLiteral("بدهكار"));
    for (QRadioButton* o : {optKIND1, optKIND2, optKIND3})
        kinds->addWidget(o);
    optKIND1->setChecked(true);
    addRow(QStringLiteral("حساب معين اصلي:"), cmbAgent);
    addRow(QStringLiteral("كدمعين فرعي:"), txt_AGENT_SUB_CODE);
    addRow(QStringLiteral("شرح معين:"), txt_AGENT_SUB_DESC);
    addRow(QString(), chkStatus);
    addRow(QString(), chk_CostCenter);
    addRow(QStringLiteral("ماهيت حساب"), fra_KIND, QStringLiteral("lblKind"));
    // The label is found by the name handed to addRow just above, so the two strings must agree.
    // With a different name findChild returns null, and the hide() below would be called on it.
    lblKind = picDetail->findChild<QLabel*>(QStringLiteral("lblKind"));
    // Hidden, not left out: addFields still binds the box to CostCenter.
    chk_CostCenter->hide();
    fra_KIND->hide();
    lblKind->hide();

    // The subsidiary follows the code while it is typed.
    connect(txt_AGENT_SUB_CODE, &QLineEdit::textChanged, this, [this](const QString& t) {
        // textChanged also fires when the program fills the box, for example with a stored row, so
        // the editing() test keeps browsing from altering the parent. An emptied code leaves the
        // last chosen parent in place.
        if (!editing() || t.trimmed().isEmpty()) return;
        cmbAgent->setBoundText(rules().agentOfCode(t).toString());
    });
}

void frmAccAgentSub::addFields() {
    // The first join matches the account with itself in vw_AccAgentsSub to get Maincode, the
    // second finds its parent in vw_AccAgent. As left joins they keep an account that has no match
    // in either view.
    m_view->AddJoin(QStringLiteral("AccAgentsSub"), CDataView::LeftJoin, QStringLiteral("vw_AccAgentsSub"),
                    QStringLiteral("Uniqueid"), QStringLiteral("Uniqueid"));
    m_view->AddJoin(QStringLiteral("AccAgentsSub"), CDataView::LeftJoin, QStringLiteral("vw_AccAgent"),
                    QStringLiteral("ACC_AGENT_CODE"), QStringLiteral("Uniqueid"));
    add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
    // Shows the parent's description, but the alias keeps the name ACC_AGENT_CODE, by which
    // rowFetched, beforeLinkSave and checkAccount reach the field.
    add(QStringLiteral("ACC_AGENT_CODE->vw_AccAgent.ACC_AGENT_DESC AS ACC_AGENT_CODE"), cmbAgent, 1,
        QStringLiteral("حساب معين اصلي"));
    add(QStringLiteral("vw_AccAgentsSub.Maincode as ACC_AGENT_SUB_CODE1"), txt_AGENT_SUB_CODE, 0,
        QStringLiteral("كدمعين فرعي"));
    add(QStringLiteral("ACC_AGENT_SUB_CODE"), nullptr, 1);
    add(QStringLiteral("ACC_AGENT_SUB_DESC"), txt_AGENT_SUB_DESC, 0, QStringLiteral("شرح معين"));
    add(QStringLiteral("Acc_kind"), fra_KIND, 1, QStringLiteral("ماهيت حساب"), 0)->setOptionFlag(false);
    add(QStringLiteral("CostCenter"), chk_CostCenter, 1, QStringLiteral("مركزارزش دارد؟"));
    add(QStringLiteral("Status"), chkStatus, 0, QStringLiteral("فعال/غيرفعال"), 1);
    add(QStringLiteral("TIME_DESC"), nullptr, 1, QString(), QStringLiteral(" "));
    add(QStringLiteral("QNTY_DESC"), nullptr, 1, QString(), QStringLiteral(" "));
    add(QStringLiteral("CREATE_DATE"), nullptr, 1);
    add(QStringLiteral("Userid"), nullptr, 1);
    add(QStringLiteral("Actual_desc"), nullptr, 1);
    addLinkViews(true);
    // Connected after addLinkViews because rowFetched works on those link views.
    connect(m_view, &CDataView::FillDetailsWithData, this, &frmAccAgentSub::rowFetched);
}

void frmAccAgentSub::rowFetched(const DataRecord& row, bool fetched) {
    const QVariant id = row.Fields(QStringLiteral("Uniqueid"));
    // Without a fetched row and its id there is nothing to filter by, so the link views keep their
    // last condition.
    if (!fetched || id.isNull() || id.toString().isEmpty()) return;
    // The links of this account under its own subsidiary.
    const QVariantList binds{id, row.Fields(QStringLiteral("ACC_AGENT_CODE"))};
    // The binds follow the order of the question marks: account 12 under subsidiary 7 gives
    // AgentsSubCode=12 and AgentCode=7. The group condition in front must therefore hold no
    // placeholder of its own.
    for (const int level : {5, 6}) {
        linkView(level)->setSQLWhere(
            linkGroupCondition(level) + QStringLiteral(" and AgentsSubCode=? and AgentCode=?"), binds);
        linkView(level)->Refresh(false, false);
    }
}

// Copies the parent of the current account into the link. A link with another AgentCode would fall
// outside the condition set in rowFetched and not show under this account.
void frmAccAgentSub::beforeLinkSave(CDataView* link) {
    link->Fields()
        .Item(QStringLiteral("AgentCode"))
        ->setValue(m_view->currentRecord().Fields(QStringLiteral("ACC_AGENT_CODE")));
}

// Passes the parent as the field's text, not its value, together with the full code under its
// alias.
ChartSaveChecks::Result frmAccAgentSub::checkAccount() {
    return checks().agentSub(rowId(), text(QStringLiteral("ACC_AGENT_SUB_CODE1")),
                             field(QStringLiteral("ACC_AGENT_CODE"))->Text());
}
