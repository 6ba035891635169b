#pragma once

#include "platform/Cipher.h"

#include <QString>

namespace server {
class Connection;
}

// The login security component: makes the password token of a login and checks it against the
// security database, and approves the program version for a location. Initialised with the
// installation's key before each login attempt.
class CUserSecurity {
public:
    bool Initialize(const Cipher& key);
    // The token of user id and password typed together; the same text always gives the same token.
    QString MakePasswordToken(const QString& text) const;
    // True when the token is that of the user's stored password and the user is active.
    bool CheckPassword(server::Connection& security, const QString& userId, const QString& token) const;
    // True when "Common" admits this program version ("major.minor.revision") at the location.
    // Location 0 (none chosen) passes, so that the login fails later for want of a connection.
    bool CheckSystemLocation(server::Connection& common, const QString& locationId,
                             const QString& version) const;

    // Whether `key` is this installation's: the security database keeps a value sealed with it.
    // Missing when the server keeps none yet (it then takes any key).
    enum class KeyCheck { Fits, Foreign, Missing };
    static KeyCheck CheckInstallationKey(server::Connection& security, const Cipher& key);
    // Stores the value sealed with `key` on a server that keeps none.
    static void SealInstallationKey(server::Connection& security, const Cipher& key);

private:
    QByteArray m_tokenKey;
};
