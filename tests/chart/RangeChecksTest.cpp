/*
 * Runs the range and account-code checks against a small seeded chart and compares each verdict
 * with the exact message and, for an accepted range, with the stored text of both bounds. SetUp
 * seeds the rows and sets the code lengths; a test then takes its checker from checks(), which
 * needs both to be in place. The cases are tables of typed codes and expected answers, run in a
 * loop under a trace that names the failing row. The last test leaves the checker aside and asks
 * two functions directly which detail groups an account code offers.
 */
#include "chart/ranges/RangeChecks.h"
#include "chart/ranges/RangeQueries.h"
#include "chart/ValidDetails.h"
#include "tests/server/ChartFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Messages are compared whole, so spaces count as much as letters: kNoCost, kDetRange and kNoAgent
// end in spaces, and trimming one of them here would make its cases fail.
const QString kRange = QStringLiteral("محدوده مركزارزش درست نيست");
const QString kValues = QStringLiteral("مقادير مركزارزش درست نيست");
const QString kTooLong = QStringLiteral("طول كد بزرگتر از مقدار مجاز است");
const QString kNoCost = QStringLiteral("مركز ارزش تعريف نشده است  ");
const QString kDetRange = QStringLiteral("محدوده تفصيلي درست نيست ");
const QString kDetValues = QStringLiteral("مقادير تفصيلي درست نيست");
const QString kNoAgent = QStringLiteral("حساب معين تعريف نشده است  ");

// G 1, M 2, L1 2, L2 2, D1 4, D2 3, C1 2, C2 3. General accounts 101 (active) and 102 (inactive);
// subsidiaries 10101, 10102 with level 2 10102-01, 10103 (inactive), 10201; cost centres 07 and
// 70 alone, 08 with its level-2 centre 08001.
class RangeChecksTest : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        // A skip or fatal failure in the base set-up ends only that function, so this one has to
        // stop by itself before it uses the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // By position, in the order given above the class. A general account code therefore has 1
        // + 2 = 3 digits, a subsidiary 5 and a level-2 account 7.
        lengths = {1, 2, 2, 2, 4, 3, 2, 3};
        group(QStringLiteral("1"), QStringLiteral("دارايي"));
        const qint64 m1 = mainAccount(QStringLiteral("101"), QStringLiteral("جاري"));
        const qint64 m2 = mainAccount(QStringLiteral("102"), QStringLiteral("ثابت"));
        // The id stays usable after the account is switched off, so 10201 can still be put below
        // 102 further down.
        db().exec(QStringLiteral("UPDATE AccMain SET Status = 0 WHERE Uniqueid = ?"), {m2});
        a1 = agent(m1, QStringLiteral("01"), QStringLiteral("صندوق"));
        // The trailing 1 marks a subsidiary that takes a second level; s1 and s2 are then put
        // below it.
        a2 = agent(m1, QStringLiteral("02"), QStringLiteral("بانك"), 0, 1);
        s1 = agentSub(a2, QStringLiteral("01"), QStringLiteral("ملت"));
        s2 = agentSub(a2, QStringLiteral("02"), QStringLiteral("ملي"));
        const qint64 a3 = agent(m1, QStringLiteral("03"), QStringLiteral("تنخواه"));
        db().exec(QStringLiteral("UPDATE AccAgents SET Status = 0 WHERE Uniqueid = ?"), {a3});
        agent(m2, QStringLiteral("01"), QStringLiteral("زمين"));
        cost(QStringLiteral("07"), QStringLiteral("اداري"));
        cost(QStringLiteral("70"), QStringLiteral("فروش"));
        costSub(cost(QStringLiteral("08"), QStringLiteral("توليد"), 1), QStringLiteral("001"),
                QStringLiteral("سالن"));
    }
    // The checker is built on a queries object that the fixture owns, so that it lasts as long as
    // the test. Another call replaces that object, so a checker from an earlier call must not be
    // used afterwards.
    RangeChecks checks() {
        queries = std::make_unique<RangeQueries>(*conn);
        return RangeChecks(*queries, lengths);
    }
    std::unique_ptr<RangeQueries> queries;
    qint64 a1 = 0, a2 = 0, s1 = 0, s2 = 0;
};

// A refused row leaves the stored bounds empty, because they are compared only when the range is
// accepted.
struct RangeCase {
    const char* from;
    const char* to;
    QString message; // empty: accepted
    const char* storedFrom;
    const char* storedTo;
};

