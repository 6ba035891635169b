/*
 * Carries SQL statements, queries and procedure calls to one server session, and opens, renews and
 * closes that session. The work runs through guard, whose bool tells whether it succeeded. A lost
 * session is replaced by a fresh one, which then gets the remembered table mappings again and is
 * handed to Renewed for the rest of its setup. CCommand collects parameters by position and runs
 * its procedure on the same connection.
 */
#include "platform/CConnection.h"

#include "server/api/Procedure.h"

#include <QRegularExpression>

CCommand::CCommand(CConnection& connection, const QString& procedure)
    : m_conn(connection), m_name(procedure) {}

// Makes one empty slot per declared parameter and one more in front, so a procedure with 3
// parameters gets slots 0 to 3. Values set earlier are dropped. An unknown procedure adds an error
// and leaves the slots alone.
bool CCommand::Refresh() {
    const QList<server::ParamDef>* params = server::procedureParameters(m_name);
    if (!params) {
        m_conn.addError(QStringLiteral("Could not find stored procedure '%1'.").arg(m_name));
        return false;
    }
    m_values = QVariantList(params->size() + 1);
    return true;
}

// A position past the end widens the list with empty slots, so this also works without Refresh.
void CCommand::setParameter(int position, const QVariant& value) {
    if (position >= m_values.size()) m_values.resize(position + 1);
    m_values[position] = value;
}

// `rows` may be null when the caller wants no result set; on failure it is left as it was.
bool CCommand::Execute(Recordset* rows) {
    server::RowSet result;
    const bool ok = m_conn.guard([&](server::Connection& s) { s.call(m_name, m_values, &result); });
    if (ok && rows) *rows = Recordset(std::move(result));
    return ok;
}

CConnection::CConnection(const QString& server, const QString& database, const QString& user,
                         const QString& password)
    : m_serverText(server), m_database(database), m_user(user), m_password(password) {}

CConnection::~CConnection() = default;

// The old session is dropped first, so after a failure the connection is closed. A bad address and
// a refused login both end as an added error and false, not as an exception.
bool CConnection::OpenConnection() {
    m_session.reset();
    server::ServerAddress address;
    QString error;
    if (!server::ServerAddress::parse(m_serverText, address, &error)) {
        addError(error);
        return false;
    }
    try {
        server::Connection::Options options;
        options.connectTimeoutSeconds = ConnectionTimeout;
        m_session = server::Connection::open(address, m_database, m_user, m_password, options);
        return true;
    } catch (const server::DbError& e) {
        addError(e.message());
        return false;
    }
}

server::Connection& CConnection::Connection() {
    // After Done, or before a successful opening, there is no session to hand out, and the caller
    // gets a DbError.
    if (!m_session) throw server::DbError(QStringLiteral("Connection is not open"));
    // A failed renewal leaves the lost session, which answers every call with its message.
    if (ConnectionLost()) renew();
    return *m_session;
}

bool CConnection::renew() {
    // OpenConnection resets m_session, so the lost session is moved aside first and put back if
    // reopening fails.
    std::unique_ptr<server::Connection> lost = std::move(m_session);
    // Marks where the new errors begin. With 2 errors already kept, the lost message goes in at
    // index 2, ahead of the reason why reopening failed. m_refusals gets an entry at the same
    // index to stay in step with m_errors.
    const qsizetype before = m_errors.size();
    if (!OpenConnection()) {
        m_session = std::move(lost);
        m_errors.insert(before, server::Connection::lostMessage());
        m_refusals.insert(before, false);
        return false;
    }
    try {
        // Mappings belong to a session, so the new one has to be given them all again, in their
        // first order.
        for (const auto& [prefix, tables] : m_mapped)
            m_session->mapTablesToDatabase(prefix, tables);
    } catch (const server::DbError& e) {
        addError(e.message());
        return false;
    }
    // Without a Renewed handler the renewal is complete here; otherwise the handler's answer
    // decides.
    return !Renewed || Renewed(*this);
}

void CConnection::Done() {
    m_session.reset();
}

// Opens another connection with the same server, login data, timeouts and flags. It returns an
// object even when opening fails, so the caller has to check isOpen; the error is kept by the new
// connection.
std::unique_ptr<CConnection> CConnection::OpenSecondConnection() const {
    auto c = std::make_unique<CConnection>(m_serverText, m_database, m_user, m_password);
    c->ConnectionTimeout = ConnectionTimeout;
    c->CommandTimeout = CommandTimeout;
    c->m_optionFlags = m_optionFlags;
    c->OpenConnection();
    if (SessionLogin) {
        // The login is stored even if opening failed, and also as Renewed, so that a later renewal
        // logs in again.
        c->SessionLogin = SessionLogin;
        c->Renewed = SessionLogin;
        if (c->isOpen()) SessionLogin(*c);
    } else if (m_session && c->m_session) {
        // A connection opened without a login (the admin tool, tests) lends its session as it is.
        c->m_session->adoptSession(*m_session);
    }
    return c;
}

bool CConnection::Execute(const QString& sql, const QVariantList& binds) {
    return guard([&](server::Connection& s) { s.exec(sql, binds); });
}

