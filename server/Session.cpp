/*
 * Runs the server's SQL on SQLite data files or on PostgreSQL schemas behind one interface. open()
 * connects and sets up the engine; statements then pass through translate(), which rewrites
 * database prefixes and temporary table names, and those with binds mostly reuse prepared
 * statements. Transactions nest by a depth counter, and a memo and a queue of before-commit steps
 * belong to the outermost one. Failures end in fail() or nativeFail(), which throw DbError with
 * the engine's code; once a PostgreSQL connection is marked lost, further statements are refused
 * without being sent.
 */
#include "server/Session.h"

#include "base/Money.h"
#include "base/PrivateFiles.h"

#include "server/Functions.h"
#include "server/Procedures.h"

#include <libpq-fe.h>
#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace server {

namespace {

// Gives each session its own connection name, because Qt keeps connections in one process-wide
// table by name.
QAtomicInt gConnectionCounter;

bool isIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Names cannot be bound as parameters, so those pasted into SQL text or used as file names are
// checked here first.
QString checkedIdentifier(const QString& name) {
    if (!isIdentifier(name)) throw DbError::failure(QStringLiteral("Invalid name: %1").arg(name));
    return name;
}

// Wider than isIdentifier(): letters and digits of any script count, so translate() takes a
// Persian word as one word.
bool isIdentChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

// The multiplication wraps in unsigned arithmetic, and the result is cast because PostgreSQL's
// advisory locks take a signed 64-bit number. Letter case is dropped first, so "Doc" and "doc"
// share a lock. Programs with different versions of this function would not exclude each other.
qint64 lockKey(const QString& key) {
    // FNV-1a over the UTF-8 bytes: the same key gives the same lock in every process.
    quint64 h = 1469598103934665603ULL;
    for (char c : key.toLower().toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return static_cast<qint64>(h);
}

Session::Session(const ServerAddress& server, const QString& database, const QString& user,
                 const QString& password)
    : m_server(server), m_database(database), m_user(user), m_password(password) {
    m_connectionName = QStringLiteral("daftar-%1").arg(gConnectionCounter.fetchAndAddRelaxed(1));
}

Session::~Session() {
    // SQLite does not close a connection fully while statements are still open on it.
    finalizeStatements();
    if (m_db.isValid()) {
        if (m_depth > 0) {
            // Pretends that only the outermost level is left, so one ROLLBACK ends all open
            // savepoints. Errors are swallowed because a destructor must not throw.
            m_depth = 1;
            try {
                rollback();
            } catch (...) {
            }
        }
        m_db.close();
    }
    // The member's copy is let go first, since removeDatabase() warns about a connection still in
    // use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Connection> Connection::open(const ServerAddress& server, const QString& database,
                                             const QString& user, const QString& password,
                                             const Options& options) {
    return Session::open(server, database, user, password, options);
}

int Session::call(const QString& procedure, QVariantList& args, RowSet* rows) {
    return callProcedure(*this, procedure, args, rows);
}

std::unique_ptr<Session> Session::open(const ServerAddress& server, const QString& database,
                                       const QString& user, const QString& password) {
    return open(server, database, user, password, Options());
}

std::unique_ptr<Session> Session::open(const ServerAddress& server, const QString& database,
                                       const QString& user, const QString& password, const Options& options) {
    // The name becomes part of a file path or of SQL text, so it is checked before anything is
    // opened.
    checkedIdentifier(database);
    std::unique_ptr<Session> s(new Session(server, database, user, password));
    s->connect(options, true);
    return s;
}

// Creation is a connect that tolerates a missing database; the session closes again at the end of
// the function. An existing file or schema is kept with its contents.
void Session::createDatabase(const ServerAddress& server, const QString& database, const QString& user,
                             const QString& password) {
    checkedIdentifier(database);
    std::unique_ptr<Session> s(new Session(server, database, user, password));
    s->connect(Options(), false);
}

void Session::connect(const Options& options, bool mustExist) {
    if (m_server.engine == Engine::SQLite)
        openSQLite(options, mustExist);
    else
        openPostgres(options, mustExist);
}

// Gives the existing file in its own spelling, so Acc1 finds acc1.sqlite also on a file system
// that tells case apart. With no match it gives the path a new file would get.
QString Session::dataFile(const QString& database) const {
    const QDir dir(m_server.folder);
    // Names are matched without regard to case, as the database server does.
    for (const QString& f : dir.entryList({QStringLiteral("*.sqlite")}, QDir::Files))
        if (QFileInfo(f).completeBaseName().compare(database, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return dir.filePath(database + QStringLiteral(".sqlite"));
}

namespace {

const QString kReadOnlyData = QStringLiteral("فايل اطلاعات فقط خواندني است و امكان ثبت در آن وجود ندارد: ");
const QString kDataBusy = QStringLiteral("اطلاعات در دست برنامه ديگري است؛ كمي بعد دوباره سعي كنيد");

// One callback for the whole process, shared by all sessions and possibly empty.
std::function<void(bool)>& waitNotice() {
    static std::function<void(bool)> notice;
    return notice;
}

} // namespace

QString Connection::lostMessage() {
    return QStringLiteral("ارتباط با سرور اطلاعات قطع شده است؛ پيش از كار بعدي دوباره برقرار مي شود");
}

void Connection::setWaitNotice(std::function<void(bool)> notice) {
    waitNotice() = std::move(notice);
}

// SQLite asks again and again while another program holds the file, until the time is up.
int Session::onBusy(void* session, int attempt) {
    auto* s = static_cast<Session*>(session);
    // SQLite counts the attempts of one wait from 0. The flag keeps the notice from being sent
    // again until waitEnded() has withdrawn it.
    if (attempt == 0 && !s->m_waiting) {
        s->m_waiting = true;
        if (waitNotice()) waitNotice()(true);
    }
    constexpr int kStepMs = 20;
    // Returning 0 makes SQLite give up with a busy error. With a timeout of 1000 ms, attempts 0 to
    // 49 sleep 20 ms each and attempt 50 gives up.
    if (attempt * kStepMs >= s->m_busyTimeoutMs) return 0;
    sqlite3_sleep(kStepMs);
    return 1;
}

// Called after success and failure alike, so a notice of true is followed by one of false; without
// a wait it does nothing.
void Session::waitEnded() {
    if (!m_waiting) return;
    m_waiting = false;
    if (waitNotice()) waitNotice()(false);
}

void Session::openSQLite(const Options& options, bool mustExist) {
    const QDir dir(m_server.folder);
    if (!dir.exists()) {
        if (mustExist)
            throw DbError::failure(QStringLiteral("Data folder not found: %1").arg(m_server.folder));
        if (!makePrivateDir(m_server.folder))
            throw DbError::failure(QStringLiteral("Cannot create data folder: %1").arg(m_server.folder));
    }
    const QString file = dataFile(m_database);
    if (mustExist && !QFileInfo::exists(file))
        throw DbError::failure(QStringLiteral("Database not found: %1").arg(m_database));
    // A new data file is the owner's alone; SQLite gives its journal files the same mode.
    if (!mustExist && !QFileInfo::exists(file) && !createPrivateFile(file))
        throw DbError::failure(QStringLiteral("Cannot create data file: %1").arg(file));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(file);
    // A file this program may not write would open and fail only at the first save.
    if (QFileInfo::exists(file) &&
        (!QFileInfo(file).isWritable() || !QFileInfo(m_server.folder).isWritable()))
        throw DbError::failure(kReadOnlyData + file);
    if (!m_db.open()) throw DbError::failure(m_db.lastError().text());
    const QVariant handle = m_db.driver()->handle();
    // The driver hands out a pointer inside a QVariant, and the type name is compared before the
    // cast because another driver's handle would be misread.
    sqlite3* h = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                     ? *static_cast<sqlite3* const*>(handle.constData())
                     : nullptr;
    if (!h) throw DbError::failure(QStringLiteral("SQLite handle not available"));
    m_busyTimeoutMs = options.busyTimeoutMs;
    sqlite3_busy_handler(h, &Session::onBusy, this);
    registerSqliteFunctions(h);
    // Foreign keys are a setting of the connection, not of the file, so it is made at each
    // opening.
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    // A year's voucher list reads far more than the default 2 MB of pages; the cache grows only as
    // pages are read.
    exec(QStringLiteral("PRAGMA cache_size = -65536"));
    // Opened read-only all the same (a read-only disk).
    if (sqlite3_db_readonly(h, "main") == 1) throw DbError::failure(kReadOnlyData + file);
    // The session's own file is open as "main"; listing it here keeps ensureAttached() from
    // attaching it a second time.
    m_attached.insert(m_database.toLower());
}

void Session::openPostgres(const Options& options, bool mustExist) {
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_db.setHostName(m_server.host);
    m_db.setPort(m_server.port);
    m_db.setDatabaseName(m_server.pgDatabase);
    m_db.setUserName(m_user);
    m_db.setPassword(m_password);
    m_db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(options.connectTimeoutSeconds));
    if (!m_db.open()) throw DbError::failure(m_db.lastError().text());
    // Sums of integer columns are numeric: read as their exact decimal text, never as doubles.
    m_db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    exec(QStringLiteral("SET client_min_messages = warning"));
    // A database here is a schema inside one PostgreSQL database. Its name is kept in lower case
    // because PostgreSQL folds unquoted names that way.
    const QString schema = m_database.toLower();
    if (!scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {schema}).isValid()) {
        if (mustExist) throw DbError::failure(QStringLiteral("Database not found: %1").arg(m_database));
        exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
    }
    // Unqualified names are looked for in the session's schema first and then in public, where the
    // server's SQL functions are.
    exec(QStringLiteral("SET search_path TO %1, public").arg(schema));
}

bool Session::databaseExists(const QString& name) {
    // Answers false where checkedIdentifier() would throw, because translate() asks about whatever
    // word stands before a dot.
    if (!isIdentifier(name)) return false;
    if (isSQLite()) return QFileInfo::exists(dataFile(name));
    return scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {name.toLower()}).isValid();
}

bool Session::tableExists(const QString& table) {
    QString db = m_database, name = table;
    // The first and last parts count, so both Db.Name and Db.dbo.Name work. Views are reported as
    // tables too.
    if (table.contains(QLatin1Char('.'))) {
        db = table.section(QLatin1Char('.'), 0, 0);
        name = table.section(QLatin1Char('.'), -1);
    }
    checkedIdentifier(db);
    checkedIdentifier(name);
    if (isSQLite()) {
        ensureAttached(db);
        const QString schema = db.compare(m_database, Qt::CaseInsensitive) == 0 ? QStringLiteral("main") : db;
        return scalar(QStringLiteral(
                          "SELECT 1 FROM %1.sqlite_master WHERE type IN ('table','view') AND lower(name) = "
                          "lower(?)")
                          .arg(schema),
                      {name})
            .isValid();
    }
    return scalar(QStringLiteral(
                      "SELECT 1 FROM information_schema.tables WHERE table_schema = ? AND table_name = ?"),
                  {db.toLower(), name.toLower()})
        .isValid();
}

void Session::ensureAttached(const QString& database) {
    const QString key = database.toLower();
    // PostgreSQL reaches other schemas by name and needs no attaching. On SQLite a database is
    // attached once and stays so for the session.
    if (!isSQLite() || m_attached.contains(key)) return;
    const QString file = dataFile(database);
    if (!QFileInfo::exists(file))
        throw DbError::failure(QStringLiteral("Database not found: %1").arg(database));
    QSqlQuery q(m_db);
    // The file path can be bound as a value, but the alias is a name and has to be checked and
    // pasted in.
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(checkedIdentifier(database)));
    q.addBindValue(file);
    if (!q.exec()) fail(q, QStringLiteral("ATTACH ") + database);
    m_attached.insert(key);
}

