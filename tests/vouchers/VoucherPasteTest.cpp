/*
 * Follows pasted voucher rows from clipboard text to stored rows, in four stages: the silent check
 * of one row against a fake chart of accounts, the reading of amount texts, copy and paste on a
 * bare grid, and the editor window with a database. Paste writes only the typed columns, the check
 * then sets the flags from the subsidiary and empties bad codes, and refusals go to an error
 * window instead of message boxes. The first three stages need no database. The window tests
 * depend on keyboard focus and on the shared clipboard, so their steps must keep their order.
 */
#include "tests/vouchers/FakeRowChecks.h"
#include "tests/vouchers/VoucherEditorCommandsFixture.h"

#include "vouchers/voucher/RowPaste.h"
#include "vouchers/voucher/SilentCheck.h"
#include "vouchers/voucher/VoucherRules.h"
#include "vouchers/widgets/Frmerrn.h"
#include "vouchers/widgets/VoucherGrid.h"

#include <map>

using namespace vouchers;
using namespace vouchers::rows;
using vouchers::testing::FakeChart;
using vouchers::testing::Row;

namespace {

// ---- the silent check ----------------------------------------------------------------------

class SilentCheckTest : public ::testing::Test {
protected:
    // Three subsidiaries with different needs: 10101 is left at the defaults, 10201 takes a detail
    // and a follow-up, and 60101 takes a centre, a quantity and a currency.
    void SetUp() override {
        chart.agents[QStringLiteral("10101")] = ChartChecks::Agent{};
        ChartChecks::Agent receivable;
        receivable.detailLevels = 1;
        receivable.followUp = 1;
        chart.agents[QStringLiteral("10201")] = receivable;
        ChartChecks::Agent expense;
        expense.hasCost = true;
        expense.quantity = 1;
        expense.currency = 1;
        chart.agents[QStringLiteral("60101")] = expense;
        // 09 is left out on purpose: it stands for a centre that does not exist, while 02 exists
        // but lies outside the ranges of 60101.
        chart.costs = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("0101")};
    }
    // Checks the shared row as grid row 3, the number that must come back in the error line.
    // Amounts are judged only on request.
    ErrorLine check(bool amounts = false) { return silent.checkRow(row, 3, amounts); }

    FakeChart chart;
    QStringList described;
    // Declared after chart and described because members are initialised in that order and the
    // check is built on the chart. The first two lengths are the levels of a centre, the last two
    // those of a detail: centres fill up to 2 or 2+2=4 digits, details to 4 or 4+3=7.
    SilentCheck silent{
        chart, CodeLengths{2, 2, 4, 3},
        [this](const QString& a, const QString& d, const QString& c) -> std::optional<AccountDescs> {
            // Keeps each lookup as subsidiary/detail/centre, so a test can see which codes the
            // names were asked for.
            described << a + QLatin1Char('/') + d + QLatin1Char('/') + c;
            // The blanks around the first name are deliberate: the row is expected to hold it
            // trimmed.
            return AccountDescs{QStringLiteral(" كل "), QStringLiteral("معين"), d, c};
        }};
    Row row;
};

TEST_F(SilentCheckTest, DetailIsPaddedToTheLevelLengths) {
    struct Case {
        const char* typed;
        const char* checked;
    };
    // One digit fills up to the first level, 4. Five digits are too long for that and fill up to
    // 7. Nine digits exceed both levels and stay as typed.
    const Case cases[] = {{"7", "0007"},
                          {"12345", "0012345"},
                          {"1234", "1234"},
                          {"1234567", "1234567"},
                          {"123456789", "123456789"}};
    for (const Case& c : cases) {
        row = Row();
        // Without clearing the log, a call from an earlier case could satisfy the check below.
        chart.calls.clear();
        row.cells[Agent] = QStringLiteral("10201");
        row.cells[Detail] = QString::fromLatin1(c.typed);
        // Only the padded code is entered in the chart, so a lookup with the code as typed would
        // not find it. The value 0 marks a detail that is accepted.
        chart.details[{QStringLiteral("10201"), QString::fromLatin1(c.checked)}] = 0;
        const ErrorLine line = check();
        EXPECT_EQ(row.cells[Detail], QString::fromLatin1(c.checked)) << c.typed;
        EXPECT_TRUE(chart.calls.contains(QStringLiteral("det 10201 ") + QString::fromLatin1(c.checked)))
            << c.typed;
        EXPECT_TRUE(line.isEmpty()) << c.typed;
    }
}

TEST_F(SilentCheckTest, SubsidiaryThatDoesNotExistIsEmptiedAndNamed) {
    row.cells[Agent] = QStringLiteral("99999");
    // Both flags start at 1 so that their reset to 0 can be seen; a row without a subsidiary must
    // not go on demanding a detail or a centre.
    row.cells[HasDetail] = QStringLiteral("1");
    row.cells[HasCost] = QStringLiteral("1");
    const ErrorLine line = check();
    EXPECT_EQ(line.row, 3);
    EXPECT_EQ(line.agent, QStringLiteral("حساب معين نادرست است"));
    // One mistake gives one message: the codes that depend on the missing subsidiary are not
    // reported as well.
    EXPECT_TRUE(line.cost.isEmpty() && line.detail.isEmpty() && line.amount.isEmpty());
    EXPECT_EQ(row.cells[Agent], QString());
    EXPECT_EQ(row.cells[HasDetail], QStringLiteral("0"));
    EXPECT_EQ(row.cells[HasCost], QStringLiteral("0"));
}

