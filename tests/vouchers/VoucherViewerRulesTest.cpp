/*
 * Checks the voucher viewer's row rules as plain functions, with no window or database: where
 * Enter leads, which row ids a save keeps, which removed rows are queued for deletion, how a
 * payment order is read and which rows lack a follow-up. Rows start as lists of cell texts; the
 * save and follow-up checks first turn them into VoucherRow objects, while the deletion check
 * reads the cells directly. List navigation is the exception, since it moves the current row of a
 * real FlexGrid.
 */
#include "tests/support/QtPrinters.h"
#include "vouchers/viewer/ViewerRules.h"

#include "platform/grid/FlexGrid.h"
#include "vouchers/widgets/ListWidgets.h"

#include <gtest/gtest.h>

using namespace vouchers::rows;
using namespace vouchers::viewer;
using vouchers::VoucherRow;

namespace {

// The cells are positional: account, debit, credit, then flags for detail, cost centre, follow-up,
// currency and quantity. A wrong order still compiles, because they are all strings.
struct EnterCase {
    const char* what;
    EnterCells row;
    int col;
    EnterMove::Kind kind;
    // Compared only when kind is ToColumn; the -1 in the other cases is a filler.
    int to;
};

// Where the viewer's Enter differs from the editor's: the subsidiary never leads to the cost
// centre, and an amount cell is judged by its own value.
TEST(VoucherViewerRulesTest, EnterOrder) {
    // Two cases share one row with debit 0, credit 500 and the follow-up flag set: Enter on Debit
    // just moves on, while Enter on Credit goes to FollowDate. With debit 10 and the currency,
    // quantity and follow-up flags all 1, Currency comes first; quantity alone leads to DebitQty.
    const QList<EnterCase> cases{
        {"no subsidiary goes to the detail",
         {"", "", "", "0", "0", "0", "0", "0"},
         Agent,
         EnterMove::ToColumn,
         Detail},
        {"subsidiary with detail",
         {"10201", "", "", "1", "1", "0", "0", "0"},
         Agent,
         EnterMove::ToColumn,
         Detail},
        {"subsidiary with a centre only skips it",
         {"10101", "", "", "0", "1", "0", "0", "0"},
         Agent,
         EnterMove::ToColumn,
         Desc},
        {"detail with a centre",
         {"10201", "", "", "1", "1", "0", "0", "0"},
         Detail,
         EnterMove::ToColumn,
         Cost},
        {"zero debit with a credit moves on",
         {"10101", "0", "500", "0", "0", "1", "0", "0"},
         Debit,
         EnterMove::NextVisible,
         -1},
        {"credit of its own takes the follow-up",
         {"10101", "0", "500", "0", "0", "1", "0", "0"},
         Credit,
         EnterMove::ToColumn,
         FollowDate},
        {"debit with a currency",
         {"10101", "10", "", "0", "0", "1", "1", "1"},
         Debit,
         EnterMove::ToColumn,
         Currency},
        {"debit with quantities",
         {"10101", "10", "", "0", "0", "0", "0", "1"},
         Debit,
         EnterMove::ToColumn,
         DebitQty},
        {"debit without flags ends the row",
         {"10101", "10", "", "0", "0", "0", "0", "0"},
         Debit,
         EnterMove::NextRow,
         -1},
        {"currency amount as the editor",
         {"10101", "10", "", "0", "0", "1", "1", "0"},
         CurrencyAmount,
         EnterMove::ToColumn,
         FollowDate},
        {"description to the next shown column",
         {"10101", "", "", "0", "0", "0", "0", "0"},
         Desc,
         EnterMove::NextVisible,
         -1},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.what);
        const EnterMove m = vouchers::viewer::enterMove(c.row, c.col);
        EXPECT_EQ(m.kind, c.kind);
        if (c.kind == EnterMove::ToColumn) {
            EXPECT_EQ(m.col, c.to);
        }
    }
}

