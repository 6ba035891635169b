#pragma once

#include <memory>
#include <QString>

// The other databases a window names by a setting (the head office's sales database, a branch's
// sales database): the name is looked up in "Common"'s ConnectionInfo for the session's location,
// and only a database the map names and the server holds is ever opened. No setting's text reaches
// a statement.
namespace server {

class Session;

// The database the map gives `name`; refused with a message naming `setting` when the name is
// empty, not in the map, or not held by the server.
QString resolveDatabase(Session& session, const QString& setting, const QString& name);

// A connection of its own to that database, with the caller's server, user and password: on
// SQLite the caller's connection keeps no attached file for it.
std::unique_ptr<Session> openMappedDatabase(Session& session, const QString& setting, const QString& name);

// The table form of a bank-statement database, as its row of the map names it: "BankBillMaster"
// or "Bankdocs" (server/reconciliation/README.md). Refused with a message naming the database
// when the row names neither; a name can match a form by chance, so the form is never guessed.
QString bankStatementForm(Session& session, const QString& name);

} // namespace server
