/*
 * Checks the rules behind the voucher editor without a window or a database: padding codes, moving
 * between cells on Enter, showing columns, checking a typed cell, validating a whole voucher and
 * noticing unsaved changes. Most tests are tables of cases that feed plain texts in and compare
 * the result, with the chart of accounts replaced by an in-memory fake. Rows are written as lists
 * of cell texts, the form the grid holds, and turned into VoucherRow objects for the voucher
 * rules. The last test puts the column layout and the totals on an actual grid.
 */
#include "vouchers/voucher/VoucherRows.h"
#include "tests/support/QtPrinters.h"
#include "tests/vouchers/FakeRowChecks.h"
#include "vouchers/voucher/RowChecks.h"
#include "vouchers/voucher/VoucherRules.h"

#include <gtest/gtest.h>
#include <map>

using namespace vouchers;
using namespace vouchers::rows;
using vouchers::testing::FakeChart;
using vouchers::testing::Row;

namespace {

// A code shorter than the first level is filled with zeros to a, and one that lies between the
// levels is filled to a + b: with 2 and 3, 7 becomes 07 and 123 becomes 00123. A code of exactly a
// digits, or of at least a + b, is left alone. The length is measured without surrounding blanks,
// so " 12 " becomes 0012, yet a code that needs no padding comes back as typed, trailing blank
// included. An empty code becomes all zeros.
TEST(VoucherRowsPadding, PadsToTheFirstLevelOrBetweenTheLevels) {
    struct Case {
        const char* typed;
        int a, b;
        const char* expected;
    } cases[] = {
        {"7", 2, 3, "07"},          {"123", 2, 3, "00123"}, {"12", 2, 3, "12"},
        {"123456", 2, 3, "123456"}, {"12", 5, 5, "00012"},  {"1234567", 5, 5, "0001234567"},
        {"12345", 5, 5, "12345"},   {" 12 ", 4, 4, "0012"}, {"12345 ", 5, 5, "12345 "},
        {"", 2, 2, "00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(padCode(QString::fromUtf8(c.typed), c.a, c.b), QString::fromUtf8(c.expected))
            << c.typed << " " << c.a << "+" << c.b;
}

// After an amount the order is currency, follow-up date, quantity; after the currency amount the
// quantity comes before the follow-up date. When no flag is left, Enter goes to the next row. A
// row without a subsidiary, or with both amounts at zero, ignores its flags on leaving an amount
// and just moves to the next visible cell. An empty cost flag counts as set, so the cursor still
// stops at the centre.
TEST(VoucherRowsEnterOrder, FollowsTheRowFlags) {
    // Only a move to a named column carries a column number; the other two kinds keep -1, and the
    // test compares that as well.
    const EnterMove nextVisible{EnterMove::NextVisible, -1}, nextRow{EnterMove::NextRow, -1};
    auto to = [](int c) { return EnterMove{EnterMove::ToColumn, c}; };
    // agent, debit, credit, then the flags detail, cost, follow-up, currency, quantity.
    struct Case {
        EnterCells row;
        int from;
        EnterMove expected;
    } cases[] = {
        {{"", "", "", "0", "0", "0", "0", "0"}, Agent, to(Detail)},
        {{"10102", "", "", "1", "0", "0", "0", "0"}, Agent, to(Detail)},
        {{"30101", "", "", "0", "1", "0", "0", "0"}, Agent, to(Cost)},
        {{"10101", "", "", "0", "0", "0", "0", "0"}, Agent, to(Desc)},
        {{"10101", "", "", "0", "", "0", "0", "0"}, Detail, to(Cost)},
        {{"10101", "", "", "0", "0", "0", "0", "0"}, Detail, to(Desc)},
        {{"10101", "", "", "0", "1", "0", "0", "0"}, Cost, to(Desc)},
        {{"10101", "0", "0", "0", "0", "1", "1", "1"}, Debit, nextVisible},
        {{"", "500", "", "0", "0", "1", "1", "1"}, Debit, nextVisible},
        {{"10102", "500", "", "0", "0", "1", "1", "1"}, Debit, to(Currency)},
        {{"10102", "", "500", "0", "0", "1", "0", "1"}, Credit, to(FollowDate)},
        {{"10102", "500", "", "0", "0", "0", "0", "1"}, Debit, to(DebitQty)},
        {{"10101", "500", "", "0", "0", "0", "0", "0"}, Credit, nextRow},
        {{"10102", "", "", "0", "0", "1", "1", "1"}, CurrencyAmount, to(DebitQty)},
        {{"10102", "", "", "0", "0", "1", "1", "0"}, CurrencyAmount, to(FollowDate)},
        {{"10102", "", "", "0", "0", "0", "1", "0"}, CurrencyAmount, nextRow},
        {{"", "", "", "0", "0", "1", "1", "1"}, CurrencyAmount, nextVisible},
        {{"10102", "", "", "0", "0", "1", "0", "0"}, CreditQty, to(FollowDate)},
        {{"10102", "", "", "0", "0", "0", "0", "0"}, CreditQty, nextRow},
        {{"10101", "", "", "0", "0", "0", "0", "0"}, Desc, nextVisible},
        {{"10101", "", "", "0", "0", "0", "0", "0"}, FollowDate, nextVisible},
    };
    for (const Case& c : cases) {
        const EnterMove m = enterMove(c.row, c.from);
        EXPECT_EQ(m.kind, c.expected.kind) << "from " << c.from << " agent " << c.row.agent.toStdString();
        EXPECT_EQ(m.col, c.expected.col) << "from " << c.from << " agent " << c.row.agent.toStdString();
    }
}

// Each position of the setting governs its own columns: a 0 in the first hides the currency pair,
// in the second the quantity pair and in the fifth the follow-up number. A 0 in the fourth hides
// none of these six. Positions beyond the end of the text count as shown, so 01 hides only the
// currency pair and an empty setting hides nothing.
TEST(VoucherRowsLayout, OptionalColumnsFollowTheSetting) {
    const int optional[] = {Currency, CurrencyAmount, DebitQty, CreditQty, FollowDate, FollowNo};
    struct Case {
        const char* setting;
        std::vector<int> hidden;
    } cases[] = {
        {"", {}},
        {"00000", {Currency, CurrencyAmount, DebitQty, CreditQty, FollowDate, FollowNo}},
        {"11110", {FollowNo}},
        {"11101", {}},
        {"01", {Currency, CurrencyAmount}},
        {"101", {DebitQty, CreditQty}},
    };
    for (const Case& c : cases)
        for (int col : optional) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), col) != c.hidden.end();
            EXPECT_EQ(optionalShown(QString::fromLatin1(c.setting), col), !hidden)
                << c.setting << " col " << col;
        }
}

