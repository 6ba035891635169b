/*
 * Checks the client connection against a real server on each engine the suite is run with. The
 * fixture creates an accounting database, opens a connection to it and adds two small tables,
 * Numbers and Notes, on which a few procedures registered here work. The tests call these
 * procedures through ExecSP or a CCommand and then read the tables back, to see what outputs,
 * errors, transactions, locks and row versions really did. Two tests at the end concern SQLite
 * data files only, and the last one parses server addresses without any database.
 */
#include "platform/CConnection.h"
#include "server/Procedures.h"
#include "server/Schema.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <sys/wait.h>
#include <unistd.h>

using server::ParamDef;
using server::ParamType;
using server::ProcCall;

namespace {

// Procedures of a small test table, registered once for every test of this file.
void registerTestProcedures() {
    // SetUp calls this before each test; the flag turns every call after the first into a no-op,
    // so no procedure is added twice.
    static bool done = false;
    if (done) return;
    done = true;
    // a, b in; sum out; label in/out: returns 7 when the sum is negative.
    server::addProcedure({QStringLiteral("test_AddNumbers"),
                          {ParamDef{"a", ParamType::Int32}, ParamDef{"b", ParamType::Int32},
                           ParamDef{"sum", ParamType::Int32, true}, ParamDef{"label", ParamType::Text, true}},
                          [](ProcCall& c) {
                              // Parameters count from 1 in the order of the list above, so 3 is
                              // the sum and 4 the label, which is read before it is overwritten.
                              const qint64 sum = c.integer(1) + c.integer(2);
                              c.setOut(3, sum);
                              c.setOut(4, c.text(4) + QStringLiteral("!"));
                              return sum < 0 ? 7 : 0;
                          }});
    // Takes the next number of the table under the numbering lock; returns it in the output.
    server::addProcedure(
        {QStringLiteral("test_NextNumber"),
         {ParamDef{"owner", ParamType::Text}, ParamDef{"number", ParamType::Int32, true}},
         [](ProcCall& c) {
             server::Session& s = c.session();
             // The lock has to be taken before the maximum is read. Otherwise two connections
             // could both read 7 and both insert 8, and the primary key of Numbers would reject
             // the second.
             s.lockNumbering(QStringLiteral("test-numbers"));
             const int next =
                 s.scalar(QStringLiteral("SELECT COALESCE(MAX(Num), 0) + 1 FROM Numbers")).toInt();
             s.exec(QStringLiteral("INSERT INTO Numbers (Num, Owner) VALUES (?, ?)"), {next, c.text(1)});
             c.setOut(2, next);
             return 0;
         }});
    // Updates a note when the row version still matches; -1 when someone changed it meanwhile.
    server::addProcedure(
        {QStringLiteral("test_UpdateNote"),
         {ParamDef{"id", ParamType::Int64}, ParamDef{"text", ParamType::Text},
          ParamDef{"version", ParamType::Binary}},
         [](ProcCall& c) {
             server::Session& s = c.session();
             const qint64 expected = server::rowVersionFromBytes(c.arg(3).toByteArray());
             const QVariant stored =
                 s.scalar(QStringLiteral("SELECT TimeStamp FROM Notes WHERE Id = ?"), {c.integer(1)});
             // A row that is gone and a row with another version get the same answer, as a result
             // and not as an error. The update below does not touch TimeStamp itself; the row
             // version added in SetUp raises it.
             if (!stored.isValid() || stored.toLongLong() != expected) return -1;
             s.exec(QStringLiteral("UPDATE Notes SET Body = ? WHERE Id = ?"), {c.text(2), c.integer(1)});
             return 0;
         }});
    // The insert comes before the error on purpose: a note left in the table would show that the
    // work was not undone.
    server::addProcedure(
        {QStringLiteral("test_FailAfterInsert"), {ParamDef{"body", ParamType::Text}}, [](ProcCall& c) -> int {
             c.session().exec(QStringLiteral("INSERT INTO Notes (Body) VALUES (?)"), {c.text(1)});
             throw server::DbError(QStringLiteral("سند تراز نيست."));
         }});
}

// Gives each test a fresh connection to the accounting database Acc1, with the tables the
// procedures above need. Further connections to the same database come from connect().
class ConnectionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the server is used.
        if (IsSkipped() || HasFatalFailure()) return;
        registerTestProcedures();
        server->createDatabase(QStringLiteral("Acc1"), server::DatabaseKind::Accounting);
        conn = connect();
        ASSERT_TRUE(conn->isOpen()) << conn->FirstErrorText().toStdString();
        auto& s = serverSession(*conn);
        s.execAll(
            {QStringLiteral("CREATE TABLE Numbers (Num INTEGER PRIMARY KEY, Owner VARCHAR(20))"),
             QStringLiteral(
                 "CREATE TABLE Notes (Id {ID}, Body VARCHAR(200), TimeStamp BIGINT NOT NULL DEFAULT 1)")});
        // From here on every UPDATE of Notes raises the row's TimeStamp by one, starting from the
        // default of 1.
        server::addRowVersion(s, QStringLiteral("Notes"));
    }

    std::unique_ptr<CConnection> connect() const {
        auto c = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"), server->user(),
                                               QString());
        // The connection is returned even when it could not be opened, so that the caller can
        // still read isOpen and FirstErrorText from it.
        c->OpenConnection();
        return c;
    }

    std::unique_ptr<CConnection> conn;
};

