/*
 * Creates the base tables for three kinds of database, with one function for each kind, and
 * registers them as separate modules. No foreign key crosses from one kind to another: the user
 * ids in the security database, in Common and in UserYear are matched by number alone, so code
 * that writes them must keep them in step. Within Common, groups, locations and rights hang
 * together through foreign keys, and two views flatten them for reading.
 */
#include "server/Schema.h"
#include "server/Session.h"

// Databases of the installation: the security database (credentials), "Common" (users, groups,
// systems, locations, companies, connections and rights) and the accounting database of each
// location (settings and fiscal years; the subsystems add their own tables).

namespace server {

namespace {

void securityV1(Session& s) {
    // UserId is not declared with {ID}, so the writer can give a user the same number here and in
    // Common. The password hash is kept in this table only; the Users table of Common repeats the
    // name and the Active flag without it.
    s.execAll({
        QStringLiteral("CREATE TABLE Users (UserId INTEGER PRIMARY KEY, UserName VARCHAR(100) NOT NULL, "
                       "PasswordHash VARCHAR(255) NOT NULL, Active INTEGER NOT NULL DEFAULT 1)"),
    });
}

void commonV1(Session& s) {
    // Systems, Companies and Users come first because the later tables refer to them. A group and
    // a location each belong to one system and one company; GroupAccess then ties a group to a
    // location and a name, with its four flags starting at 0. v__connection uses inner joins, so a
    // user without a group has no row, while an inactive user is still listed and the reader must
    // test UserActive. V_UserSystemLocation has no such column and lists an inactive user's
    // locations as well.
    s.execAll({
        QStringLiteral("CREATE TABLE Systems (SystemNO INTEGER PRIMARY KEY, SystemName VARCHAR(100) NOT NULL)"),
        QStringLiteral("CREATE TABLE Companies (CompanyNO INTEGER PRIMARY KEY, CompanySharh VARCHAR(200) NOT NULL, "
                       "CompanyTitle VARCHAR(200))"),
        QStringLiteral("CREATE TABLE Users (UserId INTEGER PRIMARY KEY, UserName VARCHAR(100) NOT NULL, "
                       "Active INTEGER NOT NULL DEFAULT 1)"),
        QStringLiteral("CREATE TABLE UserGroups (GroupID {ID}, SystemNO INTEGER NOT NULL REFERENCES Systems, "
                       "CompanyNO INTEGER NOT NULL REFERENCES Companies, GroupName VARCHAR(100) NOT NULL, "
                       "UNIQUE (SystemNO, CompanyNO, GroupName))"),
        // A user belongs to one group per system and company.
        QStringLiteral("CREATE TABLE UserGroupMembers (UserId INTEGER NOT NULL REFERENCES Users, "
                       "GroupID BIGINT NOT NULL REFERENCES UserGroups, PRIMARY KEY (UserId, GroupID))"),
        QStringLiteral("CREATE TABLE SystemLocations (SystemLocationSN INTEGER PRIMARY KEY, "
                       "SystemNO INTEGER NOT NULL REFERENCES Systems, CompanyNO INTEGER NOT NULL REFERENCES Companies, "
                       "Sharh VARCHAR(200) NOT NULL, Identifier BIGINT NOT NULL DEFAULT 0)"),
        // The program versions a location admits ("*" admits every version).
        QStringLiteral("CREATE TABLE SystemLocationVersions (SystemLocationSN INTEGER NOT NULL REFERENCES SystemLocations, "
                       "Version VARCHAR(20) NOT NULL, PRIMARY KEY (SystemLocationSN, Version))"),
        QStringLiteral("CREATE TABLE UserSystemLocations (UserId INTEGER NOT NULL REFERENCES Users, "
                       "SystemLocationSN INTEGER NOT NULL REFERENCES SystemLocations, "
                       "PRIMARY KEY (UserId, SystemLocationSN))"),
        QStringLiteral("CREATE TABLE ConnectionInfo (SystemLocationSN INTEGER NOT NULL REFERENCES SystemLocations, "
                       "ConnectionName VARCHAR(50) NOT NULL, ServerName VARCHAR(255) NOT NULL, "
                       "DatabaseName VARCHAR(64) NOT NULL, SqlUser VARCHAR(64), SqlPassword VARCHAR(512), "
                       "ConnectTimeout INTEGER NOT NULL DEFAULT 60, CommandTimeout INTEGER NOT NULL DEFAULT 3000, "
                       "FileName VARCHAR(64), PRIMARY KEY (SystemLocationSN, ConnectionName))"),
        QStringLiteral("CREATE TABLE GroupAccess (GroupID BIGINT NOT NULL REFERENCES UserGroups, "
                       "SystemLocationSN INTEGER NOT NULL REFERENCES SystemLocations, Name VARCHAR(64) NOT NULL, "
                       "Enabled INTEGER NOT NULL DEFAULT 0, Ins INTEGER NOT NULL DEFAULT 0, "
                       "Upd INTEGER NOT NULL DEFAULT 0, Del INTEGER NOT NULL DEFAULT 0, ActionID INTEGER, "
                       "PRIMARY KEY (GroupID, SystemLocationSN, Name))"),
        // The user's group in each system and company; the group name is the twelfth column.
        QStringLiteral("CREATE VIEW v__connection AS SELECT u.UserId AS UserId, u.UserName AS UserName, "
                       "g.SystemNO AS SystemNO, s.SystemName AS SystemName, g.CompanyNO AS companyno, "
                       "c.CompanySharh AS CompanySharh, c.CompanyTitle AS CompanyTitle, g.GroupID AS GroupID, "
                       "u.Active AS UserActive, m.UserId AS MemberUserId, m.GroupID AS MemberGroupID, "
                       "g.GroupName AS GroupName "
                       "FROM UserGroupMembers m JOIN Users u ON u.UserId = m.UserId "
                       "JOIN UserGroups g ON g.GroupID = m.GroupID JOIN Systems s ON s.SystemNO = g.SystemNO "
                       "JOIN Companies c ON c.CompanyNO = g.CompanyNO"),
        QStringLiteral("CREATE VIEW V_UserSystemLocation AS SELECT ul.UserId AS UserId, l.SystemNO AS SystemNO, "
                       "l.CompanyNO AS CompanyNO, l.SystemLocationSN AS SystemLocationSN, l.Sharh AS Sharh, "
                       "c.CompanySharh AS CompanySharh "
                       "FROM UserSystemLocations ul JOIN SystemLocations l ON l.SystemLocationSN = ul.SystemLocationSN "
                       "JOIN Companies c ON c.CompanyNO = l.CompanyNO"),
    });
}

void accountingV1(Session& s) {
    // UserYear.FinYear holds the Uniqueid of a FinantialYear row, not the year itself: if
    // YearValue 1400 is stored under Uniqueid 3, the user's row holds 3. Deleting that year also
    // removes the users' rows for it, and giving a user the same year twice fails on the UNIQUE
    // pair.
    s.execAll({
        QStringLiteral("CREATE TABLE Preferences (PreferenceKey VARCHAR(64) PRIMARY KEY, PrefVarCharValue VARCHAR(1000), "
                       "PrefState INTEGER NOT NULL DEFAULT 0, PreDesc VARCHAR(255))"),
        QStringLiteral("CREATE TABLE FinantialYear (Uniqueid {ID}, YearValue INTEGER NOT NULL UNIQUE, "
                       "YearOff INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE UserYear (Uniqueid {ID}, userid INTEGER NOT NULL, "
                       "FinYear BIGINT NOT NULL REFERENCES FinantialYear ON DELETE CASCADE, UNIQUE (userid, FinYear))"),
    });
}

} // namespace

// The three entries share the name "core" and differ only in kind and step, so the name alone does
// not identify a module. A new base table belongs in the function whose kind matches the database
// that will hold it.
void registerCoreSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("core"), DatabaseKind::Security, {securityV1}});
    modules.append({QStringLiteral("core"), DatabaseKind::Common, {commonV1}});
    modules.append({QStringLiteral("core"), DatabaseKind::Accounting, {accountingV1}});
}

} // namespace server
