#include "platform/UserSecurity.h"

#include "server/Session.h"
#include "server/core/Passwords.h"

#include <sodium.h>

namespace {
// Purpose number of the key the tokens are made with.
constexpr quint64 kTokenKeyId = 2;
} // namespace

bool CUserSecurity::Initialize(const Cipher& key) {
    m_tokenKey = key.derivedKey(kTokenKeyId);
    return !m_tokenKey.isEmpty();
}

QString CUserSecurity::MakePasswordToken(const QString& text) const {
    if (m_tokenKey.isEmpty() || text.isEmpty()) return QString();
    const QByteArray t = text.toUtf8();
    unsigned char out[32];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(t.constData()),
                       static_cast<unsigned long long>(t.size()),
                       reinterpret_cast<const unsigned char*>(m_tokenKey.constData()),
                       static_cast<size_t>(m_tokenKey.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), sizeof out).toHex());
}

bool CUserSecurity::CheckPassword(server::Session& security, const QString& userId, const QString& token) const {
    bool ok = false;
    const qint64 id = userId.trimmed().toLongLong(&ok);
    if (!ok || token.isEmpty()) return false;
    try {
        const server::RowSet r = security.select(
            QStringLiteral("SELECT PasswordHash, Active FROM DurvaneSecurity.Users WHERE UserId = ?"), {id});
        if (r.isEmpty() || r.value(0, 1).toInt() == 0) return false;
        return server::verifyPasswordToken(r.value(0, 0).toString(), token);
    } catch (const server::DbError&) {
        return false;
    }
}

bool CUserSecurity::CheckSystemLocation(server::Session& common, const QString& locationId,
                                        const QString& version) const {
    bool ok = false;
    const qint64 id = locationId.trimmed().toLongLong(&ok);
    if (!ok) return false;
    if (id == 0) return true;
    try {
        return common
            .scalar(QStringLiteral("SELECT 1 FROM Common.SystemLocationVersions WHERE SystemLocationSN = ? AND "
                                   "(Version = ? OR Version = '*')"),
                    {id, version})
            .isValid();
    } catch (const server::DbError&) {
        return false;
    }
}