// Calls one procedure in three ways: with a list of values, with typed variables and with a
// command object. A result other than 0, such as the 7 for a negative sum, is an answer of the
// procedure and not a failed call.
TEST_P(ConnectionTest, ProcedureReturnsOutputsAndResult) {
    // The list has a place for every parameter, outputs included; the empty third one receives the
    // sum.
    QVariantList values{2, 3, QVariant(), QStringLiteral("x")};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("test_AddNumbers"), values), 0);
    EXPECT_EQ(values[2].toInt(), 5);
    EXPECT_EQ(values[3].toString(), QStringLiteral("x!"));

    // The typed form writes the outputs back into the caller's variables.
    int a = -4, b = 1, sum = 0;
    QString label = QStringLiteral("n");
    // -4 + 1 gives -3, so the result is 7, and both outputs are written all the same.
    EXPECT_EQ(conn->ExecSP(QStringLiteral("test_AddNumbers"), a, b, sum, label), 7);
    EXPECT_EQ(sum, -3);
    EXPECT_EQ(label, QStringLiteral("n!"));

    // By position, with the return value at position 0.
    CCommand cmd = conn->Command(QStringLiteral("test_AddNumbers"));
    // Refresh fetches the parameter list of the procedure; the count of 4 leaves out the return
    // value.
    ASSERT_TRUE(cmd.Refresh());
    EXPECT_EQ(cmd.parameterCount(), 4);
    cmd.setParameter(1, 10);
    cmd.setParameter(2, 20);
    ASSERT_TRUE(cmd.Execute());
    EXPECT_EQ(cmd.parameter(0).toInt(), 0);
    EXPECT_EQ(cmd.parameter(3).toInt(), 30);

    QVariantList none;
    // An unknown name does not throw: it gives kCallFailed, and the reason is left on the
    // connection.
    EXPECT_EQ(conn->ExecSP(QStringLiteral("no_such_procedure"), none), CConnection::kCallFailed);
    EXPECT_FALSE(conn->FirstErrorText().isEmpty());
}

TEST_P(ConnectionTest, FailedTransactionLeavesNothingBehind) {
    ASSERT_TRUE(conn->BeginTrans());
    ASSERT_TRUE(
        conn->Execute(QStringLiteral("INSERT INTO Notes (Body) VALUES (?)"), {QStringLiteral("first")}));
    QVariantList values{QStringLiteral("second")};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("test_FailAfterInsert"), values), CConnection::kCallFailed);
    // The refusal's own message reaches the caller first.
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("سند تراز نيست."));
    // The failed call does not end the caller's transaction. The rollback stays the caller's task
    // and takes the first note away too.
    ASSERT_TRUE(conn->RollbackTrans());
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Notes")).toInt(), 0);

    // A procedure that fails outside a caller's transaction undoes its own work.
    conn->ClearErrors();
    EXPECT_EQ(conn->ExecSP(QStringLiteral("test_FailAfterInsert"), values), CConnection::kCallFailed);
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Notes")).toInt(), 0);
    // Depth 0 shows that the failed call left no transaction of its own open.
    EXPECT_EQ(conn->TransactionDepth(), 0);
}

