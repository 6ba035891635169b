/*
 * Checks the report's arithmetic and the order in which items are valued, without a database.
 * Percentages are compared as exact amounts of four decimals. The ordering tests pass small lists
 * of items and read the result as positions in the list, with an empty result meaning refusal.
 */
#include "server/reports/special/SpecialReportValues.h"

#include <gtest/gtest.h>

namespace {

using namespace server::srep;

Money m(const char* text) {
    return *Money::read(QString::fromLatin1(text));
}

TEST(SpecialReportValues, APercentageOfAnAmountIsExactAndRoundsHalfAwayFromZero) {
    const struct {
        const char *amount, *percent, *expected;
    } cases[] = {
        {"40", "33.3333", "13.3333"}, // 13.33332
        {"0.0001", "50", "0.0001"},   // half a ten-thousandth rounds up
        {"-0.0001", "50", "-0.0001"}, // and away from zero below it
        {"0.0001", "49.9999", "0"},
        {"1500", "-10", "-150"},                                 // a percentage may be negative
        {"1500", "250", "3750"},                                 // or above a hundred
        {"922337203685477.5807", "100", "922337203685477.5807"}, // the product needs more than 64 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentOf(m(c.amount), m(c.percent)), m(c.expected)) << c.amount << " " << c.percent;
    EXPECT_THROW(percentOf(Money::max(), m("200")), MoneyOverflow);
}

// Builds an item that has just an id and terms, the parts the ordering needs.
Item item(qint64 id, QList<qint64> terms) {
    Item i;
    i.defId = id;
    for (qint64 t : terms)
        i.terms << Term{0, t, false};
    return i;
}

TEST(SpecialReportValues, TermsAreValuedFirstAndCyclesOrTooDeepChainsAreNamed) {
    // 1 uses 2 and 3, 3 uses 2.
    const QList<Item> dag = {item(1, {2, 3}), item(2, {}), item(3, {2})};
    // These are positions, not ids: item 2 comes first, then item 3, which uses it, then item 1,
    // which uses both.
    EXPECT_EQ(valuationOrder(dag), QList<int>({1, 2, 0}));

    qint64 offender = 0;
    // Any item may be named as the offender; the test asks just for a non-zero id.
    EXPECT_TRUE(valuationOrder({item(1, {2}), item(2, {3}), item(3, {1})}, &offender).isEmpty());
    EXPECT_NE(offender, 0);

    QList<Item> chain;
    // The last item's term is not in the list, yet the order is still given. Two more items make
    // the chain too deep.
    for (int i = 1; i <= kMaxFormulaDepth + 1; ++i)
        chain << item(i, {i + 1});
    EXPECT_FALSE(valuationOrder(chain).isEmpty());
    chain << item(kMaxFormulaDepth + 2, {kMaxFormulaDepth + 3}) << item(kMaxFormulaDepth + 3, {});
    EXPECT_TRUE(valuationOrder(chain).isEmpty());
}

} // namespace
