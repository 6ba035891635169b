/*
 * Runs one administration command against a database server: creating databases, adding users,
 * locations, rights and fiscal years, or building a complete demo company. The arguments become an
 * Options value, an Admin object takes it and dispatches on the command, and each command
 * validates its options before it writes. Commands share two lazily opened connections, to the
 * security and Common databases, and one cipher that is checked against the server before it seals
 * or hashes. A location's ledger is found through its row in Common, so init comes before
 * add-location, and add-location before users, rights or years that refer to it. Failures travel
 * as exceptions to runAdmin, which turns them into exit codes.
 */
#include "tools/Admin.h"

#include "base/Money.h"
#include "base/PrivateFiles.h"
#include "core/MenuTree.h"
#include "platform/Cipher.h"
#include "platform/IniFile.h"
#include "platform/UserSecurity.h"
#include "server/api/Connection.h"
#include "server/api/DbError.h"
#include "server/api/Installation.h"

#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <termios.h>
#include <unistd.h>

namespace {

// Groups and locations are stored under this number, and groupId searches by it. With another
// value the groups already on a server would no longer be found and would be created a second
// time.
constexpr int kSystemNo = 95;

// Built from the three version macros in the major.minor.revision form that admitVersion accepts.
// addLocation stores the result, so a new location admits the version of the tool that created it.
QString programVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(DAFTAR_VERSION_MAJOR)
        .arg(DAFTAR_VERSION_MINOR)
        .arg(DAFTAR_VERSION_PATCH);
}
// groupId compares group names as text, so the spelling here, down to the form of each Persian
// letter, decides which group is found. A variant spelling would create another group.
const QString kAdminGroup = QStringLiteral("مدير سيستم");

// Stands for a request that cannot be carried out as given. runAdmin prints its message followed
// by the usage text and returns 2, whereas a database error returns 1 without the usage text.
class UsageError : public std::runtime_error {
public:
    // toStdString encodes as UTF-8, so Persian names quoted in a message survive the passage
    // through std::runtime_error.
    explicit UsageError(const QString& m) : std::runtime_error(m.toStdString()) {}
};

// An option given several times keeps its values in order, and the readers below take the last:
// with --year 1404 --year 1405 the year is 1405. Presence and content are separate questions,
// since an option written as --name= is present with an empty value.
struct Options {
    QString command;
    QHash<QString, QStringList> values;

    bool has(const QString& k) const { return values.contains(k); }
    // The default stands in for an absent option, not for an empty one. The emptiness tested is
    // that of the list of values: --rights= leaves a list holding one empty text, so the result is
    // that empty text and not the default.
    QString value(const QString& k, const QString& def = QString()) const {
        return values.value(k).isEmpty() ? def : values.value(k).last();
    }
    // Stricter than has(): an option present with an empty last value is refused with the same
    // message as an absent one.
    QString required(const QString& k) const {
        if (!has(k) || value(k).isEmpty()) throw UsageError(QStringLiteral("%1 needs --%2").arg(command, k));
        return value(k);
    }
    // Zero is accepted and negative numbers are not, so a caller that needs a positive number
    // checks that itself, as addUser does. The default applies when the option is absent; an empty
    // value such as --identifier= fails the conversion and is reported.
    qint64 number(const QString& k, std::optional<qint64> def = std::nullopt) const {
        if (!has(k)) {
            if (def) return *def;
            throw UsageError(QStringLiteral("%1 needs --%2").arg(command, k));
        }
        bool ok = false;
        const qint64 n = value(k).toLongLong(&ok);
        if (!ok || n < 0)
            throw UsageError(QStringLiteral("--%1 must be a whole number, not \"%2\"").arg(k, value(k)));
        return n;
    }
};

// Accepts both --key value and --key=value after the command word. It knows which options exist
// but not which command uses them; that is left to the commands, which ask for what they need.
Options parse(const QStringList& args) {
    // A flag takes no following word. After --closed, a separate word is read as the next argument
    // and refused if it does not begin with two dashes.
    static const QSet<QString> flags = {QStringLiteral("closed")};
    // A mistyped option must not pass for a command that did what was asked.
    static const QSet<QString> known = {
        QStringLiteral("server"),       QStringLiteral("sql-user"),   QStringLiteral("key-file"),
        QStringLiteral("config-dir"),   QStringLiteral("closed"),     QStringLiteral("company"),
        QStringLiteral("company-name"), QStringLiteral("database"),   QStringLiteral("group"),
        QStringLiteral("id"),           QStringLiteral("identifier"), QStringLiteral("key"),
        QStringLiteral("location"),     QStringLiteral("locations"),  QStringLiteral("name"),
        QStringLiteral("rights"),       QStringLiteral("version"),    QStringLiteral("year")};
    Options o;
    if (args.isEmpty()) throw UsageError(QStringLiteral("no command given"));
    o.command = args.first();
    // Starts at 1 because element 0 is the command.
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        if (!a.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(a));
        QString key = a.mid(2), value;
        // The split is at the first equals sign, so the value may contain more of them:
        // --server=pg:db1;dbname=main gives the key server and the value pg:db1;dbname=main.
        const qsizetype eq = key.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = key.mid(eq + 1);
            key = key.left(eq);
        }
        if (!known.contains(key)) throw UsageError(QStringLiteral("unknown option --%1").arg(key));
        // The value was already cut out above. This branch keeps an explicit empty value, as in
        // --rights=, from falling through and consuming the next argument.
        if (eq >= 0) {
        } else if (flags.contains(key)) {
            value = QStringLiteral("1");
        } else {
            if (i + 1 >= args.size()) throw UsageError(QStringLiteral("--%1 needs a value").arg(key));
            // Advancing i here makes the loop skip the value. It is taken as it stands, so a value
            // may itself begin with dashes.
            value = args[++i];
        }
        o.values[key] << value;
    }
    return o;
}

// Reads one line without echoing it on a terminal.
QString readSecret(QTextStream& in) {
    termios old{};
    // With a pipe or a file on standard input there is no echo to switch off, and the line is read
    // without touching any settings. The settings must have been read successfully, because they
    // are what is restored afterwards.
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        // Clears the echo bit alone, so the terminal still delivers whole lines and backspace
        // still works while the password is typed.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    const QString line = in.readLine();
    // Terminal settings outlive the process. Without this the user's shell would go on without
    // echo after the command ended.
    if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &old);
    return line;
}

// Serves a single command and is then discarded. Most commands have two forms: one without
// parameters that reads the options, and one with parameters that does the work and is also called
// by demo.
class Admin {
public:
    // The server is required for each command, so a missing or malformed --server is reported
    // before the command word is even looked at. No connection is opened here.
    Admin(const Options& o, AdminStreams& io) : m_o(o), m_io(io) {
        QString error;
        if (!server::ServerAddress::parse(o.required(QStringLiteral("server")), m_server, &error))
            throw UsageError(error);
        // The folder is later written into ConnectionInfo and the demo's ini file. A relative path
        // would then depend on the reader's working directory: data given while in /srv has to be
        // stored as /srv/data.
        if (m_server.engine == server::Engine::SQLite)
            m_server.folder = QFileInfo(m_server.folder).absoluteFilePath();
        // For PostgreSQL the login falls back to the USER environment variable; for SQLite it
        // stays empty unless the option is given.
        m_sqlUser =
            o.value(QStringLiteral("sql-user"),
                    m_server.engine == server::Engine::PostgreSQL ? qEnvironmentVariable("USER") : QString());
        // Coming from the environment, the password does not appear in the argument list. An unset
        // variable gives an empty password. The same value opens the databases and is sealed into
        // ConnectionInfo and the demo's ini file.
        m_sqlPassword = qEnvironmentVariable("DAFTAR_SQL_PASSWORD");
    }