// A code of one or two digits is filled to 2 and a longer one to 2 + 3 = 5, so 8001 becomes 08001.
// The bounds must then be in order as text: 07 sorts before 08001, but 70 sorts after 07001,
// although 70 is the smaller number.
TEST_P(RangeChecksTest, CostRangesAreFilledPerLevelAndOrderedAsStored) {
    const RangeCase cases[] = {
        {"7", "7", {}, "07", "07"},         // a one-code range
        {" 7 ", "8001", {}, "07", "08001"}, // level 1 filled to 2, level 2 to 5
        {"07", "70", {}, "07", "70"},
        {"70", "7001", kRange, "", ""}, // stored 70..07001 would be reversed as text
        {"0", "7", kRange, "", ""},
        {"8", "7", kRange, "", ""},
        {"a", "7", kValues, "", ""},
        {"7", "", kValues, "", ""},
        {"8", "1234567", kTooLong, "", ""},
        {"9999999", "8", kRange, "", ""}, // the order is tested before the length
        {"8", "8", kNoCost, "", ""},      // 08 has a level-2 centre, so alone it names none
        {"7", "9", kNoCost, "", ""},
    };
    const RangeChecks c = checks();
    for (const RangeCase& k : cases) {
        SCOPED_TRACE(std::string(k.from) + ".." + k.to);
        const RangeChecks::Result r =
            c.checkCostRange(QString::fromLatin1(k.from), QString::fromLatin1(k.to));
        // Both are compared, so a refusal without a message fails, and so does an acceptance that
        // carries one.
        EXPECT_EQ(r.ok, k.message.isEmpty());
        EXPECT_EQ(r.message, k.message);
        if (r.ok) {
            EXPECT_EQ(r.from, QString::fromLatin1(k.storedFrom));
            EXPECT_EQ(r.to, QString::fromLatin1(k.storedTo));
        }
    }
}

// Bounds are filled to the four digits of D1, so 5..12 is stored as 0005..0012. The cost check
// answers 9999999..8 with the range message, while this one answers 12345..5 with the length
// message; the two orders of testing differ and must stay so.
TEST_P(RangeChecksTest, DetailRangesTestLengthBeforeOrder) {
    const RangeCase cases[] = {
        {"5", "12", {}, "0005", "0012"},  {"5", "5", {}, "0005", "0005"}, {"12", "5", kDetRange, "", ""},
        {"0", "5", kDetRange, "", ""},    {"x", "5", kDetValues, "", ""}, {"5", "-3", kDetValues, "", ""},
        {"12345", "5", kTooLong, "", ""}, // reversed and too long: the length is told
    };
    const RangeChecks c = checks();
    for (const RangeCase& k : cases) {
        SCOPED_TRACE(std::string(k.from) + ".." + k.to);
        const RangeChecks::Result r =
            c.checkDetailRange(QString::fromLatin1(k.from), QString::fromLatin1(k.to));
        EXPECT_EQ(r.ok, k.message.isEmpty());
        EXPECT_EQ(r.message, k.message);
        if (r.ok) {
            EXPECT_EQ(r.from, QString::fromLatin1(k.storedFrom));
            EXPECT_EQ(r.to, QString::fromLatin1(k.storedTo));
        }
    }
}

