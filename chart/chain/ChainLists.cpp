/*
 * Holds the state of the account chain: for each level its lines, the choice and a loader that can
 * run the list's query again. choose validates the index and hands the line to the rules of the
 * form, which record the choice, empty what depended on it and load the lists below. The returned
 * Step tells the window where to go next. The order matters, because the lower loads and the final
 * codes are built from the kept codes of the levels above. Database failures come back as results,
 * with the text left in ChainQuery.
 */
#include "chart/chain/ChainLists.h"

namespace {

// Lists that show one empty line when their load finds nothing.
bool keepsEmptyLine(int n) {
    return n != 4 && n != 5;
}

const QString kNoSubsidiary = QStringLiteral("سرفصل معين يا معين سطح دوم در ست انتخاب نشده");
const QString kNoCost = QStringLiteral("مركز ارزش يا مركز ارزش سطح دوم در ست انتخاب نشده");

} // namespace

ChainLists::ChainLists(ChainQuery& query, Form form) : m_q(query), m_form(form) {}

bool ChainLists::start() {
    return load(1, [this](const ChainQuery::Search& s) { return m_q.mains(s); });
}

// Replaces a list only after its query succeeded; on failure the old lines, loader and choice
// stay.
bool ChainLists::load(int n, Loader loader, const ChainQuery::Search& search) {
    const ChainQuery::Lines found = loader(search);
    if (!found) return false;
    Level& l = at(n);
    l.lines = *found;
    l.hasRows = !found->isEmpty();
    // The empty line makes holdsLines true while hasRows stays false. The two tests therefore
    // differ for lists 1, 2, 3, 6 and 7, and the focus rules depend on which one is asked.
    if (l.lines.isEmpty() && keepsEmptyLine(n)) l.lines.append(ChainLine());
    ++l.revision;
    m_loaders.at(n - 1) = std::move(loader);
    // A search in a cost list also passes here and drops that list's choice; searching lists 1 to
    // 5 keeps theirs.
    if (n == 6 || n == 7) clearChoice(n);
    return true;
}

// Runs the list's stored query again with another search text. A list without a loader counts as
// success and stays empty.
bool ChainLists::reload(int n, const ChainQuery::Search& search) {
    Loader loader = m_loaders.at(n - 1);
    if (!loader) return true;
    return load(n, std::move(loader), search);
}

// Dropping the loader keeps a later search from refilling the list with lines of the previous
// parent.
void ChainLists::clearList(int n) {
    Level& l = at(n);
    l.lines.clear();
    l.hasRows = false;
    ++l.revision;
    m_loaders.at(n - 1) = nullptr;
}

void ChainLists::clearChoice(int n) {
    at(n).shown.clear();
    at(n).kept.clear();
    if (n == 3) m_agentFull.clear();
}

// With code 12 and description Cash the live form shows "12 - Cash", the older one "12"; both keep
// 12.
void ChainLists::setChoice(int n, const ChainLine& line) {
    Level& l = at(n);
    l.kept = line.code;
    l.shown = m_form == Live ? line.code + QStringLiteral(" - ") + line.description : line.code;
}

// When list 4 finds no rows, list 5 is not loaded. It is empty by then only because the callers
// clear both lists first.
bool ChainLists::buildDetails(const QString& chainCode) {
    if (!load(4,
              [this, chainCode](const ChainQuery::Search& s) { return m_q.validDetails(chainCode, 1, s); }))
        return false;
    if (!level(4).hasRows) return true;
    return load(5,
                [this, chainCode](const ChainQuery::Search& s) { return m_q.validDetails(chainCode, 2, s); });
}

// Uses the ranges of the subsidiary and falls back to those of the general account when it has
// none. The live form matches the code exactly, the older one also takes ranges of codes that
// begin with it. A true result with built false means no range exists and list 6 was left alone.
bool ChainLists::buildCosts(const QString& agentCode, bool& built) {
    built = false;
    std::optional<QList<CostBounds>> ranges =
        m_form == Live ? m_q.agentRanges(agentCode) : m_q.agentRangesUnder(agentCode);
    if (!ranges) return false;
    if (ranges->isEmpty()) {
        ranges = m_q.mainRanges(level(1).kept);
        if (!ranges) return false;
        if (ranges->isEmpty()) return true;
    }
    built = true;
    // The ranges are copied into the loader, so a search in list 6 filters by them without reading
    // them again.
    const QList<CostBounds> r = *ranges;
    return load(6, [this, r](const ChainQuery::Search& s) { return m_q.costs(r, s); });
}