    // Returns the exit code of the command. A new command needs a branch here, its options in the
    // known set of parse, and its line in adminUsage.
    int run() {
        const QString& c = m_o.command;
        if (c == QLatin1String("init")) return init();
        if (c == QLatin1String("add-user")) return addUser();
        if (c == QLatin1String("set-password")) return setPassword();
        if (c == QLatin1String("add-location")) return addLocation();
        if (c == QLatin1String("grant")) return grant();
        if (c == QLatin1String("add-year")) return addYear();
        if (c == QLatin1String("admit-version")) return admitVersion();
        if (c == QLatin1String("demo")) return demo();
        throw UsageError(QStringLiteral("unknown command \"%1\"").arg(c));
    }

private:
    // Each call makes a new connection, owned by the caller, with the same server and login
    // whichever database is named.
    std::unique_ptr<server::Connection> open(const QString& db) {
        return server::Connection::open(m_server, db, m_sqlUser, m_sqlPassword,
                                        server::Connection::Options{});
    }
    // Opened on first use rather than in the constructor, because init has to create the database
    // first. The reference stays good for the life of this object, and calls share one connection,
    // so a groupId call made during a transaction on Common belongs to that transaction.
    server::Connection& common() {
        if (!m_common) m_common = open(QString::fromLatin1(server::kCommonDatabase));
        return *m_common;
    }
    server::Connection& security() {
        if (!m_security) m_security = open(QString::fromLatin1(server::kSecurityDatabase));
        return *m_security;
    }

    // The first call loads the key file and compares it with the server; later calls return at
    // once. Commands that hash or seal something therefore need --key-file. demo loads the cipher
    // itself, so this returns early there and demo has to call checkInstallationKey on its own.
    Cipher& cipher() {
        if (m_cipher.isReady()) return m_cipher;
        const QString keyFile = m_o.required(QStringLiteral("key-file"));
        QString error;
        if (!m_cipher.loadKeyFile(keyFile, &error)) throw UsageError(error);
        checkInstallationKey();
        return m_cipher;
    }

    // The server keeps a value sealed with its installation's key: a key of another installation is
    // refused, and a server without the value gets it from the first command run with its key.
    void checkInstallationKey() {
        switch (CUserSecurity::CheckInstallationKey(security(), m_cipher)) {
        case CUserSecurity::KeyCheck::Missing:
            // The sealed value needs its table. In a security database whose schema does not have
            // it yet, nothing is stored and the command goes on with the key.
            if (security().tableExists(QStringLiteral("InstallationKeyCheck")))
                CUserSecurity::SealInstallationKey(security(), m_cipher);
            return;
        case CUserSecurity::KeyCheck::Foreign:
            throw UsageError(QStringLiteral("the key file does not belong to this server"));
        case CUserSecurity::KeyCheck::Fits:
            return;
        }
    }

    // Reports zero schema steps as up to date, so a later run serves as the upgrade. On a new
    // server ConnectionInfo is empty and the ledger loop at the end has nothing to do.
    int init() {
        // Both databases must exist before the code below this loop: the key check reads the
        // security database, and the Systems row goes into Common.
        for (auto [name, kind] :
             {std::pair{QString::fromLatin1(server::kSecurityDatabase), server::DatabaseKind::Security},
              std::pair{QString::fromLatin1(server::kCommonDatabase), server::DatabaseKind::Common}}) {
            server::createDatabase(m_server, name, m_sqlUser, m_sqlPassword);
            auto s = open(name);
            const int steps = server::installSchema(*s, kind);
            m_io.out << name << ": "
                     << (steps ? QStringLiteral("schema installed") : QStringLiteral("up to date"))
                     << Qt::endl;
        }
        if (m_o.has(QStringLiteral("key-file"))) {
            const QString keyFile = m_o.value(QStringLiteral("key-file"));
            QString error;
            // A key file that exists is used and not generated again. Passwords sealed with the
            // old key could not be opened with a new one.
            if (!QFileInfo::exists(keyFile) && !Cipher::generateKeyFile(keyFile, &error))
                throw UsageError(error);
            // Called for its effect: it loads the key and, on a server that has no sealed value
            // yet, stores one.
            cipher();
        }
        server::Connection& c = common();
        // An invalid result means that no row was found. The same test is used for existence
        // throughout this class, and here it keeps a repeated run from inserting the row twice.
        if (!c.scalar(QStringLiteral("SELECT 1 FROM Systems WHERE SystemNO = ?"), {kSystemNo}).isValid())
            c.exec(QStringLiteral("INSERT INTO Systems (SystemNO, SystemName) VALUES (?, ?)"),
                   {kSystemNo, QStringLiteral("سيستم حسابداري مالي")});
        // The locations' ledgers are upgraded with the server; what a step reports is printed.
        const server::RowSet ledgers = c.select(QStringLiteral(
            "SELECT DISTINCT DatabaseName FROM ConnectionInfo WHERE ConnectionName = 'Main' ORDER BY 1"));
        // The query takes the Main connections because ConnectionInfo also lists sales and bank
        // databases, which have other schemas and must not receive the accounting steps.
        for (const QVariantList& l : ledgers.rows) {
            const QString name = l.value(0).toString().trimmed();
            // A blank name, or a ledger that is not on this server, is passed over so that the
            // remaining ledgers are still upgraded.
            if (name.isEmpty() || !c.databaseExists(name)) continue;
            auto acc = open(name);
            QStringList notes;
            const int steps = server::installSchema(*acc, server::DatabaseKind::Accounting, &notes);
            m_io.out << name << ": "
                     << (steps ? QStringLiteral("schema upgraded") : QStringLiteral("up to date"))
                     << Qt::endl;
            // Notes go to the error stream, which leaves the output stream with one status line
            // for each database.
            for (const QString& n : notes)
                m_io.err << name << ": " << n << Qt::endl;
        }
        return 0;
    }

    // The limits are tested on the trimmed text but the text is returned untrimmed; tokenHash
    // trims it again, so blanks around the password never count.
    QString readPassword() {
        const QString p = readSecret(m_io.in);
        if (p.trimmed().isEmpty()) throw UsageError(QStringLiteral("no password on standard input"));
        // The login box takes at most 20 characters: a longer password could never be typed.
        if (p.trimmed().size() > 20) throw UsageError(QStringLiteral("a password has at most 20 characters"));
        return p;
    }

    // The id is put before the trimmed password, so user 12 with the password abc is hashed from
    // 12abc, and two users with the same password get different input. Whatever verifies a login
    // must build the same text; a change of order or trimming would make the stored hashes
    // useless.
    QString tokenHash(qint64 userId, const QString& password) {
        CUserSecurity sec;
        sec.Initialize(cipher());
        return server::hashPasswordToken(sec.MakePasswordToken(QString::number(userId) + password.trimmed()));
    }

    // Finds the group or creates it. Groups belong to a company, so the same name in two companies
    // gives two ids, and a misspelt name gives a new group rather than an error.
    qint64 groupId(const QString& name, qint64 company) {
        server::Connection& c = common();
        const QVariant id = c.scalar(
            QStringLiteral(
                "SELECT GroupID FROM UserGroups WHERE SystemNO = ? AND CompanyNO = ? AND GroupName = ?"),
            {kSystemNo, company, name});
        if (id.isValid()) return id.toLongLong();
        return c.insert(
            QStringLiteral("INSERT INTO UserGroups (SystemNO, CompanyNO, GroupName) VALUES (?, ?, ?)"),
            {kSystemNo, company, name}, QStringLiteral("GroupID"));
    }

    // Doubles as the check that a location exists: admitVersion calls it for the exception alone.
    qint64 companyOfLocation(qint64 location) {
        const QVariant c = common().scalar(
            QStringLiteral("SELECT CompanyNO FROM SystemLocations WHERE SystemLocationSN = ?"), {location});
        if (!c.isValid()) throw UsageError(QStringLiteral("no location %1").arg(location));
        return c.toLongLong();
    }

    // The id and name are checked before the password is read, so a forgotten option is reported
    // without asking for a password first.
    int addUser() {
        const qint64 id = m_o.number(QStringLiteral("id"));
        const QString name = m_o.required(QStringLiteral("name"));
        return addUser(id, name, readPassword(), m_o.value(QStringLiteral("group")),
                       m_o.value(QStringLiteral("locations")));
    }