// The moves of the lists the editor and the viewer move over.
TEST(VoucherViewerRulesTest, NavigationStopsAtTheEndsOnlyForNextAndPrevious) {
    struct Case {
        Move move;
        int current;
        // Empty means the move is refused: the call returns false and the current row stays.
        std::optional<int> target;
    };
    const QList<Case> cases{
        {Move::First, 3, 1},    {Move::First, 1, 1},
        {Move::Last, 1, 4},     {Move::Last, 4, 4},
        {Move::Next, 2, 3},     {Move::Next, 4, std::nullopt},
        {Move::Previous, 2, 1}, {Move::Previous, 1, std::nullopt},
    };
    FlexGrid g;
    g.setCols(2);
    // Row 0 is the header, so the data rows are 1 to 4. First on row 1 and Last on row 4 still
    // return true, although the row does not change.
    g.setRows(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.move) * 10 + c.current);
        // Set again for each case, so no case depends on where the previous one ended.
        g.setRow(c.current);
        const bool moved = vouchers::listparts::moveListRow(g, c.move);
        EXPECT_EQ(moved, c.target.has_value());
        EXPECT_EQ(vouchers::listparts::currentListRow(g), c.target.value_or(c.current));
    }
    FlexGrid empty;
    // With only the header left, even First has no target and the current row stays 0.
    empty.setRows(1);
    EXPECT_FALSE(vouchers::listparts::moveListRow(empty, Move::First));
    EXPECT_EQ(vouchers::listparts::currentListRow(empty), 0);
}

// Fills all kColumns cells with empty text first, because assigning by column index needs the cell
// to exist.
QStringList row(const QString& id, const QString& master) {
    QStringList r;
    for (int c = 0; c < kColumns; ++c)
        r << QString();
    r[RowId] = id;
    r[MasterId] = master;
    return r;
}

// A row carrying another voucher's ids goes in as a new row and is never queued for deletion.
TEST(VoucherViewerRulesTest, RowsOfAnotherVoucherAreSentAsNewRows) {
    QList<VoucherRow> rows;
    for (const QStringList& r : {row("11", "5"), row("12", "6"), row("", ""), row("13", "")})
        rows << VoucherRow::fromCells(r);
    const QList<VoucherRow> sent = rowsToSend(rows, 5);
    // Stops here on a wrong size, as the indexing below would run past the list.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0].rowId, 11);
    EXPECT_EQ(sent[1].rowId, 0);
    // Only the row id is cleared; the foreign master id 6 stays on the row.
    EXPECT_EQ(sent[1].masterId, 6);
    EXPECT_EQ(sent[2].rowId, 0);
    // Row id 13 with a blank master id does not match voucher 5 either, so it too becomes 0.
    EXPECT_EQ(sent[3].rowId, 0);

    EXPECT_TRUE(queuesDeletion(row("11", "5"), 5));
    EXPECT_TRUE(queuesDeletion(row("1", "5"), 5));
    EXPECT_FALSE(queuesDeletion(row("12", "6"), 5));
    // A row without an id was never stored, so there is nothing to delete even though its master
    // id matches.
    EXPECT_FALSE(queuesDeletion(row("", "5"), 5));
}

TEST(VoucherViewerRulesTest, PaymentOrderAndFollowUps) {
    // Surrounding blanks are trimmed before the comparison, so " 0 " counts as no payment order.
    EXPECT_EQ(payOrderNumber(QStringLiteral(" 0 ")), QString());
    EXPECT_EQ(payOrderNumber(QString()), QString());
    EXPECT_EQ(payOrderNumber(QStringLiteral(" 1203 ")), QStringLiteral("1203"));

    QStringList asks = row("1", "5"), answered = asks, noAccount = asks, noFlag = asks;
    asks[Agent] = answered[Agent] = noFlag[Agent] = QStringLiteral("10201");
    asks[HasFollowUp] = answered[HasFollowUp] = noAccount[HasFollowUp] = QStringLiteral("1");
    noFlag[HasFollowUp] = QStringLiteral("0");
    // The number alone answers the follow-up; FollowDate stays blank in this row.
    answered[FollowNo] = QStringLiteral("12");
    QList<VoucherRow> rows;
    for (const QStringList& r : {answered, asks, noAccount, noFlag, asks})
        rows << VoucherRow::fromCells(r);
    // Positions count from 1. Rows 2 and 5 have an account, the flag and no number; row 3 lacks
    // the account and row 4 has the flag at 0.
    EXPECT_EQ(missingFollowUps(rows), (QList<int>{2, 5}));
}

} // namespace
