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

class ChainResolver {
public:
    explicit ChainResolver(Session& session);
    const CodeLengths& lengths() const { return m_l; }

    AgentFacts agent(const QString& code);
    // 0 when the detail code fits the chain, -1 when it names no usable detail account, -2 when the
    // account is not linked to the chain at its level. The ids go into `chain` when given.
    int detail(const AgentFacts& agent, const QString& code, AccountChain* chain = nullptr);
    // False when the code names no active cost centre a row may use.
    bool cost(const QString& code, AccountChain* chain = nullptr);
    // The refusal of a cost centre outside the chain's ranges; empty when it may be used.
    QString costRangeRefusal(const AgentFacts& agent, const QString& costCode);
    // The whole chain of a row; refusals raise DbError with the message the windows show.
    AccountChain resolve(const QString& codesText, int rowNumber);

    QString padDetail(const QString& code) const;
    QString padCost(const QString& code) const;

    // Columns of vw_AgentFull for the chain of a full subsidiary code, and of vw_CostFull for a
    // cost centre's code: found through the index of the code's first level.
    RowSet agentRows(const QString& columns, const QString& code);
    RowSet costRows(const QString& columns, const QString& code);

private:
    AgentFacts readAgent(const QString& code);
    Session& m_s;
    CodeLengths m_l;
};

} // namespace server