TEST(VoucherRowsLayout, ColumnsAndLimits) {
    EXPECT_EQ(column(Counter).header, QStringLiteral("رديف"));
    EXPECT_EQ(column(Changed).header, QStringLiteral("تغييرات"));
    EXPECT_EQ(column(FollowDate).header, QStringLiteral("تاريخ پيگري"));
    for (int col : {RowId, MasterId, StoredRow, User, MainDesc, AgentDesc, DetailDesc, CostDesc, PayOrder,
                    HasDetail, HasCost, HasFollowUp, HasCurrency, HasQuantity, Changed})
        EXPECT_TRUE(column(col).hidden) << col;
    for (int col : {Counter, Cost, Detail, Agent, Desc, Debit, Credit})
        EXPECT_FALSE(column(col).hidden) << col;
    EXPECT_EQ(maxLength(CreditQty), 6);
    EXPECT_EQ(maxLength(DebitQty), 12);
    EXPECT_EQ(maxLength(Agent), 6);
    EXPECT_EQ(maxLength(Counter), 0);
    // Code cells as long as the location's codes: G + M + L1 + L2, the detail's and the centre's
    // two levels; lengths not set keep the fixed limits.
    const codes::CodeLengths demo{1, 2, 2, 2, 4, 4, 2, 2};
    EXPECT_EQ(maxLength(Agent, demo), 7);
    EXPECT_EQ(maxLength(Detail, demo), 8);
    EXPECT_EQ(maxLength(Cost, demo), 4);
    // The description is not a code, so its limit does not follow the code lengths.
    EXPECT_EQ(maxLength(Desc, demo), 500);
    EXPECT_EQ(maxLength(Agent, codes::CodeLengths{}), 6);
    EXPECT_EQ(maxLength(Cost, codes::CodeLengths{}), 10);
    // Digits and Backspace in the amount columns; any key in the description, currency and date.
    EXPECT_FALSE(keyAllowed(Debit, 'a'));
    EXPECT_TRUE(keyAllowed(Debit, '7'));
    EXPECT_TRUE(keyAllowed(Debit, 8));
    // 13 is the character of the Enter key, which has to get through in a code cell as well.
    EXPECT_TRUE(keyAllowed(Agent, 13));
    for (int col : {Desc, Currency, FollowDate})
        EXPECT_TRUE(keyAllowed(col, 'a')) << col;
}

