#pragma once

#include <QtGlobal>

namespace server {
class Session;
// Creates the connection's views over "Common" for its location (AccUsers: the location's users).
void createSessionViews(Session& session, qint64 systemLocationId);
} // namespace server
