#include "server/Schema.h"
#include "server/Session.h"

// The closing rules of a location's database: rule sets of a fiscal year and their lines, each a
// range of full subsidiary codes closed into one target account.

namespace server {

namespace {

void closingV1(Session& s) {
    s.execAll({
        QStringLiteral(
            "CREATE TABLE ClosingYearMaster (TID {ID}, Descrip VARCHAR(1000), YearId BIGINT NOT NULL, "
            "Status INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX IX_ClosingYearMaster_Year ON ClosingYearMaster (YearId)"),
        QStringLiteral(
            "CREATE TABLE ClosingAgents (Uniqueid {ID}, MAsterID BIGINT NOT NULL REFERENCES "
            "ClosingYearMaster, "
            "AgentFrom VARCHAR(60), AgentFromTo VARCHAR(60), AgentTo VARCHAR(60), DetailTo BIGINT, "
            "centerno VARCHAR(60), DebitDesc VARCHAR(255), CreditDesc VARCHAR(255), userid INTEGER)"),
        QStringLiteral("CREATE INDEX IX_ClosingAgents_Master ON ClosingAgents (MAsterID)"),
    });
}

} // namespace

void registerClosingSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("closing"), DatabaseKind::Accounting, {closingV1}});
}

} // namespace server
