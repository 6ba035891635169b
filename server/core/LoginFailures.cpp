#include "server/core/LoginFailures.h"

#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"

#include <algorithm>
#include <QThread>

// Wrong passwords are counted per user id as typed (unknown ids too) and recorded in the
// security database; from the fourth failure on each answer waits longer.

namespace server {

namespace {

LoginDelay& delay() {
    static LoginDelay d = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    return d;
}

void loginFailuresV1(Session& s) {
    s.execAll({
        QStringLiteral("CREATE TABLE LoginFailures (Uniqueid {ID}, UserIdText VARCHAR(50) NOT NULL, "
                       "FailedAt {DATETIME} DEFAULT {NOW}, ClientHost VARCHAR(255))"),
        QStringLiteral("CREATE TABLE LoginFailureCounts (UserIdText VARCHAR(50) PRIMARY KEY, "
                       "Failures INTEGER NOT NULL)"),
    });
}

QString typedId(const ProcCall& c) {
    return c.text(1).trimmed().left(50);
}

// 1 the user id as typed; 2 the client's host; out 3 the failures counted so far. Waits one second
// more for each failure past the third, at most thirty.
int loginFailed(ProcCall& c) {
    Session& s = c.session();
    const QString id = typedId(c);
    s.execute(QStringLiteral(
                  "INSERT INTO LoginFailures (UserIdText, FailedAt, ClientHost) VALUES (?, GetDate(), ?)"),
              {id, c.text(2).left(255)});
    if (s.execute(
            QStringLiteral("UPDATE LoginFailureCounts SET Failures = Failures + 1 WHERE UserIdText = ?"),
            {id}) == 0)
        s.execute(QStringLiteral("INSERT INTO LoginFailureCounts (UserIdText, Failures) VALUES (?, 1)"),
                  {id});
    const int failures =
        s.scalar(QStringLiteral("SELECT Failures FROM LoginFailureCounts WHERE UserIdText = ?"), {id})
            .toInt();
    c.setOut(3, failures);
    if (failures > 3) delay()(std::min(30, failures - 3) * 1000);
    return 0;
}

// 1 the user id as typed: a right password starts its count again.
int loginSucceeded(ProcCall& c) {
    c.session().execute(QStringLiteral("DELETE FROM LoginFailureCounts WHERE UserIdText = ?"), {typedId(c)});
    return 0;
}

} // namespace

void setLoginDelay(LoginDelay d) {
    delay() = d ? std::move(d) : [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

// A value sealed with the installation's key: a key file of another installation does not open it.
void installationKeyV1(Session& s) {
    s.exec(QStringLiteral(
        "CREATE TABLE InstallationKeyCheck (Id INTEGER PRIMARY KEY, Sealed VARCHAR(500) NOT NULL)"));
}

void registerLoginFailureSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("loginfailures"), DatabaseKind::Security, {loginFailuresV1}});
    modules.append({QStringLiteral("installationkey"), DatabaseKind::Security, {installationKeyV1}});
}

void registerLoginFailureProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("_sp_LoginFailed"),
           {ParamDef{"UserId", ParamType::Text}, ParamDef{"ClientHost", ParamType::Text},
            ParamDef{"Failures", ParamType::Int32, true}},
           loginFailed});
    r.add({QStringLiteral("_sp_LoginSucceeded"), {ParamDef{"UserId", ParamType::Text}}, loginSucceeded});
}

} // namespace server
