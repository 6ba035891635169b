#pragma once

#include "server/api/Engine.h"
#include "server/Schema.h"
#include "server/Session.h"

#include <gtest/gtest.h>
#include <memory>
#include <QString>
#include <QTemporaryDir>

// A server of its own for one test: a temporary SQLite data folder, or a new database on the
// throwaway PostgreSQL server named by DAFTAR_TEST_PG. Without that variable PostgreSQL cases are
// skipped, unless DAFTAR_TEST_REQUIRE_PG is set, when they fail.
class TestServer {
public:
    explicit TestServer(server::Engine engine);
    ~TestServer();

    bool available() const { return m_available; }
    const QString& skipReason() const { return m_skipReason; }
    server::Engine engine() const { return m_engine; }
    // The server as the configuration names it (ServerIP).
    const QString& serverText() const { return m_serverText; }
    const server::ServerAddress& address() const { return m_address; }
    const QString& user() const { return m_user; }

    // Creates a database with the schema of its kind installed.
    void createDatabase(const QString& name, server::DatabaseKind kind);
    std::unique_ptr<server::Session> open(const QString& database) const;

private:
    server::Engine m_engine;
    bool m_available = true;
    QString m_skipReason;
    QString m_serverText;
    server::ServerAddress m_address;
    QString m_user;
    QString m_pgDatabase;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Base fixture of database tests that run once per engine.
class EngineTest : public ::testing::TestWithParam<server::Engine> {
protected:
    void SetUp() override;
    std::unique_ptr<TestServer> server;
};

std::string engineTestName(const ::testing::TestParamInfo<server::Engine>& info);

#define DAFTAR_ENGINES(Suite)                                                                                \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                 \
                             ::testing::Values(server::Engine::SQLite, server::Engine::PostgreSQL),          \
                             engineTestName)

namespace server {
// Engines by name in test output.
inline void PrintTo(Engine e, std::ostream* os) {
    *os << engineName(e).toStdString();
}
} // namespace server
