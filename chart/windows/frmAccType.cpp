/*
 * Binds the generic ChartWindow to the AccDocTypes table. setup() hands names and switches to the
 * base constructor, addFields registers the columns, and checkSave judges the typed name and
 * identifies the row for the audit.
 */
#include "chart/windows/frmAccType.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmAccType");
    s.caption = QStringLiteral("نوع اسناد");
    s.accessKey = QStringLiteral("mnu01");
    s.table = QStringLiteral("AccDocTypes");
    s.viewName = QStringLiteral("DataViewAccDocTypes");
    s.option = 79;
    s.entity = QStringLiteral("نوع سند");
    s.auditField = QStringLiteral("Typeid");
    s.helpTopic = QStringLiteral("");
    // No creation date is among the fields registered in addFields, so the setup's create-date
    // name is emptied.
    s.createDateField.clear();
    s.stampUserEverySave = true;
    s.keyPreview = false;
    s.helpKey = false;
    return s;
}
} // namespace

frmAccType::frmAccType(QWidget* parent) : ChartWindow(setup(), parent) {}

void frmAccType::addFields() {
    add(QStringLiteral("Typeid"), nullptr, gIdColumnHidden);
    add(QStringLiteral("Typename"), QStringLiteral("TextBox"), 0, QStringLiteral("نوع سند"));
    add(QStringLiteral("isactive"), QStringLiteral("CheckBox"), 0, QStringLiteral("فعال ؟"), 0);
    add(QStringLiteral("Userid"), nullptr, 1);
}

ChartSaveChecks::Result frmAccType::checkSave() {
    ChartSaveChecks::Result r = ChartSaveChecks::voucherType(text(QStringLiteral("Typename")));
    // The name check is given only the name, so the row's Typeid has to be added to its result
    // here.
    r.auditCode = text(QStringLiteral("Typeid"));
    return r;
}
