#pragma once

#include "server/api/RowSet.h"

#include "server/chart/ChartCodes.h"

#include <QString>
#include <QVariant>

namespace server {

class Session;

// The ids a voucher row posts to, resolved from its codes text "subsidiary-detail-cost" against the
// chart and its ranges. Absent levels are null.
struct AccountChain {
    qint64 mainId = 0;
    qint64 agentId = 0;
    QVariant agentSubId, detailId, detail2Id, costId, costSubId;
    QString agentCode, detailCode, costCode;
};

// What a chain of the chart takes, as the row checks report it.
struct AgentFacts {
    bool found = false;
    qint64 mainId = 0, agentId = 0;
    QVariant agentSubId;
    QString code, mainCode;
    bool hasCost = false;
    int detailLevels = 0;
    int kind = 0, currency = 0, cash = 0, followUp = 0, quantity = 0;
};

// What a row names: the subsidiary's and the cost centre's code texts, and its detail accounts
// either as one code text or, with `byIds`, by their ids (level 1 and level 2; 0 or null for none).
struct RowCodes {
    QString agent, detail, cost;
    bool byIds = false;
    QVariant detailId, detail2Id;
};

class ChainResolver {
public:
    explicit ChainResolver(Session& session);
    const CodeLengths& lengths() const { return m_l; }

    AgentFacts agent(const QString& code);
    // 0 when the detail code fits the chain, -1 when it names no usable detail account, -2 when the
    // account is not linked to the chain at its level. The ids go into `chain` when given.
    int detail(const AgentFacts& agent, const QString& code, AccountChain* chain = nullptr);
    // The same for detail account `id` at level 1 or 2.
    int detailAt(const AgentFacts& agent, qint64 id, int level);
    // False when the code names no active cost centre a row may use.
    bool cost(const QString& code, AccountChain* chain = nullptr);
    // The refusal of a cost centre outside the chain's ranges; empty when it may be used.
    QString costRangeRefusal(const AgentFacts& agent, const QString& costCode);
    // The whole chain of a row; refusals raise DbError with the message the windows show.
    AccountChain resolve(const QString& codesText, int rowNumber);
    AccountChain resolve(const RowCodes& codes, int rowNumber);
    // Whether a row may still post to the subsidiary of these ids (active, a leaf of the chart).
    bool chainUsable(qint64 agentId, const QVariant& agentSubId);

    QString padDetail(const QString& code) const;
    QString padCost(const QString& code) const;

    // Columns of vw_AgentFull for the chain of a full subsidiary code, and of vw_CostFull for a
    // cost centre's code: found through the index of the code's first level.
    RowSet agentRows(const QString& columns, const QString& code);
    RowSet costRows(const QString& columns, const QString& code);

private:
    AgentFacts readAgent(const QString& code);
    // The detail account of the level whose `column` holds `value`: its id and group.
    RowSet detailRow(int level, const char* column, const QVariant& value);
    // 0 when the detail account read by detailRow may be used with the chain at its level.
    int fits(const AgentFacts& agent, const RowSet& account, int level);
    // The detail accounts whose `column` holds `first` and `second` (none when null), as detail()
    // answers for them.
    int details(const AgentFacts& agent, const char* column, const QVariant& first, const QVariant& second,
                AccountChain* chain);
    Session& m_s;
    CodeLengths m_l;
};

} // namespace server
