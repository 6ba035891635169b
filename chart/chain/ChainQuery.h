#pragma once

#include <optional>
#include <QList>
#include <QString>

class CConnection;

// One line of a chain list: the code, the description and, for subsidiaries, whether the account
// takes a cost centre.
struct ChainLine {
    QString code;
    QString description;
    bool cost = false;
};

// One row of AgentCost or MainCost.
struct CostBounds {
    QString from, to;
};

// What the account-chain dialogs read from the chart. Inactive entries are never listed. A list
// read fails (nullopt) only on a database error, whose text the connection keeps. `search` is a
// description already reduced to its search form (see searchForm); nullopt lists without it.
class ChainQuery {
public:
    using Search = std::optional<QString>;
    using Lines = std::optional<QList<ChainLine>>;

    explicit ChainQuery(CConnection& connection);

    // The typed text of a description search as Actual_desc holds descriptions: no blanks, "-" or
    // tatweel, ی and ک as ي and ك. An empty typed text searches nothing (nullopt).
    static Search searchForm(const QString& typed);

    Lines mains(const Search& search = {});
    // Subsidiaries of a general account, by their full codes.
    Lines agents(const QString& mainCode, const Search& search = {});
    // Second-level subsidiaries (their own code parts) of the subsidiary with this full code; the
    // cost flag is the parent's.
    Lines agentSubs(const QString& agentCode, const Search& search = {});
    // Whether a subsidiary with this full code has an active second-level subsidiary.
    std::optional<bool> hasActiveSubsidiary2(const QString& agentCode);
    // Detail accounts of the groups the chain accepts at detail level 1 or 2 (fnc_ValidDet1/2).
    Lines validDetails(const QString& chainCode, int level, const Search& search = {});
    // Detail accounts of the groups linked to the subsidiary itself at level 1 or 2, whatever the
    // links' second-level account.
    Lines linkedDetails(const QString& agentCode, int level, const Search& search = {});

    std::optional<QList<CostBounds>> agentRanges(const QString& agentCode);
    // The ranges of a subsidiary and of all its second-level subsidiaries.
    std::optional<QList<CostBounds>> agentRangesUnder(const QString& agentCode);
    std::optional<QList<CostBounds>> mainRanges(const QString& mainCode);
    // Level-1 cost centres inside one of the ranges.
    Lines costs(const QList<CostBounds>& ranges, const Search& search = {});
    // Level-2 centres of the level-1 centre with this code whose full codes lie in one of the ranges.
    Lines costSubs(const QString& costCode, const QList<CostBounds>& ranges, const Search& search = {});

    // Whether a voucher row may name the code (vw_AgentFull, vw_CostFull); an empty code passes.
    std::optional<bool> subsidiaryExists(const QString& code);
    std::optional<bool> costExists(const QString& code);

    // The connection's first error of the last failed read.
    QString lastError() const;

private:
    Lines lines(const QString& sql, QVariantList binds, const QString& descColumn, const QString& order,
                const Search& search, int costColumn = -1);
    std::optional<QList<CostBounds>> bounds(const QString& sql, const QVariantList& binds);
    std::optional<bool> exists(const QString& sql, const QString& code);

    CConnection& m_c;
};
