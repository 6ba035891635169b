/*
 * Sets up the window for groups of detail accounts as a plain list over AccDetailsGroup. It only
 * describes the table and its fields; loading, editing and saving are left to ChartWindow.
 */
#include "chart/windows/frmAccDetailsGroup.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmAccDetailsGroup");
    s.caption = QStringLiteral("گروه حسابهاي تفصيلي");
    s.accessKey = QStringLiteral("mnu14g");
    s.table = QStringLiteral("AccDetailsGroup");
    s.viewName = QStringLiteral("DataViewAccDetailsGroup");
    s.option = 95;
    s.entity = QStringLiteral("گروه حسابهاي تفصيلي");
    s.auditField = QStringLiteral("ACC_DET_GROUP_CODE");
    return s;
}
} // namespace

frmAccDetailsGroup::frmAccDetailsGroup(QWidget* parent) : ChartWindow(setup(), parent) {}

// The editable fields name a control type instead of passing a widget, so this class holds no
// control pointers. Status defaults to 1, the value frmAccDetail asks for when it offers groups.
void frmAccDetailsGroup::addFields() {
    add(QStringLiteral("Uniqueid"), nullptr, gIdColumnHidden);
    add(QStringLiteral("ACC_DET_GROUP_CODE"), QStringLiteral("TextBox"), 0, QStringLiteral("كدگروه"));
    add(QStringLiteral("ACC_DET_GROUP_DESC"), QStringLiteral("TextBox"), 0, QStringLiteral("شرح گروه"));
    add(QStringLiteral("Status"), QStringLiteral("CheckBox"), 0, QStringLiteral("فعال/غيرفعال"), 1);
    add(QStringLiteral("CREATE_DATE"), nullptr, 1);
    add(QStringLiteral("Userid"), nullptr, 1);
}
