#include "server/core/Passwords.h"
#include "server/core/SessionViews.h"
#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"

// The procedures login calls on the security database and on "Common". They name their tables
// with the database, so they answer the same on any connection of the installation.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Int16 = ParamType::Int16, Int32 = ParamType::Int32, Money = ParamType::Money,
                    Text = ParamType::Text, Bool = ParamType::Bool;

qint64 userIdOf(const QVariant& v) {
    bool ok = false;
    const qint64 id = v.toString().trimmed().toLongLong(&ok);
    return ok ? id : -1;
}

// system number; user id (text); company number (in/out); user name (out); text (out); active (out)
int getAppUserInfo(ProcCall& c) {
    Session& s = c.session();
    const RowSet r =
        s.select(QStringLiteral("SELECT UserName, Active FROM DurvaneSecurity.Users WHERE UserId = ?"),
                 {userIdOf(c.arg(2))});
    if (r.isEmpty()) {
        c.setOut(4, QString());
        c.setOut(6, 0);
        return 1;
    }
    c.setOut(4, r.value(0, 0).toString());
    c.setOut(5, QString());
    c.setOut(6, r.value(0, 1).toInt());
    if (c.arg(3).isNull()) c.setOut(3, 0);
    return 0;
}

// system number; user id; count (out)
int countSystemLocation(ProcCall& c) {
    const QVariant n = c.session().scalar(
        QStringLiteral("SELECT COUNT(*) FROM Common.V_UserSystemLocation WHERE SystemNO = ? AND UserId = ?"),
        {c.integer(1), userIdOf(c.arg(2))});
    c.setOut(3, n.toInt());
    return 0;
}

// system number; user id; location id (out); location name (out): the user's one location.
int getSystemLocationInfo(ProcCall& c) {
    const RowSet r =
        c.session().select(QStringLiteral("SELECT SystemLocationSN, Sharh FROM Common.V_UserSystemLocation "
                                          "WHERE SystemNO = ? AND UserId = ? "
                                          "ORDER BY SystemLocationSN"),
                           {c.integer(1), userIdOf(c.arg(2))});
    if (r.rowCount() != 1) return 1;
    c.setOut(3, r.value(0, 0).toLongLong());
    c.setOut(4, r.value(0, 1).toString());
    return 0;
}

// location id; company title (out); company number (out)
int getCompanyId(ProcCall& c) {
    const RowSet r = c.session().select(
        QStringLiteral("SELECT c.CompanyTitle, c.CompanyNO, c.CompanySharh FROM Common.SystemLocations l "
                       "JOIN Common.Companies c ON c.CompanyNO = l.CompanyNO WHERE l.SystemLocationSN = ?"),
        {c.integer(1)});
    if (r.isEmpty()) return 1;
    const QString title = r.value(0, 0).toString();
    c.setOut(2, title.isEmpty() ? r.value(0, 2).toString() : title);
    c.setOut(3, r.value(0, 1).toInt());
    return 0;
}

// location id; identifier (out)
int getIdentifier(ProcCall& c) {
    const RowSet r = c.session().select(
        QStringLiteral("SELECT Identifier FROM Common.SystemLocations WHERE SystemLocationSN = ?"),
        {c.integer(1)});
    if (r.isEmpty()) return 1;
    c.setOut(2, r.value(0, 0).toLongLong());
    return 0;
}

// location id; connection name; then out: server; defined; database; SQL user; encrypted password;
// connection time-out; command time-out; a flag; connection file name
int getConnectionInfo(ProcCall& c) {
    const RowSet r = c.session().select(
        QStringLiteral(
            "SELECT ServerName, DatabaseName, SqlUser, SqlPassword, ConnectTimeout, CommandTimeout, FileName "
            "FROM Common.ConnectionInfo WHERE SystemLocationSN = ? AND lower(ConnectionName) = lower(?)"),
        {c.integer(1), c.text(2)});
    if (r.isEmpty()) {
        for (int p = 3; p <= 11; ++p)
            c.setOut(p, QVariant());
        c.setOut(4, QString());
        return 1;
    }
    c.setOut(3, r.value(0, 0).toString());
    c.setOut(4, QStringLiteral("1"));
    c.setOut(5, r.value(0, 1).toString());
    c.setOut(6, r.value(0, 2).toString());
    c.setOut(7, r.value(0, 3).toString());
    c.setOut(8, r.value(0, 4).toInt());
    c.setOut(9, r.value(0, 5).toInt());
    c.setOut(10, false);
    c.setOut(11, r.value(0, 6).toString());
    return 0;
}

