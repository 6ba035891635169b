#pragma once

#include "chart/CodeService.h"

#include <QString>
#include <QVariantMap>

class CConnection;

// What the chart windows decide before a row is saved: the checks of each level in their order,
// and the values the row takes when they pass (filled code, parent's identity, own part). The
// server is asked inside the caller's transaction, at the moment of the save.
class ChartSaveChecks {
public:
    struct Result {
        bool ok = false;
        // The refusal shown to the user; empty for a silent refusal.
        QString message;
        // A failing server call: shown as a plain box rather than a warning.
        bool serverError = false;
        // Fields (by name) the row takes when the checks pass.
        QVariantMap set;
        // The code the audit trail records.
        QString auditCode;
    };

    ChartSaveChecks(CConnection& connection, const CodeService& codes) : m_conn(connection), m_codes(codes) {}

    // Account groups: length and digits, duplicate, and when editing whether the code may change.
    Result group(qint64 id, const QString& typed, bool editing);
    // General accounts: agreement with the chosen group, exact length, nature and type against
    // the vouchers, the group's existence, duplicate.
    Result mainAccount(qint64 id, const QString& typed, const QString& groupText, int kind, int finKind);
    // Subsidiaries: agreement with the chosen general account, exact length, a general account that
    // allows subsidiaries, duplicate.
    Result agent(qint64 id, const QString& typed, const QString& mainText);
    // Second-level subsidiaries: agreement with the chosen subsidiary, exact length, an active
    // subsidiary of an active general account that allows them, duplicate.
    Result agentSub(qint64 id, const QString& typed, const QString& agentText);
    // Detail accounts: length and digits, duplicate on the filled code.
    Result detail(qint64 id, const QString& typed);
    Result cost1(qint64 id, const QString& typed);
    // Level-2 cost centres: agreement with the chosen level-1 centre, length, a level-1 centre that
    // allows level 2, duplicate.
    Result cost2(qint64 id, const QString& typed, const QString& parentText);

    // The base lists: the first missing text refuses the save.
    static Result exchange(const QString& latin, const QString& name, const QString& symbol);
    static Result voucherType(const QString& typeName);
    static Result subsystem(const QString& typeName);

    static QString duplicateMessage();

private:
    Result codeCheck(CodeService::Level level, const QString& typed) const;
    // Runs a duplicate procedure; true when another row has the code, or when the call failed
    // (then `r` carries the error).
    bool duplicate(const QString& procedure, qint64 id, const QString& code, Result& r);
    bool failed(Result& r);

    CConnection& m_conn;
    const CodeService& m_codes;
};
