/*
 * Checks the browser's logic without opening a window or a database: the path of levels walked,
 * the voucher type condition, and the calls built from filters and path. A path is driven in a
 * fixed order, setListed(level), then joined(level), then choose(code, description), and back() or
 * reset() unwinds it. BrowserCalls then turns a set of filters and such a path into argument lists
 * or a turnover request, which are checked in chosen slots or compared whole. Each test builds its
 * own path and filters, so nothing carries over from one to the next.
 */
#include "inquiry/browser/BrowsePath.h"
#include "inquiry/browser/BrowserCalls.h"

#include <gtest/gtest.h>

using namespace inquiry;

namespace {

// Steps: "L3 c" lists level 3 and makes "c" its current row's code; "B" is Back, "R" Reset.
// After the steps: each level's code/order, and what Back asked to list last.
struct PathCase {
    const char* name;
    std::vector<std::string> steps;
    // Indexed by level, 0 to 6. An empty string means the level has no code or no order number.
    // Orders count from 1 as levels join the path, so L0, L1, L3 gives 1, 2 and 3 and leaves level
    // 2 empty.
    std::array<const char*, 7> codes, orders;
    // The level's own number after a listing; 100 after Back or Reset, when no level is marked as
    // listed.
    int listed;
};

TEST(BrowsePathTest, ListBackAndResetSequences) {
    const PathCase cases[] = {
        {"first listing", {"L0 101"}, {"101", "", "", "", "", "", ""}, {"1", "", "", "", "", "", ""}, 0},
        {"drill",
         {"L0 101", "L1 10101", "L3 0001"},
         {"101", "10101", "", "0001", "", "", ""},
         {"1", "2", "", "3", "", "", ""},
         3},
        // Back: the last level leaves; the one before it is listed again, its code dropped.
        {"back",
         {"L0 101", "L1 10101", "L3 0001", "B"},
         {"101", "", "", "", "", "", ""},
         {"1", "", "", "", "", "", ""},
         100},
        {"back to empty", {"L0 101", "B"}, {"", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, 100},
        {"back with nothing", {"B"}, {"", "", "", "", "", "", ""}, {"", "", "", "", "", "", ""}, 100},
        // The second subsidiary listed without the first keeps its code when Back returns to it.
        {"back keeps a lone level",
         {"L0 101", "L2 1010301", "L3 0001", "B"},
         {"101", "", "1010301", "", "", "", ""},
         {"1", "", "2", "", "", "", ""},
         100},
        {"reset",
         {"L0 101", "L1 10101", "R"},
         {"", "", "", "", "", "", ""},
         {"", "", "", "", "", "", ""},
         100},
        // A level listed again keeps its order number.
        {"again",
         {"L0 101", "L1 10101", "L0 301"},
         {"301", "10101", "", "", "", "", ""},
         {"1", "2", "", "", "", "", ""},
         0},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        BrowsePath p;
        for (const std::string& s : c.steps) {
            const QString step = QString::fromStdString(s);
            if (step.startsWith(QLatin1Char('L'))) {
                const int level = step.mid(1, 1).toInt();
                // choose() takes no level and writes to the one set here, so this call has to come
                // first. joined() gives the level an order number unless it already has one: in
                // L0, L1, L0 level 0 stays 1.
                p.setListed(level);
                p.joined(level);
                p.choose(step.section(QLatin1Char(' '), 1), QStringLiteral("شرح"));
            } else if (step == QLatin1String("B")) {
                const BrowsePath::Back b = p.back();
                if (b.kind == BrowsePath::Back::List) {
                    // A level about to be listed again has either lost its order number, and gets
                    // one from the next joined(), or still has both number and code. After L0, L2,
                    // L3, B level 2 keeps 2 and 1010301.
                    EXPECT_TRUE(p.order(b.level).isEmpty() || !p.code(b.level).isEmpty());
                }
            } else {
                p.reset();
            }
        }
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(p.code(i), QString::fromLatin1(c.codes[i])) << i;
            EXPECT_EQ(p.order(i), QString::fromLatin1(c.orders[i])) << i;
        }
        EXPECT_EQ(p.listed(), c.listed);
    }
}

TEST(BrowsePathTest, BackNamesTheLevelToListAndTheRowToFind) {
    BrowsePath p;
    // Levels 1 and 3 join as first and second with codes c1 and c3, so the first Back drops level
    // 3 and points at level 1.
    for (int level : {1, 3}) {
        p.setListed(level);
        p.joined(level);
        p.choose(QStringLiteral("c%1").arg(level), QString());
    }
    const BrowsePath::Back b = p.back();
    EXPECT_EQ(b.kind, BrowsePath::Back::List);
    EXPECT_EQ(b.level, 1);
    // Back hands over the code of the row to find, because the path drops that code when it steps
    // back to the level.
    EXPECT_EQ(b.code, QStringLiteral("c1"));
    p.setListed(b.level); // the browser lists it again
    p.joined(b.level);
    // Listing the level again after Back must leave it first in the path, not number it 2.
    EXPECT_EQ(p.order(1), QStringLiteral("1"));
    // Each call changes the path, so these two checks depend on their order. The first takes out
    // the only level left, although no row was chosen on it since it was listed again; the second
    // finds the path empty.
    EXPECT_EQ(p.back().kind, BrowsePath::Back::Emptied);
    EXPECT_EQ(p.back().kind, BrowsePath::Back::Nothing);
}

TEST(BrowserCallsTest, VoucherTypeCondition) {
    using T = QList<VoucherTypeItem>;
    struct Case {
        const char* name;
        T items;
        bool opening;
        const char *from, *to;
        // The chosen types in the order of the items, then the opening year, then a list that
        // stays empty in these cases. Ticking all types and ticking none both give the wholly
        // empty value.
        server::VoucherTypes expected;
    } cases[] = {
        {"all", {{1, true}, {2, true}, {3, true}}, true, "861201", "870231", {}},
        {"none", {{1, false}, {2, false}, {3, false}}, true, "861201", "870231", {}},
        {"some", {{3, true}, {1, true}, {2, false}}, false, "861201", "870231", {{3, 1}, {}, {}}},
        {"opening over two years",
         {{1, true}, {2, false}, {3, false}},
         true,
         "861201",
         "870231",
         {{1}, "86", {}}},
        {"opening over one year",
         {{1, true}, {2, false}, {3, false}},
         true,
         "870101",
         "871229",
         {{1}, {}, {}}},
        {"opening chosen", {{1, true}, {2, true}, {3, false}}, true, "861201", "870231", {{1, 2}, {}, {}}},
        {"no opening type listed", {{1, true}, {3, false}}, true, "861201", "870231", {{1}, "86", {}}},
    };
    // The opening year appears when it is asked for, some but not all types are ticked, type 2 is
    // unticked or absent, and the dates fall in different years. 861201 to 870231 gives 86, the
    // first two digits of the start date; 870101 to 871229 gives none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BrowserCalls::voucherTypes(c.items, c.opening, QString::fromLatin1(c.from),
                                             QString::fromLatin1(c.to)),
                  c.expected);
    }
}