// Turns T-SQL style names into those of the engine. On SQLite, in a session on Y1401,
// "Y1400.dbo.Doc" becomes "Y1400.Doc", "Y1401..Doc" becomes "main.Doc", "dbo.Doc" becomes "Doc"
// and "#t" becomes "t". Quoted text and line comments pass unchanged. Results are kept by source
// text; they stay valid because an attached database is not detached again.
QString Session::translate(const QString& sql) {
    const auto cached = m_translated.constFind(sql);
    if (cached != m_translated.constEnd()) return *cached;

    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Looks at what has been written, not at the source. After "d." the word Code is copied letter
    // by letter and cannot be taken for a database, whereas after a dropped "dbo." the next name
    // is examined as a fresh word.
    auto prevIsIdent = [&]() {
        return !out.isEmpty() && (isIdentChar(out.back()) || out.back() == QLatin1Char('.'));
    };
    QDir folder(m_server.folder);
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) { // string literal, '' inside
            const qsizetype start = i++;
            while (i < n) {
                if (sql[i] == QLatin1Char('\'')) {
                    // A doubled quote is part of the literal: 'a''b' is one string, and the scan
                    // goes on behind both quotes.
                    if (i + 1 < n && sql[i + 1] == QLatin1Char('\''))
                        i += 2;
                    else
                        break;
                } else {
                    ++i;
                }
            }
            // Steps over the closing quote; the limit keeps an unclosed literal within the text.
            i = std::min(i + 1, n);
            out += sql.mid(start, i - start);
            continue;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out += sql.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            // Stops before the line break, which the next round copies, so the comment does not
            // swallow the following line.
            const qsizetype stop = end < 0 ? n : end;
            out += sql.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('#') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_')) &&
            !prevIsIdent()) {
            ++i; // #name: a temporary table of this connection
            continue;
        }
        if ((c.isLetter() || c == QLatin1Char('_')) && !prevIsIdent()) {
            qsizetype j = i;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            const QString word = sql.mid(i, j - i);
            if (j < n && sql[j] == QLatin1Char('.')) {
                if (word.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0) {
                    i = j + 1; // dbo.Name: an object of this database
                    continue;
                }
                qsizetype k = j + 1;
                bool qualifier = false;
                if (k < n && sql[k] == QLatin1Char('.')) { // Db..Name
                    k += 1;
                    qualifier = true;
                } else if (sql.mid(k, 4).compare(QLatin1String("dbo."), Qt::CaseInsensitive) == 0) {
                    k += 4; // Db.dbo.Name
                    qualifier = true;
                }
                // With a single dot the word may be a table alias or a database, as in d.Code and
                // Y1400.Doc. SQLite needs the second attached, so the word counts as a database
                // when a data file of that name exists; an alias must not share such a name.
                // PostgreSQL reads Db.Name as schema and table without help.
                if (!qualifier && isSQLite()) qualifier = databaseExists(word);
                if (qualifier) {
                    if (isSQLite()) {
                        if (word.compare(m_database, Qt::CaseInsensitive) == 0) {
                            out += QStringLiteral("main.");
                        } else {
                            // Attaching during translation means the statement can be prepared
                            // right after it. If the database is missing this throws, and nothing
                            // is cached.
                            ensureAttached(word);
                            out += word + QLatin1Char('.');
                        }
                    } else {
                        out += word + QLatin1Char('.');
                    }
                    i = k;
                    continue;
                }
            }
            out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    m_translated.insert(sql, out);
    return out;
}

