/*
 * Turns the text of a server address into engine, host, port, database or folder, and back again.
 * parse() resets the result, then picks the engine: a "pg:" prefix wins, text that looks like a
 * path is a SQLite folder, and the rest is read as a PostgreSQL host.
 */
#include "server/api/Engine.h"

#include <QRegularExpression>

namespace server {

QString engineName(Engine e) {
    return e == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

namespace {
// Cuts the text from the right: "db1:5433;dbname=books" first loses the option, then the port,
// which leaves host "db1". On false, out may already be partly filled.
bool parsePg(const QString& text, ServerAddress& out, QString* error) {
    out.engine = Engine::PostgreSQL;
    out.pgDatabase = QString::fromLatin1(ServerAddress::kDefaultPgDatabase);
    QString rest = text.trimmed();
    const qsizetype semi = rest.indexOf(QLatin1Char(';'));
    if (semi >= 0) {
        const QString option = rest.mid(semi + 1).trimmed();
        rest = rest.left(semi).trimmed();
        static const QRegularExpression dbRe(QStringLiteral("^dbname=([A-Za-z_][A-Za-z0-9_]*)$"));
        const QRegularExpressionMatch m = dbRe.match(option);
        if (!m.hasMatch()) {
            if (error) *error = QStringLiteral("Bad PostgreSQL server option: %1").arg(option);
            return false;
        }
        out.pgDatabase = m.captured(1);
    }
    static const QRegularExpression portRe(QStringLiteral(":(\\d+)$"));
    const QRegularExpressionMatch pm = portRe.match(rest);
    if (pm.hasMatch()) {
        out.port = pm.captured(1).toInt();
        rest.chop(pm.capturedLength(0));
    }
    if (rest.isEmpty()) {
        if (error) *error = QStringLiteral("Bad PostgreSQL server address: %1").arg(text);
        return false;
    }
    out.host = rest;
    return true;
}
} // namespace

bool ServerAddress::parse(const QString& text, ServerAddress& out, QString* error) {
    out = ServerAddress();
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (error) *error = QStringLiteral("No server address");
        return false;
    }
    // Tested before the path signs, so a slash after the prefix does not turn the address into a
    // folder.
    if (t.startsWith(QLatin1String("pg:"), Qt::CaseInsensitive)) return parsePg(t.mid(3), out, error);
    const bool looksLikePath = t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('\\')) ||
                               t.startsWith(QLatin1Char('.')) || t.startsWith(QLatin1Char('~'));
    if (looksLikePath) {
        out.engine = Engine::SQLite;
        out.folder = t;
        return true;
    }
    return parsePg(t, out, error);
}

QString ServerAddress::toString() const {
    if (engine == Engine::SQLite) return folder;
    QString s = QStringLiteral("pg:") + host;
    // Leaving out 5432 reads back correctly only while a fresh ServerAddress starts with that
    // port.
    if (port != 5432) s += QLatin1Char(':') + QString::number(port);
    if (pgDatabase != QLatin1String(kDefaultPgDatabase)) s += QStringLiteral(";dbname=") + pgDatabase;
    return s;
}

} // namespace server
