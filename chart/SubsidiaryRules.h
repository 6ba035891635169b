#pragma once

#include "chart/CodeService.h"

#include <optional>
#include <QString>
#include <QVariant>

class CConnection;

// What the subsidiary windows decide while an account is typed: the parent a typed full code
// names, the nature a subsidiary takes from its general account, and how a link between an
// account and a group of detail accounts is written to the audit trail.
class SubsidiaryRules {
public:
    // The nature frame once a general account is chosen: the option to choose (none keeps the
    // chosen one) and whether the user may choose another.
    struct Nature {
        std::optional<int> kind;
        bool editable = false;
    };

    SubsidiaryRules(CConnection& connection, const CodeService& codes) : m_conn(connection), m_codes(codes) {}

    // The general account named by the first G + M digits of a typed subsidiary code; null when
    // the text is blank or names none.
    QVariant mainOfCode(const QString& typed) const;
    // The subsidiary named by the first G + M + L1 digits of a typed second-level code; null when
    // the text is blank or names none.
    QVariant agentOfCode(const QString& typed) const;
    // A neutral general account leaves the choice to the user; a creditor or debtor one imposes
    // its nature; no account chosen means neutral.
    Nature natureOf(const QVariant& mainId) const;

    // The audit trail's title of the links at detail level 5 or 6.
    static QString linkEntity(int level);
    // The audit trail's key of a link: the account's full code, "-", the detail group's code.
    QString linkKey(const QString& accountCode, const QVariant& groupId) const;

private:
    CConnection& m_conn;
    const CodeService& m_codes;
};
