#pragma once

#include "server/api/Engine.h"

#include <gtest/gtest.h>
#include <memory>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// A PostgreSQL server of one test's own, started, restarted and stopped by the project's script,
// for tests that must cut every connection: never the suite's shared server. While it lives,
// DAFTAR_TEST_PG names it, so that the fixtures' servers are made on it.
class OwnPgServer {
public:
    OwnPgServer() {
        m_previous = qgetenv("DAFTAR_TEST_PG");
        if (m_previous.isEmpty()) return; // no PostgreSQL on this machine for the tests
        const QString out = run({QStringLiteral("start")});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("DAFTAR_TEST_PG_DIR='([^']+)'")).match(out);
        const QRegularExpressionMatch a =
            QRegularExpression(QStringLiteral("DAFTAR_TEST_PG='([^']+)'")).match(out);
        if (!m.hasMatch() || !a.hasMatch()) {
            ADD_FAILURE() << "the test server did not start: " << out.toStdString();
            return;
        }
        m_dir = m.captured(1);
        qputenv("DAFTAR_TEST_PG", a.captured(1).toUtf8());
    }
    ~OwnPgServer() {
        if (m_dir.isEmpty()) return;
        qputenv("DAFTAR_TEST_PG", m_previous);
        run({QStringLiteral("stop"), m_dir});
    }
    OwnPgServer(const OwnPgServer&) = delete;
    OwnPgServer& operator=(const OwnPgServer&) = delete;

    bool started() const { return !m_dir.isEmpty(); }
    // Every connection to it is cut; it answers again once this returns.
    void restart() { run({QStringLiteral("restart"), m_dir}); }

private:
    static QString run(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("bash"),
                QStringList{QStringLiteral(QT_TESTCASE_SOURCEDIR "/../scripts/pg-test-server.sh")} + args);
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    }

    QByteArray m_previous;
    QString m_dir;
};

// A fixture of the engines' tests run on a PostgreSQL server of its own (the SQLite case is
// skipped); `own` restarts it.
template <typename Base> class OnOwnPgServer : public Base {
protected:
    void SetUp() override {
        if (this->GetParam() != server::Engine::PostgreSQL) GTEST_SKIP() << "a PostgreSQL server's restart";
        own = std::make_unique<OwnPgServer>();
        if (!own->started()) {
            if (qEnvironmentVariableIsSet("DAFTAR_TEST_REQUIRE_PG"))
                FAIL() << "no PostgreSQL server of its own";
            GTEST_SKIP() << "no PostgreSQL server of its own";
        }
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        this->server.reset();
        own.reset();
    }
    std::unique_ptr<OwnPgServer> own;
};