TEST(VoucherRowsText, CodesLabelsAndValues) {
    // The blanks around a code are dropped, but an empty part keeps its separator, so the position
    // of the last part can still be told: 110101--201.
    EXPECT_EQ(codesText(QStringLiteral(" 110101 "), QString(), QStringLiteral("201")),
              QStringLiteral("110101--201"));
    // A null name and a name of blanks are treated alike, and both labels say that there is none.
    const RowLabels l =
        rowLabels(QStringLiteral("نقد"), QStringLiteral("صندوق"), QString(), QStringLiteral(" "));
    EXPECT_EQ(l.main, QStringLiteral(" حساب كل : نقد"));
    EXPECT_EQ(l.detail, QStringLiteral(" حساب تفصيلي : ندارد"));
    EXPECT_EQ(l.cost, QStringLiteral(" مركز ارزش : ندارد"));
    // Reading stops at the first character that does not belong to a number, and a grouping comma
    // is such a character, so 1,500 gives 1. Grouped amounts must not be read this way; text with
    // no leading number gives 0.
    EXPECT_EQ(leadingValue(QStringLiteral("1,500")), 1);
    EXPECT_EQ(leadingValue(QStringLiteral("-5")), -5);
    EXPECT_EQ(leadingValue(QStringLiteral("x")), 0);
    EXPECT_EQ(leadingValue(QStringLiteral("12.5kg")), 12.5);
}

// Checks typed cells against a small fake chart. The row and the editor text are members, so one
// test can make several edits in a row and look at what each left behind.
class RowCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        chart.outOfRange = QStringLiteral("اين مركز براي اين حساب مجاز نيست");
        ChartChecks::Agent plain;
        chart.agents[QStringLiteral("10101")] = plain;
        // followUp is not a yes/no value: 0 already switches the row's follow-up flag on, as the
        // expected flags 1, 0, 1, 1, 0 for 10102 show.
        ChartChecks::Agent bank;
        bank.detailLevels = 1;
        bank.currency = 1;
        bank.followUp = 0;
        chart.agents[QStringLiteral("10102")] = bank;
        ChartChecks::Agent costed;
        costed.hasCost = true;
        costed.quantity = 1;
        chart.agents[QStringLiteral("30101")] = costed;
        // The stored number is the outcome of the lookup. 0 accepts the detail, -2 means that it
        // does not belong to this subsidiary, and a pair that is not listed is reported as a wrong
        // detail.
        chart.details[{QStringLiteral("10102"), QStringLiteral("0001")}] = 0;
        chart.details[{QStringLiteral("10102"), QStringLiteral("0101")}] = -2;
        chart.costs = {QStringLiteral("01"), QStringLiteral("02")};
    }
    // validateEdit takes the text by reference and may pad or empty it, so the text is kept in a
    // member where the test can compare it afterwards.
    CellVerdict edit(int col, const QString& typed) {
        text = typed;
        return checker.validateEdit(row, col, text);
    }
    // The chart has to be declared before the checker, because members are built in that order and
    // the checker is constructed from it.
    FakeChart chart;
    // The first pair of lengths is for cost centres and the second for details: a typed 1 becomes
    // 01 as a centre and 0001 as a detail.
    RowChecker checker{chart, CodeLengths{2, 2, 4, 4}};
    Row row;
    QString text;
};

