#pragma once

#include <QString>

class CConnection;

// The check of a closing rule line before it is saved: both ends of its range given, and the
// range meeting no other line of the year's sets, as the server's CheckAgentRepeat decides.
class ClosingRangeCheck {
public:
    explicit ClosingRangeCheck(CConnection& connection) : m_conn(connection) {}

    struct Verdict {
        bool ok = false;
        QString message;
        bool serverError = false; // the message is the connection's error
    };
    // `self` is the line being changed (0 for a new one).
    [[nodiscard]] Verdict check(qint64 yearId, const QString& from, const QString& to, qint64 self) const;

private:
    CConnection& m_conn;
};
