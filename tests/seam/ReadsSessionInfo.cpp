// Compiles: the same client code reading the session (the control of WritesSessionInfo.cpp).
#include "platform/CConnection.h"

qint64 readsTheSession(CConnection& c) {
    return c.Connection().info().userId;
}
