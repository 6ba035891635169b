/*
 * Runs four range windows from one class: setup() turns the kind into names, table, rights key and
 * fields, and the rest of the code reads those from m_setup. After construction load() must be
 * called once to create the data view, which then drives the work through its command signals. A
 * save goes from onCommand() to onSave() and check(), which passes the field values to
 * RangeChecks; the filled bounds come back into the fields, or the command is cancelled. Closing
 * the window ends the view before the widget goes.
 */
#include "chart/ranges/RangeWindow.h"

#include "chart/LoginCodeLengths.h"
#include "chart/ranges/RangeQueries.h"
#include "core/Audit.h"
#include "core/dataview/DataViewKeys.h"
#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/windows/GridPanes.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

// The lists below fill Setup by position, so their order must follow its members: seven texts, the
// options, the account, from and to fields, then the columns and captions. A member added in the
// middle of Setup shifts every list here.
RangeWindow::Setup RangeWindow::setup(Kind kind) {
    const QString fromCost = QStringLiteral("از مركز"), toCost = QStringLiteral("تا مركز");
    const QString agent = QStringLiteral("حساب معين");
    const QString costEntity = QStringLiteral("محدوده مركز ارزش");
    const QString detailEntity = QStringLiteral("محدوده حساب تفصيلي");
    switch (kind) {
    // The one kind without an account: its empty code field goes with the case in check() that
    // tests no account, and its empty help topic leaves F1 to the base class.
    case Kind::DetailBound:
        return {QStringLiteral("frmDetailBound"),
                QStringLiteral("محدوده حسابهاي تفصيلي"),
                QStringLiteral("DataViewDetailBound"),
                QStringLiteral("accdetailsbound"),
                QStringLiteral("mnu161"),
                detailEntity,
                QString(),
                79,
                QString(),
                QStringLiteral("ACC_DET_LOWER_BOUND"),
                QStringLiteral("ACC_DET_UPPER_BOUND"),
                {QStringLiteral("ACC_DET_LOWER_BOUND"), QStringLiteral("ACC_DET_UPPER_BOUND"),
                 QStringLiteral("ACC_DET_GROUP_DESC")},
                {QStringLiteral("از تفصيلي"), QStringLiteral("تا تفصيلي"), QStringLiteral("عنوان محدوده")}};
    case Kind::AgentCost:
        return {QStringLiteral("frmAgentCost"),
                QStringLiteral("ارتباط حسابهاي معين و مراكز ارزش"),
                QStringLiteral("DataViewMainCost"),
                QStringLiteral("AgentCost"),
                QStringLiteral("mnu172"),
                costEntity,
                QStringLiteral("Html\\Connection Moein with Markazearzesh.htm"),
                207,
                QStringLiteral("Agentcode"),
                QStringLiteral("FromCostCode"),
                QStringLiteral("ToCostCode"),
                {QStringLiteral("Agentcode"), QStringLiteral("FromCostCode"), QStringLiteral("ToCostCode")},
                {agent, fromCost, toCost}};
    case Kind::MainCost:
        // Its rights are those of the subsidiary-to-cost-centre command.
        return {QStringLiteral("frmMainCost"),
                QStringLiteral("ارتباط حسابهاي كل و مراكز ارزش"),
                QStringLiteral("DataViewMainCost"),
                QStringLiteral("MainCost"),
                QStringLiteral("mnu172"),
                costEntity,
                QStringLiteral("Html\\Connection Col with Markazearzesh.htm"),
                207,
                QStringLiteral("maincode"),
                QStringLiteral("FromCostCode"),
                QStringLiteral("ToCostCode"),
                {QStringLiteral("maincode"), QStringLiteral("FromCostCode"), QStringLiteral("ToCostCode")},
                {QStringLiteral("حساب كل"), fromCost, toCost}};
    case Kind::AgentDetail:
        return {
            QStringLiteral("frmAgentDetail"),
            QStringLiteral("محدوده حسابهاي تفصيلي"),
            QStringLiteral("DataViewAgentDetail"),
            QStringLiteral("AgentDetail"),
            QStringLiteral("mnu171"),
            detailEntity,
            QStringLiteral("Html\\Connection Moein with Tafsili.htm"),
            207,
            QStringLiteral("Agentcode"),
            QStringLiteral("FromDetailCode"),
            QStringLiteral("ToDetailCode"),
            {QStringLiteral("Agentcode"), QStringLiteral("FromDetailCode"), QStringLiteral("ToDetailCode")},
            {agent, QStringLiteral("از تفصيلي"), QStringLiteral("تا تفصيلي")}};
    }
    return {};
}

RangeWindow::RangeWindow(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind), m_setup(setup(kind)) {
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    setLayoutDirection(Qt::RightToLeft);
    // The window deletes itself when closed, so it must be created with new and no pointer to it
    // may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    const GridPanes panes = addGridPanes(*this);
    picGrid = panes.grid;
    picCmd = panes.commands;
    picNav = panes.navigation;
    resize(600, 420);
}

RangeWindow::~RangeWindow() = default;

