#pragma once

#include "server/api/Engine.h"
#include "server/api/RowSet.h"
#include "server/api/SessionInfo.h"

#include <functional>
#include <memory>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace server {

// One connection to one database of a server, as the client sees it: statements with bound
// values, transactions, the procedures called by position, and the session the server's login
// set on it. Cross-database names are written Db.Table (Db..Table, Db.dbo.Table and dbo.Function
// are accepted); temporary tables may be written #name. Every failure throws DbError.
class Connection {
public:
    struct Options {
        int busyTimeoutMs = 30000;
        int connectTimeoutSeconds = 60;
    };
    // Told with true when a statement starts waiting for another program's hold on a data file and
    // with false when the wait ends (the windows show a busy cursor meanwhile). Set once at start.
    static void setWaitNotice(std::function<void(bool waiting)> notice);
    // Opens database `database` on the server; throws DbError when it does not exist or cannot
    // be opened.
    static std::unique_ptr<Connection> open(const ServerAddress& server, const QString& database,
                                            const QString& user, const QString& password,
                                            const Options& options);

    virtual ~Connection() = default;

    virtual Engine engine() const = 0;
    bool isSQLite() const { return engine() == Engine::SQLite; }
    virtual const QString& databaseName() const = 0;
    virtual const SessionInfo& info() const = 0;

    // Runs one statement; the query is positioned before its first row.
    virtual QSqlQuery exec(const QString& sql, const QVariantList& binds = {}) = 0;
    // Reads every row into memory.
    virtual RowSet select(const QString& sql, const QVariantList& binds = {}) = 0;
    // The first column of the first row, or an invalid QVariant when there is no row.
    virtual QVariant scalar(const QString& sql, const QVariantList& binds = {}) = 0;
    // Runs an INSERT and returns the generated key of column `idColumn`.
    virtual qint64 insert(const QString& sql, const QVariantList& binds, const QString& idColumn) = 0;

    // Transactions nest: the outermost one is a real transaction, inner ones are savepoints.
    virtual void begin() = 0;
    // An outermost transaction that is undone as a whole on any refusal (a voucher's save): the
    // procedures called in it keep no savepoints of their own.
    virtual void beginWhole() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual int transactionDepth() const = 0;

    // Calls a stored procedure: `args` holds position 0 for the return value and one slot per
    // parameter (missing slots are added); outputs come back in their slots. Returns the return
    // value. A refusal throws DbError after rolling back what the procedure did.
    virtual int call(const QString& procedure, QVariantList& args, RowSet* rows = nullptr) = 0;

    virtual bool tableExists(const QString& table) = 0;
    // Database names this server holds (data files or schemas).
    virtual bool databaseExists(const QString& name) = 0;
    virtual bool tempTableExists(const QString& name) = 0;
    virtual void dropTempTable(const QString& name) = 0;
    // Routes reads of these tables to the same-named tables of database `database`.
    virtual void mapTablesToDatabase(const QString& database, const QStringList& tables) = 0;

    // The database server's current local time.
    virtual QDateTime serverTime() = 0;

    // A second connection of the same client takes over the session the server set on `other`.
    virtual void adoptSession(const Connection& other) = 0;

    // True once the server has dropped the connection (a restart, a network cut): nothing more
    // can run on it, and its transaction and temporary tables are gone.
    virtual bool lost() const = 0;
    // The message of a lost connection.
    static QString lostMessage();
};

// A transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& c) : m_c(c) { m_c.begin(); }
    ~Transaction() {
        if (!m_done) {
            try {
                m_c.rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        m_c.commit();
        m_done = true;
    }

private:
    Connection& m_c;
    bool m_done = false;
};

} // namespace server