// On failure the recordset stays invalid, which callers test with isValid; a query that finds
// nothing is valid with a count of 0.
Recordset CConnection::OpenRecordset(const QString& sql, const QVariantList& binds) {
    Recordset rs;
    guard([&](server::Connection& s) { rs = Recordset(s.select(sql, binds)); });
    return rs;
}

QVariant CConnection::Scalar(const QString& sql, const QVariantList& binds) {
    QVariant v;
    guard([&](server::Connection& s) { v = s.scalar(sql, binds); });
    return v;
}

Recordset CConnection::OpenForUpdate(const QString& table, const QVariantMap& where,
                                     const QStringList& keyColumns) {
    // Names cannot be bound like values, so each must be a plain identifier, with at most one dot:
    // AccountMaster passes, a name with a space or a semicolon does not.
    static const QRegularExpression ident(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    auto checked = [&](const QString& name) {
        if (!ident.match(name).hasMatch())
            throw server::DbError(QStringLiteral("Invalid name: %1").arg(name));
        return name;
    };
    Recordset rs;
    guard([&](server::Connection& s) {
        QStringList conds;
        QVariantList binds;
        for (auto it = where.cbegin(); it != where.cend(); ++it) {
            conds << checked(it.key()) + QStringLiteral(" = ?");
            binds << it.value();
        }
        QString sql = QStringLiteral("SELECT * FROM ") + checked(table);
        // Without conditions the whole table is read.
        if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        rs = Recordset(s.select(sql, binds));
        // Key columns are checked now, because the update below puts them into its SQL as they
        // are.
        for (const QString& k : keyColumns)
            checked(k);
    });
    if (!rs.isValid()) return rs;
    // The writer keeps its own copies of the names but only a pointer to this connection, which
    // must therefore outlive any update made through the recordset.
    rs.makeUpdatable(
        keyColumns, [this, table, keyColumns, checked](const QVariantMap& changes, const QVariantList& key) {
            return guard([&](server::Connection& s) {
                QStringList sets, conds;
                QVariantList binds;
                for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
                    sets << checked(it.key()) + QStringLiteral(" = ?");
                    binds << it.value();
                }
                for (int i = 0; i < keyColumns.size(); ++i) {
                    conds << keyColumns[i] + QStringLiteral(" = ?");
                    binds << key.value(i);
                }
                // The values are bound in the order of the question marks: first the changed
                // columns, then the key. A change of a with key k gives SET a = ? WHERE k = ?.
                s.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(table, sets.join(QStringLiteral(", ")), conds.join(QStringLiteral(" AND "))),
                       binds);
            });
        });
    return rs;
}

// The caller's list starts at the first parameter, so an empty slot is put in front for the call
// and cut off again afterwards. On failure kCallFailed comes back and `values` stays unchanged.
int CConnection::ExecSP(const QString& name, QVariantList& values) {
    QVariantList args;
    args.reserve(values.size() + 1);
    args << QVariant();
    args << values;
    int result = kCallFailed;
    const bool ok = guard([&](server::Connection& s) { result = s.call(name, args); });
    if (!ok) return kCallFailed;
    // Every parameter comes back, also those the caller left out.
    values = args.mid(1);
    return result;
}

// Takes the values by copy, so output parameters do not reach the caller; only the rows do.
Recordset CConnection::ExecSPRecordset(const QString& name, QVariantList values) {
    QVariantList args;
    args << QVariant() << values;
    server::RowSet rows;
    if (!guard([&](server::Connection& s) { s.call(name, args, &rows); })) return Recordset();
    return Recordset(std::move(rows));
}

bool CConnection::BeginTrans() {
    return guard([](server::Connection& s) { s.begin(); });
}
bool CConnection::BeginWholeTrans() {
    return guard([](server::Connection& s) { s.beginWhole(); });
}

bool CConnection::CommitTrans() {
    // The transaction went with a lost connection.
    if (ConnectionLost()) {
        // Checked before the session is asked for, as a renewed session would have no transaction
        // to commit; the caller must learn that its work is gone.
        addError(server::Connection::lostMessage());
        return false;
    }
    return guard([](server::Connection& s) { s.commit(); });
}
bool CConnection::RollbackTrans() {
    // Nothing is left to undo once the session is lost, so this counts as success.
    if (ConnectionLost()) return true;
    return guard([](server::Connection& s) { s.rollback(); });
}
// A missing or lost session holds no transaction and answers 0.
int CConnection::TransactionDepth() const {
    return m_session && !m_session->lost() ? m_session->transactionDepth() : 0;
}

// Answers false also when the question itself fails.
bool CConnection::TempTableExists(const QString& name) {
    bool exists = false;
    guard([&](server::Connection& s) { exists = s.tempTableExists(name); });
    return exists;
}

bool CConnection::DropTempTable(const QString& name) {
    return guard([&](server::Connection& s) { s.dropTempTable(name); });
}

bool CConnection::MapTablesToDatabase(const QString& prefix, const QStringList& tables) {
    if (!guard([&](server::Connection& s) { s.mapTablesToDatabase(prefix, tables); })) return false;
    // Noted only after the session accepted it, so that renew repeats just the mappings that
    // worked.
    m_mapped.append({prefix, tables});
    return true;
}
