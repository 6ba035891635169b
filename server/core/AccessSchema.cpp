#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"

// Whose vouchers a user may see or edit, and which voucher types a user may use.

namespace server {

namespace {

void accessV1(Session& s) {
    s.execAll({
        QStringLiteral("CREATE TABLE AccessToOtherDocs (TID {ID}, MasterUserid INTEGER NOT NULL, "
                       "DetailUserid INTEGER NOT NULL, Access INTEGER NOT NULL DEFAULT 0, "
                       "UNIQUE (MasterUserid, DetailUserid))"),
        QStringLiteral("CREATE TABLE UserType (TID {ID}, UserID INTEGER NOT NULL, TypeID INTEGER NOT NULL, "
                       "UNIQUE (UserID, TypeID))"),
    });
}

} // namespace

void registerAccessSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("access"), DatabaseKind::Accounting, {accessV1}});
}

void createSessionViews(Session& s, qint64 systemLocationId) {
    // Views over "Common" for this connection's location; a location id is a whole number, so it can
    // stand in the view's text.
    const QString location = QString::number(systemLocationId);
    const QString users = QStringLiteral(
        "SELECT u.UserId AS UserID, u.UserName AS UserName FROM Common.Users u "
        "JOIN Common.UserSystemLocations l ON l.UserId = u.UserId WHERE l.SystemLocationSN = %1")
                              .arg(location);
    if (s.isSQLite()) {
        s.exec(QStringLiteral("DROP VIEW IF EXISTS temp.AccUsers"));
        s.exec(QStringLiteral("CREATE TEMP VIEW AccUsers AS ") + users);
    } else {
        s.exec(QStringLiteral("CREATE OR REPLACE TEMP VIEW AccUsers AS ") + users);
    }
}

} // namespace server
