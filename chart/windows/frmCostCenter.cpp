/*
 * Edits the level-1 centres held in costcenter through the generic ChartWindow. setup() gives the
 * base constructor the table, the turnover level and the columns that hold code and name.
 * addFields registers the columns, and checkSave passes the row id and the typed code to the
 * shared cost1 check.
 */
#include "chart/windows/frmCostCenter.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmCostCenter");
    s.caption = QStringLiteral("مركز ارزش سطح1");
    s.accessKey = QStringLiteral("mnu151");
    s.table = QStringLiteral("costcenter");
    s.viewName = QStringLiteral("DataViewcostcenter");
    s.option = 207;
    s.entity = QStringLiteral("مركزارزش 1");
    s.auditField = QStringLiteral("Cost_CODE");
    s.helpTopic = QStringLiteral("Html\\Markazearzesh1.htm");
    s.turnover = TurnoverLevel::Cost1;
    // Both names repeat columns registered in addFields, so renaming a column means changing it in
    // both places.
    s.codeField = QStringLiteral("Cost_CODE");
    s.nameField = QStringLiteral("cost_DESC");
    return s;
}
} // namespace

frmCostCenter::frmCostCenter(QWidget* parent) : ChartWindow(setup(), parent) {}

void frmCostCenter::addFields() {
    add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
    add(QStringLiteral("Cost_CODE"), QStringLiteral("TextBox"), 0, QStringLiteral("كدمركزارزش"));
    add(QStringLiteral("cost_DESC"), QStringLiteral("TextBox"), 0, QStringLiteral("شرح مركزارزش"));
    // The level-2 window lists a centre as parent for a new or edited row only while this flag is
    // 1.
    add(QStringLiteral("cost_SUB_SITUATION"), QStringLiteral("CheckBox"), 0,
        QStringLiteral("مركزارزش سطح دوم دارد؟"), 0);
    add(QStringLiteral("Descript"), QStringLiteral("TextBox"), descriptFlag(), QStringLiteral("شرح عمومي"));
    add(QStringLiteral("Status"), QStringLiteral("CheckBox"), 0, QStringLiteral("فعال/غيرفعال"), 1);
    add(QStringLiteral("CREATE_DATE"), nullptr, 1);
    add(QStringLiteral("Userid"), nullptr, 1);
    add(QStringLiteral("Actual_desc"), nullptr, 1);
}

ChartSaveChecks::Result frmCostCenter::checkSave() {
    return checks().cost1(rowId(), text(QStringLiteral("Cost_CODE")));
}
