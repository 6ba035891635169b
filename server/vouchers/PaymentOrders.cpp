#include "server/Schema.h"
#include "server/Session.h"

// The payment orders (cheque requests) that voucher rows may name belong to the treasury's own
// system, which publishes them in the view viewCorpPayments. A location without it gets an empty
// view of the same shape, so a row naming an order reads "no such order" instead of failing.

namespace server {

namespace {

void corpPaymentsView(Session& s) {
    s.exec(QStringLiteral("CREATE VIEW viewCorpPayments AS SELECT CAST(NULL AS VARCHAR(20)) AS Paynumber, "
                          "CAST(NULL AS VARCHAR(20)) AS Paycode WHERE 1 = 0"));
}

} // namespace

void registerPaymentOrderSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("paymentorders"), DatabaseKind::Accounting, {corpPaymentsView}});
}

} // namespace server
