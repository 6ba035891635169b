/*
 * Edits the AccountType table through the generic ChartWindow. setup() describes the table to the
 * base constructor, addFields registers the columns, and checkSave validates the typed name and
 * adds the row's key for the audit.
 */
#include "chart/windows/frmSubSystems.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmSubSystems");
    s.caption = QStringLiteral("زيرسيستمها");
    // The voucher type window uses the same access key, so changing it here alone would separate
    // the rights of the two windows.
    s.accessKey = QStringLiteral("mnu01");
    s.table = QStringLiteral("AccountType");
    s.viewName = QStringLiteral("DataViewAccountType");
    s.option = 79;
    s.entity = QStringLiteral("زير سيستم");
    s.auditField = QStringLiteral("Typeid");
    s.helpTopic = QStringLiteral("Html\\Subsystem.htm");
    s.createDateField.clear();
    s.stampUserEverySave = true;
    return s;
}
} // namespace

frmSubSystems::frmSubSystems(QWidget* parent) : ChartWindow(setup(), parent) {}

void frmSubSystems::addFields() {
    add(QStringLiteral("Typeid"), nullptr, gIdColumnHidden);
    add(QStringLiteral("Typename"), QStringLiteral("TextBox"), 0, QStringLiteral("زيرسيستم"));
    add(QStringLiteral("Editable"), QStringLiteral("CheckBox"), 0,
        QStringLiteral("قابل ويرايش در سيتسم مالي ؟"), 0);
    add(QStringLiteral("Userid"), nullptr, 1);
}

ChartSaveChecks::Result frmSubSystems::checkSave() {
    ChartSaveChecks::Result r = ChartSaveChecks::subsystem(text(QStringLiteral("Typename")));
    // The check sees only the name; the key is read from the row afterwards.
    r.auditCode = text(QStringLiteral("Typeid"));
    return r;
}
