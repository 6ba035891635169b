/*
 * Edits the currency table ExchangeKind through the generic ChartWindow. setup() describes the
 * table to the base constructor, addFields registers the key, two names and the symbol, and
 * checkSave validates the three texts together.
 */
#include "chart/windows/frmExchange.h"

#include "core/LoginState.h"
#include "platform/dataview/CDataView.h"

namespace {
ChartWindow::Setup setup() {
    ChartWindow::Setup s;
    s.name = QStringLiteral("frmExchange");
    s.caption = QStringLiteral("تعريف ارزها");
    s.accessKey = QStringLiteral("mnu19");
    s.table = QStringLiteral("ExchangeKind");
    s.viewName = QStringLiteral("DataViewExchangeKind");
    s.option = 79;
    s.entity = QStringLiteral("ارز");
    s.auditField = QStringLiteral("EXCH_CODE");
    s.helpTopic = QStringLiteral("Html\\Definition Arz.htm");
    // The columns registered in addFields include no creation date.
    s.createDateField.clear();
    s.stampUserEverySave = true;
    return s;
}
} // namespace

frmExchange::frmExchange(QWidget* parent) : ChartWindow(setup(), parent) {}

void frmExchange::addFields() {
    add(QStringLiteral("EXCH_CODE"), nullptr, gIdColumnHidden);
    add(QStringLiteral("EXCH_NAME"), QStringLiteral("TextBox"), 0, QStringLiteral("نام ارز"));
    add(QStringLiteral("EXCH_LATIN"), QStringLiteral("TextBox"), 0, QStringLiteral("نام لاتين ارز"));
    add(QStringLiteral("ExchangeSymbol"), QStringLiteral("TextBox"), 0, QStringLiteral("علامت ارز"));
    add(QStringLiteral("Userid"), nullptr, 1);
}

ChartSaveChecks::Result frmExchange::checkSave() {
    // The Latin name goes first, then the local name, then the symbol. All three are strings, so
    // the compiler would not notice a swap.
    ChartSaveChecks::Result r =
        ChartSaveChecks::exchange(text(QStringLiteral("EXCH_LATIN")), text(QStringLiteral("EXCH_NAME")),
                                  text(QStringLiteral("ExchangeSymbol")));
    // The check does not receive the key, so it is attached here for the audit.
    r.auditCode = text(QStringLiteral("EXCH_CODE"));
    return r;
}
