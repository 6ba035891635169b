#pragma once

#include "platform/CConnection.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"

#include <functional>
#include <QThread>

// One client running `step` `count` times on a connection of its own to the location's database,
// logged in as the accountant; a step answers an error text or nothing.
class Client : public QThread {
public:
    using Step = std::function<QString(CConnection&, int)>;
    Client(const TestServer& server, int count, Step step) : m_server(server), m_count(count), m_step(step) {}
    QString error;

protected:
    void run() override {
        CConnection c(m_server.serverText(), QStringLiteral("Acc1"), m_server.user(), QString());
        if (!c.OpenConnection()) {
            error = c.FirstErrorText();
            return;
        }
        setTestSession(c, 2, QStringLiteral("حسابداران"));
        for (int i = 0; i < m_count && error.isEmpty(); ++i)
            error = m_step(c, i);
    }

private:
    const TestServer& m_server;
    int m_count;
    Step m_step;
};