    // A user lives in two databases: the security database holds the password hash, Common holds
    // the name, locations and group memberships. Both rows carry the same id and must be written
    // together.
    int addUser(qint64 id, const QString& name, const QString& password, const QString& group,
                const QString& locations) {
        // Zero passes Options::number and is refused here.
        if (id <= 0 || id > 9999) throw UsageError(QStringLiteral("a user id has one to four digits"));
        QList<qint64> locs;
        // Empty parts are skipped and blanks trimmed, so "1, 2," gives locations 1 and 2. The
        // whole list is converted before anything is written.
        for (const QString& l : locations.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            locs << l.trimmed().toLongLong(&ok);
            if (!ok)
                throw UsageError(QStringLiteral("--locations takes location numbers separated by commas"));
        }
        server::Connection& c = common();
        if (c.scalar(QStringLiteral("SELECT 1 FROM Users WHERE UserId = ?"), {id}).isValid())
            throw UsageError(QStringLiteral("user %1 exists already").arg(id));
        // Hashing comes before the transactions because it may seal the installation key through
        // the security connection. Done later, that write would be part of the user's transaction
        // and share its fate.
        const QString hash = tokenHash(id, password);
        server::Transaction ts(security());
        server::Transaction tc(c);
        security().exec(
            QStringLiteral("INSERT INTO Users (UserId, UserName, PasswordHash, Active) VALUES (?, ?, ?, 1)"),
            {id, name, hash});
        c.exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Active) VALUES (?, ?, 1)"), {id, name});
        // A set, because several locations can belong to one company and the user needs one
        // membership there. The demo's administrator has locations 1 and 2, both of company 1, and
        // gets a single UserGroupMembers row.
        QSet<qint64> companies;
        for (qint64 l : locs) {
            companies.insert(companyOfLocation(l));
            c.exec(QStringLiteral("INSERT INTO UserSystemLocations (UserId, SystemLocationSN) VALUES (?, ?)"),
                   {id, l});
        }
        if (!group.isEmpty()) {
            // The locations tell which company's group is meant; without them the name cannot be
            // resolved.
            if (companies.isEmpty()) throw UsageError(QStringLiteral("--group needs --locations"));
            for (qint64 company : companies)
                c.exec(QStringLiteral("INSERT INTO UserGroupMembers (UserId, GroupID) VALUES (?, ?)"),
                       {id, groupId(group, company)});
        }
        // Each database commits separately. If the commit on Common throws, the one on the
        // security database is not reached, so no password is left for a user that Common does not
        // know.
        tc.commit();
        ts.commit();
        m_io.out << "user " << id << " added" << Qt::endl;
        return 0;
    }

    // The hash is computed before the user is looked up, so a wrong key file is reported first.
    // The lookup is needed because an UPDATE that matches no row succeeds silently and would be
    // reported as a change.
    int setPassword() {
        const qint64 id = m_o.number(QStringLiteral("id"));
        const QString hash = tokenHash(id, readPassword());
        server::Connection& s = security();
        if (!s.scalar(QStringLiteral("SELECT 1 FROM Users WHERE UserId = ?"), {id}).isValid())
            throw UsageError(QStringLiteral("no user %1").arg(id));
        s.exec(QStringLiteral("UPDATE Users SET PasswordHash = ? WHERE UserId = ?"), {hash, id});
        m_io.out << "password of user " << id << " changed" << Qt::endl;
        return 0;
    }

    // The company name is optional at this point, since it is needed only for a company the server
    // does not have yet; the identifier falls back to 0.
    int addLocation() {
        const qint64 id = m_o.number(QStringLiteral("id"));
        const QString name = m_o.required(QStringLiteral("name"));
        const qint64 company = m_o.number(QStringLiteral("company"));
        const QString database = m_o.required(QStringLiteral("database"));
        return addLocation(id, name, company, m_o.value(QStringLiteral("company-name")), database,
                           m_o.number(QStringLiteral("identifier"), 0));
    }

    // The checks on names, key, company and location come before the ledger is created, because
    // creating a database cannot be rolled back with the transaction further down. The rows that
    // make the location visible are written last, when its ledger is ready.
    int addLocation(qint64 id, const QString& name, qint64 company, const QString& companyName,
                    const QString& database, qint64 identifier) {
        // One to 63 characters, which fits PostgreSQL's limit for names, and no quotes, blanks or
        // slashes. Acc1 passes, 1Acc and Acc-1 do not.
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
        if (!ident.match(database).hasMatch())
            throw UsageError(QStringLiteral("a database name is made of letters, digits and '_'"));
        // A ledger of its own: not the security database, not "Common", not another location's.
        for (const char* system : {server::kSecurityDatabase, server::kCommonDatabase})
            if (database.compare(QLatin1String(system), Qt::CaseInsensitive) == 0)
                throw UsageError(QStringLiteral("%1 is a database of the server itself").arg(database));
        // The list covers each database in ConnectionInfo, sales and bank databases included. Case
        // is ignored, so acc1 is refused when Acc1 is taken.
        for (const QVariantList& l :
             common().select(QStringLiteral("SELECT DISTINCT DatabaseName FROM ConnectionInfo")).rows)
            if (database.compare(l.value(0).toString().trimmed(), Qt::CaseInsensitive) == 0)
                throw UsageError(QStringLiteral("%1 is the ledger of another location").arg(database));
        // Sealed before the first write, so that a missing or foreign key file stops the command
        // while the server is still unchanged.
        const QString sealed = cipher().encrypt(m_sqlPassword);
        server::Connection& c = common();
        // A name is demanded only for a new company. The demo's second location passes an empty
        // one because company 1 exists by then.
        if (!c.scalar(QStringLiteral("SELECT 1 FROM Companies WHERE CompanyNO = ?"), {company}).isValid()) {
            if (companyName.isEmpty())
                throw UsageError(QStringLiteral("company %1 is new: give --company-name").arg(company));
            c.exec(QStringLiteral(
                       "INSERT INTO Companies (CompanyNO, CompanySharh, CompanyTitle) VALUES (?, ?, ?)"),
                   {company, companyName, companyName});
        }
        if (c.scalar(QStringLiteral("SELECT 1 FROM SystemLocations WHERE SystemLocationSN = ?"), {id})
                .isValid())
            throw UsageError(QStringLiteral("location %1 exists already").arg(id));
        server::createDatabase(m_server, database, m_sqlUser, m_sqlPassword);
        {
            // The inner block closes the ledger's connection once the schema is in, before the
            // transaction on Common begins.
            auto acc = open(database);
            server::installSchema(*acc, server::DatabaseKind::Accounting);
        }
        // The location, its admitted version and its connection go in together; a location without
        // its Main row could not be opened by openLocation.
        server::Transaction t(c);
        c.exec(QStringLiteral(
                   "INSERT INTO SystemLocations (SystemLocationSN, SystemNO, CompanyNO, Sharh, Identifier) "
                   "VALUES (?, ?, ?, ?, ?)"),
               {id, kSystemNo, company, name, identifier});
        c.exec(QStringLiteral("INSERT INTO SystemLocationVersions (SystemLocationSN, Version) VALUES (?, ?)"),
               {id, programVersion()});
        c.exec(QStringLiteral(
                   "INSERT INTO ConnectionInfo (SystemLocationSN, ConnectionName, ServerName, DatabaseName, "
                   "SqlUser, SqlPassword, FileName) VALUES (?, 'Main', ?, ?, ?, ?, ?)"),
               {id, m_server.toString(), database, m_sqlUser, sealed, database});
        t.commit();
        m_io.out << "location " << id << " added with database " << database << Qt::endl;
        return 0;
    }

    // Adds to the versions a location admits and leaves the others in place.
    int admitVersion() {
        const qint64 location = m_o.number(QStringLiteral("location"));
        const QString version = m_o.required(QStringLiteral("version"));
        // Either a single asterisk or three numbers: 1.2.3 passes, 1.2 and 1.2.3b do not.
        static const QRegularExpression re(QStringLiteral("^(\\*|\\d+\\.\\d+\\.\\d+)$"));
        if (!re.match(version).hasMatch())
            throw UsageError(QStringLiteral("a version is major.minor.revision, or * for every version"));
        companyOfLocation(location);
        // Removing the same entry first lets the command be repeated without leaving two equal
        // rows.
        common().exec(
            QStringLiteral("DELETE FROM SystemLocationVersions WHERE SystemLocationSN = ? AND Version = ?"),
            {location, version});
        common().exec(
            QStringLiteral("INSERT INTO SystemLocationVersions (SystemLocationSN, Version) VALUES (?, ?)"),
            {location, version});
        m_io.out << "location " << location << " admits version " << version << Qt::endl;
        return 0;
    }

    // Turns one letter of the rights text into a column value. The text EIU gives 1, 1, 1 and 0
    // for E, I, U and D, whatever the case of the letters.
    static int rightBit(const QString& rights, QChar c) {
        return rights.contains(c, Qt::CaseInsensitive) ? 1 : 0;
    }

    int grant() {
        const QString group = m_o.required(QStringLiteral("group"));
        const qint64 location = m_o.number(QStringLiteral("location"));
        const QString key = m_o.required(QStringLiteral("key"));
        return grant(group, location, {key}, m_o.value(QStringLiteral("rights"), QStringLiteral("EIUD")));
    }

    // Replaces rights instead of adding to them: granting E on a key that had EIUD leaves 1, 0, 0,
    // 0. The keys share one transaction, so an invalid key in the list prevents the commit for the
    // others too.
    int grant(const QString& group, qint64 location, const QStringList& keys, const QString& rights) {
        // The empty text matches as well. It stores a row with four zeros, which is how rights are
        // withdrawn with this command.
        static const QRegularExpression rightsRe(QStringLiteral("^[EIUDeiud]*$"));
        if (!rightsRe.match(rights).hasMatch())
            throw UsageError(
                QStringLiteral("--rights is made of E (enabled), I (add), U (edit) and D (delete)"));
        server::Connection& c = common();
        const qint64 gid = groupId(group, companyOfLocation(location));
        server::Transaction t(c);
        for (const QString& key : keys) {
            if (key.trimmed().isEmpty() || key.size() > 64)
                throw UsageError(QStringLiteral("a key has 1 to 64 characters"));
            // Compared in lower case, so a grant for MNU22 replaces the row of mnu22 and one key
            // does not end up with two rows of different spelling.
            c.exec(QStringLiteral("DELETE FROM GroupAccess WHERE GroupID = ? AND SystemLocationSN = ? AND "
                                  "lower(Name) = lower(?)"),
                   {gid, location, key});
            c.exec(QStringLiteral(
                       "INSERT INTO GroupAccess (GroupID, SystemLocationSN, Name, Enabled, Ins, Upd, Del) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {gid, location, key, rightBit(rights, QLatin1Char('E')),
                    rightBit(rights, QLatin1Char('I')), rightBit(rights, QLatin1Char('U')),
                    rightBit(rights, QLatin1Char('D'))});
        }
        t.commit();
        // The lists that demo grants hold many keys and stay silent; the command line passes
        // exactly one.
        if (keys.size() == 1) m_io.out << "granted " << keys.first() << " to " << group << Qt::endl;
        return 0;
    }

    // Goes through the Main row written by addLocation and returns a new connection each time. The
    // database is opened on the server given with --server, not on the server name stored in the
    // row.
    std::unique_ptr<server::Connection> openLocation(qint64 location) {
        const QVariant db =
            common().scalar(QStringLiteral("SELECT DatabaseName FROM ConnectionInfo WHERE SystemLocationSN = "
                                           "? AND ConnectionName = 'Main'"),
                            {location});
        if (!db.isValid()) throw UsageError(QStringLiteral("no location %1").arg(location));
        return open(db.toString());
    }

    int addYear() {
        const qint64 location = m_o.number(QStringLiteral("location"));
        return addYear(location, m_o.number(QStringLiteral("year")), m_o.has(QStringLiteral("closed")));
    }

    int addYear(qint64 location, qint64 year, bool closed) {
        // The range covers exactly one hundred years, so the last two digits identify a year: 1380
        // is 80, 1405 is 05 and 1479 is 79.
        if (year < 1380 || year > 1479)
            throw UsageError(QStringLiteral("a fiscal year lies between 1380 and 1479"));
        auto acc = openLocation(location);
        if (acc->scalar(QStringLiteral("SELECT 1 FROM FinantialYear WHERE YearValue = ?"), {year}).isValid())
            throw UsageError(QStringLiteral("year %1 exists already").arg(year));
        acc->exec(QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (?, ?)"),
                  {year, closed ? 1 : 0});
        m_io.out << "fiscal year " << year << " added" << Qt::endl;
        return 0;
    }

    // Fills a ledger that has no preferences yet; the rows are inserted without looking for
    // existing ones. The sizes must agree with the codes in demoChart: group 1 and general 2 make
    // 101, the subsidiary levels extend it to 10101 and 6010101, and details have four digits, as
    // in 0001.
    void preferences(qint64 location) {
        auto acc = openLocation(location);
        const QList<std::pair<const char*, const char*>> prefs = {
            {"Groupsize", "1"},   {"Mainsize", "2"},    {"Ledger1size", "2"}, {"Ledger2size", "2"},
            {"Detail1size", "4"}, {"Detail2size", "4"}, {"Cost1size", "2"},   {"Cost2size", "2"},
            {"Naghdi", "0"},      {"CompanyID", "1"}};
        server::Transaction t(*acc);
        for (const auto& [k, v] : prefs)
            acc->exec(
                QStringLiteral(
                    "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES (?, ?, 1)"),
                {QString::fromLatin1(k), QString::fromLatin1(v)});
        acc->exec(
            QStringLiteral(
                "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES (?, ?, 0)"),
            {QStringLiteral("RepCompTitle"), QString()});
        t.commit();
    }

    // A small chart of accounts for the demo's code lengths (group 1, general 2, subsidiary 2 and 2,
    // detail 4, cost centre 2 and 2), with the base lists a voucher needs.
    void demoChart(qint64 location) {
        // The tables are filled from the top level down because lower levels refer to the
        // generated ids of the rows above them. One transaction covers the whole chart.
        auto acc = openLocation(location);
        server::Connection& a = *acc;
        server::Transaction t(a);
        const QString today = a.scalar(QStringLiteral("SELECT jtoday(NULL)")).toString();
        // Returns the generated Uniqueid. Tables whose ids are given explicitly use exec instead.
        auto add = [&](const QString& sql, const QVariantList& binds) {
            return a.insert(sql, binds, QStringLiteral("Uniqueid"));
        };
        const std::pair<const char*, const char*> groups[] = {
            {"1", "دارايي هاي جاري"}, {"2", "دارايي هاي غيرجاري"},
            {"3", "بدهي هاي جاري"},   {"4", "حقوق صاحبان سهام"},
            {"5", "درآمدها"},         {"6", "هزينه ها"}};
        for (const auto& [code, name] : groups)
            add(QStringLiteral("INSERT INTO AccGroups (MainGroupCode, MainGroupName, createdate, Userid) "
                               "VALUES (?, ?, ?, 1)"),
                {QString::fromUtf8(code), QString::fromUtf8(name), today});
        // General accounts: code, name, type (0 balance sheet, 1 profit and loss), nature (1 creditor, 2
        // debtor).
        struct Main {
            const char* code;
            const char* name;
            int finKind, kind;
        };
        const Main mains[] = {{"101", "موجودي نقد و بانك", 0, 2},
                              {"102", "حسابها و اسناد دريافتني", 0, 2},
                              {"103", "موجودي كالا", 0, 2},
                              {"201", "دارايي هاي ثابت مشهود", 0, 2},
                              {"301", "حسابها و اسناد پرداختني", 0, 1},
                              {"302", "ماليات پرداختني", 0, 1},
                              {"401", "سرمايه", 0, 1},
                              {"501", "فروش كالا", 1, 1},
                              {"601", "هزينه هاي اداري و عمومي", 1, 2}};
        // Generated ids by full account code, used to link the next level. QHash gives 0 for an
        // unknown code, so a mistyped parent code in the tables below would be stored as 0 rather
        // than reported here.
        QHash<QString, qint64> mainIds;
        for (const Main& m : mains) {
            const QString code = QString::fromUtf8(m.code);
            // The group is stored by its code, the first digit, so 101 belongs to group 1. From
            // the next level on, the parent is stored by its generated id.
            mainIds.insert(
                code,
                add(QStringLiteral("INSERT INTO AccMain (ACC_GROUP_CODE, ACC_MAIN_CODE, ACC_MAIN_DESC, "
                                   "FIN_KIND, ACC_KIND, CREATE_DATE, Userid) VALUES (?, ?, ?, ?, ?, ?, 1)"),
                    {code.left(1), code, QString::fromUtf8(m.name), m.finKind, m.kind, today}));
        }
        // Subsidiaries: full code, name, and what their rows take.
        struct Agent {
            const char* code;
            const char* name;
            // Flags of 0 or 1 in the order of the insert's columns: cost centre, second-level
            // subsidiaries, foreign currency, follow-up and quantity.
            int cost, subs, currency, followUp, quantity;
        };
        const Agent agents[] = {{"10101", "صندوق", 0, 0, 0, 0, 0},
                                {"10102", "بانكها", 0, 0, 1, 1, 0},
                                {"10201", "حسابهاي دريافتني تجاري", 0, 0, 0, 1, 0},
                                {"10301", "كالاي آماده فروش", 0, 0, 0, 0, 1},
                                {"20101", "ساختمان", 0, 0, 0, 0, 0},
                                {"20102", "وسايط نقليه", 0, 0, 0, 0, 0},
                                {"30101", "حسابهاي پرداختني تجاري", 0, 0, 0, 1, 0},
                                {"30201", "ماليات بر ارزش افزوده", 0, 0, 0, 0, 0},
                                {"40101", "سرمايه ثبت شده", 0, 0, 0, 0, 0},
                                {"50101", "فروش داخلي", 1, 0, 0, 0, 0},
                                {"60101", "حقوق و دستمزد", 1, 1, 0, 0, 0},
                                {"60102", "اجاره", 1, 0, 0, 0, 0}};
        QHash<QString, qint64> agentIds;
        for (const Agent& g : agents) {
            const QString code = QString::fromUtf8(g.code);
            // A subsidiary takes its nature from its general account, read back inside the same
            // transaction: 10101 looks up 101 and gets 2, debtor.
            const int kind = a.scalar(QStringLiteral("SELECT ACC_KIND FROM AccMain WHERE ACC_MAIN_CODE = ?"),
                                      {code.left(3)})
                                 .toInt();
            // The code is split into parent and own part: 10102 is stored as the id of 101 and the
            // text 02.
            agentIds.insert(
                code,
                add(QStringLiteral("INSERT INTO AccAgents (ACC_MAIN_CODE, ACC_AGENT_CODE, ACC_AGENT_DESC, "
                                   "Acc_Kind, CostCenter, ACC_DETAILS_SITUATION, B_Arzi, B_Daryafti, "
                                   "B_Tedadi, CREATE_DATE, Userid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                    {mainIds.value(code.left(3)), code.right(2), QString::fromUtf8(g.name), kind, g.cost,
                     g.subs, g.currency, g.followUp, g.quantity, today}));
        }
        const std::pair<const char*, const char*> agentSubs[] = {{"6010101", "حقوق پايه"},
                                                                 {"6010102", "اضافه كار"}};
        // Seven digits split after the fifth: 6010102 belongs to 60101 and keeps 02. The parent's
        // subs flag above has to be 1, as it is for 60101.
        for (const auto& [code, name] : agentSubs) {
            const QString c = QString::fromUtf8(code);
            add(QStringLiteral(
                    "INSERT INTO AccAgentsSub (ACC_AGENT_CODE, ACC_AGENT_SUB_CODE, ACC_AGENT_SUB_DESC, "
                    "CREATE_DATE, Userid) VALUES (?, ?, ?, ?, 1)"),
                {agentIds.value(c.left(5)), c.right(2), QString::fromUtf8(name), today});
        }
        // Detail groups, their accounts, and which subsidiaries accept them at the first detail level.
        const std::pair<const char*, const char*> detailGroups[] = {
            {"1", "بانكها"}, {"2", "مشتريان"}, {"3", "فروشندگان"}};
        QHash<QString, qint64> groupIds;
        for (const auto& [code, name] : detailGroups)
            groupIds.insert(
                QString::fromUtf8(code),
                add(QStringLiteral("INSERT INTO AccDetailsGroup (ACC_DET_GROUP_CODE, ACC_DET_GROUP_DESC, "
                                   "CREATE_DATE, Userid) VALUES (?, ?, ?, 1)"),
                    {QString::fromUtf8(code), QString::fromUtf8(name), today}));
        const std::tuple<const char*, const char*, const char*> details[] = {
            {"0001", "بانك ملي شعبه مركزي", "1"}, {"0002", "بانك ملت شعبه بازار", "1"},
            {"0101", "شركت پارس كالا", "2"},      {"0102", "فروشگاه آفتاب", "2"},
            {"0201", "شركت صنايع البرز", "3"},    {"0202", "پخش سپيد", "3"}};
        for (const auto& [code, name, group] : details)
            add(QStringLiteral("INSERT INTO AccDetails (ACC_DET_CODE, ACC_DET_DESC, ACC_DET_GROUP_CODE, "
                               "CREATE_DATE, Userid) "
                               "VALUES (?, ?, ?, ?, 1)"),
                {QString::fromUtf8(code), QString::fromUtf8(name), groupIds.value(QString::fromUtf8(group)),
                 today});
        // Connects subsidiaries with detail groups, both by id: 10102 accepts group 1 and with it
        // the details 0001 and 0002.
        const std::pair<const char*, const char*> links[] = {{"10102", "1"}, {"10201", "2"}, {"30101", "3"}};
        for (const auto& [agent, group] : links)
            add(QStringLiteral("INSERT INTO AgentDetailsGroup (AgentCode, DetailsGroup1) VALUES (?, ?)"),
                {agentIds.value(QString::fromUtf8(agent)), groupIds.value(QString::fromUtf8(group))});
        // Cost centres of two levels and the ranges the expense and sales accounts take.
        const std::tuple<const char*, const char*, int> costs[] = {
            {"01", "اداري", 1}, {"02", "فروش", 0}, {"03", "توليد", 0}};
        QHash<QString, qint64> costIds;
        // The third value marks a centre that has sub-centres. It is 1 for 01, the parent of 0101
        // and 0102 inserted below.
        for (const auto& [code, name, subs] : costs)
            costIds.insert(
                QString::fromUtf8(code),
                add(QStringLiteral(
                        "INSERT INTO costcenter (Cost_CODE, cost_DESC, cost_SUB_SITUATION, CREATE_DATE, "
                        "Userid) VALUES (?, ?, ?, ?, 1)"),
                    {QString::fromUtf8(code), QString::fromUtf8(name), subs, today}));
        const std::pair<const char*, const char*> costSubs[] = {{"0101", "امور مالي"},
                                                                {"0102", "منابع انساني"}};
        for (const auto& [code, name] : costSubs) {
            const QString c = QString::fromUtf8(code);
            add(QStringLiteral("INSERT INTO costcentersub (cost_CODE, cost_SUB_CODE, cost_SUB_DESC, "
                               "CREATE_DATE, Userid) "
                               "VALUES (?, ?, ?, ?, 1)"),
                {costIds.value(c.left(2)), c.right(2), QString::fromUtf8(name), today});
        }
        // Ranges refer to accounts and centres by code, not by generated id. This one starts and
        // ends at 02, so sales take that single centre.
        a.exec(QStringLiteral(
            "INSERT INTO AgentCost (Agentcode, FromCostCode, ToCostCode, Userid) VALUES ('50101', '02', "
            "'02', 1)"));
        // In text order this range runs through 0101, 0102, 02 and 03. The centre 01 sorts before
        // it and is left out in favour of its sub-centres.
        a.exec(QStringLiteral(
            "INSERT INTO MainCost (maincode, FromCostCode, ToCostCode, Userid) VALUES ('601', '0101', "
            "'03', 1)"));
        // Base lists: voucher types, issuing subsystems (5 is this program), currencies, standard
        // descriptions.
        const std::tuple<int, const char*, int> types[] = {
            {1, "عمومي", 1}, {2, "افتتاحيه", 1}, {3, "اختتاميه", 1}, {4, "بستن حسابها", 1}};
        for (const auto& [id, name, active] : types)
            a.exec(QStringLiteral(
                       "INSERT INTO AccDocTypes (Typeid, Typename, isactive, Userid) VALUES (?, ?, ?, 1)"),
                   {id, QString::fromUtf8(name), active});
        const std::tuple<int, const char*, int> subsystems[] = {
            {1, "خزانه داري", 0}, {2, "انبار", 0}, {5, "مالي", 1}};
        for (const auto& [id, name, editable] : subsystems)
            a.exec(QStringLiteral(
                       "INSERT INTO AccountType (Typeid, Typename, Editable, Userid) VALUES (?, ?, ?, 1)"),
                   {id, QString::fromUtf8(name), editable});
        const std::tuple<const char*, const char*, const char*> currencies[] = {
            {"دلار آمريكا", "US Dollar", "$"}, {"يورو", "Euro", "€"}, {"درهم امارات", "UAE Dirham", "AED"}};
        for (const auto& [name, latin, symbol] : currencies)
            a.exec(QStringLiteral("INSERT INTO ExchangeKind (EXCH_NAME, EXCH_LATIN, ExchangeSymbol, Userid) "
                                  "VALUES (?, ?, ?, 1)"),
                   {QString::fromUtf8(name), QString::fromUtf8(latin), QString::fromUtf8(symbol)});
        for (const char* text : {"ثبت فروش روزانه", "پرداخت حقوق ماه", "واريز به حساب بانكي"})
            a.exec(QStringLiteral("INSERT INTO MasterDocDsc (MDocDsc) VALUES (?)"),
                   {QString::fromUtf8(text)});
        // Explicit ids do not advance a PostgreSQL sequence, so the next generated id would
        // collide with row 1. Setting it to the highest id makes voucher types continue at 5 and
        // subsystems at 6.
        if (!a.isSQLite()) {
            // Keys given here explicitly: the next generated ones follow them.
            for (const char* table : {"AccDocTypes", "AccountType"})
                a.exec(
                    QStringLiteral(
                        "SELECT setval(pg_get_serial_sequence('%1', 'typeid'), (SELECT MAX(Typeid) FROM %1))")
                        .arg(QString::fromLatin1(table).toLower()));
        }
        t.commit();
    }

    // Copies whatever voucher types the ledger holds, so demoChart must have run before it. With
    // its four types and users 1 and 2, eight rows are written.
    void grantVoucherTypes(qint64 location, const QList<qint32>& users) {
        auto acc = openLocation(location);
        server::Transaction t(*acc);
        for (qint32 user : users)
            acc->exec(
                QStringLiteral("INSERT INTO UserType (UserID, TypeID) SELECT ?, Typeid FROM AccDocTypes"),
                {user});
        t.commit();
    }

    // The sales side of the reconciliation windows: the head office's sales database and twelve
    // branches, each with a sales database the map of "Common" names, customers whose codes begin
    // with the branch's prefix, and final sales by day.
    void demoSales(qint64 location) {
        // Relies on addLocation and demoChart for location 1, and must run before demoBanks, which
        // reads the branch map written here.
        auto acc = openLocation(location);
        // The date begins with a two-digit year. Put before a month and day it gives dates such as
        // 050101, the first day of 1405.
        const QString year = acc->scalar(QStringLiteral("SELECT jtoday(NULL)")).toString().left(2);
        const char* cities[] = {"تهران", "اصفهان", "شيراز", "تبريز", "مشهد", "اهواز",
                                "كرمان", "رشت",    "يزد",   "قم",    "اراك", "همدان"};
        // Creates a sales database, registers it in Common under its own name and hands back the
        // open connection for filling.
        auto addSalesDb = [&](const QString& name) {
            server::createDatabase(m_server, name, m_sqlUser, m_sqlPassword);
            auto sales = open(name);
            server::installSchema(*sales, server::DatabaseKind::Sales);
            common().exec(
                QStringLiteral("INSERT INTO ConnectionInfo (SystemLocationSN, ConnectionName, ServerName, "
                               "DatabaseName) VALUES (?, ?, ?, ?)"),
                {location, name, m_server.toString(), name});
            return sales;
        };
        auto customer = [&](server::Connection& sales, const QString& code, const QString& name, qint64 sold,
                            qint64 paid, const QString& day) {
            // Amounts are given in rials and stored in the units of Money. The discount is one
            // hundredth of the sale: 12,000,000 sold gives 120,000.
            sales.exec(
                QStringLiteral("INSERT INTO CustomerFinalState (acc_det_code, det_desc, sale, PAy, discount, "
                               "MCode, reportdate) VALUES (?, ?, ?, ?, ?, '1020101', ?)"),
                {code, name, qlonglong(Money::fromRials(sold).units()),
                 qlonglong(Money::fromRials(paid).units()), qlonglong(Money::fromRials(sold / 100).units()),
                 year + day});
        };
        {
            // The codes 0101 and 0102 repeat detail accounts of demoChart under the same names,
            // while 0199 has no detail account there, so both a matched and an unmatched customer
            // occur.
            auto head = addSalesDb(QStringLiteral("Sale0"));
            customer(*head, QStringLiteral("0101"), QStringLiteral("شركت پارس كالا"), 12000000, 4000000,
                     QStringLiteral("0101"));
            customer(*head, QStringLiteral("0102"), QStringLiteral("فروشگاه آفتاب"), 5500000, 5500000,
                     QStringLiteral("0101"));
            customer(*head, QStringLiteral("0199"), QStringLiteral("مشتري نقدي"), 900000, 0,
                     QStringLiteral("0101"));
        }
        // One database collects the day's sales of the branches, so it stays open across the loop
        // while each branch database is opened in turn.
        auto durvane = addSalesDb(QStringLiteral("durvane"));
        for (int i = 0; i < int(std::size(cities)); ++i) {
            // The first eleven branches get 21 to 31 and the twelfth gets 150.
            const int code = i == 11 ? 150 : 21 + i; // one branch of the 100s, kept out of the sales total
            const QString city = QString::fromUtf8(cities[i]);
            const QString db = QStringLiteral("Sale%1").arg(code);
            // Padded to three digits: 21 becomes 021 and 150 stays as it is. The branch's customer
            // is then 0211 or 1501.
            const QString prefix = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
            acc->exec(QStringLiteral("INSERT INTO SaleCities (CityCode, CityName) VALUES (?, ?)"),
                      {code, city});
            // The branch at index 10 is entered as inactive, so the list holds both states.
            security().exec(
                QStringLiteral("INSERT INTO SaleCities (UniqueId, CityName, IsActive) VALUES (?, ?, ?)"),
                {code, city, i == 10 ? 0 : 1});
            // The BankName column receives the name of the sales database, such as Sale21.
            // demoBanks derives the name of the bank database from it.
            security().exec(
                QStringLiteral(
                    "INSERT INTO SaleCities1 (CityName, BankName, CustomerPrefix) VALUES (?, ?, ?)"),
                {city, db, prefix});
            auto branch = addSalesDb(db);
            // Payments stay below sales, so each customer keeps a balance: the first branch sells
            // 2,000,000 and receives 500,000, the last 13,000,000 and 6,000,000.
            customer(*branch, prefix + QLatin1Char('1'), QStringLiteral("مشتري ") + city, 1000000 * (i + 2),
                     500000 * (i + 1), QStringLiteral("0101"));
            durvane->exec(
                QStringLiteral("INSERT INTO CitySales (CityCode, SaleDate, Amount) VALUES (?, ?, ?)"),
                {code, year + QStringLiteral("0101"),
                 qlonglong(Money::fromRials(100000000 + 7000000 * i).units())});
        }
        // The head office's sales database, the multi-branch mode, the cost categories and sales of
        // the branch performance report by subsidiary, and the head office's current accounts of the
        // bank tab with the subsidiary of their ledger balance.
        const std::pair<const char*, const char*> prefs[] = {
            {"SaleDB", "Sale0"},           {"AppName", "TFinance"},
            {"SalaryCost", "60101-60101"}, {"BilldingRentCost", "60102-60102"},
            {"SaleCity", "50101-50101"},   {"DifAgent1", "10102"},
            {"BankLedgerCode", "10102"}};
        // These keys do not overlap with those written by preferences, so plain inserts are
        // enough. The account values are codes of demoChart, and 60101-60101 is a range of one
        // account.
        for (const auto& [key, value] : prefs)
            acc->exec(
                QStringLiteral("INSERT INTO Preferences (PreferenceKey, PrefVarCharValue, PrefState) VALUES "
                               "(?, ?, 1)"),
                {QString::fromLatin1(key), QString::fromLatin1(value)});
    }

    // The bank-statement databases of the bank reconciliation: the head office's ("Bank" in the
    // map) and one per branch, of both table forms by turns, each named with its form in the map,
    // and the branches' current accounts.
    void demoBanks(qint64 location) {
        auto acc = openLocation(location);
        const QString year = acc->scalar(QStringLiteral("SELECT jtoday(NULL)")).toString().left(2);
        auto units = [](qint64 rials) { return qlonglong(Money::fromRials(rials).units()); };
        // The day is month and day without the year. Amounts are rials before scaling, and a line
        // has either a debit or a credit, the other being 0.
        struct Line {
            const char* day;
            qint64 debit, credit;
            const char* number;
        };
        // A month of statements: a deposit of sales, cheques paid, a transfer in and the bank's fee.
        const Line lines[] = {{"0103", 0, 25000000, "1001"}, {"0106", 4200000, 0, "500123"},
                              {"0110", 0, 8750000, "7741"},  {"0114", 1650000, 0, "500124"},
                              {"0118", 0, 3000000, "1002"},  {"0125", 35000, 0, ""}};
        // Creates one bank database in the chosen table form and fills two accounts with the
        // month's lines. mapName is the name it is looked up by in Common, db the database itself;
        // they differ for the head office.
        auto addBankDb = [&](const QString& mapName, const QString& db, bool bills, qint64 scale) {
            server::createDatabase(m_server, db, m_sqlUser, m_sqlPassword);
            auto bank = open(db);
            server::installSchema(*bank,
                                  bills ? server::DatabaseKind::BankBills : server::DatabaseKind::BankDocs);
            // BankForm records which of the two table forms the database has, named after its main
            // table, so that a reader can tell them apart without opening it.
            common().exec(
                QStringLiteral("INSERT INTO ConnectionInfo (SystemLocationSN, ConnectionName, ServerName, "
                               "DatabaseName, BankForm) VALUES (?, ?, ?, ?, ?)"),
                {location, mapName, m_server.toString(), db,
                 bills ? QStringLiteral("BankBillMaster") : QStringLiteral("Bankdocs")});
            for (const qint64 account : {1, 2}) {
                const QString det = QStringLiteral("000%1").arg(account);
                // The opening balance grows with the account and the scale. For account 1 of the
                // head office, with scale 4, it is 200,000,000 rials.
                Money balance = Money::fromRials(50000000 * account * scale);
                // The account's detail code is written differently in the two forms: with a
                // leading 1 in the bills form, 10001, and bare in the other, 0001.
                if (bills)
                    bank->exec(
                        QStringLiteral("INSERT INTO BankAccounts (AccountCode, AccDetail) VALUES (?, ?)"),
                        {account, QLatin1Char('1') + det});
                else
                    bank->exec(QStringLiteral("INSERT INTO Accounts (Accountid, Acctcode) VALUES (?, ?)"),
                               {account, det});
                // Two bills of half a month each, or a document a day.
                qint64 bill = 0;
                for (int i = 0; i < int(std::size(lines)); ++i) {
                    const Line& l = lines[i];
                    // Credits raise the balance and debits lower it. With scale 4 and 200,000,000
                    // to start from, the first line gives 300,000,000 and the second, a debit of
                    // 16,800,000, gives 283,200,000.
                    const Money after =
                        balance + Money::fromRials(l.credit * scale) - Money::fromRials(l.debit * scale);
                    const QString date = year + QString::fromLatin1(l.day);
                    // Six lines make two bills of three, starting at 0 and 3. The inner loop and
                    // the bill date read up to i + 2, so the number of lines has to stay in step
                    // with these starts.
                    if (bills && (i == 0 || i == 3)) {
                        Money closing = balance;
                        // The closing sum is worked out ahead because the bill must exist before
                        // its lines can carry its id. For the head office's account 1 it comes to
                        // 318,200,000, the same balance that the outer loop reaches after the
                        // third line.
                        for (int j = i; j < i + 3; ++j)
                            closing += Money::fromRials((lines[j].credit - lines[j].debit) * scale);
                        bill =
                            bank->insert(QStringLiteral("INSERT INTO BankBillMaster (AccountCode, Billdate, "
                                                        "Sumbefore, Sumafter) VALUES (?, ?, ?, ?)"),
                                         {account, year + QString::fromLatin1(lines[i + 2].day),
                                          qlonglong(balance.units()), qlonglong(closing.units())},
                                         QStringLiteral("BillId"));
                    }
                    if (bills) {
                        bank->exec(
                            QStringLiteral("INSERT INTO BankBillDetail (BillId, RowDate, Debit, Credit, "
                                           "DocNo) VALUES (?, ?, ?, ?, ?)"),
                            {bill, date, units(l.debit * scale), units(l.credit * scale),
                             QString::fromLatin1(l.number)});
                    } else {
                        // In this form each line has a document of its own that carries the
                        // balance before and after it, where a bill carries them for three lines.
                        const qint64 doc = bank->insert(
                            QStringLiteral(
                                "INSERT INTO Bankdocs (Accountid, bankdocdate, BeginCredit, EndCredit) "
                                "VALUES (?, ?, ?, ?)"),
                            {account, date, qlonglong(balance.units()), qlonglong(after.units())},
                            QStringLiteral("bankdocid"));
                        bank->exec(
                            QStringLiteral("INSERT INTO BankdocItems (bankdocid, Debit, Credit, DocNo) "
                                           "VALUES (?, ?, ?, ?)"),
                            {doc, units(l.debit * scale), units(l.credit * scale),
                             QString::fromLatin1(l.number)});
                    }
                    // Moved on only after the line is stored, since both forms write balance as
                    // the amount before it.
                    balance = after;
                }
            }
        };
        // The head office is registered as Bank but its database is Bank0, in the bills form and
        // with amounts four times those of a branch.
        addBankDb(QStringLiteral("Bank"), QStringLiteral("Bank0"), true, 4);
        const server::RowSet branches =
            security().select(QStringLiteral("SELECT CityName, BankName FROM SaleCities1"));
        for (int i = 0; i < branches.rowCount(); ++i) {
            const QString city = branches.value(i, 0).toString();
            // Drops the four letters of Sale and keeps the number: Sale21 gives Bank21 and Sale150
            // gives Bank150.
            const QString db = QStringLiteral("Bank") + branches.value(i, 1).toString().mid(4);
            // Rows at even positions get the bills form and the others the document form, six of
            // each for the twelve branches.
            addBankDb(db, db, i % 2 == 0, 1);
            // Every third branch, beginning with the first, is tied to detail 0002 and the rest to
            // 0001, so several branches share a detail account.
            acc->exec(
                QStringLiteral("INSERT INTO BranchBankAccounts (CityName, BankName, Agent, DetCode, Account) "
                               "VALUES (?, ?, '10102', ?, ?)"),
                {city, db, i % 3 == 0 ? QStringLiteral("0002") : QStringLiteral("0001"),
                 QStringLiteral("حساب جاري بانك شعبه ") + city});
        }
    }

    // Builds the demo in the order of its dependencies: key, databases, locations, users, rights
    // and charts, then sales, banks and finally the ini file. That file is written last, so it
    // comes to point at a company that is complete.
    int demo() {
        // Made absolute because the key file's path, derived from it, is written into the ini file
        // and must hold from any working directory.
        const QString configDir = QFileInfo(m_o.required(QStringLiteral("config-dir"))).absoluteFilePath();
        const QString adminPassword = qEnvironmentVariable("DAFTAR_DEMO_ADMIN_PASSWORD");
        const QString userPassword = qEnvironmentVariable("DAFTAR_DEMO_USER_PASSWORD");
        if (adminPassword.isEmpty() || userPassword.isEmpty())
            throw UsageError(
                QStringLiteral("demo takes the users' passwords from DAFTAR_DEMO_ADMIN_PASSWORD and "
                               "DAFTAR_DEMO_USER_PASSWORD"));
        if (!makePrivateDir(configDir)) throw UsageError(QStringLiteral("cannot create %1").arg(configDir));
        const QString keyFile = QDir(configDir).filePath(QStringLiteral("daftar.key"));
        QString error;
        if (!QFileInfo::exists(keyFile) && !Cipher::generateKeyFile(keyFile, &error)) throw UsageError(error);
        // Loaded directly, so demo does not need --key-file; later calls of cipher() find it
        // ready.
        if (!m_cipher.loadKeyFile(keyFile, &error)) throw UsageError(error);

        init();
        // Comes after init because the table for the sealed value is part of the schema that init
        // installs.
        checkInstallationKey();
        // The steps below use fixed ids and database names and partly insert without looking. On a
        // server already in use they would mix with real data, so a single existing location is
        // enough to stop.
        if (common().scalar(QStringLiteral("SELECT 1 FROM SystemLocations")).isValid())
            throw UsageError(QStringLiteral("the server holds locations already; demo needs a new server"));
        addLocation(1, QStringLiteral("دفتر مركزي"), 1, QStringLiteral("شركت نمونه بازرگاني"),
                    QStringLiteral("Acc1"), 1);
        addLocation(2, QStringLiteral("شعبه اصفهان"), 1, QString(), QStringLiteral("Acc2"), 2);
        // Users come after the locations, since addUser looks up the company of each one. The
        // administrator gets both locations, the accountant only the first.
        addUser(1, QStringLiteral("مدير سيستم"), adminPassword, kAdminGroup, QStringLiteral("1,2"));
        addUser(2, QStringLiteral("حسابدار نمونه"), userPassword, QStringLiteral("حسابداران"),
                QStringLiteral("1"));

        QStringList allKeys;
        QStringList accountantKeys;
        QString topLevel;
        for (const MenuItemDef& item : menuTree()) {
            allKeys << item.name;
            // The menu is a flat list in which deeper items follow their top-level item. Once
            // mnu00 is seen, its children are held back from the accountant as well, until the
            // next item of depth 1 changes topLevel.
            if (item.depth == 1) topLevel = item.name;
            if (topLevel != QLatin1String("mnu00")) accountantKeys << item.name;
        }
        // Added after the loop, so the feature rights go to the administrators in full; the
        // accountants get a chosen few below.
        allKeys << featureRightKeys();
        // preferences, demoChart and addYear each need the ledger that addLocation created, and
        // each location receives its own copy of the chart.
        for (qint64 location : {1, 2}) {
            grant(kAdminGroup, location, allKeys, QStringLiteral("EIUD"));
            addYear(location, 1405, false);
            preferences(location);
            demoChart(location);
        }
        // Without D, so the accountants may open, add and edit but not delete.
        grant(QStringLiteral("حسابداران"), 1, accountantKeys, QStringLiteral("EIU"));
        // The features of daily work: printing and reviewing vouchers, the voucher list print's
        // description and issue columns.
        grant(QStringLiteral("حسابداران"), 1,
              {QStringLiteral("CmdDocPrint"), QStringLiteral("CmdBarrasi"), QStringLiteral("Col4"),
               QStringLiteral("Col1011")},
              QStringLiteral("E"));
        // Each user may use every voucher type where he works, so that the vouchers he saves show
        // in his voucher list.
        grantVoucherTypes(1, {1, 2});
        grantVoucherTypes(2, {1});
        // The order matters: demoBanks goes through the branches that demoSales enters.
        demoSales(1);
        demoBanks(1);

        const QString ini = QDir(configDir).filePath(QStringLiteral("StartInfo.ini"));
        const QString section = QStringLiteral("daftar");
        // Created 0600 first: the rewrites keep the mode of the file they replace.
        if (!QFileInfo::exists(ini) && !createPrivateFile(ini))
            throw UsageError(QStringLiteral("cannot write %1").arg(ini));
        // The writes are chained, so the first failure skips the rest. The password is sealed with
        // the key whose path is written as KeyFile; the two entries belong together.
        if (!WriteIniString(ini, section, QStringLiteral("ServerIP"), m_server.toString()) ||
            !WriteIniString(ini, section, QStringLiteral("ServerPassword"),
                            m_cipher.encrypt(m_sqlPassword)) ||
            !WriteIniString(ini, section, QStringLiteral("SqlLogin"), m_sqlUser) ||
            !WriteIniString(ini, section, QStringLiteral("KeyFile"), keyFile))
            throw UsageError(QStringLiteral("cannot write %1").arg(ini));
        // Covers an ini file that was there before the run, which the creation step above leaves
        // alone.
        keepPrivate(ini);
        m_io.out << "demo company written; configuration in " << ini << Qt::endl;
        return 0;
    }

    // Options and streams are held by reference and must outlive this object; in runAdmin they do,
    // being declared before it or passed in.
    const Options& m_o;
    AdminStreams& m_io;
    server::ServerAddress m_server;
    QString m_sqlUser;
    QString m_sqlPassword;
    // Not ready until cipher() or demo has loaded a key, so it is reached through cipher()
    // wherever that may not have happened.
    Cipher m_cipher;
    std::unique_ptr<server::Connection> m_common;
    std::unique_ptr<server::Connection> m_security;
};

} // namespace

