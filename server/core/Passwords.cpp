/*
 * Turns a password token into an Argon2id hash string for storage and checks a token against such
 * a string. The string carries its own salt and cost settings, so a check needs nothing else from
 * the caller.
 */
#include "server/core/Passwords.h"

#include "server/api/DbError.h"

#include <sodium.h>

namespace server {

namespace {
// Called before each use: sodium_init returns 1 when the library is already set up, so only a
// negative result is a failure.
void ensureSodium() {
    if (sodium_init() < 0) throw DbError(QStringLiteral("libsodium could not be initialised"));
}
} // namespace

QString hashPasswordToken(const QString& token) {
    ensureSodium();
    const QByteArray t = token.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, t.constData(), static_cast<unsigned long long>(t.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw DbError(QStringLiteral("Out of memory while hashing a password"));
    return QString::fromLatin1(out);
}

bool verifyPasswordToken(const QString& hash, const QString& token) {
    ensureSodium();
    const QByteArray h = hash.toLatin1();
    const QByteArray t = token.toUtf8();
    // An empty or overlong stored hash is a mismatch, not an error. A length of
    // crypto_pwhash_STRBYTES is already too long, since that size counts the closing zero.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(h.constData(), t.constData(),
                                    static_cast<unsigned long long>(t.size())) == 0;
}

} // namespace server
