/*
 * Extends the list-and-edit window with two tabs of link rows, one for detail level 5 and one for
 * level 6, that hang under the main account row. The constructor rearranges the base layout; a
 * subclass then calls addLinkViews() from addFields(), when the main view exists and has its
 * rights. Link commands are written to the audit trail here. The m_editing flag tells subclasses
 * whether changes in the controls come from a user's edit and should be followed.
 */
#include "chart/windows/SubsidiaryWindow.h"

#include "core/Audit.h"
#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QWidget* pane(QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Any level other than 6 counts as level 5.
QString groupColumn(int level) {
    return level == 6 ? QStringLiteral("DetailsGroup2") : QStringLiteral("DetailsGroup1");
}
} // namespace

// The Setup must have details switched on: the code below uses picDetail and the positions of the
// details layout.
SubsidiaryWindow::SubsidiaryWindow(const Setup& setup, QWidget* parent) : ChartWindow(setup, parent) {
    lblLinks = new QLabel(QStringLiteral("ارتباط با گروه هاي تفصيلي :"), this);
    lblLinks->setObjectName(QStringLiteral("lblLinks"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The widget pointers are taken by reference, so each call fills the members for its level.
    auto tab = [this](QWidget*& grid, QWidget*& cmd, const char* gridName, const char* cmdName,
                      const QString& caption) {
        auto* page = new QWidget(SSTab1);
        grid = pane(page, gridName);
        cmd = pane(page, cmdName);
        auto* l = new QVBoxLayout(page);
        l->addWidget(grid, 1);
        l->addWidget(cmd);
        SSTab1->addTab(page, caption);
    };
    tab(picGrid1, picCmd1, "picGrid1", "picCmd1", QStringLiteral("سطح پنجم"));
    tab(picGrid2, picCmd2, "picGrid2", "picCmd2", QStringLiteral("سطح ششم"));

    // The details pane with the command bar under it, the link tabs beside them.
    auto* top = static_cast<QVBoxLayout*>(layout());
    top->removeWidget(picDetail);
    // picCmd sits in the nested bottom row and not in the top layout, so the child layouts are
    // asked to release it. The turnover button, if present, stays in that row.
    for (int i = 0; i < top->count(); ++i)
        if (QLayout* l = top->itemAt(i)->layout()) l->removeWidget(picCmd);
    auto* details = new QVBoxLayout;
    details->addWidget(picDetail, 1);
    details->addWidget(picCmd);
    auto* links = new QVBoxLayout;
    links->addWidget(lblLinks);
    links->addWidget(SSTab1, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(details, 1);
    middle->addLayout(links, 1);
    // With picDetail removed the bottom row has moved up to index 2; inserting there puts the new
    // block between the navigation bar and that row, with the stretch the details had.
    top->insertLayout(2, middle, 2);
    resize(900, 640);
}

SubsidiaryRules SubsidiaryWindow::rules() const {
    return SubsidiaryRules(*gMainConn, codes());
}

// A link row fills one of the two group columns, so a level's rows are those where the other
// column is null. Level 5 thus tests DetailsGroup2. Groups whose Status is not 1 are left out as
// well.
QString SubsidiaryWindow::linkGroupCondition(int level) {
    return level == 6 ? QStringLiteral(" DetailsGroup1 IS Null And AccDetailsGroup2.Status=1")
                      : QStringLiteral(" DetailsGroup2 IS Null And AccDetailsGroup.Status=1");
}

// Call after the main view has its access right, because it is copied below. Both views read the
// same table; the conditions split it by level and by whether AgentsSubCode is filled.
void SubsidiaryWindow::addLinkViews(bool agentsSub) {
    for (const int level : {5, 6}) {
        auto* v = new CDataView(*gMainConn, this);
        v->setObjectName(level == 5 ? QStringLiteral("DataViewAccAgentG1")
                                    : QStringLiteral("DataViewAccAgentG2"));
        v->Init(level == 5 ? picGrid1 : picGrid2, nullptr, level == 5 ? picCmd1 : picCmd2, nullptr, 15);
        v->setTableName(QStringLiteral("AgentDetailsGroup"));
        v->setEditInGrid(true);
        // The links are part of the account: whoever may only see the account may only see them.
        v->setAccessRight(m_view->AccessRight());
        v->setParentView(m_view);
        v->setSQLWhere(linkGroupCondition(level) + (agentsSub
                                                        ? QStringLiteral(" and AgentsSubCode is not null")
                                                        : QStringLiteral(" and AgentsSubCode is null")));
        v->Fields().Add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
        if (agentsSub) v->Fields().Add(QStringLiteral("AgentsSubCode"), nullptr, gIdColumnHidden);
        v->Fields().Add(QStringLiteral("AgentCode"), nullptr, 1);
        // The other level's column, which the view's condition tests for null, is part of the view
        // too, without a control.
        v->Fields().Add(groupColumn(level == 5 ? 6 : 5), nullptr, 1);
        CField* group = v->Fields().Add(groupColumn(level) + QStringLiteral("->ACC_DET_GROUP_DESC"),
                                        QStringLiteral("DataCombo"), 0);
        if (group) {
            group->setCaption(QStringLiteral("گروه تفصيلي"));
            group->RefreshList(2, 0);
        }
        // The cancel argument is ignored, so a link command is not stopped here.
        connect(v, &CDataView::CommandClick, this,
                [this, level](int command, bool&) { handleLinkCommand(level, command); });
        m_links[level == 5 ? 0 : 1] = v;
    }
}

// Reads the current record and not the edited field, so a code being typed does not get into the
// audit key.
QString SubsidiaryWindow::accountCode() const {
    return m_view->currentRecord().Fields(m_setup.codeField).toString();
}

// The links have no checks of their own; the database has the last word.
void SubsidiaryWindow::handleLinkCommand(int level, int command) {
    CDataView* link = linkView(level);
    if (command == CDataView::cmdSave) {
        // Runs first so that the values taken from the main row are set before the entry is
        // written and the link is stored.
        beforeLinkSave(link);
        const CField* group = link->Fields().Item(groupColumn(level));
        LogUserAction(
            link->State() == CDataView::stAdding ? QStringLiteral("INSERT") : QStringLiteral("UPDATE"),
            SubsidiaryRules::linkEntity(level), rules().linkKey(accountCode(), group->Value()), *gMainConn);
    } else if (command == CDataView::cmdDelete) {
        // A delete names the group of the stored record, whereas a save names the value in the
        // field.
        LogUserAction(QStringLiteral("DELETE"), SubsidiaryRules::linkEntity(level),
                      rules().linkKey(accountCode(), link->currentRecord().Fields(groupColumn(level))),
                      *gMainConn);
    }
}

// The flag is down during the checks and stays down after they pass, so derived values written
// into the row do not set off the parent lookup. A refusal raises it again because the user is
// still editing.
ChartSaveChecks::Result SubsidiaryWindow::checkSave() {
    m_editing = false;
    ChartSaveChecks::Result r = checkAccount();
    if (!r.ok) m_editing = true;
    return r;
}

void SubsidiaryWindow::onCommand(int command) {
    switch (command) {
    case CDataView::cmdNew:
    case CDataView::cmdEdit:
        m_editing = true;
        break;
    case CDataView::cmdAbort:
    case CDataView::cmdDelete:
        m_editing = false;
        break;
    default:
        break;
    }
}

void SubsidiaryWindow::closeEvent(QCloseEvent* e) {
    // The link views are finished before the main view they depend on. Entries are null if
    // addLinkViews() was not called.
    for (CDataView* v : m_links)
        if (v) v->Done();
    ChartWindow::closeEvent(e);
}
