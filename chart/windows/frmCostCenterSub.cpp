/*
 * Edits the level-2 centres of costcentersub, whose visible code is computed from the parent's
 * code and the row's own part. addFields registers the computed and the stored columns, afterLoad
 * makes the computed one typable, onCommand narrows the parent list before a row is entered, and
 * checkSave passes the full code and the parent to the shared cost2 check.
 */
#include "chart/windows/frmCostCenterSub.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmCostCenterSub");
    s.caption = QStringLiteral("مركز ارزش سطح2");
    s.accessKey = QStringLiteral("mnu152");
    s.table = QStringLiteral("costcentersub");
    s.viewName = QStringLiteral("DataViewcostcentersub");
    s.option = 207;
    s.entity = QStringLiteral("مركز ارزش 2");
    s.auditField = QStringLiteral("cost_SUB_CODE1");
    s.helpTopic = QStringLiteral("Html\\Markazearzesh2.htm");
    s.turnover = TurnoverLevel::Cost2;
    s.codeField = QStringLiteral("cost_SUB_CODE1");
    s.nameField = QStringLiteral("cost_SUB_DESC");
    return s;
}
} // namespace

frmCostCenterSub::frmCostCenterSub(QWidget* parent) : ChartWindow(setup(), parent) {}

void frmCostCenterSub::addFields() {
    add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
    add(QStringLiteral("cost_CODE->{costcenter.cost_CODE + ' - ' + costcenter.cost_DESC} AS cost_CODE"),
        QStringLiteral("DataCombo"), 0, QStringLiteral("مركز ارزش 1"));
    // Parent code 12 and own part 034 show as 12034. The alias cost_SUB_CODE1 is the name by which
    // setup(), afterLoad and checkSave find this column.
    add(QStringLiteral("{costcenter.cost_CODE + cost_SUB_CODE} as cost_SUB_CODE1"), QStringLiteral("TextBox"),
        0, QStringLiteral("كد مركزارزش 2"));
    add(QStringLiteral("cost_SUB_CODE"), nullptr, 1);
    add(QStringLiteral("cost_SUB_DESC"), QStringLiteral("TextBox"), 0, QStringLiteral("شرح مركزارزش 2"));
    add(QStringLiteral("Status"), QStringLiteral("CheckBox"), 0, QStringLiteral("فعال/غيرفعال"), 1);
    add(QStringLiteral("CREATE_DATE"), nullptr, 1);
    add(QStringLiteral("Userid"), nullptr, 1);
    add(QStringLiteral("Actual_desc"), nullptr, 1);
}

void frmCostCenterSub::afterLoad() {
    // The full code is typed in its computed column; the own part is cut from it on save.
    auto typable = [this] {
        if (FlexGrid* g = m_view->Grid())
            if (const int col = g->ColIndex(QStringLiteral("cost_SUB_CODE1")); col >= 0)
                g->setColEditable(col, true);
    };
    // The signal handler reapplies the setting each time the view asks for grid properties; the
    // direct call after it covers the grid that may already exist. The lambda looks the grid up on
    // each run, so it holds no stale pointer.
    connect(m_view, &CDataView::GetGridProperties, this, typable);
    typable();
}

void frmCostCenterSub::onCommand(int command) {
    // Other commands leave the parent list as it is.
    if (command != CDataView::cmdNew && command != CDataView::cmdEdit) return;
    // From now on the parent combo offers only level-1 centres that may have level 2.
    CField* parent = field(QStringLiteral("cost_CODE"));
    // The filter is set before the list is refreshed, so the refresh runs with it. The field must
    // have been registered under this name, as the pointer is used without a test.
    parent->setLookupFilter(QStringLiteral("costcenter.Cost_Sub_Situation=1"));
    parent->RefreshList(2, 0);
}

ChartSaveChecks::Result frmCostCenterSub::checkSave() {
    return checks().cost2(rowId(), text(QStringLiteral("cost_SUB_CODE1")),
                          field(QStringLiteral("cost_CODE"))->Text());
}