TEST_F(RowCheckTest, SubsidiaryFillsTheFlagsOrIsRefused) {
    CellVerdict v = edit(Agent, QStringLiteral("10102"));
    EXPECT_FALSE(v.cancel);
    // Reads the five flags as one slice, which relies on the columns from HasDetail to HasQuantity
    // lying next to each other.
    EXPECT_EQ(row.cells.mid(HasDetail, 5), (QStringList{"1", "0", "1", "1", "0"}));

    row.setCell(Detail, QStringLiteral("0001"));
    row.setCell(Cost, QStringLiteral("01"));
    v = edit(Agent, QStringLiteral("999"));
    EXPECT_TRUE(v.cancel);
    EXPECT_EQ(v.message, QStringLiteral("حساب معين نادرست است"));
    // The edit is refused, yet the detail and the centre are emptied all the same, since they
    // belonged to a subsidiary that is no longer valid.
    EXPECT_EQ(row.cell(Detail), QString());
    EXPECT_EQ(row.cell(Cost), QString());
}

TEST_F(RowCheckTest, ChangedSubsidiaryEmptiesWhatNoLongerFits) {
    row.setCell(Agent, QStringLiteral("10102"));
    row.setCell(Detail, QStringLiteral("1"));
    row.setCell(Cost, QStringLiteral("01"));
    // 10102 takes detail 0001 (padded from "1") and no centre.
    CellVerdict v = edit(Agent, QStringLiteral("10102"));
    EXPECT_FALSE(v.cancel);
    EXPECT_EQ(row.cell(Detail), QStringLiteral("0001"));
    EXPECT_EQ(row.cell(Cost), QString());
    // 30101 takes no detail: the stored detail goes, the new code stays in the editor.
    v = edit(Agent, QStringLiteral("30101"));
    EXPECT_FALSE(v.cancel);
    EXPECT_EQ(text, QStringLiteral("30101"));
    EXPECT_EQ(row.cell(Detail), QString());
    // Emptying a detail that no longer fits happens without a message, since the edit itself is
    // accepted.
    EXPECT_TRUE(v.message.isEmpty());
}

// The code is padded before it is looked up, and the padded text stays in the editor even when the
// edit is refused: 77 comes back as 0077.
TEST_F(RowCheckTest, DetailIsCheckedAgainstTheRowsSubsidiary) {
    struct Case {
        const char* agent;
        const char* typed;
        bool cancel;
        const char* message;
        const char* after;
    } cases[] = {
        {"10102", "1", false, "", "0001"},
        {"10102", "0101", true, "حساب تفصيلي با اين حساب معين ارتباط ندارد", "0101"},
        {"10102", "77", true, "حساب تفصيلي نادرست است", "0077"},
        // A subsidiary that takes no detail: the typed detail is emptied and accepted.
        {"10101", "0001", false, "", ""},
    };
    for (const Case& c : cases) {
        // An edit can change flags and other cells of the row, so each case starts from an empty
        // one.
        row = Row();
        row.setCell(Agent, QString::fromUtf8(c.agent));
        const CellVerdict v = edit(Detail, QString::fromUtf8(c.typed));
        EXPECT_EQ(v.cancel, c.cancel) << c.agent << " " << c.typed;
        EXPECT_EQ(v.message, QString::fromUtf8(c.message)) << c.agent << " " << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.agent << " " << c.typed;
    }
}