// Does not return. A lost connection is decided first, since it overrides whatever the driver
// reported; then SQLite's busy and read-only states get their own messages, and the rest keeps the
// engine's text.
void Session::fail(const QSqlQuery& q, const QString& sql) {
    waitEnded();
    const QSqlError e = q.lastError();
    if (!isSQLite() && !m_lost) {
        const QVariant handle = m_db.driver()->handle();
        // The driver's handle is libpq's connection (its struct's name, "pg_conn*").
        PGconn* pg = handle.isValid() && (qstrcmp(handle.typeName(), "pg_conn*") == 0 ||
                                          qstrcmp(handle.typeName(), "PGconn*") == 0)
                         ? *static_cast<PGconn* const*>(handle.constData())
                         : nullptr;
        // The driver closes the connection itself when the server has dropped it. An error the
        // server did not send (no SQLSTATE), a connection error (class 08) or the server's own
        // end of the connection (57P01 to 57P03, a shutdown) may be a cut that libpq has not
        // marked yet: a probe tells (in a failed transaction the server answers it with an
        // error, and the connection stands).
        const QString code = e.nativeErrorCode();
        const bool mayBeCut =
            code.isEmpty() || code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"));
        // The answer itself does not matter and is freed at once; the exchange makes libpq notice
        // a broken socket, and the next line reads the state it leaves.
        if (pg && PQstatus(pg) == CONNECTION_OK && mayBeCut) PQclear(PQexec(pg, "SELECT 1"));
        if (!m_db.isOpen() || (pg && PQstatus(pg) == CONNECTION_BAD)) m_lost = true;
    }
    if (m_lost) throw DbError::failure(lostMessage(), e.nativeErrorCode());
    if (isSQLite()) {
        // The primary code of SQLite's extended one: 5 busy, 6 locked, 8 read-only.
        const int code = e.nativeErrorCode().toInt() & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw DbError::failure(kDataBusy, e.nativeErrorCode());
        if (code == SQLITE_READONLY)
            throw DbError::failure(kReadOnlyData + dataFile(m_database), e.nativeErrorCode());
    }
    // Falls back from the engine's text to the driver's, and then to the first 200 characters of
    // the statement, so the message is not empty.
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) text = e.text().trimmed();
    if (text.isEmpty()) text = QStringLiteral("Database error in: %1").arg(sql.left(200));
    throw DbError::failure(text, e.nativeErrorCode());
}

