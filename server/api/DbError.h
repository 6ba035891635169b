#pragma once

#include <QString>
#include <stdexcept>

namespace server {

// A failure of the database side. A refusal is a check that said no and carries the message the
// window shows (a procedure's Persian text); a failure is anything else: the engine, the
// connection, the schema.
class DbError : public std::runtime_error {
public:
    enum class Kind { Refusal, Failure };

    explicit DbError(const QString& message, const QString& nativeCode = QString(), Kind kind = Kind::Refusal)
        : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode),
          m_kind(kind) {}
    static DbError failure(const QString& message, const QString& nativeCode = QString()) {
        return DbError(message, nativeCode, Kind::Failure);
    }
    const QString& message() const { return m_message; }
    const QString& nativeCode() const { return m_nativeCode; }
    Kind kind() const { return m_kind; }
    bool isRefusal() const { return m_kind == Kind::Refusal; }

private:
    QString m_message;
    QString m_nativeCode;
    Kind m_kind;
};

} // namespace server