// The flags come from the row's own subsidiary, whatever the pasted row carried.
TEST_F(SilentCheckTest, FlagsAreSetFromTheSubsidiary) {
    row.cells[Agent] = QStringLiteral("60101");
    // Relies on the flag columns lying side by side from HasDetail to HasQuantity. All start at 0,
    // so a 1 below can only come from the check.
    for (int col = HasDetail; col <= HasQuantity; ++col)
        row.cells[col] = QStringLiteral("0");
    check();
    EXPECT_EQ(row.cells[HasCost], QStringLiteral("1"));
    EXPECT_EQ(row.cells[HasCurrency], QStringLiteral("1"));
    EXPECT_EQ(row.cells[HasQuantity], QStringLiteral("1"));
    // SetUp gives 60101 no follow-up setting of its own, so this 1 comes with the default.
    EXPECT_EQ(row.cells[HasFollowUp], QStringLiteral("1"));
    EXPECT_EQ(row.cells[HasDetail], QStringLiteral("0"));
    EXPECT_EQ(row.cells[MainDesc], QStringLiteral("كل"));
    // A single lookup, made with the row's own subsidiary.
    EXPECT_EQ(described, (QStringList{QStringLiteral("60101//")}));
}

// The subsidiary is checked first, so the detail and the centre are judged by the row's own.
TEST_F(SilentCheckTest, CodesOfTheRowAreJudgedByItsSubsidiary) {
    struct Case {
        const char* agent;
        const char* detail;
        const char* cost;
        const char* detailAfter;
        const char* costAfter;
        const char* detailLine;
        const char* costLine;
    };
    // With centre levels of 2 and 2 digits, 1 becomes 01 and 101 becomes 0101. Both 09 and 02 are
    // emptied, but with different messages: 09 is unknown, 02 is merely out of range for 60101.
    const Case cases[] = {
        // A detail of another subsidiary; a centre for a subsidiary that takes none.
        {"10101", "0101", "01", "", "", "حساب تفصيلي نادرست است", "مركز ارزش نادرست است"},
        {"10201", "0101", "", "0101", "", "", ""},
        {"60101", "", "1", "", "01", "", ""},
        {"60101", "", "101", "", "0101", "", ""},
        {"60101", "", "09", "", "", "", "مركز ارزش نادرست است"},
        // Outside the subsidiary's ranges: the range's own word.
        {"60101", "", "02", "", "", "", "خارج از محدوده"},
    };
    chart.details[{QStringLiteral("10201"), QStringLiteral("0101")}] = 0;
    // The same detail is entered for both subsidiaries, here with a refusing value, so the result
    // turns on the subsidiary and not on the code.
    chart.details[{QStringLiteral("10101"), QStringLiteral("0101")}] = -2;
    for (const Case& c : cases) {
        row = Row();
        row.cells[Agent] = QString::fromUtf8(c.agent);
        row.cells[Detail] = QString::fromUtf8(c.detail);
        row.cells[Cost] = QString::fromUtf8(c.cost);
        const ErrorLine line = check();
        const std::string at = std::string(c.agent) + "/" + c.detail + "/" + c.cost;
        EXPECT_EQ(row.cells[Detail], QString::fromUtf8(c.detailAfter)) << at;
        EXPECT_EQ(row.cells[Cost], QString::fromUtf8(c.costAfter)) << at;
        EXPECT_EQ(line.detail, QString::fromUtf8(c.detailLine)) << at;
        EXPECT_EQ(line.cost, QString::fromUtf8(c.costLine)) << at;
        // The subsidiary is right in every case; a bad detail or centre must not be blamed on it.
        EXPECT_TRUE(line.agent.isEmpty()) << at;
    }
}

TEST_F(SilentCheckTest, PastedAmountsHoldExactlyOneSide) {
    struct Case {
        const char* debit;
        const char* credit;
        bool amounts;
        bool wrong;
    };
    // One side filled passes, whichever it is; none or both is wrong. The last case repeats 0 and
    // 0 without the amounts check and must raise nothing.
    const Case cases[] = {{"1,500", "0", true, false},
                          {"", "20", true, false},
                          {"0", "0", true, true},
                          {"5", "5", true, true},
                          {"0", "0", false, false}};
    for (const Case& c : cases) {
        row = Row();
        row.cells[Agent] = QStringLiteral("10101");
        row.cells[Debit] = QString::fromLatin1(c.debit);
        row.cells[Credit] = QString::fromLatin1(c.credit);
        EXPECT_EQ(check(c.amounts).amount.isEmpty(), !c.wrong) << c.debit << " " << c.credit;
    }
}