QSqlQuery Session::exec(const QString& sql, const QVariantList& binds) {
    if (m_lost) throw DbError::failure(lostMessage());
    const QString text = translate(sql);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ++m_traffic.statements;
    m_traffic.exchanges += binds.isEmpty() ? 1 : 3;
    // Without binds the text goes to the engine directly and nothing is prepared. The query is
    // returned by value and belongs to the caller, unlike the one from run().
    if (binds.isEmpty()) {
        if (!q.exec(text)) fail(q, text);
        waitEnded();
        return q;
    }
    if (!q.prepare(text)) fail(q, text);
    for (const QVariant& v : binds)
        // An amount reaches its column as the integer count it is, never as text or a double.
        q.addBindValue(
            v.metaType() == QMetaType::fromType<Money>() ? QVariant(qint64(v.value<Money>().units())) : v);
    if (!q.exec()) fail(q, text);
    waitEnded();
    return q;
}

namespace {
QVariant boundValue(const QVariant& v) {
    // An amount reaches its column as the integer count it is, never as text or a double.
    return v.metaType() == QMetaType::fromType<Money>() ? QVariant(qint64(v.value<Money>().units())) : v;
}
constexpr qsizetype kPreparedLimit = 512;
} // namespace

// Returns the cached query itself, not a copy. The caller must read what it needs and call
// finish() before the same text runs again, and must not hold the reference across other calls,
// which may empty the cache.
QSqlQuery& Session::run(const QString& sql, const QVariantList& binds) {
    if (m_lost) throw DbError::failure(lostMessage());
    const QString text = translate(sql);
    // For a new text this already adds an empty slot, so the size tested below includes it.
    std::shared_ptr<QSqlQuery>& slot = m_prepared[text];
    if (!slot) {
        // Statements built from varying lists would grow the set without end.
        if (m_prepared.size() > kPreparedLimit) {
            // The 513th text empties the cache. `slot` refers to an entry that is now gone, so the
            // call starts over and finds one slot in use.
            m_prepared.clear();
            return run(sql, binds);
        }
        auto q = std::make_shared<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        ++m_traffic.exchanges;
        if (!q->prepare(text)) {
            // Moved out before the slot is removed, because fail() still needs the query's error.
            // Leaving the empty slot would fill the cache with texts that cannot be prepared.
            const QSqlQuery failed = std::move(*q);
            m_prepared.remove(text);
            fail(failed, text);
        }
        slot = q;
    }
    QSqlQuery& q = *slot;
    ++m_traffic.statements;
    ++m_traffic.exchanges;
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, boundValue(binds[i]));
    if (!q.exec()) fail(q, text);
    waitEnded();
    return q;
}