// Reads the kept codes of lists 1, 2, 3 and 6, so the choice in list 6 must be recorded before the
// call.
bool ChainLists::buildCostSubs() {
    // Both tables count here at once.
    std::optional<QList<CostBounds>> agent = m_q.agentRanges(level(2).kept + level(3).kept);
    if (!agent) return false;
    const std::optional<QList<CostBounds>> main = m_q.mainRanges(level(1).kept);
    if (!main) return false;
    const QList<CostBounds> r = *agent + *main;
    const QString centre = level(6).kept;
    if (!load(7, [this, r, centre](const ChainQuery::Search& s) { return m_q.costSubs(centre, r, s); }))
        return false;
    // Removes the empty line that load has just added.
    if (m_form == Older && !level(7).hasRows) clearList(7);
    return true;
}

// A list number or index out of range gives a default Step: no failure, no move and no change.
ChainLists::Step ChainLists::choose(int n, int index) {
    if (n < 1 || n > kLevels || index < 0 || index >= level(n).lines.size()) return {};
    const ChainLine line = level(n).lines.at(index);
    return m_form == Live ? chooseLive(n, line) : chooseOlder(n, line);
}

// Loads list 2 before changing anything else, so a failed query leaves the previous chain whole.
bool ChainLists::chooseGroup(const ChainLine& line) {
    const QString code = line.code;
    if (!load(2, [this, code](const ChainQuery::Search& s) { return m_q.agents(code, s); })) return false;
    setChoice(1, line);
    for (int k = 2; k <= kLevels; ++k)
        clearChoice(k);
    for (int k = 3; k <= kLevels; ++k)
        clearList(k);
    return true;
}

// Unlike chooseGroup, this records the choice and empties the lower lists before its query, so a
// failure leaves them empty. The empty line clears the kept code but leaves the lower levels
// untouched.
std::optional<bool> ChainLists::chooseSubsidiary(const ChainLine& line) {
    setChoice(2, line);
    if (line.code.isEmpty()) return false;
    for (int k = 3; k <= kLevels; ++k) {
        clearChoice(k);
        clearList(k);
    }
    const QString code = line.code;
    if (!load(3, [this, code](const ChainQuery::Search& s) { return m_q.agentSubs(code, s); }))
        return std::nullopt;
    return true;
}

// Picks the next list to show after rebuilding. Step.show and Step.toOk both stay unset where the
// focus should not move, as after choosing an empty line in list 2 or 3.
ChainLists::Step ChainLists::chooseLive(int n, const ChainLine& line) {
    Step step;
    const Step failed{true};
    switch (n) {
    case 1: {
        if (!chooseGroup(line)) return failed;
        if (level(2).hasRows) step.show = 2;
        return step;
    }
    case 2: {
        const std::optional<bool> chosen = chooseSubsidiary(line);
        if (!chosen) return failed;
        if (!*chosen) return step;
        const QString code = line.code;
        if (level(3).hasRows) step.show = 3;
        // Details wait for the choice in list 3 when the subsidiary has active second-level ones,
        // because those may have links of their own.
        const std::optional<bool> subs = m_q.hasActiveSubsidiary2(code);
        if (!subs) return failed;
        if (!*subs && !buildDetails(code)) return failed;
        if (level(4).hasRows && !level(3).hasRows) step.show = 4;
        if (line.cost) {
            bool built = false;
            if (!buildCosts(code, built)) return failed;
            // List 6 comes up here even with just its empty line, as long as ranges were found and
            // lists 3 and 4 have no rows.
            if (built && !level(3).hasRows && !level(4).hasRows) step.show = 6;
        }
        step.toOk = step.show == 0;
        return step;
    }
    case 3: {
        setChoice(3, line);
        // List 2 holds full codes and list 3 only the last part: 11001 and 02 give 1100102.
        m_agentFull = level(2).kept + line.code;
        if (line.code.isEmpty()) return step;
        for (int k = 4; k <= kLevels; ++k) {
            clearChoice(k);
            clearList(k);
        }
        if (!buildDetails(m_agentFull)) return failed;
        if (line.cost) {
            bool built = false;
            if (!buildCosts(m_agentFull, built)) return failed;
        }
        if (holdsLines(4))
            step.show = 4;
        else if (holdsLines(6))
            step.show = 6;
        step.toOk = step.show == 0;
        return step;
    }
    case 4:
        setChoice(4, line);
        step.show = holdsLines(5) ? 5 : holdsLines(6) ? 6 : 0;
        step.toOk = step.show == 0;
        return step;
    case 5:
        setChoice(5, line);
        step.show = holdsLines(6) ? 6 : 0;
        step.toOk = step.show == 0;
        return step;
    case 6:
        setChoice(6, line);
        clearChoice(7);
        clearList(7);
        if (!buildCostSubs()) return failed;
        // Asks for real rows, since holdsLines would also accept the empty line list 7 gets when
        // nothing is found.
        step.show = level(7).hasRows ? 7 : 0;
        step.toOk = step.show == 0;
        return step;
    default:
        setChoice(7, line);
        step.toOk = true;
        return step;
    }
}

