#pragma once

#include <QByteArray>
#include <QString>

// The cipher of stored secrets (database passwords in the configuration and in "Common"): libsodium
// secretbox with a key read from a key file that only its owner may read. The text form is base64
// of the nonce followed by the sealed bytes.
class Cipher {
public:
    static constexpr int kKeyBytes = 32;

    // Writes a new random key to `path` with mode 0600; refuses to overwrite an existing file.
    static bool generateKeyFile(const QString& path, QString* error);

    // Reads the key; refuses a file that others than its owner may read.
    bool loadKeyFile(const QString& path, QString* error);
    bool isReady() const { return m_key.size() == kKeyBytes; }

    QString encrypt(const QString& plain) const;
    // False for a text that was not sealed with this key.
    bool decrypt(const QString& sealed, QString& plain) const;

    // A key for another purpose, derived from this one (`id` names the purpose).
    QByteArray derivedKey(quint64 id) const;

private:
    QByteArray m_key;
};
