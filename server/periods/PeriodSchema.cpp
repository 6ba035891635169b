#include "server/Schema.h"
#include "server/Session.h"

// The financial calendar of the accounting database: for each working day the block of voucher
// numbers it reserves; a day without a row is a holiday.

namespace server {

namespace {

void periodsV1(Session& s) {
    s.execAll({
        QStringLiteral(
            "CREATE TABLE DayDocTable (shamsidate VARCHAR(6) PRIMARY KEY, from_no INTEGER NOT NULL, "
            "to_no INTEGER NOT NULL)"),
    });
}

} // namespace

void registerPeriodSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("periods"), DatabaseKind::Accounting, {periodsV1}});
}

} // namespace server
