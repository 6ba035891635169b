/*
 * Turns passwords into keyed tokens, has the server judge them, and checks whether a program
 * version is admitted for a location and whether the loaded key belongs to this installation.
 * Initialize comes first, since tokens depend on the key it derives; without it MakePasswordToken
 * returns an empty token, which CheckPassword refuses. The password and location checks answer
 * false on a database error, while the installation key functions let the error through to the
 * caller.
 */
#include "platform/UserSecurity.h"

#include "server/api/Connection.h"
#include "server/api/DbError.h"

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
    // A keyed hash without a random part: the same text and key give the same 64 hex digits, so
    // tokens can be compared for equality. Another key gives other tokens for the same passwords.
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(t.constData()),
                       static_cast<unsigned long long>(t.size()),
                       reinterpret_cast<const unsigned char*>(m_tokenKey.constData()),
                       static_cast<size_t>(m_tokenKey.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), sizeof out).toHex());
}

bool CUserSecurity::CheckPassword(server::Connection& security, const QString& userId,
                                  const QString& token) const {
    bool ok = false;
    // Only the success flag matters here: an id that isn't a whole number is refused before the
    // server is asked.
    userId.trimmed().toLongLong(&ok);
    if (!ok || token.isEmpty()) return false;
    try {
        // The server compares the token with the user's stored hash; the hash never leaves it.
        QVariantList args{QVariant(), userId.trimmed(), token, QVariant()};
        // Position 0 takes the return value, 1 and 2 are the inputs, and 3 is an output that the
        // call writes back into the list. Only 1 there means a match.
        security.call(QStringLiteral("_sp_CheckPassword"), args);
        return args.value(3).toInt() == 1;
    } catch (const server::DbError&) {
        return false;
    }
}

bool CUserSecurity::CheckSystemLocation(server::Connection& common, const QString& locationId,
                                        const QString& version) const {
    bool ok = false;
    const qint64 id = locationId.trimmed().toLongLong(&ok);
    if (!ok) return false;
    // Location 0 is accepted with any version, without a query.
    if (id == 0) return true;
    try {
        // A row matches by the exact version or by '*', which admits every version of that
        // location. Finding no row refuses it.
        return common
            .scalar(
                QStringLiteral("SELECT 1 FROM Common.SystemLocationVersions WHERE SystemLocationSN = ? AND "
                               "(Version = ? OR Version = '*')"),
                {id, version})
            .isValid();
    } catch (const server::DbError&) {
        return false;
    }
}

namespace {
// The text an installation seals with its key and keeps on its server.
const QString kInstallationKeyCheck = QStringLiteral("daftar installation key");
} // namespace

// Missing means that no seal is stored, whether the table or its row is absent. Foreign means that
// a seal exists but doesn't open to the expected text with this key; a Cipher with no key loaded
// ends there too.
CUserSecurity::KeyCheck CUserSecurity::CheckInstallationKey(server::Connection& security, const Cipher& key) {
    if (!security.tableExists(QStringLiteral("InstallationKeyCheck"))) return KeyCheck::Missing;
    const QVariant sealed =
        security.scalar(QStringLiteral("SELECT Sealed FROM InstallationKeyCheck WHERE Id = 1"));
    if (!sealed.isValid()) return KeyCheck::Missing;
    QString plain;
    return key.decrypt(sealed.toString(), plain) && plain == kInstallationKeyCheck ? KeyCheck::Fits
                                                                                   : KeyCheck::Foreign;
}

// Needs a loaded key and an existing table. The row gets Id 1, the one CheckInstallationKey reads,
// and the check text must stay unchanged, or seals already stored would count as Foreign.
void CUserSecurity::SealInstallationKey(server::Connection& security, const Cipher& key) {
    security.exec(QStringLiteral("INSERT INTO InstallationKeyCheck (Id, Sealed) VALUES (1, ?)"),
                  {key.encrypt(kInstallationKeyCheck)});
}
