/*
 * Runs the window for account groups, kept in AccGroups. The setup describes the table, addFields
 * lists its columns with control types in place of ready widgets, and checkSave hands the group
 * code to the shared save checks.
 */
#include "chart/windows/frmAccGroup.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmAccGroup");
    s.caption = QStringLiteral("گروه حسابها");
    s.accessKey = QStringLiteral("mnu11");
    s.table = QStringLiteral("AccGroups");
    s.viewName = QStringLiteral("DataViewAccGroup");
    s.option = 95;
    s.entity = QStringLiteral("حسابهاي گروه");
    s.auditField = QStringLiteral("MainGroupCode");
    s.helpTopic = QStringLiteral("Html\\GroupHesab.htm");
    s.turnover = TurnoverLevel::Group;
    s.codeField = QStringLiteral("MainGroupCode");
    s.nameField = QStringLiteral("MainGroupName");
    // The creation date column is spelled createdate in this table, so its name is given here; it
    // must match the field added in addFields.
    s.createDateField = QStringLiteral("createdate");
    return s;
}
} // namespace

frmAccGroup::frmAccGroup(QWidget* parent) : ChartWindow(setup(), parent) {}

void frmAccGroup::addFields() {
    add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
    add(QStringLiteral("MainGroupCode"), QStringLiteral("TextBox"), 0, QStringLiteral("كدگروه"));
    add(QStringLiteral("MainGroupName"), QStringLiteral("TextBox"), 0, QStringLiteral("شرح گروه"));
    // The flag comes from descriptFlag() and is not fixed like those of its neighbours, so this
    // one column can differ from run to run.
    add(QStringLiteral("Descript"), QStringLiteral("TextBox"), descriptFlag(), QStringLiteral("شرح عمومي"));
    add(QStringLiteral("Status"), QStringLiteral("CheckBox"), 0, QStringLiteral("فعال/غيرفعال"), 1);
    add(QStringLiteral("createdate"), nullptr, 1);
    add(QStringLiteral("Userid"), nullptr, 1);
    add(QStringLiteral("Actual_desc"), nullptr, 1);
}

// The last argument is true only while the view is in stEditing, which lets the check tell a
// changed group from one in another state, such as a new one.
ChartSaveChecks::Result frmAccGroup::checkSave() {
    return checks().group(rowId(), text(QStringLiteral("MainGroupCode")),
                          m_view->State() == CDataView::stEditing);
}
