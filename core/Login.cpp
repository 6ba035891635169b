/*
 * Carries out a login attempt and keeps the resulting connections and session. LoginUser opens the
 * security and common databases, verifies the user, settles the location, loads the rights and
 * then opens the main database with details read from the common one. The results go into the
 * login globals, which the session functions read again when a connection has to be logged in
 * later. A step that fails throws LoginFailed, which LoginUser turns into false after closing the
 * main connection and clearing the rights.
 */
#include "core/Login.h"

#include "core/LoginState.h"
#include "core/Program.h"
#include "core/Rights.h"
#include "core/services/TemplateWrappers.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/UserSecurity.h"

#include <QDir>
#include <QSysInfo>

namespace {

// A static inside a function is built on first use, so a setter may run before this unit's globals
// would be initialised. The server text and the renewal handler are kept in the same way.
LocationChooser& chooser() {
    static LocationChooser c;
    return c;
}

QString& commandLineServer() {
    static QString s;
    return s;
}

QString startInfo(const QString& key, const QString& def = QString()) {
    const ProgramConfig& p = programConfig();
    return ReadIniString(p.startInfo(), p.exeName, key, def);
}

QString decrypted(const QString& sealed) {
    QString plain;
    // Blank input gives an empty string without calling the cipher, so a configuration without a
    // password is accepted.
    if (!sealed.trimmed().isEmpty()) installationCipher().decrypt(sealed, plain);
    return plain;
}

// Opens one of the two login connections from the configuration.
bool connectLoginDb(std::unique_ptr<CConnection>& conn, const QString& database) {
    const QString server = startInfo(QStringLiteral("ServerIP"), DefaultServerIP());
    const QString password = decrypted(startInfo(QStringLiteral("ServerPassword")));
    // The old connection goes first, so every attempt uses the configuration as it is now.
    CloseDbConnection(conn);
    conn = std::make_unique<CConnection>(server, database, startInfo(QStringLiteral("SqlLogin")), password);
    conn->ConnectionTimeout = 60;
    conn->IniFileName = programConfig().folder + QStringLiteral("AccCom.dbi");
    const bool ok = conn->OpenConnection();
    conn->IniFileSectionHasDBName = false;
    if (!ok) TemplateMsgBox(conn->FirstErrorText(), mb::Critical);
    return ok;
}

// Carries no text because whoever throws it has already told the user. Only LoginUser catches it,
// so the helpers that throw it must be called inside its try block.
struct LoginFailed {};

// The failure is counted and recorded by the security database, which also makes the answer wait
// once a user id has failed more than three times; the answer stays the same in every case.
void refuseWrongPassword(const QString& userIdText) {
    if (gSecurityConn && gSecurityConn->isOpen()) {
        QVariantList failed{userIdText.trimmed(), QSysInfo::machineHostName(), QVariant()};
        gSecurityConn->ExecSP(QStringLiteral("_sp_LoginFailed"), failed);
    }
    TemplateMsgBox(QStringLiteral("كلمه رمز اشتباه است"), mb::MsgBoxRight | mb::MsgBoxRtlReading,
                   QStringLiteral("خطا"));
    throw LoginFailed{};
}

// Raises the connection's first error as a failed attempt.
void check(CConnection& c, bool ok) {
    if (ok) return;
    TemplateMsgBox(c.FirstErrorText(), mb::Critical);
    throw LoginFailed{};
}

// A connection that did not open has shown its own two boxes already: the attempt fails quietly.
CConnection& open(std::unique_ptr<CConnection>& c) {
    // The reference returned is valid only until CloseDbConnection resets the pointer.
    if (!c || !c->isOpen()) throw LoginFailed{};
    return *c;
}

// The location the user may use at this program (and company, when one was given), or none.
bool locationGranted(CConnection& common, qint32 userId, qint64 location) {
    QString sql =
        QStringLiteral("SELECT 1 FROM Common.V_UserSystemLocation WHERE UserId = ? AND SystemNO = ? AND "
                       "SystemLocationSN = ?");
    QVariantList binds{userId, kSystemNumber, location};
    // The company narrows the query only when one was given at the start. A returned row is
    // enough; its value does not matter.
    if (!gCompanyNoText.isEmpty()) {
        sql += QStringLiteral(" AND CompanyNO = ?");
        binds << gCompanyNoText.toLongLong();
    }
    return common.Scalar(sql, binds).isValid();
}

} // namespace

// Must be set before a user with several locations logs in, otherwise no location gets chosen for
// them.
void setLocationChooser(LocationChooser c) {
    chooser() = std::move(c);
}

void setCommandLineServer(const QString& server) {
    commandLineServer() = server;
}

