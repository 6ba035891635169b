#pragma once

#include "server/api/Connection.h"
#include "server/api/DbError.h"
#include "server/api/Engine.h"
#include "server/api/RowSet.h"

#include <functional>
#include <memory>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// One connection to one database of a server. Statements take bound values only. Cross-database
// names are written Db.Table (the forms Db..Table, Db.dbo.Table and dbo.Function are accepted and
// rewritten); temporary tables may be written #name.
class Session : public Connection {
public:
    using Options = Connection::Options;

    // Creates database `database` on the server when it does not exist yet (a data file or a schema).
    static void createDatabase(const ServerAddress& server, const QString& database,
                               const QString& user = QString(), const QString& password = QString());
    // Opens database `database` on the server. Throws DbError when it does not exist or cannot be opened.
    static std::unique_ptr<Session> open(const ServerAddress& server, const QString& database,
                                         const QString& user, const QString& password,
                                         const Options& options);
    static std::unique_ptr<Session> open(const ServerAddress& server, const QString& database,
                                         const QString& user = QString(),
                                         const QString& password = QString());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Engine engine() const override { return m_server.engine; }
    const ServerAddress& server() const { return m_server; }
    const QString& databaseName() const override { return m_database; }
    const QString& userName() const { return m_user; }
    const QString& password() const { return m_password; }
    QSqlDatabase& db() { return m_db; }

    // The login procedures write it; everything else reads it.
    SessionInfo& info() { return m_info; }
    const SessionInfo& info() const override { return m_info; }

    // Runs one statement; throws DbError. The query is positioned before its first row.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {}) override;
    // Runs a statement that returns no rows through the connection's prepared statements;
    // returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& binds = {});
    // Reads every row into memory.
    RowSet select(const QString& sql, const QVariantList& binds = {}) override;
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) override;
    // Runs an INSERT and returns the generated key of column `idColumn`.
    qint64 insert(const QString& sql, const QVariantList& binds, const QString& idColumn) override;
    // Runs statements one after the other (schema installation).
    void execAll(const QStringList& statements);

    // Transactions nest: the outermost one is a real transaction (on SQLite it takes the write
    // lock at once), inner ones are savepoints.
    void begin() override;
    // An outermost transaction that is rolled back as a whole on any refusal: the procedures
    // called in it keep no savepoints of their own.
    void beginWhole() override;
    bool inWholeTransaction() const { return m_whole && m_depth > 0; }
    // Facts the procedures may keep for the rest of the current outermost transaction (a
    // voucher's checks, the code lengths); forgotten when it ends.
    QVariant memo(const QString& key) const {
        return m_depth > 0 ? m_transactionMemo.value(key) : QVariant();
    }
    void setMemo(const QString& key, const QVariant& value) {
        if (m_depth > 0) m_transactionMemo.insert(key, value);
    }
    void forget(const QString& key) { m_transactionMemo.remove(key); }
    // Runs `step` as the outermost transaction commits, before its last statement (in the order
    // given); a step that throws leaves the transaction open for the caller to roll back.
    void beforeCommit(std::function<void(Session&)> step) {
        if (m_depth > 0) m_beforeCommit.push_back(std::move(step));
    }
    void commit() override;
    void rollback() override;
    int transactionDepth() const override { return m_depth; }
    int call(const QString& procedure, QVariantList& args, RowSet* rows = nullptr) override;
    void adoptSession(const Connection& other) override { m_info = other.info(); }
    bool lost() const override { return m_lost; }

    // Serialises concurrent numbering within the current transaction.
    void lockNumbering(const QString& key);

    bool tempTableExists(const QString& name) override;
    void dropTempTable(const QString& name) override;
    // Routes reads of these tables to the same-named tables of database `database`.
    void mapTablesToDatabase(const QString& database, const QStringList& tables) override;

    // Database names this server holds (data files or schemas).
    bool databaseExists(const QString& name) override;
    bool tableExists(const QString& table) override;

    // The statement as the engine takes it.
    QString translate(const QString& sql);

    // The engine-specific forms of a few type and clause tokens used in schema scripts:
    // {ID} identity key, {REAL} double, {MONEY} an amount's count of ten-thousandths, {BLOB} bytes,
    // {DATETIME} time stamp, {NOW} server time.
    QString ddl(const QString& text) const;

    // The server's current local time.
    QDateTime serverTime() override;

    // What this connection has asked of the engine: the statements run and the exchanges with the
    // server they took (preparing a statement is one more; a bound statement run once is prepared,
    // run and released).
    struct Traffic {
        qint64 statements = 0, exchanges = 0;
    };
    Traffic traffic() const { return m_traffic; }

private:
    Session(const ServerAddress& server, const QString& database, const QString& user,
            const QString& password);
    void connect(const Options& options, bool mustExist);
    void openSQLite(const Options& options, bool mustExist);
    void openPostgres(const Options& options, bool mustExist);
    void ensureAttached(const QString& database);
    static int onBusy(void* session, int attempt);
    void waitEnded();
    QString dataFile(const QString& database) const;
    [[noreturn]] void fail(const QSqlQuery& q, const QString& sql);
    // The prepared statement of this text with the values bound, executed.
    QSqlQuery& run(const QString& sql, const QVariantList& binds);
    // A select read straight from SQLite's statement, without a variant per value in between;
    // false (nothing done) for values it does not bind itself.
    bool selectSQLite(const QString& text, const QVariantList& binds, RowSet& out);
    sqlite3* sqliteHandle() const;
    void finalizeStatements();
    [[noreturn]] void nativeFail(int code, const QString& message, const QString& sql);

    ServerAddress m_server;
    QString m_database;
    QString m_user;
    QString m_password;
    QString m_connectionName;
    QSqlDatabase m_db;
    SessionInfo m_info;
    int m_depth = 0;
    bool m_whole = false;     // the outermost transaction is undone as a whole on any refusal
    QSet<QString> m_attached; // lower-case names attached on SQLite
    QHash<QString, QString> m_translated;
    // Bound statements stay prepared for the connection's life, keyed by their text.
    QHash<QString, std::shared_ptr<QSqlQuery>> m_prepared;
    QHash<QString, sqlite3_stmt*> m_statements; // the same for the selects read from SQLite
    QHash<QString, QVariant> m_transactionMemo;
    Traffic m_traffic;
    int m_busyTimeoutMs = 0;
    bool m_waiting = false; // a statement waits for another program's hold on the data
    bool m_lost = false;
    std::vector<std::function<void(Session&)>> m_beforeCommit;
};

// The fixed 64-bit key of a numbering lock (stable across processes).
qint64 lockKey(const QString& key);

} // namespace server
