#pragma once

#include "server/api/Installation.h"

#include <QString>

namespace server {

// Password tokens are kept only as Argon2id hashes.
bool verifyPasswordToken(const QString& hash, const QString& token);

} // namespace server