// The order matters: Init() gives the view its panes, then come the table, rights and fields, then
// the handlers, and only then does Refresh() read the rows. Styling follows once the view's
// controls exist.
void RangeWindow::load() {
    m_view = new CDataView(*gMainConn, this);
    m_view->setObjectName(m_setup.viewName);
    m_view->Init(picGrid, nullptr, picCmd, picNav, m_setup.options);
    m_view->setTableName(m_setup.table);
    m_view->setAccessRight(GetAccessRight(m_setup.accessKey));
    m_view->setEditInGrid(true);
    // Kept as a hidden field because the audit entries take the row's identity from it.
    m_view->Fields().Add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
    // Columns and captions are paired by index, so both lists in setup() need the same length and
    // order.
    for (int i = 0; i < m_setup.columns.size(); ++i)
        if (CField* f = m_view->Fields().Add(m_setup.columns[i], QStringLiteral("TextBox"), 0))
            f->setCaption(m_setup.captions[i]);
    m_view->Fields().Add(QStringLiteral("Userid"), nullptr, 1);
    connect(m_view, &CDataView::CommandClick, this, &RangeWindow::onCommand);
    // The container is styled again after each command, with the window itself as the connection's
    // context, so the handler ends with the window.
    connect(m_view, &CDataView::AfterCommandClick, this,
            [this](int) { gManiFest().ChangeCtlContainer_DataView(this); });
    m_view->Refresh(false, false);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
    new DataViewKeys(*this, *m_view);
    setFocusProxy(m_view->Grid());
}

CField* RangeWindow::field(const QString& name) const {
    return m_view->Fields().Item(name);
}

QString RangeWindow::value(const QString& name) const {
    CField* f = field(name);
    return f ? f->Value().toString() : QString();
}

// Handles the view's commands; cancel belongs to the view, and only a refused save sets it. The
// keyboard turns Persian when a row is opened for typing and English when the typing is given up.
void RangeWindow::onCommand(int command, bool& cancel) {
    switch (command) {
    case CDataView::cmdNew:
    case CDataView::cmdEdit:
        SetPersianKeyboard();
        break;
    case CDataView::cmdAbort:
        SetEnglishKeyboard();
        break;
    // The row's id is read while the record is still current, so the audit entry can name it.
    case CDataView::cmdDelete:
        LogUserAction(QStringLiteral("DELETE"), m_setup.entity, value(QStringLiteral("Uniqueid")),
                      *gMainConn);
        break;
    case CDataView::cmdSave:
        onSave(cancel);
        break;
    default:
        break;
    }
}

// Tests the account first and the range only if that passes, so the user gets one message at a
// time. The queries object is declared before the checks because RangeChecks keeps only a
// reference to it.
RangeChecks::Result RangeWindow::check() const {
    RangeQueries queries(*gMainConn);
    const RangeChecks checks(queries, loginCodeLengths());
    // Starts as accepted, which lets DetailBound go straight on to its range.
    RangeChecks::Result account{true, {}, {}, {}};
    switch (m_kind) {
    case Kind::AgentCost:
        account = checks.checkAgentCode(value(m_setup.codeField), RangeChecks::AgentWindow::Cost);
        break;
    case Kind::AgentDetail:
        account = checks.checkAgentCode(value(m_setup.codeField), RangeChecks::AgentWindow::Detail);
        break;
    case Kind::MainCost:
        account = checks.checkMainCode(value(m_setup.codeField));
        break;
    case Kind::DetailBound:
        break;
    }
    if (!account.ok) return account;
    const QString from = value(m_setup.fromField), to = value(m_setup.toField);
    return m_kind == Kind::AgentCost || m_kind == Kind::MainCost ? checks.checkCostRange(from, to)
                                                                 : checks.checkDetailRange(from, to);
}

void RangeWindow::onSave(bool& cancel) {
    const RangeChecks::Result r = check();
    if (!r.ok) {
        // A refusal without a message stops the save just the same, only without a box.
        if (!r.message.isEmpty())
            TemplateMsgBox(r.message, mb::OKOnly | mb::Information | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                           QStringLiteral("اخطار"), this);
        // The look-ups ran on the shared main connection; its error list is emptied so that
        // nothing from a refused save stays for later work.
        gMainConn->ClearErrors();
        cancel = true;
        return;
    }
    // The filled texts replace the typed ones, so the stored bounds are the ones the checks
    // compared: with cost lengths 2 and 5, a typed 7 is saved as 07.
    field(m_setup.fromField)->setValue(r.from);
    field(m_setup.toField)->setValue(r.to);
    field(QStringLiteral("Userid"))->setValue(gUserID);
    // Reached only after the checks, so a refused save leaves no audit entry. The view's state
    // tells a new row from a changed one.
    LogUserAction(m_view->State() == CDataView::stAdding ? QStringLiteral("INSERT")
                                                         : QStringLiteral("UPDATE"),
                  m_setup.entity, value(QStringLiteral("Uniqueid")), *gMainConn);
}

void RangeWindow::keyPressEvent(QKeyEvent* e) {
    // Shift+F1 is left to the base class, as is F1 in a window without a help topic.
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & Qt::ShiftModifier) && !m_setup.helpTopic.isEmpty()) {
        ShowHelpTopic(m_setup.helpTopic);
        return;
    }
    QWidget::keyPressEvent(e);
}

void RangeWindow::closeEvent(QCloseEvent* e) {
    // The view is missing if the window is closed before load(). It is ended first, while its
    // panes still exist.
    if (m_view) m_view->Done();
    QWidget::closeEvent(e);
}