TEST_F(RowCheckTest, DetailWithoutSubsidiaryFollowsTheRowsOwnFlag) {
    // The last check was of a subsidiary with details; this row's own flag says none.
    edit(Agent, QStringLiteral("10102"));
    // This row has no subsidiary and the checker is the one that just saw 10102. Accepting the
    // detail would mean that the earlier row's answer had leaked into this one.
    Row other;
    other.setCell(HasDetail, QStringLiteral("0"));
    text = QStringLiteral("0001");
    EXPECT_TRUE(checker.validateEdit(other, Detail, text).cancel);
}

// Centre 9 is padded to 09 and is unknown, while 02 is in the list of centres but refused for this
// subsidiary with the chart's own text. The two refusals therefore have different messages.
TEST_F(RowCheckTest, CostCentreChecks) {
    struct Case {
        const char* agent;
        const char* typed;
        bool cancel;
        const char* message;
        const char* after;
    } cases[] = {
        {"30101", "1", false, "", "01"},
        {"30101", "9", true, "مركز ارزش نادرست است", "09"},
        {"30101", "2", true, "اين مركز براي اين حساب مجاز نيست", "02"},
        {"10101", "01", false, "", ""}, // takes no centre: emptied and accepted
        {"", "01", true, "", "01"},     // no subsidiary: refused without a box
    };
    for (const Case& c : cases) {
        row = Row();
        row.setCell(Agent, QString::fromUtf8(c.agent));
        const CellVerdict v = edit(Cost, QString::fromUtf8(c.typed));
        EXPECT_EQ(v.cancel, c.cancel) << c.agent << " " << c.typed;
        EXPECT_EQ(v.message, QString::fromUtf8(c.message)) << c.agent << " " << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.agent << " " << c.typed;
    }
}

// An amount above zero sets its counterpart to 0, while zero or a negative amount leaves it as it
// was: typing 10 as debit turns a credit of 5 into 0, typing -5 does not. The currency pair
// depends on each other in another way: emptying the currency zeroes its amount, and an amount
// without a currency is refused.
TEST_F(RowCheckTest, AmountsExcludeEachOther) {
    struct Case {
        int col;
        const char* typed;
        int other;
        const char* otherBefore;
        const char* otherAfter;
        bool cancel;
    } cases[] = {
        {Debit, "10", Credit, "5", "0", false},
        {Debit, "0", Credit, "5", "5", false},
        {Debit, "-5", Credit, "5", "5", false},
        {Credit, "7", Debit, "5", "0", false},
        {DebitQty, "3", CreditQty, "2", "0", false},
        {CreditQty, "3", DebitQty, "2", "0", false},
        {Currency, "", CurrencyAmount, "40", "0", false},
        {CurrencyAmount, "40", Currency, "", "", true},
        {CurrencyAmount, "40", Currency, "2", "2", false},
    };
    for (const Case& c : cases) {
        row = Row();
        row.setCell(c.other, QString::fromUtf8(c.otherBefore));
        EXPECT_EQ(edit(c.col, QString::fromUtf8(c.typed)).cancel, c.cancel) << c.col << " " << c.typed;
        EXPECT_EQ(row.cell(c.other), QString::fromUtf8(c.otherAfter)) << c.col << " " << c.typed;
    }
}

// The text of a failed call arrives in error and not in message, so it can be told from an
// ordinary refusal. The centre edit fails as well, although only the subsidiary call is broken,
// because it needs the subsidiary's answer too.
TEST_F(RowCheckTest, AFailedCallRefusesTheEdit) {
    chart.failing = QStringLiteral("agent");
    for (int col : {Agent, Cost}) {
        row = Row();
        row.setCell(Agent, QStringLiteral("30101"));
        const CellVerdict v = edit(col, QStringLiteral("01"));
        EXPECT_TRUE(v.cancel) << col;
        EXPECT_EQ(v.error, QStringLiteral("قطع ارتباط")) << col;
    }
}

// Both flags are written as 0 on purpose. An empty flag counts as required, so a row without them
// would be refused for its missing detail or centre before the rule under test is reached.
QStringList dataRow(const QString& agent, const QString& debit, const QString& credit) {
    QStringList r(kColumns);
    r[Agent] = agent;
    r[Debit] = debit;
    r[Credit] = credit;
    r[HasDetail] = QStringLiteral("0");
    r[HasCost] = QStringLiteral("0");
    return r;
}