// A failing call empties nothing: its error takes the place of the code's message.
TEST_F(SilentCheckTest, FailingCallKeepsTheCodeAndSaysWhy) {
    // Makes one chart call fail at a time. The assignment replaces the previous name, so only the
    // call under test is failing.
    for (const char* call : {"agent", "det", "cost"}) {
        row = Row();
        chart.failing = QString::fromLatin1(call);
        row.cells[Agent] = QStringLiteral("60101");
        row.cells[Detail] = QStringLiteral("0001");
        row.cells[Cost] = QStringLiteral("01");
        const ErrorLine line = check();
        EXPECT_EQ(row.cells[Agent], QStringLiteral("60101")) << call;
        // Picks the part of the error line that belongs to the failing call, where the connection
        // error must appear.
        const QString& said = chart.failing == QLatin1String("agent") ? line.agent
                              : chart.failing == QLatin1String("det") ? line.detail
                                                                      : line.cost;
        EXPECT_EQ(said, QStringLiteral("قطع ارتباط")) << call;
        // The detail is compared only when its own call fails: 0001 is not entered for 60101, so
        // in the other rounds the chart itself may reject it.
        if (chart.failing != QLatin1String("det")) {
            EXPECT_EQ(row.cells[chart.failing == QLatin1String("agent") ? Agent : Cost],
                      chart.failing == QLatin1String("agent") ? QStringLiteral("60101")
                                                              : QStringLiteral("01"))
                << call;
        } else {
            EXPECT_EQ(row.cells[Detail], QStringLiteral("0001"));
        }
    }
}

// ---- one reading of a cell's number -------------------------------------------------------------

// The checks, the sums and the save read a pasted "1,500" as 1500 alike; a text that is not wholly
// an amount is none, never its leading part or 0.
TEST(VoucherCellNumbers, GroupedAmountsReadAsOneNumber) {
    struct Case {
        const char* text;
        const char* amount; // nullptr: no amount
    };
    // The limit is a signed 64-bit count of ten-thousandths: 922337203685477.5807 is the largest
    // amount and one step more is refused. 0.50000 passes because its extra digits are zeros,
    // while 0.00001 needs a fifth decimal. Separators must stand between digits, so "1," and ",5"
    // fail. Persian digits and the Arabic separators read like the Latin ones.
    const Case cases[] = {{"1,500", "1500"},
                          {"1,500,000", "1500000"},
                          {"-1,200.5", "-1200.5"},
                          {"12.5", "12.5"},
                          {" 7 ", "7"},
                          {"", "0"},
                          {"۱۲۵۰", "1250"},
                          {"١٬٢٥٠٫٥", "1250.5"},
                          {"922,337,203,685,477.5807", "922337203685477.5807"},
                          {"0.50000", "0.5"},
                          {"1,500kg", nullptr},
                          {"1,", nullptr},
                          {",5", nullptr},
                          {"x", nullptr},
                          {"1e20", nullptr},
                          {"0.00001", nullptr},
                          {"1234567890123456", nullptr},
                          {"922337203685477.5808", nullptr}};
    for (const Case& c : cases) {
        const std::optional<Money> m = readAmountCell(QString::fromUtf8(c.text));
        // Stops at the first case that disagrees on whether there is an amount at all; the value
        // is compared only where there is one.
        ASSERT_EQ(m.has_value(), c.amount != nullptr) << c.text;
        if (m) {
            EXPECT_EQ(m->toString(), QString::fromLatin1(c.amount)) << c.text;
        }
    }
    // The same text seen by the Enter key: the debit counts as filled, and with no currency,
    // follow-up or quantity to ask for, the cursor goes to the next row.
    EnterCells row;
    row.agent = QStringLiteral("10101");
    row.debit = QStringLiteral("1,500");
    row.hasCurrency = row.hasFollowUp = row.hasQuantity = QStringLiteral("0");
    EXPECT_EQ(enterMove(row, Debit).kind, EnterMove::NextRow);
    // The same text seen by the save: a debit of "1,500" must balance a credit of "1500". Read
    // only up to the comma it would be 1, and the voucher would be refused as unbalanced.
    VoucherDraft d;
    d.date = QStringLiteral("050101");
    d.type = QStringLiteral("1");
    QStringList debit(kColumns), credit(kColumns);
    debit[Agent] = QStringLiteral("10101");
    debit[Debit] = QStringLiteral("1,500");
    debit[HasDetail] = debit[HasCost] = QStringLiteral("0");
    // Starts as a copy of the debit row, so the two differ in nothing but the side of the amount.
    credit = debit;
    credit[Debit] = QString();
    credit[Credit] = QStringLiteral("1500");
    d.rows = {VoucherRow::fromCells(debit), VoucherRow::fromCells(credit)};
    const std::optional<Refusal> r = validateVoucher(
        d, 1405, [](const QString&, double) { return std::optional<QString>(QString()); },
        [] { return QString(); });
    EXPECT_FALSE(r.has_value()) << (r ? r->message.toStdString() : std::string());
}

// ---- copy and paste ------------------------------------------------------------------------

const QList<ComboItem> kCurrencies{{QStringLiteral("1"), QStringLiteral("دلار")},
                                   {QStringLiteral("2"), QStringLiteral("يورو")}};

