/*
 * Drives the seven linked lists of the account-chain dialogs without any window and checks what
 * each choice does to the lists below it. A test starts a chain over a query on the fixture's
 * connection, picks lines by code from the top down, then reads the lists, the returned step and
 * the resulting codes. Lists 1 to 3 lead to the subsidiary, 4 and 5 to the detail accounts, 6 and
 * 7 to the cost centre. The live and older forms are checked against the same chart, since they
 * differ in how they build lists and move the focus.
 */
#include "chart/chain/ChainLists.h"
#include "tests/chart/AccountChainFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class AccountChainListsTest : public AccountChainFixture {
protected:
    // A list's codes joined by ","; "" is the one empty line, "-" a list without lines.
    static QString linesOf(const ChainLists& chain, int n) {
        // The two outcomes have to stay apart: a single line with an empty code joins to an empty
        // text, so a list that holds no lines needs a mark of its own.
        if (!chain.holdsLines(n)) return QStringLiteral("-");
        QStringList codes;
        for (const ChainLine& l : chain.level(n).lines)
            codes << l.code;
        return codes.join(QLatin1Char(','));
    }
    // Chooses the line with this code; fails the test when the list does not offer it.
    static ChainLists::Step pick(ChainLists& chain, int n, const QString& code) {
        // A choice is made by index, so the code is looked up in the list as it stands now.
        // Earlier picks must already have built this list.
        const QList<ChainLine>& lines = chain.level(n).lines;
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).code == code) return chain.choose(n, i);
        // This failure is not fatal: the test goes on with a default step, and the message shows
        // what the list did offer.
        ADD_FAILURE() << "list " << n << " does not offer " << code.toStdString() << " ("
                      << linesOf(chain, n).toStdString() << ")";
        return {};
    }
};

// One choice: the list's number and the code of the line to take, which is an empty text for the
// empty line.
struct Pick {
    int level;
    const char* code;
};
// The expected content of one list, written the way linesOf returns it.
struct ListState {
    int level;
    const char* lines;
};
struct ChainCase {
    const char* name;
    ChainLists::Form form;
    // Made in order on one chain; a pick in a higher list may follow lower ones, to test that they
    // are cleared.
    std::vector<Pick> picks;
    // Where the last pick sends the focus: the live list shown (0 none), OK, the older form's Tabs.
    int show;
    bool toOk;
    int tabs;
    // Lists not named here are not checked, so an empty vector checks the step and the codes
    // alone.
    std::vector<ListState> lists;
    // The full codes expected at the end, each with its levels joined: details 0001 and 0101 give
    // 00010101, centres 05 and 002 give 05002. A general account alone leaves agent empty.
    const char *agent, *detail, *cost;
};