// system number; user id; location id: the rights rows of the user's group at the location.
int systemUserAccess(ProcCall& c) {
    c.setResult(c.session().select(
        QStringLiteral(
            "SELECT a.Name AS Name, a.Enabled AS Enabled, a.Ins AS Ins, a.Upd AS Upd, a.Del AS Del, "
            "a.ActionID AS ActionID FROM Common.GroupAccess a "
            "JOIN Common.UserGroupMembers m ON m.GroupID = a.GroupID "
            "JOIN Common.UserGroups g ON g.GroupID = a.GroupID "
            "JOIN Common.SystemLocations l ON l.SystemLocationSN = a.SystemLocationSN "
            "WHERE g.SystemNO = ? AND m.UserId = ? AND a.SystemLocationSN = ? AND g.CompanyNO = l.CompanyNO "
            "ORDER BY a.Name"),
        {c.integer(1), userIdOf(c.arg(2)), c.integer(3)}));
    return 0;
}

const QString kWrongPassword = QStringLiteral("كلمه رمز اشتباه است");

// The token matches the user's stored hash, and the user is active.
bool passwordMatches(Session& s, qint64 userId, const QString& token) {
    if (userId <= 0 || token.isEmpty()) return false;
    const RowSet r = s.select(
        QStringLiteral("SELECT PasswordHash, Active FROM DurvaneSecurity.Users WHERE UserId = ?"), {userId});
    return !r.isEmpty() && r.value(0, 1).toInt() != 0 && verifyPasswordToken(r.value(0, 0).toString(), token);
}

// user id (text); password token; out 3: 1 when the token is the user's.
int checkPassword(ProcCall& c) {
    c.setOut(3, passwordMatches(c.session(), userIdOf(c.arg(1)), c.text(2)) ? 1 : 0);
    return 0;
}

// 1 user id; 2 password token; 3 location; 4 system number; out 5 the group's name. The session of
// the connection: the user verified again by the token, the location granted to the user, the
// group and its rights at the location read from "Common". Nothing of it comes from the client.
int sessionLogin(ProcCall& c) {
    Session& s = c.session();
    SessionInfo& info = s.info();
    info = SessionInfo();
    const qint64 user = c.integer(1), location = c.integer(3), system = c.integer(4);
    if (!passwordMatches(s, user, c.text(2))) throw DbError(kWrongPassword);
    const RowSet place =
        s.select(QStringLiteral("SELECT l.CompanyNO, l.Identifier FROM Common.V_UserSystemLocation v "
                                "JOIN Common.SystemLocations l ON l.SystemLocationSN = v.SystemLocationSN "
                                "WHERE v.UserId = ? AND v.SystemNO = ? AND v.SystemLocationSN = ?"),
                 {user, system, location});
    if (place.isEmpty()) throw DbError(QStringLiteral("اجازه كار با سيستم را نداريد"));
    const QVariant group = s.scalar(
        QStringLiteral(
            "SELECT GroupName FROM Common.v__connection WHERE UserId = ? AND SystemNO = ? AND companyno = ?"),
        {user, system, place.value(0, 0)});
    const RowSet rights = s.select(
        QStringLiteral(
            "SELECT a.Name, a.Enabled, a.Ins, a.Upd, a.Del FROM Common.GroupAccess a "
            "JOIN Common.UserGroupMembers m ON m.GroupID = a.GroupID "
            "JOIN Common.UserGroups g ON g.GroupID = a.GroupID "
            "JOIN Common.SystemLocations l ON l.SystemLocationSN = a.SystemLocationSN "
            "WHERE g.SystemNO = ? AND m.UserId = ? AND a.SystemLocationSN = ? AND g.CompanyNO = l.CompanyNO "
            "ORDER BY a.Name"),
        {system, user, location});
    for (const QVariantList& r : rights.rows) {
        const QString key = r.value(0).toString().trimmed().toLower();
        if (info.rights.contains(key)) continue;
        info.rights.insert(key, {r.value(1).toInt() != 0, r.value(2).toInt() != 0, r.value(3).toInt() != 0,
                                 r.value(4).toInt() != 0});
    }
    createSessionViews(s, location);
    info.userId = user;
    info.userGroup = group.toString();
    info.systemLocationId = location;
    info.identifier = place.value(0, 1).toLongLong();
    c.setOut(5, info.userGroup);
    return 0;
}

