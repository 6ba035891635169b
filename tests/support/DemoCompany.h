#pragma once

#include "tests/support/TestServer.h"

#include <QString>

// Writes the demo company of daftar-admin onto the test server, its configuration into
// `configDir`, and points the program's configuration and key at it. Returns an error text, empty
// on success. The demo passwords are "admin-secret" (user 1) and "user-secret" (user 2).
QString InstallDemoCompany(const TestServer& server, const QString& configDir);
