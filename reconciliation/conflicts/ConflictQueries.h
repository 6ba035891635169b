#pragma once

#include "reconciliation/conflicts/ConflictSettings.h"

#include <QString>
#include <QVariantList>

class CConnection;

namespace reconciliation {

// A list statement with its bound values.
struct ListQuery {
    QString sql;
    QVariantList binds;
};

// The statements of the discrepancy window's account lists, built from its settings with bound
// values only.
struct ConflictQueries {
    // Every subsidiary by its full code, with "-" and its description.
    static ListQuery subsidiaries();
    // The detail accounts of the item matching: those of the condition or of the group.
    static ListQuery matchingDetails(const ConflictSettings& s);
    // The head office's current accounts: detail accounts of the groups linked to the listed
    // subsidiaries.
    static ListQuery currentAccounts(const ConflictSettings& s);
    // The subsidiaries of the current account, limited to DifAgentAll when it is set.
    static ListQuery currentSubsidiaries(const ConflictSettings& s);

    // The settings as the Preferences table holds them.
    static ConflictSettings readSettings(CConnection& c);
};

} // namespace reconciliation
