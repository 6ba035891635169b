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

// A session as the server's login sets it, for tests that skip the login: the user, group,
// location and year given, and the rights rows of the windows that write vouchers and
// descriptions (every right on them), unless `rights` names others.
inline void setTestSession(CConnection& c, qint64 user, const QString& group, int fiscalYear = 1404,
                           QHash<QString, server::SessionRight> rights = {}) {
    server::SessionInfo& info = serverSession(c).info();
    info = server::SessionInfo();
    info.userId = user;
    info.userGroup = group;
    info.systemLocationId = 1;
    info.fiscalYear = fiscalYear;
    if (rights.isEmpty()) {
        const server::SessionRight all{true, true, true, true};
        for (const char* key :
             {"mnu22", "mnu11", "mnu23", "cmddocdelete", "cmdbarrasi", "cmdnobarrasi", "cmdchangestatus"})
            rights.insert(QString::fromLatin1(key), all);
    }
    info.rights = rights;
}