// A table whose name starts with # is visible only to the connection that made it, even though the
// other one has the same database open.
TEST_P(ConnectionTest, TemporaryTableBelongsToItsConnection) {
    auto other = connect();
    EXPECT_FALSE(conn->TempTableExists(QStringLiteral("#Work")));
    ASSERT_TRUE(conn->Execute(QStringLiteral("CREATE TEMP TABLE #Work (Id INTEGER)")));
    ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO #Work (Id) VALUES (1)")));
    EXPECT_TRUE(conn->TempTableExists(QStringLiteral("#Work")));
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM #Work")).toInt(), 1);
    EXPECT_FALSE(other->TempTableExists(QStringLiteral("#Work")));
    // For the other connection the table does not exist, so the statement fails instead of
    // returning no rows.
    EXPECT_FALSE(other->Execute(QStringLiteral("SELECT * FROM #Work")));
    ASSERT_TRUE(conn->DropTempTable(QStringLiteral("#Work")));
    EXPECT_FALSE(conn->TempTableExists(QStringLiteral("#Work")));
}

// Numbers from one connection in a thread of its own.
class Numberer : public QThread {
public:
    // The server is held by reference and has to outlive the thread; the test makes sure of it by
    // waiting for both threads.
    Numberer(const TestServer& server, QString owner, int count)
        : m_server(server), m_owner(owner), m_count(count) {}
    // Filled by the thread and read by the test only after wait(), so no lock is needed.
    QList<int> numbers;
    QString error;

protected:
    void run() override {
        // Opened inside run, so the connection is created, used and closed in the new thread and
        // not in the one that built the object.
        CConnection c(m_server.serverText(), QStringLiteral("Acc1"), m_server.user(), QString());
        if (!c.OpenConnection()) {
            error = c.FirstErrorText();
            return;
        }
        for (int i = 0; i < m_count; ++i) {
            QString owner = m_owner;
            int number = 0;
            // ExecSP writes the outputs back into the variables it is given, so number holds the
            // new number after the call.
            if (c.ExecSP(QStringLiteral("test_NextNumber"), owner, number) != 0) {
                error = c.FirstErrorText();
                return;
            }
            numbers << number;
        }
    }

private:
    const TestServer& m_server;
    QString m_owner;
    int m_count;
};

// Two threads draw 40 numbers each from the same table at the same time, which puts
// test_NextNumber and its lock under real competition.
TEST_P(ConnectionTest, ConcurrentNumberingNeverRepeatsANumber) {
    constexpr int kEach = 40;
    Numberer a(*server, QStringLiteral("a"), kEach), b(*server, QStringLiteral("b"), kEach);
    a.start();
    b.start();
    a.wait();
    b.wait();
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    QSet<int> all;
    for (int n : a.numbers + b.numbers)
        all.insert(n);
    // A repeated number would make the set smaller than 80.
    EXPECT_EQ(all.size(), 2 * kEach);
    // Numbering starts at 1 in an empty table, so 80 different numbers with a maximum of 80 also
    // leave no gap.
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT MAX(Num) FROM Numbers")).toInt(), 2 * kEach);
}

// Shows the check against lost updates: the version read with the row goes back with the change,
// and a change made in between has raised the stored one.
TEST_P(ConnectionTest, StaleRowVersionIsRefused) {
    ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Notes (Body) VALUES ('one')")));
    Recordset rs = conn->OpenRecordset(QStringLiteral("SELECT Id, TimeStamp FROM Notes"));
    ASSERT_EQ(rs.RecordCount(), 1);
    const qint64 id = rs.Fields(QStringLiteral("id")).toLongLong();
    // The procedure takes the version as a Binary parameter, so the number is turned into its 8
    // bytes first.
    const QByteArray version = server::rowVersionToBytes(rs.Fields(QStringLiteral("timestamp")).toLongLong());
    ASSERT_EQ(version.size(), 8);

    // Someone else changes the row: every update raises its version.
    auto other = connect();
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE Notes SET Body = 'two' WHERE Id = ?"), {id}));
    QVariantList values{id, QStringLiteral("mine"), version};
    // The stored version is one higher than the one sent, so the result is -1 and the other user's
    // text stays.
    EXPECT_EQ(conn->ExecSP(QStringLiteral("test_UpdateNote"), values), -1);
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Body FROM Notes")).toString(), QStringLiteral("two"));

    // With the current version the update goes through and raises the version again.
    const qint64 current = conn->Scalar(QStringLiteral("SELECT TimeStamp FROM Notes")).toLongLong();
    QVariantList fresh{id, QStringLiteral("mine"), server::rowVersionToBytes(current)};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("test_UpdateNote"), fresh), 0);
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT TimeStamp FROM Notes")).toLongLong(), current + 1);
}

