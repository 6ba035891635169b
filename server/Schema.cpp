#include "server/Schema.h"

#include "server/DbError.h"
#include "server/Functions.h"
#include "server/Session.h"

#include <QtEndian>
#include <mutex>

namespace server {

namespace {
const QList<SchemaModule>& modules() {
    static QList<SchemaModule> list;
    static std::once_flag once;
    std::call_once(once, [] { registerAllSchemas(list); });
    return list;
}

void ensureVersionTable(Session& s) {
    s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaVersion (Module VARCHAR(64) PRIMARY KEY, "
                          "Version INTEGER NOT NULL)"));
}
} // namespace

int schemaVersion(Session& s, const QString& module) {
    if (!s.tableExists(QStringLiteral("SchemaVersion"))) return 0;
    return s.scalar(QStringLiteral("SELECT Version FROM SchemaVersion WHERE Module = ?"), {module}).toInt();
}

int installSchema(Session& s, DatabaseKind kind) {
    if (!s.isSQLite()) installPostgresFunctions(s);
    ensureVersionTable(s);
    int applied = 0;
    for (const SchemaModule& m : modules()) {
        if (m.kind != kind) continue;
        for (int step = schemaVersion(s, m.name); step < m.steps.size(); ++step) {
            Transaction t(s);
            // A second installer waits here and then finds the step done.
            s.lockNumbering(QStringLiteral("schema-") + s.databaseName());
            if (schemaVersion(s, m.name) > step) {
                t.commit();
                continue;
            }
            m.steps[step](s);
            s.exec(QStringLiteral("DELETE FROM SchemaVersion WHERE Module = ?"), {m.name});
            s.exec(QStringLiteral("INSERT INTO SchemaVersion (Module, Version) VALUES (?, ?)"), {m.name, step + 1});
            t.commit();
            ++applied;
        }
    }
    return applied;
}

void addRowVersion(Session& s, const QString& table) {
    if (s.isSQLite()) {
        // _rowid_ names the row id also in a table that has a column called rowid.
        s.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_rowversion AFTER UPDATE ON %1 FOR EACH ROW BEGIN "
                              "UPDATE %1 SET TimeStamp = OLD.TimeStamp + 1 WHERE _rowid_ = NEW._rowid_; END")
                   .arg(table));
    } else {
        s.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1_rowversion ON %1").arg(table));
        s.exec(QStringLiteral("CREATE TRIGGER %1_rowversion BEFORE UPDATE ON %1 FOR EACH ROW "
                              "EXECUTE FUNCTION public.daftar_bump_rowversion()")
                   .arg(table));
    }
}

QByteArray rowVersionToBytes(qint64 version) {
    QByteArray b(8, '\0');
    qToBigEndian<qint64>(version, b.data());
    return b;
}

qint64 rowVersionFromBytes(const QByteArray& bytes) {
    if (bytes.size() != 8) throw DbError(QStringLiteral("A row version has 8 bytes"));
    return qFromBigEndian<qint64>(bytes.constData());
}

} // namespace server
