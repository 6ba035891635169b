#pragma once

#include "server/api/Installation.h"
#include "server/api/RowVersion.h"

#include <functional>
#include <QHash>
#include <QList>
#include <QString>

namespace server {

class Session;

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
// steps applied. What a step reports for the administrator (schemaNote) is added to `notes`. A
// module named in `stopAt` is taken only up to that many steps (a database of an older program).
int installSchema(Session& session, DatabaseKind kind, QStringList* notes = nullptr,
                  const QHash<QString, int>& stopAt = {});

// A line for the administrator from a step that is being applied.
void schemaNote(const QString& text);

// Turns double columns holding rials into integer counts of ten-thousandths: each double through
// its shortest round-trip decimal text, rounded half away from zero to four decimals. The table's
// indexes, triggers and the views that read it stay as they were.
void convertToMoneyColumns(Session& session, const QString& table, const QStringList& columns);

// The version of a module in the session's database (0 when not installed).
int schemaVersion(Session& session, const QString& module);

// Adds the row version to a table: a 64-bit TimeStamp column that every update raises by one.
void addRowVersion(Session& session, const QString& table);

} // namespace server