// Text with quotes, comment marks, # and database prefixes has to come back unchanged. The
// connection rewrites such names in statements, and that must not reach into values or literals.
TEST_P(ConnectionTest, QuotesAndSqlTextAreStoredAsData) {
    const QString nasty = QStringLiteral("x'); DROP TABLE Notes; -- \"quoted\" #tmp dbo.f Acc1..Notes");
    ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Notes (Body) VALUES (?)"), {nasty}));
    // The same text is also bound in the condition, so the row is found only if it was stored
    // exactly as given.
    Recordset rs = conn->OpenRecordset(QStringLiteral("SELECT Body FROM Notes WHERE Body = ?"), {nasty});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("body")).toString(), nasty);
    // A literal in the statement text keeps its quotes and markers untouched too.
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT 'it''s #1 dbo.x'")).toString(),
              QStringLiteral("it's #1 dbo.x"));
}

// The second connection is opened before the transaction starts, so it has to pick up a row
// committed later without being opened again.
TEST_P(ConnectionTest, SecondConnectionSeesCommittedData) {
    auto second = conn->OpenSecondConnection();
    ASSERT_TRUE(second->isOpen()) << second->FirstErrorText().toStdString();
    EXPECT_EQ(second->SQLDatabaseName(), conn->SQLDatabaseName());
    ASSERT_TRUE(conn->BeginTrans());
    ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Notes (Body) VALUES ('pending')")));
    ASSERT_TRUE(conn->CommitTrans());
    EXPECT_EQ(second->Scalar(QStringLiteral("SELECT Body FROM Notes")).toString(), QStringLiteral("pending"));
}

// A statement may name a table of another database in several ways, and MapTablesToDatabase lets
// it use the bare table name. The user is inserted through a separate session, so conn can find it
// only by reaching into the other database.
TEST_P(ConnectionTest, CrossDatabaseNamesAndMappedTables) {
    server->createDatabase(QStringLiteral("DurvaneSecurity"), server::DatabaseKind::Security);
    {
        auto sec = server->open(QStringLiteral("DurvaneSecurity"));
        sec->exec(
            QStringLiteral("INSERT INTO Users (UserId, UserName, PasswordHash) VALUES (5, 'رضا', 'h')"));
    }
    // All the written forms of a name in another database.
    for (const char* form :
         {"DurvaneSecurity.Users", "DurvaneSecurity..Users", "DurvaneSecurity.dbo.Users"}) {
        EXPECT_EQ(
            conn->Scalar(QStringLiteral("SELECT UserName FROM %1 WHERE UserId = 5").arg(QLatin1String(form)))
                .toString(),
            QStringLiteral("رضا"))
            << form << ": " << conn->FirstErrorText().toStdString();
    }
    // The connection's own database may be written as a prefix too.
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Acc1.Preferences")).toInt(), 0);
    // The name may end in dots, as it would stand before a table. After this call the plain name
    // Users leads to the other database.
    ASSERT_TRUE(conn->MapTablesToDatabase(QStringLiteral("DurvaneSecurity.."), {QStringLiteral("Users")}))
        << conn->FirstErrorText().toStdString();
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT UserName FROM Users WHERE UserId = 5")).toString(),
              QStringLiteral("رضا"));
    // Mapping to a database that does not exist is reported by the result.
    EXPECT_FALSE(conn->MapTablesToDatabase(QStringLiteral("NoSuchDb"), {QStringLiteral("Users")}));
}

