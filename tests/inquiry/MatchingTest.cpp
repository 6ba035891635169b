/*
 * Checks matching and its removal against a real database, once for each engine the suite runs on.
 * Rows are stored first and then described again as the grid would show them, so a test can let
 * the shown amounts fall behind the stored ones. matchRows plans from the shown amounts and the
 * server checks them against what is still open; the tests then read the stored matches back to
 * see that a refusal changed nothing.
 */
#include "inquiry/matching/Matching.h"
#include "tests/server/MatchingFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using inquiry::TurnoverRow;

class MatchingTest : public MatchingDbTest {
protected:
    // The cash fund's row as the turnover grid holds it, with the amounts it shows.
    static TurnoverRow shown(qint64 key, qint64 debit, qint64 credit) {
        TurnoverRow r;
        r.key = key;
        r.date = QStringLiteral("040110");
        r.generalCode = QStringLiteral("101");
        r.subsidiaryCode = QStringLiteral("01");
        r.debit = Money::fromRials(debit);
        r.credit = Money::fromRials(credit);
        return r;
    }
    // Year 1404 agrees with the dates of the shown rows, and neither other years nor other
    // accounts are allowed, so the refusals below come from the amounts.
    const inquiry::MatchGuards guards{1404, false, false};
    const QString title = QStringLiteral("امكان تسويه وجود ندارد.");
};

// Another user settled part of a marked row after the grid was filled: the server, reading the
// open amounts under the lock, refuses the whole plan; filled again, the grid's amounts pass.
TEST_P(MatchingTest, AStalePlanIsRefusedWholeAndAFreshOneStored) {
    const qint64 d = cashRow(1000, 0), c1 = cashRow(0, 300), c2 = cashRow(0, 500), other = cashRow(200, 0);
    // A connection of its own plays the other user, while conn keeps working from the older
    // amounts.
    auto second = connect();
    logInMatching(*second, true);
    // Takes 200 of the 500 of c2, which leaves 300 open.
    const inquiry::MatchResult first =
        inquiry::matchRows(*second, {shown(other, 200, 0), shown(c2, 0, 500)}, guards);
    ASSERT_TRUE(first.ok) << first.message.toStdString();

    // The plan alone would pass, since 300 and 500 make 800 against 1000. Only the 500 shown for
    // c2, of which 300 is open, makes the server refuse.
    const inquiry::MatchResult stale =
        inquiry::matchRows(*conn, {shown(d, 1000, 0), shown(c1, 0, 300), shown(c2, 0, 500)}, guards);
    EXPECT_FALSE(stale.ok);
    EXPECT_TRUE(stale.message.startsWith(QStringLiteral("مانده تسويه نشده رديفي از سند")))
        << stale.message.toStdString();
    EXPECT_EQ(stale.title, title);
    // The pair of d and c1 was valid by itself, yet it must not be stored when its neighbour is
    // refused.
    EXPECT_EQ(matches(), QStringList{match(other, c2, 200)});

    const inquiry::MatchResult fresh =
        inquiry::matchRows(*conn, {shown(d, 1000, 0), shown(c1, 0, 300), shown(c2, 0, 300)}, guards);
    ASSERT_TRUE(fresh.ok) << fresh.message.toStdString();
    EXPECT_EQ(matches(), sorted({match(other, c2, 200), match(d, c1, 300), match(d, c2, 300)}));
    // The 200 from the first user and the 300 from the second add up to the full credit.
    EXPECT_EQ(matched(c2, false), Money::fromRials(500));

    // A refusal of the plan itself never reaches the server.
    const inquiry::MatchResult refused = inquiry::matchRows(*conn, {shown(d, 1000, 0)}, guards);
    // A debit without any credit fails in the plan, so the count below stays at the three matches
    // already stored.
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.title, title);
    EXPECT_EQ(count(QStringLiteral("Analysis")), 3);
}

TEST_P(MatchingTest, DeletesTheCurrentRowsOrTheListedRowsMatches) {
    const qint64 d = cashRow(1000, 0), c1 = cashRow(0, 300), c2 = cashRow(0, 500), d2 = cashRow(400, 0),
                 c3 = cashRow(0, 400);
    for (const QList<TurnoverRow>& marked :
         {QList<TurnoverRow>{shown(d, 1000, 0), shown(c1, 0, 300), shown(c2, 0, 500)},
          QList<TurnoverRow>{shown(d2, 400, 0), shown(c3, 0, 400)}})
        ASSERT_TRUE(inquiry::matchRows(*conn, marked, guards).ok) << conn->FirstErrorText().toStdString();
    // Removes the one match c1 takes part in; the other match of its pivot d stays.
    ASSERT_TRUE(inquiry::deleteRowMatches(*conn, c1).ok);
    EXPECT_EQ(matches(), sorted({match(d, c2, 500), match(d2, c3, 400)}));
    // c1 has no match left and does not make the call fail. d reaches its match from the debit
    // side and c3 from the credit side, so the list works for either.
    ASSERT_TRUE(inquiry::deleteListedMatches(*conn, {c1, d, c3}).ok);
    EXPECT_TRUE(matches().isEmpty());

    // Succeeds only because the deletion opened the amounts of both rows again.
    ASSERT_TRUE(inquiry::matchRows(*conn, {shown(d2, 400, 0), shown(c3, 0, 400)}, guards).ok);
    // Logs the same connection in without the right. The refusal carries a message but no title,
    // unlike a refused plan, and the match must survive it.
    logInMatching(*conn, false);
    const inquiry::MatchResult noRight = inquiry::deleteListedMatches(*conn, {d2});
    EXPECT_FALSE(noRight.ok);
    EXPECT_EQ(noRight.message, QStringLiteral("اجازه اين كار را نداريد"));
    EXPECT_TRUE(noRight.title.isEmpty());
    EXPECT_EQ(matches(), QStringList{match(d2, c3, 400)});
}

DAFTAR_ENGINES(MatchingTest);

} // namespace
