/*
 * Runs a table of marked turnover rows through planMatches, which needs no database here, and
 * compares the whole plan: acceptance, message, title and the pairs to store. The rows are split
 * by which amount they carry; one side must hold a single row, the pivot, and the rows of the
 * other side are paired with it for their own amounts. A selection that breaks a rule yields one
 * message and no pairs. Small builders keep a table entry short, and a single loop at the end
 * checks the entries alike.
 */
#include "inquiry/matching/MatchPlan.h"

#include <gtest/gtest.h>

namespace {

using inquiry::MatchGuards;
using inquiry::MatchPair;
using inquiry::TurnoverRow;

Money rials(qint64 r) {
    return Money::fromRials(r);
}

// A marked row of subsidiary 10101 in 1404 with its key, debit and credit.
TurnoverRow row(qint64 key, qint64 debit, qint64 credit, const QString& date = QStringLiteral("040110")) {
    // The default date starts with 04, which the plan reads as 1404, the year in the guards; the
    // cases of another year pass dates starting with 03 or 05. The detail code stays empty, so two
    // rows built here belong to the same account unless withDetail changes one.
    TurnoverRow r;
    r.key = key;
    r.date = date;
    r.generalCode = QStringLiteral("101");
    r.subsidiaryCode = QStringLiteral("01");
    r.debit = rials(debit);
    r.credit = rials(credit);
    return r;
}

// Takes the row by value and returns the changed copy, so it can wrap row() inside the table.
TurnoverRow withDetail(TurnoverRow r, const QString& detail) {
    r.detailCode = detail;
    return r;
}

// The debit key comes before the credit key whichever side is the pivot. The last two amounts are
// the full ones the rows showed, not what is left: a debit of 1000 against credits of 300 and 500
// shows 1000 in both pairs.
MatchPair pair(qint64 debit, qint64 credit, qint64 amount, qint64 debitShown, qint64 creditShown) {
    return {debit, credit, rials(amount), rials(debitShown), rials(creditShown)};
}

// These texts are compared character by character, spacing included. They are spelled with Arabic
// yeh and kaf, so retyping them with the Persian letters would make the comparisons fail.
const QString kYear = QStringLiteral("شما مجازيد فقط اسناد سال مالي جاري راآناليز كنيد");
const QString kBoth = QStringLiteral("تعداد بدهكاري و بستانكاري هر دو بيشتر از 1 است.تعداد يا بدهكار و يا "
                                     "بستانكار مي بايد 1 باشد.");
const QString kNoDebit = QStringLiteral("مبلغ بدهكاري براي تسويه مشخص نمي باشد.مبلغ بدهكاري را مشخص نماييد.");
const QString kNoCredit =
    QStringLiteral("مبلغ بستانكاري براي تسويه مشخص نمي باشد.مبلغ بستانكاري را مشخص نماييد.");
const QString kDebits =
    QStringLiteral("مبلغ كل بدهكاري ها بزرگتر از بستانكاري است.يكي از بدهكاري ها را حذف نماييد.");
const QString kCredits =
    QStringLiteral("مبلغ كل بستانكاري ها بزرگتر از بدهكاري است.يكي از بستانكاري ها را حذف نماييد.");
const QString kAccounts = QStringLiteral(
    "كد حسابهاي معين، تفصيلي و مركز ارزش در آناليز حساب بايد يكسان باشند.تطابق حسابها را رعايت نماييد.");

// Either pairs or refusal is filled in, not both: an empty refusal means the selection is expected
// to be accepted.
struct Case {
    const char* name;
    QList<TurnoverRow> marked;
    MatchGuards guards;
    QList<MatchPair> pairs; // expected when accepted
    QString refusal;        // expected when refused
};

TEST(MatchPlanTest, PairsTheMarkedRowsAgainstOnePivotOrRefusesTheWholeSelection) {
    const MatchGuards guards{1404, false, false};
    // The first flag admits rows of other years and the second admits rows of differing accounts.
    // Each is switched on alone, so an accepted case shows which guard it lifted.
    const MatchGuards anyYear{1404, true, false}, anyAccount{1404, false, true};
    const QList<Case> cases{
        {"one debit against a smaller credit",
         {row(1, 1000, 0), row(2, 0, 600)},
         guards,
         {pair(1, 2, 600, 1000, 600)},
         QString()},
        {"one debit against credits within it",
         {row(1, 1000, 0), row(2, 0, 300), row(3, 0, 500)},
         guards,
         {pair(1, 2, 300, 1000, 300), pair(1, 3, 500, 1000, 500)},
         QString()},
        {"credits beyond the debit", {row(1, 1000, 0), row(2, 0, 600), row(3, 0, 500)}, guards, {}, kCredits},
        {"a credit pivot settling two debits",
         {row(1, 400, 0), row(2, 0, 1000), row(3, 600, 0)},
         guards,
         {pair(1, 2, 400, 400, 1000), pair(3, 2, 600, 600, 1000)},
         QString()},
        {"one row a side: the credit is the pivot, the smaller amount is matched",
         {row(1, 0, 1000), row(2, 600, 0)},
         guards,
         {pair(2, 1, 600, 600, 1000)},
         QString()},
        {"debits beyond the credit", {row(1, 700, 0), row(2, 0, 1000), row(3, 600, 0)}, guards, {}, kDebits},
        {"several rows on both sides",
         {row(1, 100, 0), row(2, 100, 0), row(3, 0, 100), row(4, 0, 100)},
         guards,
         {},
         kBoth},
        {"no debit marked", {row(1, 0, 100), row(2, 0, 0)}, guards, {}, kNoDebit},
        {"no credit marked", {row(1, 100, 0)}, guards, {}, kNoCredit},
        {"a row of another year",
         {row(1, 1000, 0), row(2, 0, 600, QStringLiteral("030110"))},
         guards,
         {},
         kYear},
        {"another year allowed",
         {row(1, 1000, 0), row(2, 0, 600, QStringLiteral("030110"))},
         anyYear,
         {pair(1, 2, 600, 1000, 600)},
         QString()},
        // The year is checked before the counts: the first rule that fails is told.
        {"another year before the counts", {row(1, 0, 100, QStringLiteral("050101"))}, guards, {}, kYear},
        {"another account found on the third row",
         {row(1, 1000, 0), row(2, 0, 300), withDetail(row(3, 0, 500), QStringLiteral("0101"))},
         guards,
         {},
         kAccounts},
        {"other accounts allowed",
         {row(1, 1000, 0), row(2, 0, 300), withDetail(row(3, 0, 500), QStringLiteral("0101"))},
         anyAccount,
         {pair(1, 2, 300, 1000, 300), pair(1, 3, 500, 1000, 500)},
         QString()},
        {"a row without amounts is compared but stores nothing",
         {row(1, 1000, 0), row(2, 0, 0), row(3, 0, 600)},
         guards,
         {pair(1, 3, 600, 1000, 600)},
         QString()},
        {"a row without amounts of another account",
         {row(1, 1000, 0), withDetail(row(2, 0, 0), QStringLiteral("0001")), row(3, 0, 600)},
         guards,
         {},
         kAccounts},
    };
    // Limits worth keeping in mind when adding a case: credits of 600 and 500 make 1100 and exceed
    // a debit of 1000, so the selection is refused, while 300 and 500 make 800 and pass, leaving
    // 200 of the debit open.
    for (const Case& c : cases) {
        // The cases share the expectations below, so only this name tells which one failed.
        SCOPED_TRACE(c.name);
        const inquiry::MatchPlan plan = inquiry::planMatches(c.marked, c.guards);
        EXPECT_EQ(plan.ok, c.refusal.isEmpty());
        EXPECT_EQ(plan.message, c.refusal);
        EXPECT_EQ(plan.title, c.refusal.isEmpty() ? QString() : QStringLiteral("امكان تسويه وجود ندارد."));
        // Compared for refused cases too, where the expected list is empty: a refused plan must
        // not carry the pairs found before the rule failed. The order of the pairs counts as well,
        // and it follows the order of the marked rows.
        EXPECT_EQ(plan.pairs, c.pairs);
    }
}

} // namespace
