#pragma once

#include "server/api/Procedure.h"
#include "server/api/RowSet.h"

#include <functional>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace server {

class Session;

// One call of a stored procedure: its arguments by position (position 0 holds the return value),
// the session it runs on, and the rows it may return.
class ProcCall {
public:
    ProcCall(Session& session, QVariantList& args) : m_session(session), m_args(args) {}
    Session& session() { return m_session; }
    // Arguments are numbered from 1 in parameter order.
    QVariant arg(int position) const { return m_args.value(position); }
    QString text(int position) const { return m_args.value(position).toString(); }
    qint64 integer(int position) const { return m_args.value(position).toLongLong(); }
    // A text argument as its column takes it: refused (a DbError with one Persian message) when
    // it holds NUL or is longer than `length`, on both engines alike (SQLite would keep either,
    // PostgreSQL refuse it with its own error).
    QString columnText(int position, int length, bool trimmed = true) const;
    static QString badTextMessage();
    void setOut(int position, const QVariant& value) { m_args[position] = value; }
    void setResult(RowSet rows) {
        m_result = std::move(rows);
        m_hasResult = true;
    }
    bool hasResult() const { return m_hasResult; }
    RowSet& result() { return m_result; }

private:
    Session& m_session;
    QVariantList& m_args;
    RowSet m_result;
    bool m_hasResult = false;
};

using ProcBody = std::function<int(ProcCall&)>;

struct ProcedureDef {
    QString name;
    QList<ParamDef> params;
    ProcBody body;
    // A procedure that only reads runs without a transaction of its own, so that on SQLite it
    // does not take the write lock and wait for, or hold up, another client's save.
    bool readsOnly = false;
};

class ProcedureRegistry {
public:
    void add(ProcedureDef def);
    // Names are matched without regard to case; a leading "dbo." is ignored.
    const ProcedureDef* find(const QString& name) const;
    QStringList names() const;

private:
    QHash<QString, ProcedureDef> m_defs;
};

// Every procedure of the server, registered on first use.
const ProcedureRegistry& procedures();
// Adds a procedure to the registry (tests and tools that bring their own).
void addProcedure(ProcedureDef def);

// Calls a procedure inside a savepoint of the session's transaction (or a transaction of its own):
// `args` holds position 0 for the return value and one slot per parameter, missing slots are added;
// outputs come back in their slots. Returns the return value. A refusal or an engine error throws
// DbError after rolling back what the procedure did.
int callProcedure(Session& session, const QString& name, QVariantList& args, RowSet* rows = nullptr);

// Registers the procedures of each subsystem (one function per subsystem, listed in Registry.cpp).
void registerAllProcedures(ProcedureRegistry& registry);

} // namespace server
