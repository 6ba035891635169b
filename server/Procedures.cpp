/*
 * Looks up a server procedure by name and runs its body over the caller's argument list. The
 * registry is filled once, on first use, and addProcedure() can extend it later. callProcedure()
 * pads the arguments, opens a transaction or savepoint when the procedure may write, and hands the
 * body a ProcCall that refers to that same list, so outputs land in it directly. The return value
 * and the rows are handed over after the commit.
 */
#include "server/Procedures.h"

#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/Session.h"

#include <mutex>
#include <optional>

namespace server {

QString ProcCall::badTextMessage() {
    return QStringLiteral("متن وارد شده از اندازه ستون بيشتر است يا نويسه نادرست دارد");
}

QString ProcCall::columnText(int position, int length, bool trimmed) const {
    const QString t = trimmed ? text(position).trimmed() : text(position);
    // size() counts UTF-16 units, so a character outside the basic plane uses two of `length`.
    if (t.contains(QChar(0)) || t.size() > length) throw DbError(badTextMessage());
    return t;
}

namespace {
QString key(QString name) {
    // " dbo.GetX " and "getx" both become "getx".
    name = name.trimmed();
    if (name.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) name.remove(0, 4);
    return name.toLower();
}
} // namespace

void ProcedureRegistry::add(ProcedureDef def) {
    // A second definition with the same key replaces the first.
    m_defs.insert(key(def.name), std::move(def));
}

const ProcedureDef* ProcedureRegistry::find(const QString& name) const {
    const auto it = m_defs.constFind(key(name));
    // The pointer leads into the hash, so a later add() may leave it dangling.
    return it == m_defs.constEnd() ? nullptr : &*it;
}

QStringList ProcedureRegistry::names() const {
    QStringList out;
    for (const ProcedureDef& d : m_defs)
        out << d.name;
    out.sort(Qt::CaseInsensitive);
    return out;
}

namespace {
ProcedureRegistry& registry() {
    static ProcedureRegistry r;
    static std::once_flag once;
    std::call_once(once, [] { registerAllProcedures(r); });
    return r;
}
} // namespace

const ProcedureRegistry& procedures() {
    return registry();
}

const QList<ParamDef>* procedureParameters(const QString& name) {
    const ProcedureDef* def = procedures().find(name);
    return def ? &def->params : nullptr;
}

void addProcedure(ProcedureDef def) {
    registry().add(std::move(def));
}

int callProcedure(Session& session, const QString& name, QVariantList& args, RowSet* rows) {
    const ProcedureDef* def = procedures().find(name);
    if (!def) throw DbError::failure(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    // With three parameters and two slots given, two empty ones are added, making four with slot
    // 0.
    while (args.size() < def->params.size() + 1)
        args.append(QVariant());
    ProcCall call(session, args);
    // Inside a transaction that any refusal undoes as a whole, the call needs no savepoint of its own.
    std::optional<Transaction> t;
    if (!session.inWholeTransaction() && !def->readsOnly) t.emplace(session);
    int result = 0;
    try {
        result = def->body(call);
    } catch (const MoneyOverflow&) {
        // An amount out of range is refused like any other bad value, never wrapped.
        throw DbError(QStringLiteral("مبلغ از حد مجاز بيشتر است"));
    }
    if (t) t->commit();
    args[0] = result;
    // Without a result the caller's rows are emptied, so none of an earlier call remain.
    if (rows) *rows = call.hasResult() ? std::move(call.result()) : RowSet();
    return result;
}

} // namespace server
