/*
 * Tests the daftar-admin commands on each engine by calling runAdmin() in this process and reading
 * the results back the way a client does. The fixture puts the server's options together once;
 * cmd() adds them to a command, admin() runs it and collects exit code and output, and connect()
 * opens a database to look at what was written. Most tests start with init or demo, because the
 * other commands work on the databases these create. Key files and configuration go to a temporary
 * folder of the test's own.
 */
#include "tools/Admin.h"
#include "platform/CConnection.h"
#include "platform/Cipher.h"
#include "platform/IniFile.h"
#include "platform/UserSecurity.h"
#include "tests/server/OldLedger.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

struct AdminRun {
    int code = 0;
    QString out, err;
};

// Feeds `input` to the command as its standard input, which is where passwords are read from. The
// streams write into local strings, so nothing reaches the console of the test run.
AdminRun admin(const QStringList& args, const QString& input = QString()) {
    QString out, err, in = input;
    QTextStream o(&out), e(&err), i(&in);
    AdminStreams io{o, e, i};
    AdminRun r;
    r.code = runAdmin(args, io);
    // Both streams buffer, so they are flushed before their strings are copied into the result.
    o.flush();
    e.flush();
    r.out = out;
    r.err = err;
    return r;
}

class AdminTest : public EngineTest {
protected:
    // The demo command takes the passwords of its two users from these variables. They are set in
    // the test process itself, where runAdmin() runs.
    void SetUp() override {
        EngineTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it has
        // to be asked for here before the server is used.
        if (IsSkipped() || HasFatalFailure()) return;
        qputenv("DAFTAR_DEMO_ADMIN_PASSWORD", "admin-secret");
        qputenv("DAFTAR_DEMO_USER_PASSWORD", "user-secret");
        base = {QStringLiteral("--server"), server->serverText()};
        if (!server->user().isEmpty()) base << QStringLiteral("--sql-user") << server->user();
    }

    // Puts the command first, then the server's options, then those of the call: init becomes
    // "init --server <server>", followed by --sql-user when the server has a user.
    QStringList cmd(const QString& command, const QStringList& more = {}) const {
        return QStringList{command} + base + more;
    }

    // Does not check that the connection opened; a test that depends on it asks isOpen(), as the
    // demo test does.
    std::unique_ptr<CConnection> connect(const QString& db) const {
        auto c = std::make_unique<CConnection>(server->serverText(), db, server->user(), QString());
        c->OpenConnection();
        return c;
    }

    // Belongs to one test and is deleted with the fixture, so no key or configuration carries over
    // to the next test.
    QTemporaryDir config;
    QStringList base;
};