int Session::execute(const QString& sql, const QVariantList& binds) {
    if (binds.isEmpty()) return exec(sql).numRowsAffected();
    QSqlQuery& q = run(sql, binds);
    // Read before finish(), which ends the active result but keeps the statement prepared for the
    // next call.
    const int n = q.numRowsAffected();
    q.finish();
    return n;
}

namespace {
RowSet readRows(QSqlQuery& q) {
    RowSet rs;
    // Column names come from the record and not from a row, so an empty result still has its
    // columns.
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c)
        rs.columns << rec.fieldName(c);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int c = 0; c < rec.count(); ++c)
            row << q.value(c);
        rs.rows << row;
    }
    return rs;
}
} // namespace

// Gives null when the driver's handle is not SQLite's; selectSQLite() then leaves the work to the
// Qt path.
sqlite3* Session::sqliteHandle() const {
    const QVariant handle = m_db.driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(handle.constData())
               : nullptr;
}

// The map holds raw pointers that nothing else frees, so the statements are finalized before it is
// cleared.
void Session::finalizeStatements() {
    for (sqlite3_stmt* st : std::as_const(m_statements))
        sqlite3_finalize(st);
    m_statements.clear();
}

// Reads through SQLite's own interface. False means that nothing was run and select() should take
// the Qt path; errors are thrown, so a failed statement is not tried twice.
bool Session::selectSQLite(const QString& sql, const QVariantList& binds, RowSet& out) {
    for (const QVariant& v : binds) {
        // Types with no branch of their own below, such as a QDateTime, are left to Qt's driver,
        // which has its own way of binding them. Money is let through because boundValue() turns
        // it into an integer.
        switch (v.metaType().id()) {
        case QMetaType::UnknownType:
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::QString:
        case QMetaType::QByteArray:
            break;
        default:
            if (v.metaType() != QMetaType::fromType<Money>()) return false;
        }
    }
    sqlite3* h = sqliteHandle();
    if (!h) return false;
    const QString text = translate(sql);
    // A reference to the map's entry: preparing writes the new statement straight into the cache.
    // A null pointer marks a text not seen before.
    sqlite3_stmt*& st = m_statements[text];
    ++m_traffic.statements;
    ++m_traffic.exchanges;
    if (!st) {
        if (m_statements.size() > kPreparedLimit) {
            finalizeStatements();
            return selectSQLite(sql, binds, out);
        }
        ++m_traffic.exchanges;
        const QByteArray utf8 = text.toUtf8();
        if (sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK) {
            // Message and code are copied before the next SQLite call can replace them. After a
            // failed prepare `st` is null, which sqlite3_finalize() accepts.
            const QString message = QString::fromUtf8(sqlite3_errmsg(h));
            const int code = sqlite3_extended_errcode(h);
            sqlite3_finalize(st);
            m_statements.remove(text);
            nativeFail(code, message, text);
        }
    }
    // Whatever happens, the statement lets go of what it read.
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } reset{st};
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant v = boundValue(binds[i]);
        int rc = SQLITE_OK;
        // Tested before the type, so an empty QVariant and a typed null, such as a null QString,
        // both become SQL NULL.
        if (v.isNull()) {
            // SQLite numbers parameters from 1, the list from 0.
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, as `b` is gone before the
                // statement runs.
                rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString t = v.toString();
                // The length is in bytes, two for each UTF-16 unit: a text of 5 units is passed as
                // 10.
                rc = sqlite3_bind_text16(st, i + 1, t.utf16(), int(t.size() * sizeof(char16_t)),
                                         SQLITE_TRANSIENT);
            }
            }
        }
        // More values than placeholders also end here, with SQLite's range error.
        if (rc != SQLITE_OK) nativeFail(rc, QString::fromUtf8(sqlite3_errmsg(h)), text);
    }
    const int columns = sqlite3_column_count(st);
    out = RowSet();
    for (int c = 0; c < columns; ++c)
        out.columns << QString::fromUtf8(sqlite3_column_name(st, c));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            // SQLite types belong to values and not to columns, so the type is asked for each cell
            // and may change from row to row.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                row.append(QVariant(qlonglong(sqlite3_column_int64(st, c))));
                break;
            case SQLITE_FLOAT:
                row.append(QVariant(sqlite3_column_double(st, c)));
                break;
            case SQLITE_TEXT:
                // The stored UTF-8 converted once, straight into the string.
                row.append(QVariant(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c))));
                break;
            case SQLITE_BLOB:
                row.append(QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                               sqlite3_column_bytes(st, c))));
                break;
            default:
                // A null cell still takes its place, keeping the row as long as the column list;
                // the QVariant is valid but null.
                row.append(QVariant(QMetaType::fromType<QString>()));
            }
        }
        out.rows.append(std::move(row));
    }
    waitEnded();
    // The loop ends on completion or on an error, and rows already read do not make an error a
    // success. Code and message are taken while the statement has not yet been reset.
    if (rc != SQLITE_DONE)
        nativeFail(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)), text);
    return true;
}

