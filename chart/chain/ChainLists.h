#pragma once

#include "chart/chain/AccountChainTarget.h"
#include "chart/chain/ChainQuery.h"

#include <array>
#include <functional>
#include <optional>

// The seven lists of the account-chain dialogs and the choices made in them, without widgets:
// 1 general account, 2 subsidiary, 3 second-level subsidiary, 4 and 5 detail accounts of level 1
// and 2, 6 and 7 cost centres of level 1 and 2. Each choice rebuilds the lists below it from the
// chart. Two forms: the live dialog (one list at a time, going back, search) and the older one
// with all lists side by side, which differs in what a choice builds and in how the focus moves.
class ChainLists {
public:
    enum Form { Live, Older };
    static constexpr int kLevels = 7;

    struct Level {
        // The lines a list holds; lists 1, 2, 3, 6 and 7 hold one empty line when nothing was found.
        QList<ChainLine> lines;
        // The last load found rows.
        bool hasRows = false;
        QString shown; // the shown choice
        QString kept;  // the kept code
        // Raised on every load or clear, so that a window refills only what changed.
        int revision = 0;
    };

    // Where the focus goes after a choice or a step back.
    struct Step {
        bool failed = false; // a database error stopped the choice
        int show = 0;        // live: the list shown alone and focused (1..7), 0 none
        bool toOk = false;   // live: the focus goes to OK
        int tabs = 0;        // older: Tab presses along the chain order
    };

    // Why OK is refused; `warning` tells a chart refusal from a database error.
    struct Refusal {
        QString text;
        bool warning = true;
    };

    ChainLists(ChainQuery& query, Form form);

    // Loads list 1; false on a database error.
    bool start();

    const Level& level(int n) const { return m_levels.at(n - 1); }
    bool holdsLines(int n) const { return !level(n).lines.isEmpty(); }
    // The full code of the chosen second-level subsidiary (live form).
    QString agentFull() const { return m_agentFull; }

    // Chooses line `index` of list n.
    Step choose(int n, int index);
    // Backspace in list n (live form, lists 2 to 7): the level's choice is cleared, shown text and
    // kept code, and the nearest list above that holds lines comes back. Nothing when none does.
    Step back(int n);
    // The description search of list n: an empty typed text reloads the list as it was built, any
    // other restricts it to the descriptions holding the text. False on a database error.
    bool search(int n, const QString& typed);

    // The codes OK writes, from the kept codes.
    ChainCodes codes() const;
    // Checks the chosen subsidiary and cost centre against the chart; nullopt when OK may write.
    std::optional<Refusal> okRefusal();

private:
    using Loader = std::function<ChainQuery::Lines(const ChainQuery::Search&)>;
    Level& at(int n) { return m_levels.at(n - 1); }
    bool load(int n, Loader loader, const ChainQuery::Search& search = {});
    bool reload(int n, const ChainQuery::Search& search);
    void clearList(int n);
    void clearChoice(int n);
    void setChoice(int n, const ChainLine& line);
    // List 6 by the ranges of the subsidiary code; false on error, `built` tells whether ranges were
    // found.
    bool buildCosts(const QString& agentCode, bool& built);
    bool buildCostSubs();
    bool buildDetails(const QString& chainCode);

    // The group chosen: its subsidiaries in list 2, every later choice and the lists from 3 on
    // emptied; false when the load failed.
    bool chooseGroup(const ChainLine& line);
    // The subsidiary chosen: for a code, the later choices and lists emptied and its second-level
    // subsidiaries loaded into list 3 (true); false for no code; nothing when the load failed.
    std::optional<bool> chooseSubsidiary(const ChainLine& line);
    Step chooseLive(int n, const ChainLine& line);
    Step chooseOlder(int n, const ChainLine& line);

    ChainQuery& m_q;
    Form m_form;
    std::array<Level, kLevels> m_levels;
    std::array<Loader, kLevels> m_loaders;
    QString m_agentFull;
};
