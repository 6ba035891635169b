#pragma once

struct sqlite3;

namespace server {

class Session;

// The server's date functions (GetDate, GYMD, JalaliDate, jtoday, FormatDate, FDate, FormatTime),
// the few T-SQL helpers the queries use (ISNULL) and the item matching's keys (RemoveZero and its
// kin, server/reconciliation/MatchingKeys.h). On SQLite they are registered on each connection;
// on PostgreSQL they are SQL functions in the public schema, created with the schema.
void registerSqliteFunctions(sqlite3* db);
void installPostgresFunctions(Session& session);

} // namespace server