// Each row of the table replays a series of picks and checks the end state. For 10103 the
// AgentCost range 05001 decides list 6, so 05 is offered and the general account's 07 is not. List
// 7 then offers 001 from that range and 002 from MainCost's 05002, while 003 is in neither.
TEST_P(AccountChainListsTest, ChoicesNarrowTheListsBelow) {
    using F = ChainLists;
    // The two forms part at 10102. The live form waits for a second-level account before it builds
    // list 4 and takes 05 and 07 from MainCost; once 01 is chosen, list 6 becomes 10. The older
    // form builds list 4 at once and already offers 10, so choosing 01 changes the agent code but
    // no list. Its Tabs count lists passed: 3 from list 2 lead to list 5, 2 from list 4 lead to
    // list 6.
    const ChainCase cases[] = {
        {"inactive entries are not offered",
         F::Live,
         {{1, "101"}},
         2,
         false,
         0,
         {{1, "101,102,201"}, {2, "10101,10102,10103,10105"}, {3, "-"}},
         "",
         "",
         ""},
        {"general account without subsidiaries: list 1 stays",
         F::Live,
         {{1, "102"}},
         0,
         false,
         0,
         {{2, ""}, {3, "-"}, {4, "-"}, {6, "-"}},
         "",
         "",
         ""},
        {"the empty line of an empty list builds nothing",
         F::Live,
         {{1, "102"}, {2, ""}},
         0,
         false,
         0,
         {{3, "-"}, {4, "-"}},
         "",
         "",
         ""},
        {"details of a subsidiary without second-level accounts",
         F::Live,
         {{1, "101"}, {2, "10101"}, {4, "0001"}, {5, "0101"}},
         0,
         true,
         0,
         {{3, ""}, {4, "0001"}, {5, "0101"}, {6, "-"}},
         "10101",
         "00010101",
         ""},
        {"level 4 moves on to list 5",
         F::Live,
         {{1, "101"}, {2, "10101"}, {4, "0001"}},
         5,
         false,
         0,
         {},
         "10101",
         "0001",
         ""},
        {"active second-level subsidiaries: no details until one is chosen",
         F::Live,
         {{1, "101"}, {2, "10102"}},
         3,
         false,
         0,
         {{3, "01"}, {4, "-"}, {5, "-"}, {6, "05,07"}},
         "10102",
         "",
         ""},
        {"a second-level subsidiary brings its details and its own ranges",
         F::Live,
         {{1, "101"}, {2, "10102"}, {3, "01"}},
         4,
         false,
         0,
         {{4, "0001"}, {5, "-"}, {6, "10"}},
         "1010201",
         "",
         ""},
        {"AgentCost ranges: MainCost ignored for level 1",
         F::Live,
         {{1, "101"}, {2, "10103"}},
         6,
         false,
         0,
         {{3, ""}, {4, "-"}, {6, "05"}},
         "10103",
         "",
         ""},
        {"AgentCost ranges: MainCost still counts for level 2",
         F::Live,
         {{1, "101"}, {2, "10103"}, {6, "05"}, {7, "002"}},
         0,
         true,
         0,
         {{7, "001,002"}},
         "10103",
         "",
         "05002"},
        {"no AgentCost: the general account's MainCost",
         F::Live,
         {{1, "101"}, {2, "10105"}},
         6,
         false,
         0,
         {{6, "05,07"}},
         "10105",
         "",
         ""},
        {"a range ending 09 admits 09 and its level-2 centres",
         F::Live,
         {{1, "201"}, {2, "20101"}, {6, "09"}},
         7,
         false,
         0,
         {{6, "07,09"}, {7, "001,002"}},
         "20101",
         "",
         "09"},
        {"a level-1 centre without level-2 centres",
         F::Live,
         {{1, "201"}, {2, "20101"}, {6, "07"}},
         0,
         true,
         0,
         {{7, ""}},
         "20101",
         "",
         "07"},
        {"a new general account clears the chain",
         F::Live,
         {{1, "101"}, {2, "10103"}, {6, "05"}, {7, "001"}, {1, "201"}},
         2,
         false,
         0,
         {{2, "20101"}, {6, "-"}, {7, "-"}},
         "",
         "",
         ""},

        {"older: Tab to list 2",
         F::Older,
         {{1, "101"}},
         0,
         false,
         1,
         {{2, "10101,10102,10103,10105"}},
         "",
         "",
         ""},
        {"older: lists 4 and 5 from the subsidiary's own links, ranges of its second-level accounts",
         F::Older,
         {{1, "101"}, {2, "10102"}},
         0,
         false,
         1,
         {{3, "01"}, {4, "0001"}, {5, "-"}, {6, "10"}},
         "10102",
         "",
         ""},
        {"older: level 3 rebuilds nothing",
         F::Older,
         {{1, "101"}, {2, "10102"}, {3, "01"}},
         0,
         false,
         1,
         {{4, "0001"}, {6, "10"}},
         "1010201",
         "",
         ""},
        {"older: no list 3, no details: on to list 5",
         F::Older,
         {{1, "101"}, {2, "10103"}},
         0,
         false,
         3,
         {{3, ""}, {4, "-"}, {5, "-"}, {6, "05"}},
         "10103",
         "",
         ""},
        {"older: level 4 skips an empty list 5",
         F::Older,
         {{1, "101"}, {2, "10102"}, {3, "01"}, {4, "0001"}},
         0,
         false,
         2,
         {},
         "1010201",
         "0001",
         ""},
        {"older: list 7 stays cleared without level-2 centres",
         F::Older,
         {{1, "201"}, {2, "20101"}, {6, "07"}},
         0,
         false,
         1,
         {{7, "-"}},
         "20101",
         "",
         "07"},
        {"older: list 7 by the ranges",
         F::Older,
         {{1, "201"}, {2, "20101"}, {6, "09"}},
         0,
         false,
         1,
         {{7, "001,002"}},
         "20101",
         "",
         "09"},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new query and chain for each case keep the choices of one case out of the next.
        ChainQuery query(*gMainConn);
        ChainLists chain(query, c.form);
        // List 1 has to be built before the first pick can find a code in it.
        ASSERT_TRUE(chain.start());
        // Each pick overwrites the step, so the expectations below describe the last pick alone.
        ChainLists::Step step;
        for (const Pick& p : c.picks)
            step = pick(chain, p.level, QString::fromUtf8(p.code));
        EXPECT_FALSE(step.failed);
        EXPECT_EQ(step.show, c.show);
        EXPECT_EQ(step.toOk, c.toOk);
        EXPECT_EQ(step.tabs, c.tabs);
        // The lists are read after all picks, so a list built by one pick and cleared by a later
        // one is expected as "-".
        for (const ListState& l : c.lists)
            EXPECT_EQ(linesOf(chain, l.level), QString::fromUtf8(l.lines)) << "list " << l.level;
        const ChainCodes codes = chain.codes();
        EXPECT_EQ(codes.agent, QString::fromUtf8(c.agent));
        EXPECT_EQ(codes.detail, QString::fromUtf8(c.detail));
        EXPECT_EQ(codes.cost, QString::fromUtf8(c.cost));
    }
}