// 1 fiscal year; out 2 its id. The year of the session, among the years the user may work in
// (every year when none is named for the user).
int sessionFiscalYear(ProcCall& c) {
    Session& s = c.session();
    SessionInfo& info = s.info();
    if (info.userId <= 0) throw DbError(QStringLiteral("اجازه كار با سيستم را نداريد"));
    const QVariant id = s.scalar(
        QStringLiteral(
            "SELECT f.Uniqueid FROM FinantialYear f WHERE f.YearValue = ? AND (EXISTS (SELECT 1 FROM "
            "UserYear u WHERE u.userid = ? AND u.FinYear = f.Uniqueid) OR NOT EXISTS (SELECT 1 FROM "
            "UserYear u WHERE u.userid = ?))"),
        {c.integer(1), info.userId, info.userId});
    if (!id.isValid()) throw DbError(QStringLiteral("سال مالي تعريف نشده يا به آن دسترسي نداريد"));
    info.fiscalYear = int(c.integer(1));
    info.fiscalYearId = id.toLongLong();
    c.setOut(2, info.fiscalYearId);
    return 0;
}

} // namespace

void registerCoreProcedures(ProcedureRegistry& r) {
    r.add({QStringLiteral("_sp_CheckPassword"),
           {P{"UserId", Text}, P{"Token", Text}, P{"Matches", Int16, true}},
           checkPassword});
    r.add({QStringLiteral("Session_Login"),
           {P{"UserId", ParamType::Int64}, P{"Token", Text}, P{"SystemLocationSN", ParamType::Int64},
            P{"SystemNO", Int16}, P{"GroupName", Text, true}},
           sessionLogin});
    r.add({QStringLiteral("Session_FiscalYear"),
           {P{"YearValue", Int32}, P{"FinYear", ParamType::Int64, true}},
           sessionFiscalYear});
    r.add({QStringLiteral("_sp_GetAppUserInfo"),
           {P{"SystemNO", Int16}, P{"UserId", Text}, P{"CompanyNo", Int32, true}, P{"UserName", Text, true},
            P{"Extra", Text, true}, P{"Active", Int16, true}},
           getAppUserInfo});
    r.add({QStringLiteral("_sp_Count_SystemLocation"),
           {P{"SystemNO", Int16}, P{"UserId", Text}, P{"Count", Int16, true}},
           countSystemLocation});
    r.add({QStringLiteral("_sp_GetSystemLocationInfo"),
           {P{"SystemNO", Int16}, P{"UserId", Text}, P{"SystemLocationSN", Money, true},
            P{"Sharh", Text, true}},
           getSystemLocationInfo});
    r.add({QStringLiteral("_sp_GetCompanyID_A2"),
           {P{"SystemLocationSN", Money}, P{"CompanyTitle", Text, true}, P{"CompanyNO", Int32, true}},
           getCompanyId});
    r.add({QStringLiteral("_sp_GetIdentifier"),
           {P{"SystemLocationSN", Money}, P{"Identifier", Money, true}},
           getIdentifier});
    r.add({QStringLiteral("_sp_GetConnectionInfo"),
           {P{"SystemLocationSN", Money}, P{"ConnectionName", Text}, P{"ServerName", Text, true},
            P{"Defined", Text, true}, P{"DatabaseName", Text, true}, P{"SqlUser", Text, true},
            P{"SqlPassword", Text, true}, P{"ConnectTimeout", Int32, true}, P{"CommandTimeout", Int32, true},
            P{"Flag", Bool, true}, P{"FileName", Text, true}},
           getConnectionInfo});
    r.add({QStringLiteral("_spv_SystemUserAccess"),
           {P{"SystemNO", Int16}, P{"UserId", Text}, P{"SystemLocationSN", Money}},
           systemUserAccess});
}

} // namespace server