// A rows grid laid out as the editors lay it out, with two stored rows of voucher 40.
void layOut(FlexGrid& g, const QString& setting = QString()) {
    g.setRows(3);
    grid::blankGrid(g, setting, kCurrencies);
    // The texts stand in grid column order: counter 1, row id 501, voucher 40 and so on. A column
    // added in the middle would shift everything behind it.
    const QStringList one{"1", "501", "40", "1", "",  "0101",   "10201", "فروش", "1500", "0",
                          "1", "12",  "7",  "",  "",  "850312", "77",    "",     "",     "",
                          "",  "",    "1",  "0", "1", "1",      "0",     "0"};
    QStringList two = one;
    // The second row is the other half of the voucher: 1500 on the credit side, with no detail and
    // no currency.
    two[RowId] = QStringLiteral("502");
    two[Detail] = QString();
    two[Agent] = QStringLiteral("40101");
    two[Debit] = QStringLiteral("0");
    two[Credit] = QStringLiteral("1500");
    two[Currency] = QString();
    g.setRowTexts(1, one);
    g.setRowTexts(2, two);
}

// Copy takes the display text: the stored 1500 leaves as "1,500" and currency 1 as its name. Paste
// has to undo both.
TEST(VoucherRowCopy, CopiesTheShownDataColumnsAsShown) {
    FlexGrid g;
    layOut(g);
    paste::FlexRowGrid rows(g);
    // The block runs from row 1, column 0 to row 2 and the last column, so it also covers columns
    // that copy must leave out.
    const QString text = paste::copyText(rows, {1, 0, 2, kColumns - 1});
    // Rows are separated by a carriage return and cells by a tab, the form the paste tests feed
    // back in.
    const QStringList lines = text.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 2);
    // Centre to follow-up number, without the fixed, the user and the hidden columns.
    EXPECT_EQ(lines[0].split(QLatin1Char('\t')),
              (QStringList{"", "0101", "10201", "فروش", "1,500", "0", "دلار", "12", "", "", "850312", "77"}));
    // A block inside one row has no row separator at its end.
    EXPECT_EQ(paste::copyText(rows, {1, Desc, 1, Debit}), QStringLiteral("فروش\t1,500"));
    // Hidden optional columns are no part of the form either.
    FlexGrid narrow;
    // With this setting the block from description to currency amount gives three cells; in the
    // full grid the currency and its amount would follow.
    layOut(narrow, QStringLiteral("01111"));
    EXPECT_EQ(paste::copyText(paste::FlexRowGrid(narrow), {1, Desc, 1, CurrencyAmount}),
              QStringLiteral("فروش\t1,500\t0"));
}

TEST(VoucherRowCopy, PastePutsEveryValueIntoItsOwnColumn) {
    FlexGrid from, to;
    layOut(from);
    // A heading and one data row, one row too few for the two that are pasted.
    to.setRows(2);
    grid::blankGrid(to, QString(), kCurrencies);
    const QString text = paste::copyText(paste::FlexRowGrid(from), {1, 0, 2, kColumns - 1});
    paste::FlexRowGrid target(to);
    // Whole rows land in their columns wherever the cursor is; the grid grows to take them.
    const QList<paste::PastedRow> pasted = paste::pasteText(target, 1, Desc, text);
    // One entry for each pasted line, in the order of the lines.
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_EQ(to.Rows(), 3);
    for (int col : {Cost, Detail, Agent, Desc, Credit, CurrencyAmount, FollowDate, FollowNo})
        EXPECT_EQ(to.TextMatrix(1, col), from.TextMatrix(1, col)) << col;
    // The grouping is removed on the way in, so the cell holds the plain number.
    EXPECT_EQ(to.TextMatrix(1, Debit), QStringLiteral("1500"));
    // The currency name is turned back into its id, the value the cell stores.
    EXPECT_EQ(to.TextMatrix(1, Currency), QStringLiteral("1"));
    // Copy never puts these columns into the text, so paste must leave them untouched and not fill
    // them from a neighbour.
    for (int col : {RowId, MasterId, StoredRow, User, HasDetail, HasFollowUp, Changed})
        EXPECT_EQ(to.TextMatrix(1, col), QString()) << col;
    // The result remembers the columns that were written, which separates a pasted cell from one
    // that was there before.
    EXPECT_TRUE(pasted[0].wrote(Agent));
    EXPECT_FALSE(pasted[0].wrote(RowId));
}

