#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace server {

class Session;

// The kinds of database an installation holds.
enum class DatabaseKind { Security, Common, Accounting };

inline constexpr const char* kSecurityDatabase = "DurvaneSecurity";
inline constexpr const char* kCommonDatabase = "Common";

// The schema of one subsystem in one kind of database: numbered steps, each applied once, in
// order, in a transaction of its own. The version reached is kept in the database's SchemaVersion.
struct SchemaModule {
    QString name;
    DatabaseKind kind;
    QList<std::function<void(Session&)>> steps;
};

// Registers the schema modules of each subsystem (listed in Registry.cpp).
void registerAllSchemas(QList<SchemaModule>& modules);

// Installs or upgrades every module of that kind on the session's database; returns the number of
// steps applied.
int installSchema(Session& session, DatabaseKind kind);

// The version of a module in the session's database (0 when not installed).
int schemaVersion(Session& session, const QString& module);

// Adds the row version to a table: a 64-bit TimeStamp column that every update raises by one.
void addRowVersion(Session& session, const QString& table);

// The row version as the client receives it: 8 bytes, most significant first.
QByteArray rowVersionToBytes(qint64 version);
qint64 rowVersionFromBytes(const QByteArray& bytes);

} // namespace server