// The counterpart of fail() for errors from SQLite's own interface. The low byte is the primary
// code: 517, a busy error of the extended kind, gives 517 & 255 = 5, plain busy.
void Session::nativeFail(int code, const QString& message, const QString& sql) {
    waitEnded();
    const QString native = QString::number(code);
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        throw DbError::failure(kDataBusy, native);
    if ((code & 0xff) == SQLITE_READONLY)
        throw DbError::failure(kReadOnlyData + dataFile(m_database), native);
    throw DbError::failure(
        message.isEmpty() ? QStringLiteral("Database error in: %1").arg(sql.left(200)) : message, native);
}

RowSet Session::select(const QString& sql, const QVariantList& binds) {
    if (m_lost) throw DbError::failure(lostMessage());
    if (isSQLite()) {
        RowSet rs;
        // Arguments of a type that selectSQLite() does not bind fall through to the Qt path below.
        if (selectSQLite(sql, binds, rs)) return rs;
    }
    if (binds.isEmpty()) {
        QSqlQuery q = exec(sql);
        return readRows(q);
    }
    QSqlQuery& q = run(sql, binds);
    RowSet rs = readRows(q);
    q.finish();
    return rs;
}

// The first column of the first row. No row gives an invalid QVariant, while a row holding NULL
// gives a valid one that is null, so isValid() answers whether a row exists, as databaseExists()
// uses it.
QVariant Session::scalar(const QString& sql, const QVariantList& binds) {
    if (!binds.isEmpty()) {
        QSqlQuery& q = run(sql, binds);
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    }
    QSqlQuery q = exec(sql, binds);
    if (!q.next()) return {};
    return q.value(0);
}

