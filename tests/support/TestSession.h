#pragma once

#include "platform/CConnection.h"
#include "server/Session.h"

#include <memory>

// The server side of a client's connection: tests set sessions and schemas up directly, as the
// server's own procedures do.
inline server::Session& serverSession(CConnection& c) {
    return dynamic_cast<server::Session&>(c.Connection());
}
inline server::Session& serverSession(const std::unique_ptr<CConnection>& c) {
    return serverSession(*c);
}