// The demo company is what a login reads: every object the login calls answers for it.
TEST_P(AdminTest, DemoCompanyServesALogin) {
    const AdminRun r = admin(cmd(QStringLiteral("demo"), {QStringLiteral("--config-dir"), config.path()}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The password comes from the environment and must not be echoed in what the command prints.
    EXPECT_FALSE(r.out.contains(QLatin1String("admin-secret")));

    const QString ini = QDir(config.path()).filePath(QStringLiteral("StartInfo.ini"));
    const QString keyFile =
        ReadIniString(ini, QStringLiteral("daftar"), QStringLiteral("KeyFile"), QString());
    // Masks out the read bits of group and others; the result must be empty, so neither of them
    // may read the key.
    EXPECT_EQ(QFile(keyFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    Cipher cipher;
    // The key file named in the configuration must be the one that encrypted ServerPassword, so
    // the entry is decrypted with it here.
    ASSERT_TRUE(cipher.loadKeyFile(keyFile, nullptr));
    QString sqlPassword;
    EXPECT_TRUE(cipher.decrypt(
        ReadIniString(ini, QStringLiteral("daftar"), QStringLiteral("ServerPassword"), QString()),
        sqlPassword));
    // The section is written daftar above and DAFTAR here: a non-empty answer shows that letter
    // case does not matter in the lookup.
    const QString serverIP =
        ReadIniString(ini, QStringLiteral("DAFTAR"), QStringLiteral("serverip"), QString());
    EXPECT_FALSE(serverIP.isEmpty());

    auto security = connect(QStringLiteral("DurvaneSecurity"));
    auto common = connect(QStringLiteral("Common"));
    ASSERT_TRUE(security->isOpen() && common->isOpen()) << security->FirstErrorText().toStdString();

    // The password of user 1 checks out only with the right password; nothing stores it in the clear.
    CUserSecurity sec;
    ASSERT_TRUE(sec.Initialize(cipher));
    // The token is made from the user id directly followed by the password, so user 1 with
    // admin-secret gives "1admin-secret".
    EXPECT_TRUE(sec.CheckPassword(serverSession(*security), QStringLiteral("1"),
                                  sec.MakePasswordToken(QStringLiteral("1admin-secret"))));
    EXPECT_FALSE(sec.CheckPassword(serverSession(*security), QStringLiteral("1"),
                                   sec.MakePasswordToken(QStringLiteral("1wrong"))));
    const QString hash =
        security->Scalar(QStringLiteral("SELECT PasswordHash FROM Users WHERE UserId = 1")).toString();
    // This is the prefix of an encoded Argon2id hash; the password itself would not start with it.
    EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));

    short systemNo = 95;
    QString userId = QStringLiteral("1"), userName, extra;
    int company = 0;
    short active = 0;
    // The procedure answers through the variables passed to it: userName starts empty and active
    // at 0, and both are checked after the call.
    EXPECT_EQ(security->ExecSP(QStringLiteral("_sp_GetAppUserInfo"), systemNo, userId, company, userName,
                               extra, active),
              0);
    EXPECT_EQ(userName, QStringLiteral("مدير سيستم"));
    EXPECT_GE(active, 1);

    Recordset group = common->OpenRecordset(
        QStringLiteral("SELECT * FROM Common.dbo.v__connection WHERE UserId = ? AND SystemNO = 95"), {1});
    ASSERT_GE(group.RecordCount(), 1);
    // Reads the column by its position, so this also pins the column order that SELECT * gives for
    // the view.
    EXPECT_EQ(group.Fields(11).toString(), QStringLiteral("مدير سيستم"));

    // Pairs of user id and expected number of locations: the administrator has two, the accountant
    // one.
    for (auto [user, locations] : {std::pair{1, 2}, std::pair{2, 1}}) {
        QString id = QString::number(user);
        short count = 0;
        EXPECT_EQ(common->ExecSP(QStringLiteral("_sp_Count_SystemLocation"), systemNo, id, count), 0);
        EXPECT_EQ(count, locations) << "user " << user;
    }
    QString accountant = QStringLiteral("2"), locationName;
    qint64 location = 0;
    EXPECT_EQ(common->ExecSP(QStringLiteral("_sp_GetSystemLocationInfo"), systemNo, accountant, location,
                             locationName),
              0);
    // The variable started at 0, so the 1 was filled in by the procedure: it is the accountant's
    // only location.
    EXPECT_EQ(location, 1);

    // The "Main" connection of the location opens with its stored, encrypted password.
    QVariantList info{1, QStringLiteral("Main")};
    ASSERT_EQ(common->ExecSP(QStringLiteral("_sp_GetConnectionInfo"), info), 0);
    // The list goes in with two values, the location and the connection name, and comes back with
    // eleven. The lines below take the server from index 2, the database from 4, the user from 5
    // and the encrypted password from 6.
    ASSERT_EQ(info.size(), 11);
    EXPECT_FALSE(info[3].toString().isEmpty());
    QString mainPassword;
    EXPECT_TRUE(cipher.decrypt(info[6].toString(), mainPassword));
    CConnection main(info[2].toString(), info[4].toString(), info[5].toString(), mainPassword);
    ASSERT_TRUE(main.OpenConnection()) << main.FirstErrorText().toStdString();
    EXPECT_GE(main.Scalar(QStringLiteral("SELECT COUNT(*) FROM Preferences WHERE PrefState = 1")).toInt(),
              10);
    EXPECT_EQ(main.Scalar(QStringLiteral(
                              "SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = 'Groupsize'"))
                  .toString(),
              QStringLiteral("1"));
    EXPECT_EQ(main.Scalar(QStringLiteral("SELECT YearValue FROM FinantialYear")).toInt(), 1405);
    EXPECT_TRUE(main.MapTablesToDatabase(QStringLiteral("DurvaneSecurity.."), {QStringLiteral("Users")}));

    // Rights: the administrators hold every menu key, the accountants fewer and no delete.
    Recordset adminRights =
        common->ExecSPRecordset(QStringLiteral("_spv_SystemUserAccess"), {95, QStringLiteral("1"), 1});
    Recordset userRights =
        common->ExecSPRecordset(QStringLiteral("_spv_SystemUserAccess"), {95, QStringLiteral("2"), 1});
    // Compared before a filter is set, because RecordCount() counts only the rows that a filter
    // lets through.
    EXPECT_GT(adminRights.RecordCount(), userRights.RecordCount());
    userRights.Filter(QStringLiteral("Name"), QStringLiteral("MNU22"));
    ASSERT_EQ(userRights.RecordCount(), 1);
    EXPECT_EQ(userRights.Fields(QStringLiteral("Ins")).toInt(), 1);
    EXPECT_EQ(userRights.Fields(QStringLiteral("Del")).toInt(), 0);
    userRights.Filter(QStringLiteral("Name"), QStringLiteral("mnuyear"));
    EXPECT_EQ(userRights.RecordCount(), 0);
    // The last argument is the location. The accountant works only at location 1, so asking for
    // location 2 must give no rows.
    EXPECT_EQ(common->ExecSPRecordset(QStringLiteral("_spv_SystemUserAccess"), {95, QStringLiteral("2"), 2})
                  .RecordCount(),
              0);
    // The accountant's features of daily work.
    for (const char* feature : {"CmdDocPrint", "CmdBarrasi", "Col4", "Col1011"}) {
        // A new filter replaces the one before: if mnuyear still applied, no feature could be
        // found here.
        userRights.Filter(QStringLiteral("Name"), QString::fromLatin1(feature));
        ASSERT_EQ(userRights.RecordCount(), 1) << feature;
        EXPECT_EQ(userRights.Fields(QStringLiteral("Enabled")).toInt(), 1) << feature;
    }

    // Every voucher type is granted to each user at the locations he works at.
    const int types = main.Scalar(QStringLiteral("SELECT COUNT(*) FROM AccDocTypes")).toInt();
    // Guards the comparison below, which would hold without proving anything if there were no
    // voucher types: 0 granted of 0.
    EXPECT_GT(types, 0);
    // User 1 works at two locations, so a type can be granted to him twice; DISTINCT counts it
    // once.
    for (int user : {1, 2})
        EXPECT_EQ(main.Scalar(QStringLiteral("SELECT COUNT(DISTINCT TypeID) FROM UserType WHERE UserID = ? "
                                             "AND TypeID IN (SELECT Typeid FROM AccDocTypes)"),
                              {user})
                      .toInt(),
                  types)
            << "user " << user;

    // A second demo on the same server is refused.
    EXPECT_NE(admin(cmd(QStringLiteral("demo"), {QStringLiteral("--config-dir"), config.path()})).code, 0);
}

// Takes the single commands in the order they build on each other: init, then a location, a user
// at it, rights for the user's group and a fiscal year. The results are read back through client
// connections, and last the user's password is changed.
TEST_P(AdminTest, CommandsKeepUsersRightsAndYears) {
    ASSERT_EQ(admin(cmd(QStringLiteral("init"))).code, 0);
    ASSERT_EQ(admin(cmd(QStringLiteral("init"))).code, 0) << "init runs again without harm";
    const QString key = QDir(config.path()).filePath(QStringLiteral("k.key"));
    ASSERT_TRUE(Cipher::generateKeyFile(key, nullptr));
    const QStringList withKey{QStringLiteral("--key-file"), key};
    // Company 3 is new to the server, so its name has to be given along with the location.
    AdminRun r = admin(cmd(QStringLiteral("add-location"),
                           withKey + QStringList{"--id", "7", "--name", "شعبه", "--company", "3",
                                                 "--company-name", "شركت", "--database", "Branch7"}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Another location cannot take the same ledger, in any letter case.
    const AdminRun twice = admin(cmd(
        QStringLiteral("add-location"),
        withKey + QStringList{"--id", "8", "--name", "شعبه ۲", "--company", "3", "--database", "branch7"}));
    // Company 3 exists by now, so the missing --company-name is no ground for refusal; the message
    // checked next pins the cause to the ledger.
    EXPECT_NE(twice.code, 0);
    EXPECT_TRUE(twice.err.contains(QStringLiteral("ledger of another location"))) << twice.err.toStdString();
    // The password is the first line of the input, without its newline. Its quote, semicolon and
    // dashes would upset an SQL text pasted together from it, so the later password check also
    // shows that it is stored as typed.
    r = admin(cmd(QStringLiteral("add-user"), withKey + QStringList{"--id", "12", "--name", "علي", "--group",
                                                                    "انبار", "--locations", "7"}),
              QStringLiteral("pa'ss; --\n"));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // EI includes insert but not update, which is read back below as Ins 1 and Upd 0.
    r = admin(cmd(QStringLiteral("grant"),
                  {"--group", "انبار", "--location", "7", "--key", "mnu22", "--rights", "EI"}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(admin(cmd(QStringLiteral("add-year"), {"--location", "7", "--year", "1404", "--closed"})).code,
              0);

    auto common = connect(QStringLiteral("Common"));
    Recordset rights =
        common->ExecSPRecordset(QStringLiteral("_spv_SystemUserAccess"), {95, QStringLiteral("12"), 7});
    // The rights were granted to the group but are asked for by user 12, so the row also shows
    // that the user was put into the group. A single row means that a new group holds nothing
    // beyond what it was granted.
    ASSERT_EQ(rights.RecordCount(), 1);
    EXPECT_EQ(rights.Fields(QStringLiteral("Ins")).toInt(), 1);
    EXPECT_EQ(rights.Fields(QStringLiteral("Upd")).toInt(), 0);
    auto branch = connect(QStringLiteral("Branch7"));
    // The --closed option of add-year ends up as YearOff = 1 in the location's own ledger.
    EXPECT_EQ(
        branch->Scalar(QStringLiteral("SELECT YearOff FROM FinantialYear WHERE YearValue = 1404")).toInt(),
        1);

    // A new password replaces the old one.
    Cipher cipher;
    ASSERT_TRUE(cipher.loadKeyFile(key, nullptr));
    CUserSecurity sec;
    sec.Initialize(cipher);
    auto security = connect(QStringLiteral("DurvaneSecurity"));
    EXPECT_TRUE(sec.CheckPassword(serverSession(*security), QStringLiteral("12"),
                                  sec.MakePasswordToken(QStringLiteral("12pa'ss; --"))));
    // The old password was accepted just above, so its refusal after this call is the effect of
    // the change.
    ASSERT_EQ(admin(cmd(QStringLiteral("set-password"), withKey + QStringList{"--id", "12"}),
                    QStringLiteral("new\n"))
                  .code,
              0);
    EXPECT_FALSE(sec.CheckPassword(serverSession(*security), QStringLiteral("12"),
                                   sec.MakePasswordToken(QStringLiteral("12pa'ss; --"))));
    EXPECT_TRUE(sec.CheckPassword(serverSession(*security), QStringLiteral("12"),
                                  sec.MakePasswordToken(QStringLiteral("12new"))));
}

// init upgrades the ledgers of the locations and tells the administrator what the upgrade found.
TEST_P(AdminTest, InitUpgradesTheLedgersAndReportsVouchersThatNoLongerBalance) {
    ASSERT_EQ(admin(cmd(QStringLiteral("init"))).code, 0);
    const QString key = QDir(config.path()).filePath(QStringLiteral("k.key"));
    ASSERT_TRUE(Cipher::generateKeyFile(key, nullptr));
    ASSERT_EQ(admin(cmd(QStringLiteral("add-location"),
                        {"--key-file", key, "--id", "7", "--name", "شعبه", "--company", "3", "--company-name",
                         "شركت", "--database", "Branch7"}))
                  .code,
              0);
    // The location's ledger as the program left it when amounts were doubles.
    server::Session::createDatabase(server->address(), QStringLiteral("Old7"), server->user());
    {
        // The inner block closes this session before init runs on the same database.
        auto old = server->open(QStringLiteral("Old7"));
        OldLedger ledger(*old);
        // As doubles the two amounts of 0.00005 add up to the 0.0001 on the other side. Stored
        // with four decimals each becomes 0.0001 or 0, so the sum is 0.0002 or 0 and the voucher
        // no longer balances.
        ledger.voucher(QStringLiteral("12"), {0.00005, 0.00005}, {0.0001});
        // The control case: 1500.25 needs only two decimals, so this voucher still balances after
        // the upgrade and must not be reported.
        ledger.voucher(QStringLiteral("13"), {1500.25}, {1500.25});
    }
    auto common = connect(QStringLiteral("Common"));
    // init finds the ledgers through ConnectionInfo, so changing the row of location 7 makes it
    // upgrade Old7 in place of Branch7.
    ASSERT_TRUE(common->Execute(QStringLiteral("UPDATE ConnectionInfo SET DatabaseName = 'Old7' WHERE "
                                               "SystemLocationSN = 7")));

    const AdminRun r = admin(cmd(QStringLiteral("init")));
    // A voucher out of balance is a finding for the administrator and does not make init fail.
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Old7: schema upgraded"))) << r.out.toStdString();
    // Compares the whole error output, so a line about voucher 13 would fail the test as well.
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("Old7: سند موقت 12 تاريخ 040110 تراز نيست"));
    // A further run finds the schema current and leaves the ledger as it is.
    EXPECT_TRUE(admin(cmd(QStringLiteral("init"))).out.contains(QStringLiteral("Old7: up to date")));
}

// What daftar-admin creates is its owner's alone, whatever the umask: folders 0700, files 0600.
TEST_P(AdminTest, FilesAndFoldersItCreatesAreTheOwnersAloneWhateverTheUmask) {
    if (GetParam() != server::Engine::SQLite) GTEST_SKIP() << "a PostgreSQL server keeps its own files";
    QTemporaryDir place;
    // Neither level of the two paths exists yet, so the command has to create the parent folders
    // as well, and their modes are checked too.
    const QString data = place.filePath(QStringLiteral("server/data")),
                  conf = place.filePath(QStringLiteral("conf/daftar"));
    // With a umask of 0 the system takes nothing away from the mode asked for, so a file created
    // with the usual 0666 would show up as such. The umask holds for the whole process and is put
    // back before the first assertion that can leave the test.
    const mode_t previous = ::umask(0);
    const AdminRun r = admin(
        {QStringLiteral("demo"), QStringLiteral("--server"), data, QStringLiteral("--config-dir"), conf});
    ::umask(previous);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Gives the permission bits without the file type, or -1 when the path cannot be read, so that
    // a missing file never matches 0600 or 0700.
    auto mode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    for (const QString& folder :
         {place.filePath(QStringLiteral("server")), data, place.filePath(QStringLiteral("conf")), conf})
        EXPECT_EQ(mode(folder), 0700) << folder.toStdString();
    const QStringList files = QDir(data).entryList(QDir::Files);
    // The loop below passes on an empty list; finding the first ledger's file shows that there is
    // something to check.
    EXPECT_TRUE(files.contains(QStringLiteral("Acc1.sqlite"))) << files.join(' ').toStdString();
    for (const QString& f : files)
        EXPECT_EQ(mode(QDir(data).filePath(f)), 0600) << f.toStdString();
    for (const char* f : {"StartInfo.ini", "daftar.key"})
        EXPECT_EQ(mode(QDir(conf).filePath(QString::fromLatin1(f))), 0600) << f;
}

// init with a key file gives the server its check value; a key of another installation is refused.
TEST_P(AdminTest, AKeyOfAnotherInstallationIsRefused) {
    const QString key = QDir(config.path()).filePath(QStringLiteral("mine.key"));
    const AdminRun first = admin(cmd(QStringLiteral("init"), {QStringLiteral("--key-file"), key}));
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(key)) << "init creates a missing key file";
    // The same key again matches the check value kept by the server, so init can be repeated.
    EXPECT_EQ(admin(cmd(QStringLiteral("init"), {QStringLiteral("--key-file"), key})).code, 0);
    const QString other = QDir(config.path()).filePath(QStringLiteral("other.key"));
    // The second key is a valid one, so the refusal can only come from the comparison with the
    // server's check value.
    ASSERT_TRUE(Cipher::generateKeyFile(other, nullptr));
    const AdminRun r = admin(cmd(QStringLiteral("init"), {QStringLiteral("--key-file"), other}));
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("does not belong to this server"))) << r.err.toStdString();
}

// Runs a table of faulty command lines, each of which must fail with a message that names its own
// fault; a non-zero code alone could come from something else.
TEST_P(AdminTest, BadArgumentsAreRefusedWithAMessage) {
    // The server's databases must exist, or a case such as "no location 1" would fail for want of
    // them and not for its argument.
    ASSERT_EQ(admin(cmd(QStringLiteral("init"))).code, 0);
    const QString key = QDir(config.path()).filePath(QStringLiteral("k.key"));
    ASSERT_TRUE(Cipher::generateKeyFile(key, nullptr));
    // Each case holds the command line, the standard input and a piece of the expected message.
    // Some lie just past a limit: the id 12345 has five digits where four are allowed, and the
    // long password has 21 characters where 20 are. The names common and DURVANESECURITY differ
    // from the server's own databases only in letter case and must still be recognised.
    struct Case {
        QStringList args;
        QString input;
        const char* says;
    } cases[] = {
        {{"frobnicate"}, {}, "unknown command"},
        {{"grant", "--group", "x"}, {}, "--location"},
        {{"add-year", "--location", "1", "--year", "1405"}, {}, "no location 1"},
        {{"add-year", "--location", "x"}, {}, "whole number"},
        {{"add-user", "--key-file", key, "--id", "3", "--name", "n"}, {}, "no password"},
        {{"add-user", "--key-file", key, "--id", "12345", "--name", "n"},
         QStringLiteral("p\n"),
         "four digits"},
        {{"add-location", "--key-file", key, "--id", "1", "--name", "n", "--company", "1", "--database",
          "x;drop"},
         {},
         "database name"},
        {{"add-location", "--key-file", key, "--id", "1", "--name", "n", "--company", "9", "--database",
          "A9"},
         {},
         "--company-name"},
        {{"grant", "--group", "g", "--location", "1", "--key", "k", "--rights", "X"}, {}, "--rights"},
        {{"set-password", "--key-file", key, "--id", "44"}, QStringLiteral("p\n"), "no user 44"},
        // Mistyped or unsupported options, a password the login box cannot take, a ledger that is
        // a database of the server itself.
        {{"add-user", "--key-file", key, "--id", "3", "--name", "n", "--gruop", "g"},
         QStringLiteral("p\n"),
         "unknown option --gruop"},
        {{"set-password", "--key-file", key, "--id", "1", "--password", "x"},
         {},
         "unknown option --password"},
        {{"add-user", "--key-file", key, "--id", "3", "--name", "n"},
         QStringLiteral("123456789012345678901\n"),
         "at most 20 characters"},
        {{"add-location", "--key-file", key, "--id", "1", "--name", "n", "--company", "1", "--company-name",
          "c", "--database", "common"},
         {},
         "database of the server itself"},
        {{"add-location", "--key-file", key, "--id", "1", "--name", "n", "--company", "1", "--company-name",
          "c", "--database", "DURVANESECURITY"},
         {},
         "database of the server itself"},
    };
    for (const Case& c : cases) {
        QStringList args = c.args;
        // cmd() places the server's options between the command and the rest, so the two are split
        // here.
        const QString command = args.takeFirst();
        const AdminRun r = admin(cmd(command, args), c.input);
        EXPECT_NE(r.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says)))
            << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    // Called without cmd(), so that no --server is given. Here the exact exit code, 2, is checked
    // as well.
    const AdminRun noServer = admin({QStringLiteral("init")});
    EXPECT_EQ(noServer.code, 2);
    EXPECT_TRUE(noServer.err.contains(QLatin1String("--server")));
}

// TEST_P only defines the tests; this creates them, once for SQLite and once for PostgreSQL.
DAFTAR_ENGINES(AdminTest);

} // namespace
