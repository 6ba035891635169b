#include "server/Schema.h"
#include "server/Session.h"

// The indexes the ledgers read by.

namespace server {

namespace {

// A general account's ledger reads its rows with the ids of their vouchers and their amounts;
// the trial balances that group the rows read the year's heads with what they are filtered on,
// then each head's rows with their accounts and amounts: each from its index alone. On PostgreSQL
// the heads' index carries their id as well (SQLite's carries it always).
void reportsV1(Session& s) {
    s.execAll({
        QStringLiteral("CREATE INDEX IX_AccountDetail_MainLedger ON AccountDetail (ACC_MAIN_CODE, masterid, "
                       "Debit_Amount, Credit_Amount)"),
        QStringLiteral("CREATE INDEX IX_AccountDetail_Turnover ON AccountDetail (masterid, ACC_MAIN_CODE, "
                       "ACC_AGENT_CODE, ACC_AGENT_CODE2, CostCode1, costcode2, Debit_Amount, Credit_Amount)"),
        QStringLiteral(
            "CREATE INDEX IX_AccountMaster_Report ON AccountMaster (ISSUE_DATE, Note, ACC_DOC_TEMP_NO%1)")
            .arg(s.isSQLite() ? QString() : QStringLiteral(", Uniqueid")),
    });
}

} // namespace

void registerLedgerReportSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("reports"), DatabaseKind::Accounting, {reportsV1}});
}

} // namespace server
