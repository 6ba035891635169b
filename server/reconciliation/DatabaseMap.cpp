/*
 * Turns a connection name held in a setting into a database on the server, opens a session on it,
 * and tells which statement tables a bank database uses. Lookups run on the caller's session and
 * match ConnectionInfo by location and name. Opening and the registered procedure share one
 * resolution, so both refuse the same names with a DbError.
 */
#include "server/reconciliation/DatabaseMap.h"

#include "server/api/DbError.h"
#include "server/Procedures.h"
#include "server/Session.h"

namespace server {

QString resolveDatabase(Session& s, const QString& setting, const QString& name) {
    const QString key = name.trimmed();
    if (key.isEmpty()) throw DbError(QStringLiteral("نام پايگاه داده در تنظيم %1 خالي است").arg(setting));
    // Both sides are lowered and the name is already trimmed, so " Sales " finds a row named
    // "SALES".
    const QVariant mapped =
        s.scalar(QStringLiteral("SELECT DatabaseName FROM Common.ConnectionInfo WHERE "
                                "SystemLocationSN = ? AND lower(ConnectionName) = lower(?)"),
                 {s.info().systemLocationId, key});
    const QString database = mapped.toString().trimmed();
    // An empty mapping is refused before the server is asked; the message gives the map's name,
    // not the database's.
    if (database.isEmpty() || !s.databaseExists(database))
        throw DbError(
            QStringLiteral("پايگاه داده «%1» كه تنظيم %2 نام مي برد در سرور وجود ندارد").arg(key, setting));
    return database;
}

// Resolution comes first, so a refused name throws before a connection is opened. The caller owns
// the result.
std::unique_ptr<Session> openMappedDatabase(Session& s, const QString& setting, const QString& name) {
    const QString database = resolveDatabase(s, setting, name);
    auto other = Session::open(s.server(), database, s.userName(), s.password());
    other->adoptSession(s);
    return other;
}

QString bankStatementForm(Session& s, const QString& name) {
    const QString form = s.scalar(QStringLiteral("SELECT BankForm FROM Common.ConnectionInfo WHERE "
                                                 "SystemLocationSN = ? AND lower(ConnectionName) = lower(?)"),
                                  {s.info().systemLocationId, name.trimmed()})
                             .toString()
                             .trimmed();
    // Returns the spelling listed here, not the stored one: "bankdocs" in the row gives
    // "Bankdocs".
    for (const QString& known : {QStringLiteral("BankBillMaster"), QStringLiteral("Bankdocs")})
        if (form.compare(known, Qt::CaseInsensitive) == 0) return known;
    throw DbError(QStringLiteral("براي پايگاه داده بانك «%1» در نقشه اتصالها شكل جدولهاي صورتحساب "
                                 "(BankBillMaster يا Bankdocs) تعيين نشده است")
                      .arg(name.trimmed()));
}

namespace {

// 1 the setting's key, 2 the name it holds; 3 out: the database.
int resolveDatabaseName(ProcCall& c) {
    // A refused name throws, so the output is set only on success.
    c.setOut(3, resolveDatabase(c.session(), c.text(1), c.text(2)));
    return 0;
}

} // namespace

void registerDatabaseMapProcedures(ProcedureRegistry& r) {
    using P = ParamDef;
    r.add({QStringLiteral("ResolveDatabaseName"),
           {P{QStringLiteral("@Setting")}, P{QStringLiteral("@Name")},
            P{QStringLiteral("@Database"), ParamType::Text, true}},
           resolveDatabaseName,
           true});
}

} // namespace server
