/*
 * Brings a database up to the current schema and supplies the helpers that schema steps call.
 * installSchema() walks the registered modules of one kind and compares each stored version with
 * the module's step list; a missing step runs in one transaction with the update of its version,
 * so an interrupted upgrade resumes at the step that failed. Notes from steps travel through a
 * thread-local pointer that is set for the duration of the run. The conversion helpers rebuild or
 * alter tables according to the engine.
 */
#include "server/Schema.h"

#include "server/api/DbError.h"
#include "server/Functions.h"
#include "server/Session.h"

#include <algorithm>
#include <mutex>
#include <QRegularExpression>
#include <QtEndian>

namespace server {

namespace {
const QList<SchemaModule>& modules() {
    static QList<SchemaModule> list;
    static std::once_flag once;
    std::call_once(once, [] { registerAllSchemas(list); });
    return list;
}

// The list that receives the notes of the run on this thread; while it is null, schemaNote() drops
// its text.
thread_local QStringList* t_notes = nullptr;

void ensureVersionTable(Session& s) {
    s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaVersion (Module VARCHAR(64) PRIMARY KEY, "
                          "Version INTEGER NOT NULL)"));
}
} // namespace

int schemaVersion(Session& s, const QString& module) {
    // Checked first because selecting from a missing table would throw. A module without a row
    // gives an empty value, which toInt() reads as 0.
    if (!s.tableExists(QStringLiteral("SchemaVersion"))) return 0;
    return s.scalar(QStringLiteral("SELECT Version FROM SchemaVersion WHERE Module = ?"), {module}).toInt();
}

int installSchema(Connection& connection, DatabaseKind kind, QStringList* notes) {
    // Works for a Session alone; another kind of Connection makes the cast throw std::bad_cast.
    return installSchema(dynamic_cast<Session&>(connection), kind, notes, {});
}

void createDatabase(const ServerAddress& server, const QString& database, const QString& user,
                    const QString& password) {
    Session::createDatabase(server, database, user, password);
}

void schemaNote(const QString& text) {
    if (t_notes) t_notes->append(text);
}

int installSchema(Session& s, DatabaseKind kind, QStringList* notes, const QHash<QString, int>& stopAt) {
    // Puts the previous list back also when a step throws, so no pointer to the caller's list is
    // left behind.
    struct NotesScope {
        QStringList* previous;
        explicit NotesScope(QStringList* n) : previous(t_notes) { t_notes = n; }
        ~NotesScope() { t_notes = previous; }
    } scope(notes);
    // On SQLite the functions were registered when the connection opened.
    if (!s.isSQLite()) installPostgresFunctions(s);
    ensureVersionTable(s);
    int applied = 0;
    for (const SchemaModule& m : modules()) {
        if (m.kind != kind) continue;
        // With five steps, a stop at 3 and version 1 stored, the steps at index 1 and 2 run and
        // version 3 is kept. A stored version at or past the limit runs nothing; there is no way
        // down.
        const int last = int(std::min<qsizetype>(m.steps.size(), stopAt.value(m.name, int(m.steps.size()))));
        for (int step = schemaVersion(s, m.name); step < last; ++step) {
            Transaction t(s);
            // A second installer waits here and then finds the step done.
            s.lockNumbering(QStringLiteral("schema-") + s.databaseName());
            if (schemaVersion(s, m.name) > step) {
                t.commit();
                continue;
            }
            m.steps[step](s);
            // Delete and insert together serve both the first step, which has no row yet, and the
            // later ones.
            s.exec(QStringLiteral("DELETE FROM SchemaVersion WHERE Module = ?"), {m.name});
            s.exec(QStringLiteral("INSERT INTO SchemaVersion (Module, Version) VALUES (?, ?)"),
                   {m.name, step + 1});
            t.commit();
            ++applied;
        }
    }
    return applied;
}