TEST(VoucherRowCopy, PartialLinesFillFromTheCursorAndWholeGridRowsGiveOnlyTypedCells) {
    FlexGrid g;
    layOut(g);
    paste::FlexRowGrid rows(g);
    // Two cells from the description on; the rest of the row stays.
    const QList<paste::PastedRow> pasted =
        paste::pasteText(rows, 2, Desc, QStringLiteral("اجاره\t2,000,000\tx\ty"));
    // The four cells fall on description, debit, credit and currency, counted from the cursor.
    EXPECT_EQ(g.TextMatrix(2, Desc), QStringLiteral("اجاره"));
    EXPECT_EQ(g.TextMatrix(2, Debit), QStringLiteral("2000000"));
    // A text that is no amount is refused and named, never taken as 0.
    EXPECT_EQ(g.TextMatrix(2, Credit), QString());
    ASSERT_EQ(pasted.size(), 1);
    // Only x is named; the y falls on the currency, which is not an amount column.
    EXPECT_EQ(pasted[0].refusedAmounts, QStringList{QStringLiteral("مبلغ نادرست است: x")});
    EXPECT_EQ(g.TextMatrix(2, Agent), QStringLiteral("40101"));
    // From a fixed column the first paste column takes the first cell.
    paste::pasteText(rows, 2, Counter, QStringLiteral("05"));
    // The counter cannot be pasted into, so the single cell moves on to the centre, the first
    // column that takes a paste.
    EXPECT_EQ(g.TextMatrix(2, Cost), QStringLiteral("05"));
    // Codes pasted in Persian digits are the same codes.
    paste::pasteText(rows, 2, Counter, QStringLiteral("۰۶\t۰۱۰۱\t۴۰۱۰۱"));
    EXPECT_EQ(g.TextMatrix(2, Cost), QStringLiteral("06"));
    EXPECT_EQ(g.TextMatrix(2, Detail), QStringLiteral("0101"));
    EXPECT_EQ(g.TextMatrix(2, Agent), QStringLiteral("40101"));
    // A whole grid row, ids and flags included: only the typed columns are taken.
    QStringList crafted(kColumns, QStringLiteral("0"));
    // The line has as many cells as the grid has columns, so each cell is taken by its own
    // position although the cursor stands on the subsidiary.
    crafted[RowId] = QStringLiteral("999");
    crafted[MasterId] = QStringLiteral("77");
    crafted[Agent] = QStringLiteral("10101");
    crafted[Debit] = QStringLiteral("1,500");
    crafted[Changed] = QStringLiteral("9");
    paste::pasteText(rows, 1, Agent, crafted.join(QLatin1Char('\t')));
    EXPECT_EQ(g.TextMatrix(1, RowId), QStringLiteral("501"));
    EXPECT_EQ(g.TextMatrix(1, MasterId), QStringLiteral("40"));
    // The line carried 0 here and 9 in the Changed column; both cells keep what they held before.
    EXPECT_EQ(g.TextMatrix(1, HasDetail), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, Agent), QStringLiteral("10101"));
    EXPECT_EQ(g.TextMatrix(1, Debit), QStringLiteral("1500"));
    EXPECT_EQ(g.TextMatrix(1, Changed), QStringLiteral("0"));
}

// A paste is held to what the cells let a user type: texts are cut to the cell's length.
TEST(VoucherRowCopy, PastedTextsAreHeldToTheCellLimits) {
    FlexGrid g;
    layOut(g);
    paste::FlexRowGrid rows(g);
    // 600 letters against a limit of 500. The tail is dropped, and the next cell still lands in
    // the debit column.
    const QString longText(600, QChar(u'ش'));
    const QList<paste::PastedRow> pasted = paste::pasteText(rows, 2, Desc, longText + QStringLiteral("\t5"));
    EXPECT_EQ(g.TextMatrix(2, Desc), QString(500, QChar(u'ش')));
    EXPECT_EQ(g.TextMatrix(2, Debit), QStringLiteral("5"));
    ASSERT_EQ(pasted.size(), 1);
    // The follow-up number has a shorter limit: 15 of the 20 digits remain.
    paste::pasteText(rows, 2, FollowNo, QString(20, QLatin1Char('7')));
    EXPECT_EQ(g.TextMatrix(2, FollowNo), QString(15, QLatin1Char('7')));
}

TEST(VoucherRowCopy, RowIdsAreKeptOnlyByStoredRowsOfThisVoucher) {
    struct Case {
        const char* name;
        qint64 master;
        const char* id1;
        const char* master1;
        const char* id2;
        const char* master2;
        const char* kept1;
        const char* kept2;
    };
    // A row keeps its id only if its voucher id equals the voucher being edited. A new voucher has
    // id 0, so even 501 of voucher 40 is cleared there. When an id occurs twice the upper row
    // keeps it, since two grid rows cannot both be the same stored row.
    const Case cases[] = {
        {"stored rows", 40, "501", "40", "502", "40", "501", "502"},
        {"another voucher's row", 40, "501", "40", "777", "41", "501", ""},
        {"a new voucher", 0, "501", "40", "", "", "", ""},
        {"the same id twice", 40, "501", "40", "501", "40", "501", ""},
        {"a row without voucher", 40, "501", "", "0", "40", "", ""},
    };
    for (const Case& c : cases) {
        FlexGrid g;
        g.setRows(3);
        // The ids are set directly into a blank grid, because pasting would never let them in.
        grid::blankGrid(g, QString(), {});
        g.setTextMatrix(1, RowId, QString::fromLatin1(c.id1));
        g.setTextMatrix(1, MasterId, QString::fromLatin1(c.master1));
        g.setTextMatrix(2, RowId, QString::fromLatin1(c.id2));
        g.setTextMatrix(2, MasterId, QString::fromLatin1(c.master2));
        paste::FlexRowGrid rows(g);
        // Works on the grid in place, so the outcome is read from the cells.
        paste::settleRowIds(rows, c.master);
        EXPECT_EQ(g.TextMatrix(1, RowId), QString::fromLatin1(c.kept1)) << c.name;
        EXPECT_EQ(g.TextMatrix(2, RowId), QString::fromLatin1(c.kept2)) << c.name;
    }
}