// The same code can get different answers in the two windows: the cost window refuses an inactive
// account, the detail window takes it, and each has its own wording for a wrong length.
TEST_P(RangeChecksTest, AccountCodesMustNameAccounts) {
    using W = RangeChecks::AgentWindow;
    struct Case {
        const char* code;
        QString costWindow, detailWindow; // message, "ok" when accepted
    };
    // Some refusals carry no message, so an empty text cannot mean acceptance here as it does in
    // RangeCase. Acceptance is spelled "ok", and silent stands for a refusal with an empty
    // message.
    const QString ok = QStringLiteral("ok"), silent;
    // The length must be 5 or 7 digits: 1010 has four and gets the length message. 1010209 has a
    // valid length, but no level-2 account 09 was seeded under 10102.
    const Case cases[] = {
        {"10101", ok, ok},
        {" 1010201 ", ok, ok},
        {"10102", kNoAgent, kNoAgent}, // has level-2 accounts: only with one of them
        {"1010209", kNoAgent, kNoAgent},
        {"10103", kNoAgent, ok}, // inactive subsidiary
        {"10201", kNoAgent, ok}, // inactive general account
        {"1010", QStringLiteral("طول كد حساب معين غلط است"), QStringLiteral("طول كد معين غلط است")},
        {"00000", silent, silent},
        {"1x101", silent, silent},
    };
    const RangeChecks c = checks();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        for (const auto& [window, expected] :
             {std::pair{W::Cost, k.costWindow}, std::pair{W::Detail, k.detailWindow}}) {
            const RangeChecks::Result r = c.checkAgentCode(QString::fromLatin1(k.code), window);
            EXPECT_EQ(r.ok ? ok : r.message, expected);
        }
    }
    // A general account code has three digits, and 102 is accepted although it is inactive. 103
    // fits the length but was not seeded.
    const std::pair<const char*, QString> mains[] = {{"101", ok},
                                                     {"102", ok},
                                                     {"103", QStringLiteral("حساب كل تعريف نشده است  ")},
                                                     {"10", QStringLiteral("طول كد حساب كل غلط است")},
                                                     {"1011", QStringLiteral("طول كد حساب كل غلط است")},
                                                     {"000", silent}};
    for (const auto& [code, expected] : mains) {
        const RangeChecks::Result r = c.checkMainCode(QString::fromLatin1(code));
        EXPECT_EQ(r.ok ? ok : r.message, expected) << code;
    }
}

// Keeps the order of the groups, so the comparisons below test the order as well as the content.
QStringList codes(const QList<DetailGroup>& groups) {
    QStringList out;
    for (const DetailGroup& g : groups)
        out << g.code;
    return out;
}

TEST_P(RangeChecksTest, ValidDetailGroupsFollowTheLinksAndFallBackToLevelOne) {
    const qint64 g1 = detailGroup(QStringLiteral("1"), QStringLiteral("اشخاص"));
    const qint64 g2 = detailGroup(QStringLiteral("2"), QStringLiteral("بايگاني"));
    const qint64 g3 = detailGroup(QStringLiteral("3"), QStringLiteral("پروژه"));
    const qint64 g4 = detailGroup(QStringLiteral("4"), QStringLiteral("كالا"));
    db().exec(QStringLiteral("UPDATE AccDetailsGroup SET Status = 0 WHERE Uniqueid = ?"), {g2});
    // An empty second argument ties the link to the subsidiary itself, an id there to one of its
    // level-2 accounts. The last argument is the link level: 1 is looked for by fnc_ValidDet1, 2
    // by fnc_ValidDet2.
    link(a1, QVariant(), g1, 1);
    link(a1, QVariant(), g2, 1); // inactive: never offered
    link(a1, QVariant(), g3, 2);
    link(a2, QVariant(), g1, 1);
    link(a2, QVariant(), g4, 2);
    link(a2, s2, g3, 1); // 10102-02 has links of its own, 10102-01 has none

    struct Case {
        const char* code;
        QStringList level1, level2;
    };
    // 1010201 has no links, so it gets those of 10102: group 1 and group 4. 1010202 has one link
    // of its own, at level 1, and that ends the fallback for both levels: its second list is empty
    // and does not borrow group 4. 10103 has no links and 99999 names no account; both give empty
    // lists.
    const Case cases[] = {
        {"10101", {QStringLiteral("1")}, {QStringLiteral("3")}},
        {"1010201", {QStringLiteral("1")}, {QStringLiteral("4")}},
        {"1010202", {QStringLiteral("3")}, {}},
        {"10102", {QStringLiteral("1")}, {QStringLiteral("4")}},
        {"10103", {}, {}},
        {"99999", {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(codes(fnc_ValidDet1(*conn, QString::fromLatin1(k.code))), k.level1);
        EXPECT_EQ(codes(fnc_ValidDet2(*conn, QString::fromLatin1(k.code))), k.level2);
    }
    // codes() drops the id and the description, so one result is looked at in full. The size is
    // asserted first because the next lines index the list.
    const QList<DetailGroup> one = fnc_ValidDet1(*conn, QStringLiteral("10101"));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].id, g1);
    EXPECT_EQ(one[0].description, QStringLiteral("اشخاص"));
}

DAFTAR_ENGINES(RangeChecksTest);

} // namespace