TEST(BrowserCallsTest, ListingBalanceAndTurnoverFromTheFiltersAndPath) {
    BrowserFilters f;
    f.year = 1386;
    f.month = 3;
    f.fromDate = QStringLiteral("861201");
    f.toDate = QStringLiteral("870231");
    // Type 2 is unticked and the period runs from year 86 into 87, which is what makes the listing
    // below carry an opening year.
    f.types = {{1, true}, {2, false}};
    f.filter[0] = QStringLiteral("101");
    BrowsePath path;
    path.setListed(5);
    path.joined(5);
    path.choose(QStringLiteral("01"), QStringLiteral("اداري"));

    const QVariantList top = BrowserCalls::listing(f, path, 1);
    ASSERT_EQ(top.size(), 17);
    EXPECT_EQ(top[0], QStringLiteral("86"));
    EXPECT_EQ(top[1], QStringLiteral("03"));
    EXPECT_EQ(top[2].toInt(), 1);
    // The code chosen on level 5 of the path.
    EXPECT_EQ(top[8], QStringLiteral("01"));
    EXPECT_EQ(top[10], QString()); // column filters only while ticked
    EXPECT_EQ(top[14].value<server::VoucherConditions>().types().openingYear, QStringLiteral("86"));
    EXPECT_EQ(top[16], QStringLiteral("870231"));

    const ProcedureCall bal = BrowserCalls::balance(f, path);
    EXPECT_EQ(bal.name, QStringLiteral("spBal3"));
    ASSERT_EQ(bal.args.size(), 11);
    // The same filters give the balance no opening year, unlike slot 14 of the listing.
    EXPECT_TRUE(bal.args[10].value<server::VoucherConditions>().types().openingYear.isEmpty());

    TurnoverRequest r;
    EXPECT_FALSE(BrowserCalls::turnover(f, path, QString(), r)); // a cost centre alone is not enough
    // A code on level 3 makes the request possible. The cost centre chosen on level 5 stays in the
    // path, so both codes reach the request.
    path.setListed(3);
    path.joined(3);
    path.choose(QStringLiteral("0001"), QStringLiteral("بانك ملي"));
    // What another opener left in the request (a group, a number range) is not kept.
    r.groupcode = QStringLiteral("1");
    r.DocNFrom = QStringLiteral("5");
    r.DocNTo = QStringLiteral("9");
    ASSERT_TRUE(BrowserCalls::turnover(f, path, QStringLiteral("بانك ملي"), r));
    TurnoverRequest expected;
    // Year 1386 and month 3 are sent as two digits each.
    expected.theYear = QStringLiteral("86");
    expected.theMonth = QStringLiteral("03");
    expected.tafcode1 = QStringLiteral("0001");
    expected.markazcode1 = QStringLiteral("01");
    expected.FromDate = f.fromDate;
    expected.ToDate = f.toDate;
    expected.myWhere = BrowserCalls::conditions(f, true);
    expected.addressee = QStringLiteral("بانك ملي");
    EXPECT_EQ(r, expected); // no group and no number range
}

} // namespace
