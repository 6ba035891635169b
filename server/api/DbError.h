#pragma once

#include <QString>
#include <stdexcept>

namespace server {

// A failure of the database side: an engine error, or a refusal of a procedure that carries the
// message the window shows to the user.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& nativeCode = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_nativeCode(nativeCode) {}
    const QString& message() const { return m_message; }
    const QString& nativeCode() const { return m_nativeCode; }

private:
    QString m_message;
    QString m_nativeCode;
};

} // namespace server
