/*
 * Creates and loads a 32-byte key kept as hex text, seals and opens short texts with it, and
 * derives further keys from it. loadKeyFile has to succeed before encrypt, decrypt or derivedKey
 * give a result: they test isReady first, because libsodium reads the key through a bare pointer
 * and never learns its length. A loaded key also means that libsodium was initialised, so those
 * three don't initialise it again.
 */
#include "platform/Cipher.h"

#include "base/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>
#include <sodium.h>

namespace {
bool sodiumReady() {
    return sodium_init() >= 0;
}
} // namespace

bool Cipher::generateKeyFile(const QString& path, QString* error) {
    if (!sodiumReady()) {
        if (error) *error = QStringLiteral("libsodium could not be initialised");
        return false;
    }
    if (QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("Key file already exists: %1").arg(path);
        return false;
    }
    QByteArray key(kKeyBytes, '\0');
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    // The key file is the owner's from the call that creates it: never readable by others, even
    // for an instant.
    QFile f(path);
    // createPrivateFile makes the empty file with its restricted mode first. ExistingOnly then
    // keeps open from creating a file itself, which would get the default permissions.
    if (!createPrivateFile(path) || !f.open(QIODevice::WriteOnly | QIODevice::ExistingOnly)) {
        if (error) *error = QStringLiteral("Cannot create key file %1: %2").arg(path, f.errorString());
        return false;
    }
    f.write(key.toHex());
    sodium_memzero(key.data(), static_cast<size_t>(key.size()));
    return true;
}

bool Cipher::loadKeyFile(const QString& path, QString* error) {
    // The old key goes first, so a failed load leaves the object not ready instead of working on
    // with the previous key.
    m_key.clear();
    if (!sodiumReady()) {
        if (error) *error = QStringLiteral("libsodium could not be initialised");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Cannot read key file %1").arg(path);
        return false;
    }
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (f.permissions() & others) {
        if (error)
            *error = QStringLiteral("Key file %1 may be read by others; its mode must be 0600").arg(path);
        return false;
    }
    const QByteArray key = QByteArray::fromHex(f.readAll().trimmed());
    // fromHex skips characters that aren't hex digits, so a damaged file shows up here as a wrong
    // length: 64 digits give the 32 bytes needed.
    if (key.size() != kKeyBytes) {
        if (error) *error = QStringLiteral("Key file %1 does not hold a key").arg(path);
        return false;
    }
    m_key = key;
    return true;
}

QString Cipher::encrypt(const QString& plain) const {
    if (!isReady()) return QString();
    const QByteArray p = plain.toUtf8();
    // Room for nonce, authentication tag and text: 5 bytes of UTF-8 take 24 + 16 + 5 = 45 bytes,
    // or 60 base64 characters. The nonce is drawn anew for each call, so sealing one text twice
    // gives different results; compare decrypted texts, not sealed ones.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + p.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(p.constData()),
                          static_cast<unsigned long long>(p.size()), nonce,
                          reinterpret_cast<const unsigned char*>(m_key.constData()));
    return QString::fromLatin1(out.toBase64());
}

bool Cipher::decrypt(const QString& sealed, QString& plain) const {
    plain.clear();
    if (!isReady()) return false;
    const QByteArray in = QByteArray::fromBase64(sealed.trimmed().toLatin1());
    // Without this test the subtractions below would wrap around for short input. Exactly 40 bytes
    // is valid and opens to an empty text.
    if (in.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(in.constData());
    QByteArray out(in.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(in.size() - crypto_secretbox_NONCEBYTES),
                                   nonce, reinterpret_cast<const unsigned char*>(m_key.constData())) != 0)
        return false;
    plain = QString::fromUtf8(out);
    return true;
}

QByteArray Cipher::derivedKey(quint64 id) const {
    if (!isReady()) return {};
    QByteArray sub(crypto_generichash_KEYBYTES, '\0');
    // The same key, id and 8-character context give the same result each time. Changing the id or
    // the context changes the derived key, and with it everything computed from that key.
    crypto_kdf_derive_from_key(reinterpret_cast<unsigned char*>(sub.data()), static_cast<size_t>(sub.size()),
                               id, "daftarky", reinterpret_cast<const unsigned char*>(m_key.constData()));
    return sub;
}
