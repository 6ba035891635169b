/*
 * Gives a test a server of its own: for SQLite a data path in a temporary folder, for PostgreSQL a
 * new database that the destructor drops. The constructor settles the address, which
 * createDatabase() and open() then use. EngineTest::SetUp() makes one per test and turns an
 * unavailable server into a skip or a failure.
 */
#include "tests/support/TestServer.h"

#include "server/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>

namespace {
QAtomicInt gCounter;
}

TestServer::TestServer(server::Engine engine) : m_engine(engine) {
    if (engine == server::Engine::SQLite) {
        m_dir = std::make_unique<QTemporaryDir>();
        m_serverText = m_dir->path() + QStringLiteral("/data");
        server::ServerAddress::parse(m_serverText, m_address);
        return;
    }
    const QString base = qEnvironmentVariable("DAFTAR_TEST_PG");
    if (base.isEmpty()) {
        m_available = false;
        m_skipReason = QStringLiteral("DAFTAR_TEST_PG is not set: no PostgreSQL test server");
        return;
    }
    m_user = qEnvironmentVariable("DAFTAR_TEST_PG_USER", QStringLiteral("postgres"));
    server::ServerAddress admin;
    server::ServerAddress::parse(base, admin);
    admin.pgDatabase = QStringLiteral("postgres");
    // Process id, counter and random number keep apart test processes that share the server, as in
    // t_4711_0_52833.
    m_pgDatabase = QStringLiteral("t_%1_%2_%3")
                       .arg(QCoreApplication::applicationPid())
                       .arg(gCounter.fetchAndAddRelaxed(1))
                       .arg(QRandomGenerator::global()->bounded(1000000));
    {
        // The maintenance database has no schema of ours: open it as its own "public" namespace.
        auto s = server::Session::open(admin, QStringLiteral("public"), m_user);
        // A template with other sessions on it cannot be copied; template0 normally accepts none.
        s->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(m_pgDatabase));
    }
    m_address = admin;
    m_address.pgDatabase = m_pgDatabase;
    m_serverText = m_address.toString();
}

TestServer::~TestServer() {
    // The name is still empty when no PostgreSQL server was available.
    if (m_engine != server::Engine::PostgreSQL || m_pgDatabase.isEmpty()) return;
    // An exception that left the destructor would end the whole test program.
    try {
        server::ServerAddress admin = m_address;
        admin.pgDatabase = QStringLiteral("postgres");
        auto s = server::Session::open(admin, QStringLiteral("public"), m_user);
        // FORCE ends sessions still connected, which would otherwise make the DROP fail.
        s->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
    } catch (...) {
    }
}

void TestServer::createDatabase(const QString& name, server::DatabaseKind kind) {
    server::Session::createDatabase(m_address, name, m_user);
    auto s = open(name);
    server::installSchema(*s, kind);
}

std::unique_ptr<server::Session> TestServer::open(const QString& database) const {
    return server::Session::open(m_address, database, m_user);
}

void EngineTest::SetUp() {
    server = std::make_unique<TestServer>(GetParam());
    if (!server->available()) {
        // FAIL() returns, so the skip below is reached only without the variable.
        if (qEnvironmentVariableIsSet("DAFTAR_TEST_REQUIRE_PG")) FAIL() << server->skipReason().toStdString();
        GTEST_SKIP() << server->skipReason().toStdString();
    }
}

std::string engineTestName(const ::testing::TestParamInfo<server::Engine>& info) {
    return server::engineName(info.param).toStdString();
}
