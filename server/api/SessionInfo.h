#pragma once

#include <QHash>
#include <QString>

namespace server {

// One rights row of the login's group at its location.
struct SessionRight {
    bool enabled = false, add = false, edit = false, remove = false;
};

// What the server's login put on the connection: the user, group, location and fiscal year it
// verified, and the group's rights there. Procedures stamp records with it and check rights
// against it; the client reads it and never writes it.
struct SessionInfo {
    qint64 userId = 0;
    QString userGroup;
    qint64 systemLocationId = 0;
    qint64 identifier = 0;
    int fiscalYear = 0;
    qint64 fiscalYearId = 0;
    // By key in lower case; the first row of a key counts.
    QHash<QString, SessionRight> rights;
};

} // namespace server