TEST_P(ConnectionTest, ServerFunctionsFollowTheCalendar) {
    // 21 December 2026 is 30 Azar 1405: six digits in the short form and eight in the long one.
    // 1403 is a leap year, so 20 March 2025 is still 30 Esfand (031230) and the next day begins
    // 1404.
    struct Case {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT dbo.JalaliDate('20261221', 'SHORT')", "050930"},
        {"SELECT dbo.JalaliDate('20261221', 'long')", "14050930"},
        {"SELECT dbo.JalaliDate('20250320', '')", "031230"},
        {"SELECT dbo.JalaliDate('20250321', '')", "040101"},
        {"SELECT dbo.FormatDate('050930')", "05/09/30"},
        {"SELECT dbo.FDate('14050930')", "1405/09/30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conn->Scalar(QString::fromUtf8(c.sql)).toString(), QString::fromUtf8(c.expected))
            << c.sql << ": " << conn->FirstErrorText().toStdString();

    // The column type differs between the engines, so the session's ddl supplies it before the
    // statement is run.
    ASSERT_TRUE(conn->Execute(
        QStringLiteral("CREATE TABLE Stamps (At {DATETIME})")
            .replace(QStringLiteral("{DATETIME}"), serverSession(*conn).ddl(QStringLiteral("{DATETIME}")))));
    ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Stamps (At) VALUES (GetDate())")));
    const QString today = conn->Scalar(QStringLiteral("SELECT dbo.jtoday(GetDate(), 'SHORT')")).toString();
    // The value depends on the day of the run, so only its length is fixed. The next check
    // compares it with the same day worked out from the stored time.
    EXPECT_EQ(today.size(), 6);
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT dbo.JalaliDate(dbo.GYMD(At), 'SHORT') FROM Stamps")).toString(),
        today);
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT dbo.FormatTime(At) FROM Stamps")).toString().size(), 5);
    EXPECT_TRUE(serverSession(*conn).serverTime().isValid());
}

// createDatabase has already put the schema in during SetUp, so installing it again has to return
// 0 and leave the tables in place.
TEST_P(ConnectionTest, SchemaInstallIsIdempotent) {
    auto& s = serverSession(*conn);
    EXPECT_EQ(server::installSchema(s, server::DatabaseKind::Accounting), 0);
    EXPECT_GE(server::schemaVersion(s, QStringLiteral("core")), 1);
    EXPECT_TRUE(s.tableExists(QStringLiteral("FinantialYear")));
}

// Tests of this suite that are defined further down belong to it as well: GoogleTest joins tests
// and parameters when the program starts, not in the order of the text.
DAFTAR_ENGINES(ConnectionTest);

// A data file held by another program: the statement waits, the pointer is told, and the answer
// after the wait is a Persian failure, not the engine's English.
TEST_P(ConnectionTest, SqliteFileHeldByAnotherProgramAnswersInPersianAfterTheWait) {
    if (GetParam() != server::Engine::SQLite) GTEST_SKIP() << "a SQLite data file";
    ASSERT_TRUE(conn->BeginTrans()); // holds the file's write lock
    // A short limit keeps the test quick: the second writer gives up after 150 ms.
    server::Connection::Options quick;
    quick.busyTimeoutMs = 150;
    // This is the server's own connection and not a CConnection, so a failure arrives as a DbError
    // that the test can catch and examine.
    std::unique_ptr<server::Connection> other =
        server::Connection::open(server->address(), QStringLiteral("Acc1"), QString(), QString(), quick);
    QList<bool> notices;
    server::Connection::setWaitNotice([&](bool waiting) { notices << waiting; });
    try {
        // begin already asks for the write lock, so the wait and the failure happen here, before
        // any statement is run.
        other->begin();
        ADD_FAILURE() << "the second writer did not wait";
    } catch (const server::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("اطلاعات در دست برنامه ديگري است؛ كمي بعد دوباره سعي كنيد"));
        // A busy file is not a refusal, so code that asks isRefusal can tell the two apart.
        EXPECT_FALSE(e.isRefusal());
    }
    // One notice as the wait begins and one as it ends, even though it ended in a failure.
    EXPECT_EQ(notices, (QList<bool>{true, false}));
    ASSERT_TRUE(conn->RollbackTrans());
    notices.clear();
    other->begin(); // free again: no wait
    other->rollback();
    EXPECT_TRUE(notices.isEmpty());
    // The notice is set for the whole class and refers to the local list, so it has to be removed
    // before that list goes out of scope.
    server::Connection::setWaitNotice(nullptr);
}