qint64 Session::insert(const QString& sql, const QVariantList& binds, const QString& idColumn) {
    if (isSQLite()) {
        if (binds.isEmpty()) return exec(sql, binds).lastInsertId().toLongLong();
        QSqlQuery& q = run(sql, binds);
        const qint64 id = q.lastInsertId().toLongLong();
        q.finish();
        return id;
    }
    // PostgreSQL returns the new id from the statement itself, so `sql` must end where a RETURNING
    // clause can follow, without a semicolon. On SQLite `idColumn` is not used.
    return scalar(sql + QStringLiteral(" RETURNING ") + checkedIdentifier(idColumn), binds).toLongLong();
}

void Session::execAll(const QStringList& statements) {
    for (const QString& s : statements)
        if (!s.trimmed().isEmpty()) exec(ddl(s));
}

void Session::beginWhole() {
    if (m_depth > 0) throw DbError::failure(QStringLiteral("A whole transaction is outermost"));
    begin();
    // Set after begin(), which clears the flag when it opens the outermost level.
    m_whole = true;
}

void Session::begin() {
    if (m_depth == 0) {
        // What belonged to the previous outermost transaction must not reach this one.
        m_whole = false;
        m_transactionMemo.clear();
        m_beforeCommit.clear();
    }
    if (m_depth == 0)
        exec(isSQLite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    // Raised after the statement succeeded, so a failed BEGIN leaves the depth as it was. Three
    // nested calls issue BEGIN, SAVEPOINT sp1 and SAVEPOINT sp2.
    ++m_depth;
}

void Session::commit() {
    if (m_depth <= 0) throw DbError::failure(QStringLiteral("No transaction to commit"));
    if (m_depth == 1)
        while (!m_beforeCommit.empty()) {
            const std::function<void(Session&)> step = std::move(m_beforeCommit.front());
            m_beforeCommit.erase(m_beforeCommit.begin());
            step(*this);
        }
    // Lowered first because begin() named the savepoint by the depth before raising it: going from
    // 2 to 1 releases sp1.
    --m_depth;
    if (m_depth == 0) {
        m_transactionMemo.clear();
        exec(QStringLiteral("COMMIT"));
    } else
        exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
}

void Session::rollback() {
    if (m_depth <= 0) throw DbError::failure(QStringLiteral("No transaction to roll back"));
    --m_depth;
    if (m_depth == 0) {
        m_transactionMemo.clear();
        m_beforeCommit.clear();
        exec(QStringLiteral("ROLLBACK"));
    } else {
        // What was remembered may have been written in the part undone.
        m_transactionMemo.clear();
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(m_depth));
        // ROLLBACK TO undoes the work but leaves the savepoint standing; releasing it frees the
        // name for the next begin() at this depth.
        exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
    }
}

void Session::lockNumbering(const QString& key) {
    if (m_depth <= 0) throw DbError::failure(QStringLiteral("Numbering needs a transaction"));
    // SQLite: the transaction already holds the database's write lock (BEGIN IMMEDIATE).
    if (isSQLite()) return;
    // The lock is held until the transaction ends: taken once.
    const QString held = QStringLiteral("numbering-lock-") + key;
    // The memo is cleared with the transaction and also by an inner rollback, which may have
    // released the lock. Asking again for a lock still held succeeds at once in PostgreSQL.
    if (memo(held).isValid()) return;
    scalar(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {lockKey(key)});
    setMemo(held, true);
}

