/*
 * Sets up the generic ChartWindow for the MasterDocDsc table with a hidden key and one text
 * column. checkSave is not overridden, so saving follows the base class's own version.
 */
#include "chart/windows/frmMasterDocDsc.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmMasterDocDsc");
    s.caption = QStringLiteral("شرح استاندارد سند");
    s.accessKey = QStringLiteral("mnuMDocDsc");
    s.table = QStringLiteral("MasterDocDsc");
    s.viewName = QStringLiteral("DataViewMasterDocDsc");
    s.option = 207;
    s.entity = QStringLiteral("");
    s.auditField = QStringLiteral("");
    s.helpTopic = QStringLiteral("Html\\Sharhe Estandarde Sanad.htm");
    s.createDateField.clear();
    s.stampUserEverySave = true;
    return s;
}
} // namespace

frmMasterDocDsc::frmMasterDocDsc(QWidget* parent) : ChartWindow(setup(), parent) {}

// As a virtual override this cannot be reached from the base constructor, so the columns exist
// only after a later call.
void frmMasterDocDsc::addFields() {
    add(QStringLiteral("MDocID"), nullptr, gIdColumnHidden);
    add(QStringLiteral("MDocDsc"), QStringLiteral("TextBox"), 0, QStringLiteral("شرح استادارد"));
}
