/*
 * Creates the audit tables in accounting databases and registers the procedure that adds rows to
 * Logs. The schema step must have run before the procedure is called. The parameter list in
 * registerAuditProcedures fixes the positions that logsInsert reads by number, so the two must
 * change together.
 */
#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"

// The two audit trails of a location's database: the log of logins, logouts and windows opened
// (written by _Logs_Insert) and the rows of changed business data (UserAction).

namespace server {

namespace {

void auditV1(Session& s) {
    // Neither table has foreign keys, so entries stay when the user or record they name is
    // deleted. A UserAction row needs its type, date and user, while the data columns of Logs
    // accept NULL. The index leads with AccType, so it suits a search by type, or by type and
    // number, but not by number alone.
    s.execAll({
        QStringLiteral("CREATE TABLE Logs (LogID {ID}, Identifier BIGINT, UserID INTEGER, UserName VARCHAR(100), "
                       "HostName VARCHAR(100), Extra VARCHAR(100), Category VARCHAR(50), RecordID VARCHAR(50), "
                       "Mode INTEGER, Name VARCHAR(100), Value1 VARCHAR(255), Value2 VARCHAR(255), Value3 VARCHAR(255), "
                       "Flag INTEGER, CompanyNo INTEGER, LocationIdentifier BIGINT, LogTime {DATETIME} DEFAULT {NOW})"),
        QStringLiteral("CREATE TABLE UserAction (Uniqueid {ID}, ActionType VARCHAR(30) NOT NULL, "
                       "ActionDate VARCHAR(30) NOT NULL, Userid INTEGER NOT NULL, UserYear INTEGER, "
                       "AccType VARCHAR(255), AccNumber VARCHAR(100), hostname VARCHAR(100))"),
        QStringLiteral("CREATE INDEX IX_UserAction_AccNumber ON UserAction (AccType, AccNumber)"),
    });
}

// identifier; user id; user name; logon name; (NULL); category; record id; mode; name; value 1..3;
// flag; company number; identifier
int logsInsert(ProcCall& c) {
    // Arguments count from 1 and follow the column order, from 1 for Identifier to 15 for
    // LocationIdentifier. LogTime, the sixteenth column, is computed in the SQL, so the caller
    // does not supply it.
    c.session().exec(
        QStringLiteral("INSERT INTO Logs (Identifier, UserID, UserName, HostName, Extra, Category, RecordID, Mode, Name, "
                       "Value1, Value2, Value3, Flag, CompanyNo, LocationIdentifier, LogTime) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GetDate())"),
        {c.arg(1), c.arg(2), c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8), c.arg(9), c.arg(10),
         c.arg(11), c.arg(12), c.arg(13), c.arg(14), c.arg(15)});
    return 0;
}

} // namespace

void registerAuditSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("audit"), DatabaseKind::Accounting, {auditV1}});
}

void registerAuditProcedures(ProcedureRegistry& r) {
    using P = ParamDef;
    // Moving a parameter changes what is stored: Category, for example, must stay sixth because it
    // is read as argument 6.
    r.add({QStringLiteral("_Logs_Insert"),
           {P{"Identifier", ParamType::Money}, P{"UserID", ParamType::Int32}, P{"UserName", ParamType::Text},
            P{"HostName", ParamType::Text}, P{"Extra", ParamType::Text}, P{"Category", ParamType::Text},
            P{"RecordID", ParamType::Text}, P{"Mode", ParamType::Int32}, P{"Name", ParamType::Text},
            P{"Value1", ParamType::Text}, P{"Value2", ParamType::Text}, P{"Value3", ParamType::Text},
            P{"Flag", ParamType::Int16}, P{"CompanyNo", ParamType::Int32}, P{"LocationIdentifier", ParamType::Money}},
           logsInsert});
}

} // namespace server
