#include "server/Schema.h"
#include "server/Session.h"

// The data-view library's own table in each accounting database: saved filters, per user and
// data view. The key is generated, so two filters saved at once never collide.

namespace server {

namespace {

void dataViewV1(Session& s) {
    s.execAll({
        QStringLiteral(
            "CREATE TABLE tFilterName (FilterNameSN {ID}, Name VARCHAR(100) NOT NULL, "
            "UserID INTEGER NOT NULL, DataViewID VARCHAR(255) NOT NULL, FilterClip TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX tFilterName_owner ON tFilterName (UserID, DataViewID)"),
    });
}

} // namespace

void registerDataViewSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("dataview"), DatabaseKind::Accounting, {dataViewV1}});
}

} // namespace server