// Takes the name with or without its leading # and looks just among this connection's temporary
// tables, so a permanent table of the same name does not count.
bool Session::tempTableExists(const QString& name) {
    QString t = name;
    if (t.startsWith(QLatin1Char('#'))) t.remove(0, 1);
    checkedIdentifier(t);
    if (isSQLite())
        return scalar(QStringLiteral(
                          "SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND lower(name) = lower(?)"),
                      {t})
            .isValid();
    return scalar(QStringLiteral(
                      "SELECT 1 FROM pg_class WHERE relnamespace = pg_my_temp_schema() AND relname = ?"),
                  {t.toLower()})
        .isValid();
}

void Session::dropTempTable(const QString& name) {
    QString t = name;
    if (t.startsWith(QLatin1Char('#'))) t.remove(0, 1);
    checkedIdentifier(t);
    // The temp qualifier keeps a permanent table of the same name from being dropped.
    exec(QStringLiteral("DROP TABLE IF EXISTS %1.%2")
             .arg(isSQLite() ? QStringLiteral("temp") : QStringLiteral("pg_temp"), t));
}

// Makes unqualified table names read from another database. Temporary views are found before
// ordinary tables of the same name, and this connection alone sees them.
void Session::mapTablesToDatabase(const QString& database, const QStringList& tables) {
    QString db = database;
    // Accepts a prefix as it is written before a table name: "Y1400.dbo." and "Y1400.." both end
    // as "Y1400".
    while (db.endsWith(QLatin1Char('.')))
        db.chop(1);
    if (db.endsWith(QLatin1String(".dbo"), Qt::CaseInsensitive)) db.chop(4);
    checkedIdentifier(db);
    if (!databaseExists(db)) throw DbError::failure(QStringLiteral("Database not found: %1").arg(db));
    for (const QString& t : tables) {
        checkedIdentifier(t);
        if (isSQLite()) {
            ensureAttached(db);
            // SQLite has no CREATE OR REPLACE VIEW, so an earlier mapping is dropped first.
            exec(QStringLiteral("DROP VIEW IF EXISTS temp.%1").arg(t));
            exec(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT * FROM %2.%1").arg(t, db));
        } else {
            exec(
                QStringLiteral("CREATE OR REPLACE TEMP VIEW %1 AS SELECT * FROM %2.%1").arg(t, db.toLower()));
        }
    }
}

// Lets one table definition serve both engines by replacing its placeholders; other text stays as
// it is. {MONEY} is an integer on both, while {DATETIME} is plain text on SQLite.
QString Session::ddl(const QString& text) const {
    QString s = text;
    if (isSQLite()) {
        s.replace(QLatin1String("{ID}"), QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"));
        s.replace(QLatin1String("{REAL}"), QLatin1String("REAL"));
        s.replace(QLatin1String("{MONEY}"), QLatin1String("BIGINT"));
        s.replace(QLatin1String("{BLOB}"), QLatin1String("BLOB"));
        s.replace(QLatin1String("{DATETIME}"), QLatin1String("TEXT"));
        // The outer parentheses are required: SQLite accepts a function call as a column default
        // only inside them.
        s.replace(QLatin1String("{NOW}"), QLatin1String("(datetime('now','localtime'))"));
    } else {
        s.replace(QLatin1String("{ID}"),
                  QLatin1String("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
        s.replace(QLatin1String("{REAL}"), QLatin1String("DOUBLE PRECISION"));
        s.replace(QLatin1String("{MONEY}"), QLatin1String("BIGINT"));
        s.replace(QLatin1String("{BLOB}"), QLatin1String("BYTEA"));
        s.replace(QLatin1String("{DATETIME}"), QLatin1String("TIMESTAMP"));
        s.replace(QLatin1String("{NOW}"), QLatin1String("LOCALTIMESTAMP"));
    }
    return s;
}

// The time comes from the engine's GetDate(). A driver may deliver it as text, which is then read
// by the fixed pattern; if that fails too, the result is an invalid QDateTime.
QDateTime Session::serverTime() {
    const QVariant v = scalar(QStringLiteral("SELECT GetDate()"));
    QDateTime t = v.toDateTime();
    if (!t.isValid()) t = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t;
}

} // namespace server
