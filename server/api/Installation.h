#pragma once

#include "server/api/Connection.h"
#include "server/api/Engine.h"

#include <QString>
#include <QStringList>

// What the administrator's tool asks of the server side: the databases of an installation,
// their schema, and the form passwords are kept in.
namespace server {

// The kinds of database an installation holds (Sales: a sales or branch database the ledger is
// compared with; BankBills and BankDocs: a bank-statement database in either of its two table
// forms, server/reconciliation/README.md).
enum class DatabaseKind { Security, Common, Accounting, Sales, BankBills, BankDocs };

inline constexpr const char* kSecurityDatabase = "DurvaneSecurity";
inline constexpr const char* kCommonDatabase = "Common";

// Creates database `database` on the server when it does not exist yet (a data file or a schema).
void createDatabase(const ServerAddress& server, const QString& database, const QString& user = QString(),
                    const QString& password = QString());

// Installs or upgrades every schema module of that kind on the connection's database; returns the
// number of steps applied. What a step reports for the administrator is added to `notes`.
int installSchema(Connection& connection, DatabaseKind kind, QStringList* notes = nullptr);

// A password token as the security database keeps it: an Argon2id hash.
QString hashPasswordToken(const QString& token);

} // namespace server