// ---- the editor's paste, on the demo company -------------------------------------------------

class VoucherPasteWindowTest : public EditorCommandsTest {
protected:
    // The rows of a stored voucher copied in the editor with Ctrl+C, the editor closed again.
    void copyRowsOf(frmAccountMaster& list, const VoucherDbTest::Saved& v) {
        frmAccountDetail* e = editStored(list, v);
        // A fatal assertion leaves only this helper and not the calling test, which then goes on
        // with whatever the clipboard holds.
        ASSERT_NE(e, nullptr);
        // The keys go to the widget with the focus, so the grid must have it before the copy.
        tabIntoGrid(*e);
        FlexGrid* g = e->MSHFlexGrid1;
        // From the first data row to the last and across every column; copy itself leaves out the
        // columns that are not data.
        g->select(g->FixedRows(), 0, g->Rows() - 1, g->Cols() - 1);
        press(Qt::Key_C, Qt::ControlModifier);
        // Ctrl+Z closes from outside the grid.
        e->Description->setFocus();
        press(Qt::Key_Z, Qt::ControlModifier);
        // Lets the pending close finish before the editor is looked for.
        settle();
        // The editor is reached through a single instance, so the next one is opened only after
        // this one has gone.
        ASSERT_EQ(frmAccountDetail::instance(), nullptr);
        ASSERT_FALSE(QApplication::clipboard()->text().isEmpty());
    }
    // Opens a new voucher from the list, types its date and moves into the grid, ready for a
    // paste. Returns null if no editor opened.
    frmAccountDetail* newVoucher(frmAccountMaster& list) {
        frmAccountDetail* e = fromList(list, Qt::Key_N);
        if (!e) return nullptr;
        typeDate(*e, yy() + QStringLiteral("0210"));
        tabIntoGrid(*e);
        return e;
    }
    // Puts the cursor on the given cell and pastes with the key, so the paste runs through the
    // editor's own handling and its check.
    void pasteAt(frmAccountDetail& e, int row, int col) {
        e.MSHFlexGrid1->setFocus();
        e.MSHFlexGrid1->setRow(row);
        e.MSHFlexGrid1->setCol(col);
        press(Qt::Key_V, Qt::ControlModifier);
    }
    // Flattens the rows into debit, credit, debit, credit in row order: a voucher of 2500 reads
    // 2500, 0, 0, 2500.
    QList<double> storedAmounts(const QVariant& master) {
        QList<double> out;
        Recordset r =
            db->OpenRecordset(QStringLiteral("SELECT Debit_Amount, Credit_Amount FROM AccountDetail WHERE "
                                             "masterid = ? ORDER BY ACC_DOC_ROW"),
                              {master});
        for (const QVariantList& row : r.rows().rows)
            out << Money::fromColumn(row.value(0)).toDouble() << Money::fromColumn(row.value(1)).toDouble();
        return out;
    }
    qint64 newestVoucher() {
        return db->Scalar(QStringLiteral("SELECT MAX(Uniqueid) FROM AccountMaster")).toLongLong();
    }
};

// Rows of another voucher become new rows of a new voucher; the other voucher keeps its own.
TEST_P(VoucherPasteWindowTest, RowsFromAnotherVoucherAreNew) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    const VoucherDbTest::Saved other = stored(yy() + QStringLiteral("0105"), 2500);
    // Taken before the paste as the measure for later: if the new voucher took over these rows,
    // the list would change.
    const QStringList otherIds = storedRowIds(other.id);
    copyRowsOf(*list, other);
    frmAccountDetail* e = newVoucher(*list);
    ASSERT_NE(e, nullptr);
    pasteAt(*e, 1, Agent);
    FlexGrid* g = e->MSHFlexGrid1;
    // Both rows are marked as changed and carry the colour of new rows, although they came from
    // stored ones.
    for (int r : {1, 2}) {
        EXPECT_EQ(g->TextMatrix(r, RowId), QString()) << r;
        EXPECT_EQ(g->TextMatrix(r, Changed), QStringLiteral("1")) << r;
        EXPECT_EQ(g->CellBackColor(r, Counter), QColor(255, 192, 255)) << r;
    }
    EXPECT_EQ(g->TextMatrix(1, Agent), QStringLiteral("10101"));
    EXPECT_EQ(g->TextMatrix(2, Credit), QStringLiteral("2500"));
    // The total follows the paste at once, before anything is saved.
    EXPECT_EQ(e->majorlbl->text(), QStringLiteral("2,500"));
    // The name was not on the clipboard; it is looked up from the pasted code.
    EXPECT_FALSE(g->TextMatrix(1, AgentDesc).isEmpty());
    // The cell under the cursor is open, to be checked when it is left.
    EXPECT_TRUE(g->isEditing());
    saveByKeys(*e);
    ASSERT_FALSE(boxes->shown().isEmpty());
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("صادر شد")))
        << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(Frmerrn::instance(), nullptr);
    // After the save the editor holds the id of the voucher it created.
    const qint64 created = e->MasterID;
    EXPECT_NE(created, other.id.toLongLong());
    EXPECT_EQ(storedAmounts(created), (QList<double>{2500, 0, 0, 2500}));
    EXPECT_EQ(storedRowIds(other.id), otherIds);
    EXPECT_EQ(storedAmounts(other.id), (QList<double>{2500, 0, 0, 2500}));
}