ChainLists::Step ChainLists::chooseOlder(int n, const ChainLine& line) {
    Step step;
    const Step failed{true};
    // Adds Tab presses when the condition holds and returns it, so that calls can be nested to
    // pass one empty list after another.
    auto more = [&](bool when, int count = 1) {
        if (when) step.tabs += count;
        return when;
    };
    switch (n) {
    case 1: {
        step.tabs = 1;
        if (!chooseGroup(line)) return failed;
        return step;
    }
    case 2: {
        const std::optional<bool> chosen = chooseSubsidiary(line);
        if (!chosen) return failed;
        if (!*chosen) return step;
        const QString code = line.code;
        if (!load(4, [this, code](const ChainQuery::Search& s) { return m_q.linkedDetails(code, 1, s); }) ||
            !load(5, [this, code](const ChainQuery::Search& s) { return m_q.linkedDetails(code, 2, s); }))
            return failed;
        if (line.cost) {
            bool built = false;
            if (!buildCosts(code, built)) return failed;
        }
        step.tabs = 1;
        // One Tab when list 3 has rows, two when it has none, and three when list 4 is empty as
        // well.
        if (more(!level(3).hasRows)) more(!holdsLines(4));
        return step;
    }
    case 3:
        // Records the choice only.
        setChoice(3, line);
        step.tabs = 1;
        if (line.code.isEmpty()) {
            more(!holdsLines(4));
            return step;
        }
        // With list 4 filled this gives 1 Tab; with 4 empty and 5 filled 2; with both empty and 6
        // filled 3; with all three empty 5.
        if (more(!holdsLines(4)) && more(!holdsLines(5))) more(!holdsLines(6), 2);
        return step;
    case 4:
        setChoice(4, line);
        step.tabs = 1;
        more(!holdsLines(5));
        return step;
    case 5:
        setChoice(5, line);
        step.tabs = 1;
        more(!holdsLines(6));
        return step;
    case 6:
        setChoice(6, line);
        clearChoice(7);
        clearList(7);
        step.tabs = 1;
        if (line.code.isEmpty()) return step;
        if (!buildCostSubs()) return failed;
        return step;
    default:
        setChoice(7, line);
        step.tabs = 1;
        return step;
    }
}

// Tries the lists named for level n from left to right and goes to the first that holds lines; an
// empty line is enough. From list 6 that is 5, then 4 and so on, while list 5 leads back to 4
// alone. The choice in the target list is kept.
ChainLists::Step ChainLists::back(int n) {
    static const std::array<QList<int>, kLevels + 1> above = {QList<int>{},
                                                              QList<int>{},
                                                              QList<int>{1},
                                                              QList<int>{2},
                                                              QList<int>{3, 2, 1},
                                                              QList<int>{4},
                                                              QList<int>{5, 4, 3, 2, 1},
                                                              QList<int>{6}};
    if (m_form != Live || n < 2 || n > kLevels) return {};
    for (int target : above.at(n)) {
        if (!holdsLines(target)) continue;
        // The kept code goes with the shown choice, so OK never writes a choice taken back.
        clearChoice(n);
        Step step;
        step.show = target;
        return step;
    }
    return {};
}

bool ChainLists::search(int n, const QString& typed) {
    if (n < 1 || n > kLevels) return true;
    return reload(n, ChainQuery::searchForm(typed));
}

// Joins each pair of levels without a separator, so cost centre 10 with sub-centre 03 becomes
// 1003. A level without a choice adds nothing.
ChainCodes ChainLists::codes() const {
    return {level(2).kept + level(3).kept, level(4).kept + level(5).kept, level(6).kept + level(7).kept};
}

// The subsidiary is checked first, so its refusal hides one for the cost centre. Empty codes pass,
// and the detail code is not checked here. The error text is read before another query can clear
// it.
std::optional<ChainLists::Refusal> ChainLists::okRefusal() {
    const ChainCodes c = codes();
    const std::optional<bool> agent = m_q.subsidiaryExists(c.agent);
    if (!agent) return Refusal{m_q.lastError(), false};
    if (!*agent) return Refusal{kNoSubsidiary, true};
    const std::optional<bool> cost = m_q.costExists(c.cost);
    if (!cost) return Refusal{m_q.lastError(), false};
    if (!*cost) return Refusal{kNoCost, true};
    return std::nullopt;
}
