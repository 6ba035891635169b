#pragma once

#include "base/Codes.h"

#include <QString>

class RangeQueries;

// The save checks of the range windows. A refusal carries the message to show, or none where the
// row is refused silently; an accepted range carries its bounds as they are stored.
class RangeChecks {
public:
    struct Result {
        bool ok = false;
        QString message;
        QString from, to; // the stored bounds of an accepted range
    };
    enum class AgentWindow { Cost, Detail }; // the cost window counts active accounts only

    RangeChecks(RangeQueries& queries, const codes::CodeLengths& lengths) : m_q(queries), m_len(lengths) {}

    Result checkAgentCode(const QString& code, AgentWindow window) const;
    Result checkMainCode(const QString& code) const;
    Result checkCostRange(const QString& from, const QString& to) const;
    Result checkDetailRange(const QString& lower, const QString& upper) const;

    // A cost bound as stored: a level-1 code filled to the level-1 length, a longer one to the
    // joined length.
    QString costBound(const QString& typed) const;
    QString detailBound(const QString& typed) const;

private:
    RangeQueries& m_q;
    codes::CodeLengths m_len;
};