// Pasted over this voucher's stored rows, the rows keep their ids; pasted into empty rows they
// are new.
TEST_P(VoucherPasteWindowTest, OverStoredRowsIdsAreKeptIntoEmptyRowsNew) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    // Different amounts, 700 and 2500, make it visible whose figures end up in which voucher.
    const VoucherDbTest::Saved source = stored(yy() + QStringLiteral("0105"), 700);
    const VoucherDbTest::Saved edited = stored(yy() + QStringLiteral("0106"), 2500);
    const QStringList editedIds = storedRowIds(edited.id);
    copyRowsOf(*list, source);
    frmAccountDetail* e = editStored(*list, edited);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;
    ASSERT_EQ(g->DataRows(), 2);
    pasteAt(*e, 1, Cost);
    // Leaves the cell that the paste opened under the cursor before the rows are read.
    press(Qt::Key_Escape);
    EXPECT_EQ(g->TextMatrix(1, RowId), editedIds.value(0));
    EXPECT_EQ(g->TextMatrix(2, RowId), editedIds.value(1));
    // A different colour from the one for new rows: a stored row that has been changed.
    EXPECT_EQ(g->CellBackColor(1, Counter), QColor(192, 192, 255));
    // Two empty rows by the row-count box, then the same rows into them.
    e->Text1->setFocus();
    // The old row count is selected so that the typed 4 replaces it instead of being added to it.
    e->Text1->selectAll();
    type(QStringLiteral("4"));
    press(Qt::Key_Tab);
    ASSERT_EQ(g->DataRows(), 4);
    // The clipboard still holds the source rows, so no second copy is needed.
    pasteAt(*e, 3, Cost);
    EXPECT_EQ(g->TextMatrix(3, RowId), QString());
    EXPECT_EQ(g->TextMatrix(4, RowId), QString());
    saveByKeys(*e);
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("ذخيره شد")))
        << boxTexts().join(" | ").toStdString();
    const QStringList ids = storedRowIds(edited.id);
    ASSERT_EQ(ids.size(), 4);
    // The first two rows were updated in place, and the other two must have ids of their own.
    EXPECT_EQ(ids.mid(0, 2), editedIds);
    EXPECT_FALSE(editedIds.contains(ids[2]) || editedIds.contains(ids[3]));
    // Two debit and credit pairs of 700: the first replaced the 2500, the second was added.
    EXPECT_EQ(storedAmounts(edited.id), (QList<double>{700, 0, 0, 700, 700, 0, 0, 700}));
    EXPECT_EQ(storedAmounts(source.id), (QList<double>{700, 0, 0, 700}));
}

// A clipboard made to carry another voucher's row id and cleared flags: the row is new, its flags
// come from its subsidiary, and "1,500" is stored as 1500.
TEST_P(VoucherPasteWindowTest, CraftedRowIdIsNotTakenAndFlagsAreSetAgain) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    const VoucherDbTest::Saved other = stored(yy() + QStringLiteral("0105"), 900);
    const QStringList otherIds = storedRowIds(other.id);
    // Builds a line as wide as the grid with every flag at 0, the voucher id of the other voucher
    // and one of its row ids, picked by position.
    auto crafted = [&](int at, const char* agent, const char* detail, const char* debit, const char* credit) {
        QStringList cells(kColumns, QStringLiteral("0"));
        cells[Counter] = QString::number(at + 1);
        cells[RowId] = otherIds.value(at);
        cells[MasterId] = other.id.toString();
        cells[Cost] = QString();
        cells[Detail] = QString::fromLatin1(detail);
        cells[Agent] = QString::fromLatin1(agent);
        cells[Desc] = QStringLiteral("دستكاري");
        cells[Debit] = QString::fromLatin1(debit);
        cells[Credit] = QString::fromLatin1(credit);
        cells[Changed] = QStringLiteral("1");
        return cells.join(QLatin1Char('\t'));
    };
    QApplication::clipboard()->setText(crafted(0, "10201", "101", "1,500", "0") + QLatin1Char('\r') +
                                       crafted(1, "40101", "", "0", "1,500"));
    frmAccountDetail* e = newVoucher(*list);
    ASSERT_NE(e, nullptr);
    pasteAt(*e, 1, Agent);
    FlexGrid* g = e->MSHFlexGrid1;
    EXPECT_EQ(g->TextMatrix(1, RowId), QString());
    EXPECT_EQ(g->TextMatrix(1, MasterId), QString());
    // The pasted 101 is filled up to the first detail level of 4 digits.
    EXPECT_EQ(g->TextMatrix(1, Detail), QStringLiteral("0101"));
    // The line said 0, but the check asks the subsidiary, and 10201 takes a detail.
    EXPECT_NE(g->TextMatrix(1, HasDetail), QStringLiteral("0"));
    EXPECT_EQ(g->TextMatrix(1, HasFollowUp), QStringLiteral("1"));
    EXPECT_EQ(g->TextMatrix(1, Debit), QStringLiteral("1500"));
    // Nothing in the two lines is refused: the foreign ids are dropped without a message.
    EXPECT_EQ(Frmerrn::instance(), nullptr);
    saveByKeys(*e);
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("صادر شد")))
        << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(storedAmounts(e->MasterID), (QList<double>{1500, 0, 0, 1500}));
    EXPECT_EQ(storedRowIds(other.id), otherIds);
    EXPECT_EQ(storedAmounts(other.id), (QList<double>{900, 0, 0, 900}));
    // The description occurs nowhere else, so exactly two means that both rows were written once
    // and none went into the other voucher.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE Description = ?"),
                    {QStringLiteral("دستكاري")}),
              2);
}

