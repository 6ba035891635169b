#pragma once

#include <QString>

namespace server {

// Password tokens are kept only as Argon2id hashes.
QString hashPasswordToken(const QString& token);
bool verifyPasswordToken(const QString& hash, const QString& token);

} // namespace server