TEST(VoucherRulesValidate, RefusesInOrder) {
    // The rows are written as the grid holds them and read into the draft as the editor reads them.
    struct Draft {
        VoucherDraft d;
        QList<QStringList> cells;
    };
    // A voucher that passes every rule: 1000 on each side and an entirely blank last row, which is
    // skipped. Each case then breaks one thing. Giving the blank row a RowId makes it a stored row
    // that was emptied, and that is refused as row 3.
    auto base = [] {
        Draft x;
        x.d.date = QStringLiteral("050110");
        x.d.type = QStringLiteral("1");
        x.cells = {dataRow(QStringLiteral("10101"), QStringLiteral("1000"), QString()),
                   dataRow(QStringLiteral("40101"), QString(), QStringLiteral("1000")),
                   QStringList(kColumns)};
        return x;
    };
    struct Case {
        const char* name;
        std::function<void(Draft&)> change;
        const char* message;
    } cases[] = {
        {"fine", [](Draft&) {}, ""},
        {"other year", [](Draft& x) { x.d.date = QStringLiteral("040110"); }, "سال سند درست وارد نشده است"},
        {"no type", [](Draft& x) { x.d.type.clear(); }, "نوع سند انتخاب نشده است"},
        {"head description", [](Draft& x) { x.d.headDescRequired = true; }, "شرح سند وارد نشده است"},
        {"final date", [](Draft& x) { x.d.tempNo = QStringLiteral("99"); },
         "به اين تاريخ امكان ثبت اطلاعات وجود ندارد"},
        // Amounts that read alike as grouped labels still differ.
        {"unbalanced", [](Draft& x) { x.cells[1][Credit] = QStringLiteral("1000.4"); }, "سند تراز نيست "},
        {"unbalanced note",
         [](Draft& x) {
             // A note does not have to balance: 1000 against 5 is accepted.
             x.d.note = true;
             x.cells[1][Credit] = QStringLiteral("5");
         },
         ""},
        {"stored row emptied", [](Draft& x) { x.cells[2][RowId] = QStringLiteral("55"); },
         "در رديف 3 حساب معين وارد نشده است "},
        {"detail needed", [](Draft& x) { x.cells[1][HasDetail] = QStringLiteral("1"); },
         "در رديف 2حساب تفصيلي وارد نشده است"},
        {"centre needed", [](Draft& x) { x.cells[0][HasCost] = QString(); },
         "در رديف 1مركز ارزش وارد نشده است"},
        {"zero row", [](Draft& x) { x.cells.insert(0, dataRow(QStringLiteral("10101"), "0", "")); },
         "در رديف 1 بدهكار و بستانكار هر دو صفر هستند "},
        {"row description", [](Draft& x) { x.d.rowDescRequired = true; }, "در رديف 1 شرح ارتيكل وارد نشده "},
    };
    for (const Case& c : cases) {
        Draft x = base();
        c.change(x);
        VoucherDraft& d = x.d;
        // The cells are converted only after the change has been applied, since the changes are
        // made to the cell texts and would not reach rows that were already read.
        for (const QStringList& cells : x.cells)
            d.rows << VoucherRow::fromCells(cells);
        // An optional that holds an empty text means no objection, one that holds a text is the
        // refusal to show, and an empty optional means that the call itself failed.
        const auto finalDate = [](const QString&, double number) -> std::optional<QString> {
            return number == 99 ? QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد") : QString();
        };
        const auto r = validateVoucher(d, 1405, finalDate, [] { return QString(); });
        EXPECT_EQ(r ? r->message : QString(), QString::fromUtf8(c.message)) << c.name;
    }
}