// Separates the text a list shows for its choice from the code it keeps. The live form shows code
// and description, the older form the code alone.
TEST_P(AccountChainListsTest, ShownChoiceAndKeptCode) {
    ChainQuery query(*gMainConn);
    // Both chains read through one query object, yet each holds its own choices.
    ChainLists live(query, ChainLists::Live), older(query, ChainLists::Older);
    ASSERT_TRUE(live.start());
    ASSERT_TRUE(older.start());
    pick(live, 1, QStringLiteral("101"));
    pick(older, 1, QStringLiteral("101"));
    EXPECT_EQ(live.level(1).shown, QStringLiteral("101 - جاري"));
    EXPECT_EQ(older.level(1).shown, QStringLiteral("101"));
    EXPECT_EQ(live.level(1).kept, QStringLiteral("101"));
    // General account 102 has no subsidiaries, so list 2 now holds one empty line, which the empty
    // code picks below.
    pick(live, 1, QStringLiteral("102"));
    pick(live, 2, QString());
    // The live form joins code and description with a dash even when both are empty, so the shown
    // text is not empty although the kept code is.
    EXPECT_EQ(live.level(2).shown, QStringLiteral(" - "));
    EXPECT_EQ(live.level(2).kept, QString());
    // The subsidiary's cost-centre flag travels with its lines, and with its second-level accounts'.
    pick(live, 1, QStringLiteral("101"));
    EXPECT_FALSE(live.level(2).lines.at(0).cost);
    EXPECT_TRUE(live.level(2).lines.at(1).cost);
    pick(live, 2, QStringLiteral("10102"));
    EXPECT_TRUE(live.level(3).lines.at(0).cost);
    pick(live, 3, QStringLiteral("01"));
    // The code of list 3 is only 01; the full code puts it behind the subsidiary 10102 chosen in
    // list 2.
    EXPECT_EQ(live.agentFull(), QStringLiteral("1010201"));
}

// Walks the chain upwards again. Going back empties the list's own choice and names the list to
// show next, with 0 for none.
TEST_P(AccountChainListsTest, BackClearsTheShownChoiceAndTheKeptCode) {
    ChainQuery query(*gMainConn);
    ChainLists chain(query, ChainLists::Live);
    ASSERT_TRUE(chain.start());
    pick(chain, 1, QStringLiteral("101"));
    pick(chain, 2, QStringLiteral("10101"));
    // This choice also builds list 5, which gives the walk below its starting point.
    pick(chain, 4, QStringLiteral("0001"));
    // Each list goes back to the nearest one above that holds lines, the one empty line of list 3
    // included.
    const std::pair<int, int> steps[] = {{5, 4}, {4, 3}, {3, 2}, {2, 1}};
    for (const auto& [from, to] : steps) {
        SCOPED_TRACE(from);
        EXPECT_EQ(chain.back(from).show, to);
        EXPECT_EQ(chain.level(from).shown, QString());
        EXPECT_EQ(chain.level(from).kept, QString());
    }
    // Lists 2 to 5 have been left one by one, so nothing remains from which an agent or detail
    // code could be formed.
    const ChainCodes codes = chain.codes();
    EXPECT_EQ(codes.agent, QString());
    EXPECT_EQ(codes.detail, QString());
    // List 1 has no way back; nor has a list with nothing above that holds lines.
    EXPECT_EQ(chain.back(1).show, 0);
    ChainLists fresh(query, ChainLists::Live);
    ASSERT_TRUE(fresh.start());
    // After start, list 1 holds lines. Going back from list 6 reaches it, but from list 7 it does
    // not.
    EXPECT_EQ(fresh.back(7).show, 0);
    EXPECT_EQ(fresh.back(6).show, 1);
    ChainLists older(query, ChainLists::Older);
    ASSERT_TRUE(older.start());
    // In the older form, list 2 has no list to show on the way back, though list 1 above it is
    // filled.
    EXPECT_EQ(older.back(2).show, 0);
}

