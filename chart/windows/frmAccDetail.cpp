/*
 * Runs the window for detail accounts, kept in AccDetails. The constructor creates the controls
 * and watches the code box, addFields binds them, and afterLoad reads the code prefix into
 * m_prefix. When the code box loses focus while a row is being added or edited, applyPrefix
 * rewrites the code with that prefix or shows why it is refused. checkSave then judges whatever
 * text stands in the box.
 */
#include "chart/windows/frmAccDetail.h"

#include "chart/ChartQueries.h"
#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/DataCombo.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmAccDetail");
    s.caption = QStringLiteral("حسابهاي تفصيلي");
    s.accessKey = QStringLiteral("mnu141");
    s.table = QStringLiteral("AccDetails");
    s.viewName = QStringLiteral("DataViewAccDetails");
    s.option = 207;
    s.details = true;
    s.entity = QStringLiteral("حساب تفصيلي 1");
    s.auditField = QStringLiteral("ACC_DET_CODE");
    s.helpTopic = QStringLiteral("Html\\TafsiliHesab.htm");
    s.turnover = TurnoverLevel::Detail;
    s.codeField = QStringLiteral("ACC_DET_CODE");
    s.nameField = QStringLiteral("ACC_DET_DESC");
    return s;
}

// Creates a named check box that starts checked, in line with the default of 1 that addFields
// gives to the four fields bound to these boxes.
QCheckBox* check(QWidget* parent, const char* name, const QString& text) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(true);
    return c;
}
} // namespace

frmAccDetail::frmAccDetail(QWidget* parent) : ChartWindow(setup(), parent) {
    txt_DET_CODE = new QLineEdit(picDetail);
    txt_DET_CODE->setObjectName(QStringLiteral("txt_DET_CODE"));
    txt_DET_DESC = new QLineEdit(picDetail);
    txt_DET_DESC->setObjectName(QStringLiteral("txt_DET_DESC"));
    auto* checks = new QWidget(picDetail);
    checks->setObjectName(QStringLiteral("fraChecks"));
    auto* row = new QHBoxLayout(checks);
    chk_SUB_SITUATION = check(checks, "chk_SUB_SITUATION", QStringLiteral("حساب تفصيلي سطح دوم دارد؟"));
    chk_AccDetailSub = check(checks, "chk_AccDetailSub", QStringLiteral("درسطح دوم هم قابل استفاده است؟"));
    chkStatus = check(checks, "chkStatus", QStringLiteral("فعال در سطح اول؟"));
    chk_SubStatus = check(checks, "chk_SubStatus", QStringLiteral("فعال در سطح دوم؟"));
    for (QCheckBox* c : {chk_SUB_SITUATION, chk_AccDetailSub, chkStatus, chk_SubStatus})
        row->addWidget(c);
    cmbDetGroup = new DataCombo(picDetail);
    cmbDetGroup->setObjectName(QStringLiteral("cmbDetGroup"));
    txtDescript = new QLineEdit(picDetail);
    txtDescript->setObjectName(QStringLiteral("txtDescript"));
    addRow(QStringLiteral("كدتفصيلي:"), txt_DET_CODE);
    addRow(QStringLiteral("شرح حساب تفصيلي:"), txt_DET_DESC);
    addRow(QString(), checks);
    addRow(QStringLiteral("گروه تفصيلي:"), cmbDetGroup);
    addRow(QStringLiteral("شرح عمومي:"), txtDescript);
    // Lets eventFilter see the code box lose focus, the moment at which the prefix is applied.
    txt_DET_CODE->installEventFilter(this);
}

void frmAccDetail::addFields() {
    add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
    add(QStringLiteral("ACC_DET_CODE"), txt_DET_CODE, 0, QStringLiteral("كدتفصيلي"));
    add(QStringLiteral("ACC_DET_DESC"), txt_DET_DESC, 0, QStringLiteral("شرح حساب تفصيلي"));
    add(QStringLiteral("ACC_SUB_SITUATION"), chk_SUB_SITUATION, 0,
        QStringLiteral("حساب تفصيلي سطح دوم دارد؟"), 1);
    add(QStringLiteral("AccDetailSub"), chk_AccDetailSub, 0, QStringLiteral("درسطح دوم هم قابل استفاده است؟"),
        1);
    add(QStringLiteral("Status"), chkStatus, 0, QStringLiteral("فعال در سطح اول؟"), 1);
    add(QStringLiteral("SubStatus"), chk_SubStatus, 0, QStringLiteral("فعال در سطح دوم؟"), 1);
    add(QStringLiteral("Descript"), txtDescript, 1, QStringLiteral("شرح عمومي"));
    // The lookup filter narrows the list to groups whose Status is 1, so a group switched off in
    // its own window is no longer offered here.
    add(QStringLiteral("ACC_DET_GROUP_CODE->ACC_DET_GROUP_DESC"), cmbDetGroup, 0,
        QStringLiteral("گروه تفصيلي"))
        ->setLookupFilter(QStringLiteral("AccDetailsGroup.Status=1"));
    add(QStringLiteral("CREATE_DATE"), nullptr, 1);
    add(QStringLiteral("Userid"), nullptr, 1);
    add(QStringLiteral("Actual_desc"), nullptr, 1);
}

void frmAccDetail::afterLoad() {
    // The prefix is read once per load and kept, so a changed setting takes effect only when this
    // runs again. Errors from the read are then cleared from the shared connection, or a later
    // caller could report them as its own.
    m_prefix = chartqueries::detailPrefix(*gMainConn);
    gMainConn->ClearErrors();
    if (!seesDescript()) {
        txtDescript->hide();
        // The label is looked up as "lbl" plus the name of the control; the test covers a form
        // where no such label is found.
        if (QWidget* l = picDetail->findChild<QLabel*>(QStringLiteral("lbltxtDescript"))) l->hide();
    }
}

// The event goes on to the base class even when applyPrefix ran, so the box completes its normal
// loss of focus.
bool frmAccDetail::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_DET_CODE && event->type() == QEvent::FocusOut) applyPrefix();
    return ChartWindow::eventFilter(watched, event);
}

// Turns the typed code into its prefixed form. The test for a null view is needed because the
// event filter is installed in the constructor and may be called before there is a view.
void frmAccDetail::applyPrefix() {
    // Only a code being typed takes the prefix; a shown row stays as it is stored.
    if (!m_view || m_view->State() == CDataView::stBrowse) return;
    QString refusal;
    const QString code = codes().applyDetailPrefix(m_prefix, txt_DET_CODE->text(), &refusal);
    // A refused code stays in the box as typed, so the user can correct it instead of starting
    // again.
    if (!refusal.isEmpty()) {
        showWarning(refusal);
        return;
    }
    // Text is set only when it differs, since QLineEdit::setText moves the cursor to the end and
    // drops the undo history.
    if (code != txt_DET_CODE->text()) txt_DET_CODE->setText(code);
}

ChartSaveChecks::Result frmAccDetail::checkSave() {
    return checks().detail(rowId(), txt_DET_CODE->text());
}