// A subsidiary that does not exist is emptied without a box and named in the error window.
TEST_P(VoucherPasteWindowTest, BadSubsidiaryIsEmptiedAndListed) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = newVoucher(*list);
    ASSERT_NE(e, nullptr);
    // The form of a block from the centre to the credit.
    QApplication::clipboard()->setText(QStringLiteral("\t\t99999\tنادرست\t100\t0\r\t\t10101\tدرست\t100\t0"));
    // Each line has six cells, which from the centre on reach the credit. The missing balance does
    // not matter, as this voucher is never saved.
    pasteAt(*e, 1, Cost);
    FlexGrid* g = e->MSHFlexGrid1;
    EXPECT_EQ(g->TextMatrix(1, Agent), QString());
    EXPECT_EQ(g->TextMatrix(1, HasDetail), QStringLiteral("0"));
    EXPECT_EQ(g->TextMatrix(1, HasCost), QStringLiteral("0"));
    // A bad row does not hold up the one after it.
    EXPECT_EQ(g->TextMatrix(2, Agent), QStringLiteral("10101"));
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    Frmerrn* errors = Frmerrn::instance();
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->windowTitle(), QStringLiteral("اشكالات كپي يادداشت"));
    // The window comes up minimised in its frame, so the cursor can stay in the grid.
    EXPECT_TRUE(errors->parentWidget() && errors->parentWidget()->isMinimized());
    ASSERT_EQ(errors->VSFlexGrid1->DataRows(), 1);
    // The first column is the grid row and the fourth the message about the subsidiary; the others
    // stay empty when nothing is wrong there.
    EXPECT_EQ(errors->VSFlexGrid1->RowTexts(1),
              (QStringList{"1", "", "", QStringLiteral("حساب معين نادرست است"), ""}));
    // Lines stay until the window is closed; another paste adds to them.
    pasteAt(*e, 3, Cost);
    EXPECT_EQ(errors->VSFlexGrid1->DataRows(), 2);
    // The new line names the row the text was pasted into, 3, not its position in the clipboard.
    EXPECT_EQ(errors->VSFlexGrid1->TextMatrix(2, 0), QStringLiteral("3"));
}

// Amounts that are no amounts are refused on paste with a line each, never taken as 0 or as a part.
TEST_P(VoucherPasteWindowTest, AmountsThatAreNoAmountsAreRefusedAndListed) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = newVoucher(*list);
    ASSERT_NE(e, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("\t\t10101\tيك\t1e20\t0\r"
                                                      "\t\t10101\tدو\t1234567890123456\t0\r"
                                                      "\t\t10101\tسه\t۹۲۲,۳۳۷,۲۰۳,۶۸۵,۴۷۷.۵۸۰۷\t0"));
    // Three lines: an exponent, a number of 16 digits, and the largest amount in Persian digits
    // with grouping.
    pasteAt(*e, 1, Cost);
    FlexGrid* g = e->MSHFlexGrid1;
    EXPECT_EQ(g->TextMatrix(1, Debit), QString());
    EXPECT_EQ(g->TextMatrix(2, Debit), QString());
    // The largest amount arrives with all four decimals, which a detour over a double would lose.
    EXPECT_EQ(g->TextMatrix(3, Debit), QStringLiteral("922337203685477.5807"));
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    Frmerrn* errors = Frmerrn::instance();
    ASSERT_NE(errors, nullptr);
    // One line for each refused amount and none for the third row.
    ASSERT_EQ(errors->VSFlexGrid1->DataRows(), 2);
    EXPECT_TRUE(errors->VSFlexGrid1->RowTexts(1)
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("مبلغ نادرست است: 1e20")));
    EXPECT_TRUE(errors->VSFlexGrid1->RowTexts(2)
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("مبلغ نادرست است: 1234567890123456")));
    // The label shows whole numbers, so 477.5807 at the end rounds up to 478; the refused rows add
    // nothing.
    EXPECT_EQ(e->majorlbl->text(), QStringLiteral("922,337,203,685,478"));
}

// Runs the window tests once for each parameter supplied here; the plain TEST and TEST_F cases
// above do not depend on it.
DAFTAR_ENGINES(VoucherPasteWindowTest);

} // namespace