// OK is refused when a choice stops at a level that the chart divides further: 10102 has the
// active account 01 below it, and centre 05 has level-2 centres. A chain with no choice at all
// passes.
TEST_P(AccountChainListsTest, OkChecksTheChainAgainstTheChart) {
    struct Case {
        const char* name;
        std::vector<Pick> picks;
        const char* refusal; // "" when OK may write
    } cases[] = {
        {"nothing chosen", {}, ""},
        {"a subsidiary with active second-level accounts alone",
         {{1, "101"}, {2, "10102"}},
         "سرفصل معين يا معين سطح دوم در ست انتخاب نشده"},
        {"its second-level account", {{1, "101"}, {2, "10102"}, {3, "01"}}, ""},
        {"a centre with level-2 centres alone",
         {{1, "101"}, {2, "10103"}, {6, "05"}},
         "مركز ارزش يا مركز ارزش سطح دوم در ست انتخاب نشده"},
        {"with its level-2 centre", {{1, "101"}, {2, "10103"}, {6, "05"}, {7, "001"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainQuery query(*gMainConn);
        ChainLists chain(query, ChainLists::Live);
        ASSERT_TRUE(chain.start());
        for (const Pick& p : c.picks)
            pick(chain, p.level, QString::fromUtf8(p.code));
        const std::optional<ChainLists::Refusal> r = chain.okRefusal();
        // No refusal is turned into an empty text, which equals the "" of the table, so one
        // comparison covers both outcomes and the exact wording.
        EXPECT_EQ(r ? r->text : QString(), QString::fromUtf8(c.refusal));
        // A refusal that comes from the chart is flagged as a warning, unlike the database error
        // tested further down.
        if (r) {
            EXPECT_TRUE(r->warning);
        }
    }
}

// Search compares descriptions after leaving out blanks, dashes and tatweels and after equating
// the two forms of yeh.
TEST_P(AccountChainListsTest, SearchRestrictsTheWholeListByDescription) {
    struct Case {
        const char* typed;
        const char* lines;
    } cases[] = {
        {"ثا بت", "102"},       // blanks do not count
        {" -ـ ثابـت", "102"},   // nor dashes and tatweels
        {"بدهی", "201"},        // the Persian yeh finds the Arabic one
        {" - ", "101,102,201"}, // nothing left: every described row
        {"", "101,102,201"},    // an empty text: the list as built
        {"%", ""},              // a wildcard is a character like others
        {"ناموجود", ""},        // nothing found: the one empty line
    };
    ChainQuery query(*gMainConn);
    // One chain serves all cases: "102" is the result of one search and the next but one still
    // finds "201", so a search looks at the whole list and not at the previous result.
    ChainLists chain(query, ChainLists::Live);
    ASSERT_TRUE(chain.start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Search returns true even when it finds nothing; the result then shows only in the list's
        // one empty line.
        ASSERT_TRUE(chain.search(1, QString::fromUtf8(c.typed)));
        EXPECT_EQ(linesOf(chain, 1), QString::fromUtf8(c.lines));
    }
    // A cost list keeps its ranges under the search, and the search clears its choice.
    ASSERT_TRUE(chain.search(1, QString()));
    pick(chain, 1, QStringLiteral("201"));
    pick(chain, 2, QStringLiteral("20101"));
    pick(chain, 6, QStringLiteral("09"));
    ASSERT_TRUE(chain.search(6, QStringLiteral("توليد")));
    EXPECT_EQ(linesOf(chain, 6), QStringLiteral("09"));
    EXPECT_EQ(chain.level(6).kept, QString());
    // Centre 10 has this description and is active, but it lies outside the range 06..09 of 20101,
    // so the search may not bring it in.
    ASSERT_TRUE(chain.search(6, QStringLiteral("اداري")));
    EXPECT_EQ(linesOf(chain, 6), QString());
}

// Breaks the database under a running chain and checks that errors are reported and leave the
// earlier lists in place.
TEST_P(AccountChainListsTest, DatabaseErrors) {
    ChainQuery query(*gMainConn);
    ChainLists chain(query, ChainLists::Live);
    ASSERT_TRUE(chain.start());
    // This pick has to come before the table is dropped, so that the failure falls on the choice
    // in list 2.
    pick(chain, 1, QStringLiteral("101"));
    db().exec(QStringLiteral("DROP TABLE MainCost"));
    // A failed choice stops where it failed: the subsidiary chosen, its list 3 built, no list 6.
    const ChainLists::Step step = pick(chain, 2, QStringLiteral("10105"));
    EXPECT_TRUE(step.failed);
    EXPECT_EQ(chain.level(2).kept, QStringLiteral("10105"));
    EXPECT_EQ(linesOf(chain, 3), QString());
    EXPECT_EQ(linesOf(chain, 6), QStringLiteral("-"));
    // An error in the OK checks refuses OK with the database's text, not the chart's refusal.
    db().exec(QStringLiteral("DROP VIEW vw_AgentFull"));
    // The chain still holds 10105 from the failed choice, so there is a subsidiary to check
    // against the chart.
    const std::optional<ChainLists::Refusal> r = chain.okRefusal();
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->warning);
    // The wording belongs to the database, so only its presence is checked.
    EXPECT_FALSE(r->text.isEmpty());
}

DAFTAR_ENGINES(AccountChainListsTest);

} // namespace