// A data file this program may not write is refused as it opens, with its name.
TEST_P(ConnectionTest, ReadOnlySqliteFileIsRefusedAtOpen) {
    if (GetParam() != server::Engine::SQLite) GTEST_SKIP() << "a SQLite data file";
    // The fixture's own connection is closed first, so that the file is not open while its
    // permissions change.
    conn.reset();
    const QString folder = server->address().folder, file = folder + QStringLiteral("/Acc1.sqlite");
    // Returns the message of the failed open, or an empty text when the file opened after all.
    auto refusal = [&]() -> QString {
        try {
            server::Connection::open(server->address(), QStringLiteral("Acc1"), QString(), QString(), {});
            return QString();
        } catch (const server::DbError& e) {
            return e.message();
        }
    };
    const QString expected =
        QStringLiteral("فايل اطلاعات فقط خواندني است و امكان ثبت در آن وجود ندارد: ") + file;
    if (geteuid() != 0) {
        QFile::setPermissions(file, QFile::ReadOwner);
        EXPECT_EQ(refusal(), expected);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        return;
    }
    // Every file is writable to the superuser: the open runs as another user, for whom the file
    // is readable only.
    QFile::setPermissions(QFileInfo(folder).absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    // The other user may list and enter this folder and pass through the one above it, but gets
    // read access only to the file. Without the folder rights the open would fail for another
    // reason than the one tested.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                      QFile::ExeOther);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // Only the child gives up its rights; the parent stays superuser for the tests that follow.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first: once the user is no longer the superuser, setgid is not
        // permitted.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const QString answer = refusal();
        if (answer != expected) fprintf(stderr, "child: %s\n", answer.toUtf8().constData());
        // An expectation that failed in the child would not reach the parent's results, so the
        // exit code carries the answer. _exit also skips the exit handlers and static destructors
        // of the copied test process.
        _exit(answer == expected ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code, so that is ruled out before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another answer, 2: could not change user";
}

// A text with a slash is a folder and so SQLite, one without is a PostgreSQL host, and the prefix
// pg: makes even a path a PostgreSQL address. Port 5432 and database daftar fill in what is left
// out. An empty text and a database name with a space are refused.
TEST(ServerAddress, ParsesBothEngines) {
    struct Case {
        const char* text;
        bool ok;
        server::Engine engine;
        const char* folderOrHost;
        int port;
        const char* db;
    } cases[] = {
        {"/var/lib/daftar", true, server::Engine::SQLite, "/var/lib/daftar", 0, ""},
        {"./demo-data", true, server::Engine::SQLite, "./demo-data", 0, ""},
        {"data/demo", true, server::Engine::SQLite, "data/demo", 0, ""},
        {"192.168.1.200", true, server::Engine::PostgreSQL, "192.168.1.200", 5432, "daftar"},
        {"dbhost:5433", true, server::Engine::PostgreSQL, "dbhost", 5433, "daftar"},
        {"pg:/tmp/sock:5434;dbname=acc", true, server::Engine::PostgreSQL, "/tmp/sock", 5434, "acc"},
        {"pg:/tmp/sock", true, server::Engine::PostgreSQL, "/tmp/sock", 5432, "daftar"},
        {"pg:h;dbname=x y", false, server::Engine::PostgreSQL, "", 0, ""},
        {"", false, server::Engine::SQLite, "", 0, ""},
    };
    for (const Case& c : cases) {
        server::ServerAddress a;
        ASSERT_EQ(server::ServerAddress::parse(QString::fromUtf8(c.text), a), c.ok) << c.text;
        // After a refusal the address is not looked at, so the other columns of those cases only
        // fill the table.
        if (!c.ok) continue;
        EXPECT_EQ(a.engine, c.engine) << c.text;
        // A SQLite address is compared by its folder alone; port and database name matter only for
        // the other engine.
        if (c.engine == server::Engine::SQLite) {
            EXPECT_EQ(a.folder, QString::fromUtf8(c.folderOrHost)) << c.text;
        } else {
            EXPECT_EQ(a.host, QString::fromUtf8(c.folderOrHost)) << c.text;
            EXPECT_EQ(a.port, c.port) << c.text;
            EXPECT_EQ(a.pgDatabase, QString::fromUtf8(c.db)) << c.text;
            server::ServerAddress back;
            // The address written out as text has to parse again to the same host and database,
            // with the defaults now filled in.
            ASSERT_TRUE(server::ServerAddress::parse(a.toString(), back)) << c.text;
            EXPECT_EQ(back.host, a.host);
            EXPECT_EQ(back.pgDatabase, a.pgDatabase);
        }
    }
}

} // namespace