TEST(VoucherRulesValidate, NoDateAndFailedServerCall) {
    VoucherDraft d;
    d.date = QStringLiteral("000000");
    d.type = QStringLiteral("1");
    auto ok = [](const QString&, double) -> std::optional<QString> { return QString(); };
    // The year 1400 agrees with the 00 at the start of the date, so the year rule cannot be what
    // refuses it; all zeros count as no date.
    auto r = validateVoucher(d, 1400, ok, [] { return QString(); });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, QStringLiteral("تاريخ سند وارد نشده است"));
    d.date = QStringLiteral("050101");
    // The empty optional stands for a failed server call. The text then comes from the last
    // argument, and the result is marked as an error.
    r = validateVoucher(
        d, 1405, [](const QString&, double) { return std::optional<QString>(); },
        [] { return QStringLiteral("خطا"); });
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->error);
    EXPECT_EQ(r->message, QStringLiteral("خطا"));
}

TEST(VoucherRulesChanges, TypeHeadOrMarkedRow) {
    QStringList cells(kColumns);
    // The cells are captured by reference, so each call reads them afresh and sees the mark
    // changed just before it.
    auto rows = [&cells] { return QList<VoucherRow>{VoucherRow::fromCells(cells)}; };
    EXPECT_FALSE(hasUnsavedChanges("1", "1", false, rows()));
    EXPECT_TRUE(hasUnsavedChanges("2", "1", false, rows()));
    EXPECT_TRUE(hasUnsavedChanges("1", "1", true, rows()));
    cells[Changed] = QStringLiteral("1");
    EXPECT_TRUE(hasUnsavedChanges("1", "1", false, rows()));
    // A mark of 0 is the same as an empty one, so the mark is judged by its value and not by the
    // cell being filled.
    cells[Changed] = QStringLiteral("0");
    EXPECT_FALSE(hasUnsavedChanges("1", "1", false, rows()));
}

} // namespace

#include "vouchers/widgets/VoucherGrid.h"

namespace {

// blankGrid is run on a grid that already has rows, to show what it keeps and what it replaces. It
// widens the 5 columns to the full set, sets headers, widths and hidden columns, and leaves the
// other texts of the rows alone.
TEST(VoucherGridLayout, BlankGridKeepsRowsAndRenumbers) {
    FlexGrid g;
    g.setCols(5);
    g.setRows(4);
    g.setTextMatrix(2, 1, QStringLiteral("kept"));
    g.setTextMatrix(2, 0, QStringLiteral("9"));
    vouchers::grid::blankGrid(g, QStringLiteral("11110"), {{QStringLiteral("1"), QStringLiteral("دلار")}});
    EXPECT_EQ(g.Cols(), vouchers::rows::kColumns);
    EXPECT_EQ(g.FixedCols(), 3);
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("kept"));
    EXPECT_EQ(g.TextMatrix(0, vouchers::rows::Debit), QStringLiteral("بدهكار"));
    QStringList counters;
    for (int r = 1; r < g.Rows(); ++r)
        counters << g.TextMatrix(r, 0);
    // Row 0 is the header, so four rows give three counters. The 9 written into row 2 beforehand
    // is replaced by 2.
    EXPECT_EQ(counters, (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(g.ColHidden(vouchers::rows::FollowNo));
    EXPECT_FALSE(g.ColHidden(vouchers::rows::Currency));
    EXPECT_TRUE(g.ColHidden(vouchers::rows::Changed));
    EXPECT_EQ(g.ColWidth(vouchers::rows::Desc), 3200);
    EXPECT_EQ(g.colKind(vouchers::rows::Currency), FlexGrid::ComboColumn);

    // One amount is grouped and the other plain, and both add up to 1500. The totals therefore
    // read the whole number, unlike leadingValue, which would stop at the comma and give 1.
    g.setTextMatrix(1, vouchers::rows::Debit, QStringLiteral("1,500"));
    g.setTextMatrix(3, vouchers::rows::Credit, QStringLiteral("1500"));
    const vouchers::Totals t = vouchers::grid::sumColumns(g);
    EXPECT_EQ(t.debit.total(), Money::fromRials(1500));
    EXPECT_EQ(t.credit.total(), Money::fromRials(1500));
}

} // namespace