QString DefaultServerIP() {
    // This is only the fallback for a missing ServerIP entry. Without a server on the command
    // line, a program folder /opt/app/bin/ gives /opt/demo-data/server.
    if (!commandLineServer().trimmed().isEmpty()) return commandLineServer().trimmed();
    return QDir::cleanPath(programConfig().folder + QStringLiteral("../../demo-data/server"));
}

bool ConnectSecurityDb() {
    return connectLoginDb(gSecurityConn, QStringLiteral("DurvaneSecurity"));
}
bool ConnectCommonDb() {
    return connectLoginDb(gCommonConn, QStringLiteral("Common"));
}

// Leaves the pointer null, so calling it again does nothing.
void CloseDbConnection(std::unique_ptr<CConnection>& connection) {
    if (!connection) return;
    connection->Done();
    connection.reset();
}

// Makes the connection match what the common database defines for this name and location. A true
// result with opened false means the existing connection already matched and was kept; opened is
// true only for a new one. gCommonConn must be open, since the details are read through it.
bool MakeConnection(std::unique_ptr<CConnection>& connection, const QString& name, bool& opened) {
    opened = false;
    if (!gCommonConn || !gCommonConn->isOpen()) return false;
    // The call extends this list with its results: 2 is the server, 4 the database, 5 the user, 6
    // the encrypted password, 7 and 8 the timeouts and 10 the ini file's base name. A missing
    // entry reads as empty or 0.
    QVariantList out{gSystemLocationID, name};
    gCommonConn->ClearErrors();
    const int r = gCommonConn->ExecSP(QStringLiteral("_sp_GetConnectionInfo"), out);
    if (r == CConnection::kCallFailed) {
        TemplateMsgBox(gCommonConn->FirstErrorText(), mb::Critical);
        TemplateMsgBox(QStringLiteral("خطا در تابع MakeConnection "), mb::Critical, QStringLiteral("خطا"));
        return false;
    }
    if (out.value(3).toString().isEmpty()) {
        TemplateMsgBox(QStringLiteral("Connections not defined"));
        return false;
    }
    const QString server = out.value(2).toString();
    const QString database = out.value(4).toString();
    const QString user = out.value(5).toString();
    const QString password = decrypted(out.value(6).toString().trimmed());
    // Set before the connection is tried, so the name is known even when opening fails.
    if (name.compare(QLatin1String("Main"), Qt::CaseInsensitive) == 0 && !server.isEmpty())
        gServerName = server;
    // A difference in any of the four details closes the old connection, and a new one is built
    // below.
    if (connection && (connection->SQLServerName() != server || connection->SQLDatabaseName() != database ||
                       connection->SQLUserId() != user || connection->SQLPassword() != password))
        CloseDbConnection(connection);
    if (connection) return true;
    // Built in a local pointer and handed over only once it is open, so after a failed open the
    // caller's pointer stays null.
    auto c = std::make_unique<CConnection>(server, database, user, password);
    // Missing, zero or negative timeouts fall back to the defaults: 0 becomes 60, while 30 stays
    // 30.
    c->ConnectionTimeout = out.value(7).toInt() > 0 ? out.value(7).toInt() : 60;
    c->CommandTimeout = out.value(8).toInt() > 0 ? out.value(8).toInt() : 3000;
    c->IniFileName = programConfig().folder + out.value(10).toString() + QStringLiteral(".dbi");
    c->IniFileSectionHasDBName = false;
    if (!c->OpenConnection()) {
        TemplateMsgBox(c->FirstErrorText(), mb::Critical);
        TemplateMsgBox(QStringLiteral("خطا در تابع MakeConnection "), mb::Critical, QStringLiteral("خطا"));
        return false;
    }
    connection = std::move(c);
    opened = true;
    return true;
}

void ConnectMainDb() {
    // Without a location there is nothing to look up, and gMainConn stays as it was. LoginUser
    // therefore tests the connection itself afterwards.
    if (gSystemLocationID <= 0) return;
    bool opened = false;
    if (!MakeConnection(gMainConn, QStringLiteral("Main"), opened)) {
        CloseDbConnection(gMainConn);
        return;
    }
    // A kept connection had its table mapped when it was first opened.
    if (!opened) return;
    // A failed mapping is reported, but the connection stays open.
    if (!gMainConn->MapTablesToDatabase(QStringLiteral("DurvaneSecurity.."), {QStringLiteral("Users")}))
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical);
}

