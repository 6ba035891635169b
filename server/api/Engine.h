#pragma once

#include <QString>

namespace server {

enum class Engine { SQLite, PostgreSQL };

QString engineName(Engine e);

// Where the databases of one installation live. A SQLite server is a data folder holding one file
// per database; a PostgreSQL server is one PostgreSQL database holding one schema per database.
//
// Text forms (the ServerIP of the configuration):
//   /path/to/folder, ./folder, C:\folder        a SQLite data folder
//   host, host:port                             a PostgreSQL server
//   pg:HOST[:PORT][;dbname=NAME]                a PostgreSQL server; HOST may be a socket folder
struct ServerAddress {
    Engine engine = Engine::SQLite;
    QString folder;     // SQLite
    QString host;       // PostgreSQL
    int port = 5432;    // PostgreSQL
    QString pgDatabase; // PostgreSQL: the database that holds the schemas

    static constexpr const char* kDefaultPgDatabase = "daftar";

    // False for an empty or malformed text.
    static bool parse(const QString& text, ServerAddress& out, QString* error = nullptr);
    QString toString() const;
};

} // namespace server
