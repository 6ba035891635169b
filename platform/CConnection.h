#pragma once

#include "platform/Recordset.h"
#include "server/api/Connection.h"
#include "server/api/DbError.h"
#include "server/api/Engine.h"

#include <functional>
#include <memory>
#include <QStringList>
#include <QVariant>

class CConnection;

// A procedure called by position: position 0 is the return value, 1.. the parameters in order.
class CCommand {
public:
    CCommand(CConnection& connection, const QString& procedure);
    QString CommandText() const { return m_name; }
    int CommandTimeout = 3000;
    // Reads the parameter list of the procedure; false when there is no such procedure.
    bool Refresh();
    int parameterCount() const { return static_cast<int>(m_values.size()) - 1; }
    void setParameter(int position, const QVariant& value);
    QVariant parameter(int position) const { return m_values.value(position); }
    // Runs the procedure; false on an error (see CConnection::Errors).
    bool Execute(Recordset* rows = nullptr);

private:
    CConnection& m_conn;
    QString m_name;
    QVariantList m_values;
};

// The connection object: one connection to one database of a server, through which all work of a
// window goes. Errors are kept, first one first, for the caller to show; callers clear them before a
// call. Values always travel as bound parameters.
class CConnection {
public:
    // The call failed with a database error; see Errors().
    static constexpr int kCallFailed = -2147483647;

    CConnection(const QString& server, const QString& database, const QString& user, const QString& password);
    ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // Settings kept for the callers that set them; the connection does not need a file.
    QString IniFileName;
    bool IniFileSectionHasDBName = false;
    int ConnectionTimeout = 60;
    int CommandTimeout = 3000;

    bool OpenConnection();
    bool isOpen() const { return m_session != nullptr; }
    // The server dropped the connection: the next call opens it again first (its transaction
    // and temporary tables are gone; a cut write is never sent again on its own).
    bool ConnectionLost() const { return m_session && m_session->lost(); }
    // Run on the connection opened again, before the call that asked for it; false refuses that
    // call with the errors it kept. The mapped tables come back by themselves.
    std::function<bool(CConnection&)> Renewed;
    // Sets the session of another connection of this login through the server's login procedures:
    // a second connection runs it as it opens and again when it is opened anew.
    std::function<bool(CConnection&)> SessionLogin;
    // The open connection that all work and temporary tables share.
    server::Connection& Connection();
    void Done();

    QString SQLServerName() const { return m_serverText; }
    QString SQLDatabaseName() const { return m_database; }
    QString SQLUserId() const { return m_user; }
    QString SQLPassword() const { return m_password; }
    void SetOptionFlags(int flags) { m_optionFlags |= flags; }
    int OptionFlags() const { return m_optionFlags; }

    // A second connection to the same database with the same settings.
    std::unique_ptr<CConnection> OpenSecondConnection() const;

    // Statements and lists. False or an invalid recordset on error.
    bool Execute(const QString& sql, const QVariantList& binds = {});
    Recordset OpenRecordset(const QString& sql, const QVariantList& binds = {});
    QVariant Scalar(const QString& sql, const QVariantList& binds = {});
    // The rows of `table` matching the conditions (column = value), writable through Update;
    // the key columns identify the row when it is written back.
    Recordset OpenForUpdate(const QString& table, const QVariantMap& where, const QStringList& keyColumns);

    // Procedures by value list: values in parameter order; outputs come back into the list. Returns
    // the procedure's result (0 = success) or kCallFailed.
    int ExecSP(const QString& name, QVariantList& values);
    template <typename... Args> int ExecSP(const QString& name, Args&... values) {
        QVariantList list{QVariant::fromValue(values)...};
        const int r = ExecSP(name, list);
        int i = 0;
        ((values = list.value(i++).template value<std::remove_reference_t<Args>>()), ...);
        return r;
    }
    Recordset ExecSPRecordset(const QString& name, QVariantList values);
    CCommand Command(const QString& procedure) { return CCommand(*this, procedure); }

    bool BeginTrans();
    // A transaction that the caller undoes as a whole on any refusal (no savepoint per call).
    bool BeginWholeTrans();
    bool CommitTrans();
    bool RollbackTrans();
    int TransactionDepth() const;

    bool TempTableExists(const QString& name);
    bool DropTempTable(const QString& name);
    // Routes the tables to another database ("DurvaneSecurity.." or "DurvaneSecurity").
    bool MapTablesToDatabase(const QString& prefix, const QStringList& tables);

    // Errors of the calls since ClearErrors, first one first.
    const QStringList& Errors() const { return m_errors; }
    QString FirstErrorText() const { return m_errors.value(0); }
    // Whether the first error is a refusal of a check (a procedure said no with its message);
    // false for a failure of the engine or the connection, and when there is no error.
    bool FirstErrorIsRefusal() const { return !m_refusals.isEmpty() && m_refusals.first(); }
    void ClearErrors() {
        m_errors.clear();
        m_refusals.clear();
    }

    // Runs `f` on the session, turning a database error into a kept error; false on error.
    template <typename F> bool guard(F&& f) {
        if (!m_session) {
            addError(QStringLiteral("Connection is not open"));
            return false;
        }
        if (ConnectionLost() && !renew()) return false;
        try {
            f(*m_session);
            return true;
        } catch (const server::DbError& e) {
            addError(e.message(), e.isRefusal());
            return false;
        }
    }

private:
    friend class CCommand;
    bool renew();
    void addError(const QString& text, bool refusal = false) {
        m_errors << text;
        m_refusals << refusal;
    }

    QString m_serverText;
    QString m_database;
    QString m_user;
    QString m_password;
    int m_optionFlags = 0;
    std::unique_ptr<server::Connection> m_session;
    QList<std::pair<QString, QStringList>> m_mapped;
    QStringList m_errors;
    QList<bool> m_refusals;
};

// A transaction of the connection that rolls back on every way out unless it was committed.
class CTransaction {
public:
    enum Mode { Nested, Whole };
    explicit CTransaction(CConnection& connection, Mode mode = Nested)
        : m_conn(connection), m_open(mode == Whole ? connection.BeginWholeTrans() : connection.BeginTrans()) {
    }
    ~CTransaction() {
        if (m_open) m_conn.RollbackTrans();
    }
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;
    bool isOpen() const { return m_open; }
    bool commit() {
        if (!m_open) return false;
        m_open = false;
        return m_conn.CommitTrans();
    }

private:
    CConnection& m_conn;
    bool m_open;
};
