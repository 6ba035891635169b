#include "server/Schema.h"
#include "server/Session.h"

// The indexes the ledgers read by.

namespace server {

namespace {

// A general account's ledger reads its rows with the ids of their vouchers and their amounts, so
// the index answers it without the rows themselves.
void reportsV1(Session& s) {
    s.exec(
        QStringLiteral("CREATE INDEX IX_AccountDetail_MainLedger ON AccountDetail (ACC_MAIN_CODE, masterid, "
                       "Debit_Amount, Credit_Amount)"));
}

} // namespace

void registerLedgerReportSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("reports"), DatabaseKind::Accounting, {reportsV1}});
}

} // namespace server