namespace {

// SQLite keeps a column's type in the table's text: the table is built again with the new types
// and the rows copied through the conversion function.
void convertSQLite(Session& s, const QString& table, const QStringList& columns) {
    QString create =
        s.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
            .toString();
    if (create.isEmpty()) throw DbError::failure(QStringLiteral("No table %1").arg(table));
    // Read before DROP TABLE, which takes indexes and triggers with it. Indexes that SQLite makes
    // for constraints have no SQL text and return with the table itself.
    const RowSet others = s.select(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') "
                       "AND sql IS NOT NULL"),
        {table});
    const RowSet info = s.select(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    const QString work = table + QStringLiteral("__money");
    // Anchored at the start so that just the table's own name changes: Doc becomes Doc__money,
    // while later mentions of Doc stay.
    create.replace(QRegularExpression(QStringLiteral("^CREATE TABLE\\s+\"?%1\"?").arg(table),
                                      QRegularExpression::CaseInsensitiveOption),
                   QStringLiteral("CREATE TABLE ") + work);
    QStringList copied, converted;
    for (const QVariantList& c : info.rows) {
        const QString name = c.value(1).toString();
        copied << name;
        const bool money = columns.contains(name, Qt::CaseInsensitive);
        converted << (money ? QStringLiteral("daftar_money_units(%1)").arg(name) : name);
        if (money)
            create.replace(QRegularExpression(QStringLiteral("\\b%1\\s+REAL\\b").arg(name),
                                              QRegularExpression::CaseInsensitiveOption),
                           name + QStringLiteral(" BIGINT"));
    }
    // The views that read the table keep naming it; they are not parsed again on the rename.
    s.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    s.exec(create);
    s.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
               .arg(work, copied.join(QLatin1Char(',')), converted.join(QLatin1Char(',')), table));
    s.exec(QStringLiteral("DROP TABLE %1").arg(table));
    s.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(work, table));
    s.exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    // Run after the rename, since their texts name the original table.
    for (const QVariantList& o : others.rows)
        s.exec(o.value(0).toString());
}

// PostgreSQL will not change the type of a column a view reads: those views are dropped and made
// again from their own definitions.
void convertPostgres(Session& s, const QString& table, const QStringList& columns) {
    const RowSet views = s.select(
        QStringLiteral("SELECT DISTINCT v.relname, pg_get_viewdef(v.oid) FROM pg_depend d "
                       "JOIN pg_rewrite r ON r.oid = d.objid JOIN pg_class v ON v.oid = r.ev_class "
                       "WHERE d.refobjid = to_regclass(?) AND v.relkind = 'v' AND v.oid <> d.refobjid"),
        {table.toLower()});
    // The definitions were fetched above, because they vanish with the views.
    for (const QVariantList& v : views.rows)
        s.exec(QStringLiteral("DROP VIEW %1").arg(v.value(0).toString()));
    for (const QString& c : columns)
        s.exec(
            QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT, ALTER COLUMN %2 TYPE BIGINT USING "
                           "round(%2::text::numeric * 10000)::bigint, ALTER COLUMN %2 SET DEFAULT 0")
                .arg(table, c));
    for (const QVariantList& v : views.rows)
        s.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.value(0).toString(), v.value(1).toString()));
}

} // namespace

void convertToMoneyColumns(Session& s, const QString& table, const QStringList& columns) {
    if (s.isSQLite())
        convertSQLite(s, table, columns);
    else
        convertPostgres(s, table, columns);
}

// Both engines end with the old TimeStamp plus one, but SQLite triggers cannot change the new row
// and need a second UPDATE. That update does not fire the trigger again while SQLite's
// recursive_triggers setting has its default, off.
void addRowVersion(Session& s, const QString& table) {
    if (s.isSQLite()) {
        // _rowid_ names the row id also in a table that has a column called rowid.
        s.exec(
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_rowversion AFTER UPDATE ON %1 FOR EACH ROW BEGIN "
                           "UPDATE %1 SET TimeStamp = OLD.TimeStamp + 1 WHERE _rowid_ = NEW._rowid_; END")
                .arg(table));
    } else {
        s.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1_rowversion ON %1").arg(table));
        s.exec(QStringLiteral("CREATE TRIGGER %1_rowversion BEFORE UPDATE ON %1 FOR EACH ROW "
                              "EXECUTE FUNCTION public.daftar_bump_rowversion()")
                   .arg(table));
    }
}

// The most significant byte comes first: version 258 gives six zero bytes, then 1 and 2.
QByteArray rowVersionToBytes(qint64 version) {
    QByteArray b(8, '\0');
    qToBigEndian<qint64>(version, b.data());
    return b;
}

qint64 rowVersionFromBytes(const QByteArray& bytes) {
    // The conversion reads eight bytes without looking at the size.
    if (bytes.size() != 8) throw DbError::failure(QStringLiteral("A row version has 8 bytes"));
    return qFromBigEndian<qint64>(bytes.constData());
}

} // namespace server