namespace {
std::function<void()>& connectionRenewedHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void setConnectionRenewedHandler(std::function<void()> handler) {
    connectionRenewedHandler() = std::move(handler);
}

// Repeats the login from the stored globals, so it works only after LoginUser has filled them. The
// fiscal year is sent only once one is set, and either procedure returning anything but 0 makes
// the whole call fail.
bool LoginSession(CConnection& c, int systemNumber) {
    QVariantList session{qint64(gUserID), gUserPassword, gSystemLocationID, systemNumber, QVariant()};
    if (c.ExecSP(QStringLiteral("Session_Login"), session) != 0) return false;
    if (gFiscalYear > 0) {
        QVariantList year{int(gFiscalYear), QVariant()};
        if (c.ExecSP(QStringLiteral("Session_FiscalYear"), year) != 0) return false;
    }
    return true;
}

bool RenewMainSession(CConnection& c, int systemNumber) {
    if (!LoginSession(c, systemNumber)) return false;
    // The handler runs only after the session is restored, so it can already use the connection.
    if (connectionRenewedHandler()) connectionRenewedHandler()();
    return true;
}

bool SetSessionYear(int fiscalYear) {
    if (!gMainConn || !gMainConn->isOpen()) return false;
    gMainConn->ClearErrors();
    // Changes the server's session only. LoginSession sends gFiscalYear on a later login, so that
    // global has to be kept in step by the caller.
    QVariantList year{fiscalYear, QVariant()};
    if (gMainConn->ExecSP(QStringLiteral("Session_FiscalYear"), year) == 0) return true;
    TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"));
    return false;
}

// companyNo is read and written: 0 on entry means no particular company, and it later takes the
// company found. systemLocation is written only once the location step is reached. A false result
// leaves no main connection and no rights.
bool LoginUser(int systemNumber, const QString& userIdText, const QString& token, qint32& companyNo,
               qint64& systemLocation) {
    CUserSecurity security;
    security.Initialize(installationCipher());
    // Each attempt starts with no location and no main connection.
    gSystemLocationID = 0;
    gSystemLocationName.clear();
    CloseDbConnection(gMainConn);
    // The results are not tested here because open() checks each connection when it is first
    // needed.
    ConnectSecurityDb();
    ConnectCommonDb();
    try {
        CConnection& sec = open(gSecurityConn);
        // A key file of another installation would make every password look wrong: say what it is.
        if (CUserSecurity::CheckInstallationKey(sec.Connection(), installationCipher()) ==
            CUserSecurity::KeyCheck::Foreign) {
            TemplateMsgBox(QStringLiteral("فايل كليد متعلق به اين سرور نيست"), mb::Critical,
                           QStringLiteral("خطا"));
            throw LoginFailed{};
        }
        // Password.
        if (userIdText.trimmed().isEmpty() || token.isEmpty()) refuseWrongPassword(userIdText);
        QVariantList info{systemNumber, userIdText, companyNo, QString(), QString(), 0};
        const int r = sec.ExecSP(QStringLiteral("_sp_GetAppUserInfo"), info);
        // Entry 5 must be at least 1 for the user to count as found. Entries 2 and 3 supply the
        // company and the user name further down.
        if (r != 0 || info.value(5).toInt() < 1) refuseWrongPassword(userIdText);
        if (!security.CheckPassword(sec.Connection(), userIdText, token)) refuseWrongPassword(userIdText);
        QVariantList succeeded{userIdText.trimmed()};
        // Reported only after the password has passed; a failure of this call does not stop the
        // login.
        sec.ExecSP(QStringLiteral("_sp_LoginSucceeded"), succeeded);
        companyNo = info.value(2).toInt();
        gUserName = info.value(3).toString();
        const qint32 userId = userIdText.trimmed().toInt();

        // Group.
        CConnection& common = open(gCommonConn);
        QString groupSql =
            QStringLiteral("SELECT * FROM Common.dbo.v__connection WHERE UserId = ? AND SystemNO = ?");
        QVariantList groupBinds{userId, systemNumber};
        if (companyNo != 0) {
            groupSql += QStringLiteral(" AND companyno = ?");
            groupBinds << companyNo;
        }
        Recordset group = common.OpenRecordset(groupSql, groupBinds);
        check(common, group.isValid());
        // The column is taken by position from a SELECT *, so this depends on the view's column
        // order. Without a row the group name keeps its earlier value.
        if (group.RecordCount() > 0) gUserGroupName = group.Fields(11).toString();

        // Location.
        QVariantList count{systemNumber, userIdText, 0};
        check(common,
              common.ExecSP(QStringLiteral("_sp_Count_SystemLocation"), count) != CConnection::kCallFailed);
        // None ends the attempt, exactly one is taken without asking, and more than one goes to
        // the chooser.
        const int locations = count.value(2).toInt();
        if (locations == 0) {
            TemplateMsgBox(QStringLiteral("اجازه كار با اين سيستم را نداريد"), mb::Critical,
                           QStringLiteral("خطا"));
            throw LoginFailed{};
        }
        if (locations == 1) {
            QVariantList loc{systemNumber, userIdText, QVariant(), QVariant()};
            if (common.ExecSP(QStringLiteral("_sp_GetSystemLocationInfo"), loc) != 0) {
                TemplateMsgBox(QStringLiteral("اجازه كار با سيستم را نداريد"),
                               mb::OKCancel | mb::MsgBoxRight | mb::MsgBoxRtlReading, QStringLiteral("خطا"));
                throw LoginFailed{};
            }
            gSystemLocationID = loc.value(2).toLongLong();
            gSystemLocationName = loc.value(3).toString();
        } else if (chooser()) {
            // The chooser's answer is checked against the database before it is used. If nothing
            // is picked or the choice is not granted, the location stays 0; ConnectMainDb then
            // opens nothing and the attempt ends at the connection test, unless the version gate
            // stops it first.
            qint64 chosen = 0;
            QString name;
            chooser()(userId, chosen, name);
            if (chosen != 0 && locationGranted(common, userId, chosen)) {
                gSystemLocationID = chosen;
                gSystemLocationName = name;
            }
        }
        systemLocation = gSystemLocationID;

        // Version gate.
        if (!security.CheckSystemLocation(common.Connection(), QString::number(gSystemLocationID),
                                          ProgramVersion())) {
            // Should EndProgram return, the throw still keeps the login from going on.
            EndProgram(0);
            throw LoginFailed{};
        }

        // Company and identifier.
        if (gSystemLocationID > 0) {
            QVariantList company{gSystemLocationID, QString(), 0};
            check(common,
                  common.ExecSP(QStringLiteral("_sp_GetCompanyID_A2"), company) != CConnection::kCallFailed);
            gCompanyTitle = company.value(1).toString();
            gCompanyNo = company.value(2).toInt();
            companyNo = gCompanyNo;
            QVariantList ident{gSystemLocationID, 0};
            check(common,
                  common.ExecSP(QStringLiteral("_sp_GetIdentifier"), ident) != CConnection::kCallFailed);
            gIdentifier = ident.value(1).toLongLong();
        }

        // LoginSession reads these globals, so they must be set before the connection's hooks can
        // run.
        gUserPassword = token;
        gUserID = userId;
        SetTemplateUserID(userId);

        // Rights.
        Recordset rights = common.ExecSPRecordset(QStringLiteral("_spv_SystemUserAccess"),
                                                  {systemNumber, userIdText, gSystemLocationID});
        check(common, rights.isValid());
        RefreshAccess(rights);

        // Needs gCommonConn, which MakeConnection queries for the connection details; the login
        // connections may be closed only after this.
        ConnectMainDb();
        if (!gMainConn || !gMainConn->isOpen()) {
            CloseDbConnection(gMainConn);
            TemplateMsgBox(QStringLiteral("خطا در اتصال"));
            throw LoginFailed{};
        }
        if (gIdentifier == 0) gMainConn->SetOptionFlags(8);
        // sec and common refer to the objects destroyed here, so nothing below may use them.
        CloseDbConnection(gCommonConn);
        CloseDbConnection(gSecurityConn);

        // The server verifies the login again and sets the session of the main connection itself.
        gMainConn->ClearErrors();
        QVariantList session{qint64(userId), token, gSystemLocationID, systemNumber, QVariant()};
        if (gMainConn->ExecSP(QStringLiteral("Session_Login"), session) != 0) {
            TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"));
            throw LoginFailed{};
        }
        // Installed only after the first session login has succeeded. The system number is
        // captured by value because the hooks outlive this call. Both log the session in again,
        // but only Renewed also calls the renewal handler.
        gMainConn->Renewed = [systemNumber](CConnection& c) { return RenewMainSession(c, systemNumber); };
        gMainConn->SessionLogin = [systemNumber](CConnection& c) { return LoginSession(c, systemNumber); };
        const QVariant title = gMainConn->Scalar(
            QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = 'RepCompTitle'"));
        // A title in the preferences replaces the one from the common database; a null or empty
        // one leaves it.
        if (!title.isNull() && !title.toString().isEmpty()) gCompanyTitle = title.toString();
        return true;
    } catch (const LoginFailed&) {
        // Rights are loaded before the main connection is made, so a late failure has to clear
        // them as well. Closing the connection also discards its hooks.
        CloseDbConnection(gMainConn);
        ClearAccess();
        return false;
    }
}
