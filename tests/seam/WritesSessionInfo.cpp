// Must not compile: the client reads the session the server set and cannot write it.
#include "platform/CConnection.h"

void writesTheSession(CConnection& c) {
    c.Connection().info().userId = 1;
}
