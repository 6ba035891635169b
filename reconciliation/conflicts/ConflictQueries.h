#pragma once

#include "platform/Recordset.h"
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

    // The branches of the security database: name, bank database name and customer prefix.
    static ListQuery salesBranches();
    // The branches' bank accounts, which MakeSouratList writes into #List on `c` (a connection of
    // the caller's own: #List lives as long as it does), in the procedure's order; an invalid
    // recordset when a step failed (the connection holds its error).
    static Recordset branchBankAccounts(CConnection& c);

    // The settings as the Preferences table holds them.
    static ConflictSettings readSettings(CConnection& c);
};

} // namespace reconciliation