// Printed on request to the output stream, and after a usage error to the error stream. The text
// is kept by hand and has to follow the options in parse and the commands in run.
QString adminUsage() {
    return QStringLiteral(
        "usage: daftar-admin COMMAND --server SERVER [options]\n"
        "  SERVER is a SQLite data folder (a path) or a PostgreSQL server (host[:port], "
        "pg:HOST[:PORT][;dbname=NAME]).\n"
        "  --sql-user NAME     PostgreSQL login; its password comes from DAFTAR_SQL_PASSWORD\n"
        "  --key-file FILE     the installation's key file (mode 0600)\n"
        "commands:\n"
        "  init                                       create the security and Common databases\n"
        "  add-location --id N --name TEXT --company N [--company-name TEXT] --database NAME [--identifier "
        "N]\n"
        "  add-user --id N --name TEXT [--group NAME --locations N,N]   password on standard input\n"
        "  set-password --id N                        new password on standard input\n"
        "  grant --group NAME --location N --key KEY [--rights EIUD]\n"
        "  add-year --location N --year YYYY [--closed]\n"
        "  admit-version --location N --version X.Y.Z   a program version the location admits (* for all)\n"
        "  demo --config-dir DIR                      a demo company; passwords from "
        "DAFTAR_DEMO_ADMIN_PASSWORD\n"
        "                                             and DAFTAR_DEMO_USER_PASSWORD\n");
}

// Returns 0 for success, 1 for a database error and 2 for a usage error. Exceptions of other types
// are not caught here.
int runAdmin(const QStringList& args, AdminStreams& io) {
    try {
        // Handled before parsing, which would take --help for a command name and then have Admin
        // ask for --server.
        if (!args.isEmpty() &&
            (args.first() == QLatin1String("--help") || args.first() == QLatin1String("help"))) {
            io.out << adminUsage();
            return 0;
        }
        const Options o = parse(args);
        Admin admin(o, io);
        return admin.run();
    } catch (const UsageError& e) {
        io.err << "daftar-admin: " << e.what() << "\n" << adminUsage() << Qt::flush;
        return 2;
    } catch (const server::DbError& e) {
        io.err << "daftar-admin: " << e.message() << Qt::endl;
        return 1;
    }
}
