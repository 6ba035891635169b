/*
 * Follows a voucher filter from typed text to listed vouchers. Builders turn the text of the
 * filter boxes into typed conditions, the filter windows pass these on or refuse them, and the
 * list query applies them within a date range. The builder tests compare whole condition sets, the
 * window tests drive real forms with keys and clicks, and the query tests save vouchers in a
 * database and read the list back. The window tests share the global gDocFilterSql, so each clears
 * it before relying on its content.
 */
#include "base/Money.h"
#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/MessageBox.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"
#include "vouchers/filters/FilterBuilder.h"
#include "vouchers/filters/FilteredVoucherList.h"
#include "vouchers/filters/FrmFilter_.h"
#include "vouchers/list/VoucherListQuery.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vouchers;

namespace {

TEST(VoucherConditionSql, OnlyTheFiveOperatorsAreAccepted) {
    for (const char* ok : {">", "<", "=", ">=", "<="})
        EXPECT_TRUE(filterOpFromText(QString::fromLatin1(ok))) << ok;
    // The whole text must match an operator: "=1 OR 1=1" begins with a valid one and is still
    // refused.
    for (const char* bad : {"", "<>", "=1 OR 1=1", "LIKE", "!="})
        EXPECT_FALSE(filterOpFromText(QString::fromLatin1(bad))) << bad;
}

TEST(VoucherFilterBuilder, BoxesMakeHeadAndRowConditions) {
    FilterInput in;
    in.fromNumber = QStringLiteral("3");
    in.toNumber = QStringLiteral("x9"); // not a number: no condition
    // Month 00 and day 00 name no day, so this lower bound adds no condition.
    in.fromDate = QStringLiteral("000000");
    in.toDate = QStringLiteral("051231"); // 1405 is no leap year: no such day
    in.headDescription = QStringLiteral("حقوق");
    in.rowDescription = QStringLiteral("بانك");
    // The separators are dropped, giving 1250000. The side is left at its default, Both, so this
    // one amount becomes a debit-or-credit pair in the head conditions.
    in.amount = QStringLiteral("1,250,000");
    in.amountOp = QStringLiteral(">=");
    in.rowAmount = QStringLiteral("500");
    in.rowAmountOp = QStringLiteral("=");
    // A single chosen side gives one plain condition on RowCredit instead of a pair.
    in.rowAmountSide = AmountSide::Credit;
    const VoucherFilter f = buildVoucherFilter(in);

    // Of the six head entries only three become conditions: the upper number and both dates are
    // unusable and drop out without spoiling the rest.
    VoucherConditions head;
    head.add({FilterColumn::TempNo, FilterOp::GreaterEqual, qint64(3)});
    head.add({FilterColumn::HeadDescription, FilterOp::Contains, QStringLiteral("حقوق")});
    head.addAnyOf({{FilterColumn::DocDebit, FilterOp::GreaterEqual, Money::fromRials(1250000).toVariant()},
                   {FilterColumn::DocCredit, FilterOp::GreaterEqual, Money::fromRials(1250000).toVariant()}});
    EXPECT_EQ(f.head, head);
    VoucherConditions rows;
    rows.add({FilterColumn::RowDescription, FilterOp::Contains, QStringLiteral("بانك")});
    rows.add({FilterColumn::RowCredit, FilterOp::Equal, Money::fromRials(500).toVariant()});
    EXPECT_EQ(f.rows, rows);
    EXPECT_EQ(f.amountSide, AmountSide::Both);
    EXPECT_EQ(f.rowAmountSide, AmountSide::Credit);

    EXPECT_TRUE(buildVoucherFilter(FilterInput{}).head.isEmpty());
    EXPECT_TRUE(buildVoucherFilter(FilterInput{}).rows.isEmpty());
    EXPECT_TRUE(isFilterDate(QStringLiteral("031230"))); // 1403 is a leap year
    // Day 30 of month 12 exists only in leap years, and 1400 is not one.
    EXPECT_FALSE(isFilterDate(QStringLiteral("001230")));
}

// The turnover builder returns a single condition set. The amount is compared with TurnoverDebit
// rather than DocDebit, and the row description adds nothing.
TEST(VoucherFilterBuilder, TurnoverFilterComparesTheTurnoverRows) {
    FilterInput in;
    in.fromDate = QStringLiteral("050101");
    in.rowDescription = QStringLiteral("ignored");
    in.amount = QStringLiteral("700");
    in.amountOp = QStringLiteral("<");
    in.amountSide = AmountSide::Debit;
    // Starts at a value other than the expected one, so reading Debit afterwards proves that the
    // builder wrote the side back.
    AmountSide side = AmountSide::Both;
    VoucherConditions expected;
    expected.add({FilterColumn::IssueDate, FilterOp::GreaterEqual, QStringLiteral("050101")});
    expected.add({FilterColumn::TurnoverDebit, FilterOp::Less, Money::fromRials(700).toVariant()});
    EXPECT_EQ(buildTurnoverFilter(in, &side), expected);
    EXPECT_EQ(side, AmountSide::Debit);
}

// Stands in for the turnover window: it keeps the last conditions handed over and counts the
// refreshes.
struct TurnoverSpy : TurnoverFilterTarget {
    void setMyWhere(const VoucherConditions& w) override { where = w; }
    void Fillgrid() override { ++fills; }
    VoucherConditions where;
    int fills = 0;
};

TEST(FrmFilter1Window, HandsItsConditionToTheTurnoverWindowAndLeavesTheRowFilter) {
    gDocFilterSql.clear();
    // Puts a recognisable condition in the shared row filter, so that any write to it by this
    // window shows up against the copy.
    gDocFilterSql.add({FilterColumn::RowDescription, FilterOp::Contains, QStringLiteral("x")});
    const VoucherConditions kept = gDocFilterSql;
    // Declared before the window, so it is destroyed after it and the pointer given to setTarget
    // stays valid for the window's whole life.
    TurnoverSpy spy;
    FrmFilter_1 f;
    f.setTarget(&spy);
    f.show();
    // The amount is formatted when its box loses the focus, and focus changes are delivered to
    // widgets of the active window.
    QApplication::setActiveWindow(&f);
    // This option stays checked throughout the test, which is why the amount ends up as a
    // condition on either turnover side.
    EXPECT_TRUE(f.Opt[2]->isChecked());
    EXPECT_FALSE(f.TxtFDate->isHidden());
    QTest::keyClicks(f.TxtFSanad, QStringLiteral("4a5"));
    EXPECT_EQ(f.TxtFSanad->text(), QStringLiteral("45")); // digits only
    f.TxtPrice->setFocus();
    QTest::keyClicks(f.TxtPrice, QStringLiteral("1500000"));
    f.CmbPrice->setCurrentText(QStringLiteral(">"));
    f.TxtDescription->setFocus(); // leaving the amount shows its separators
    EXPECT_EQ(f.TxtPrice->text(), QStringLiteral("1,500,000"));
    f.CmdTaeed->click();
    VoucherConditions expected;
    expected.add({FilterColumn::TempNo, FilterOp::GreaterEqual, qint64(45)});
    expected.addAnyOf(
        {{FilterColumn::TurnoverDebit, FilterOp::Greater, Money::fromRials(1500000).toVariant()},
         {FilterColumn::TurnoverCredit, FilterOp::Greater, Money::fromRials(1500000).toVariant()}});
    EXPECT_EQ(spy.where, expected);
    // One click must refresh the target exactly once.
    EXPECT_EQ(spy.fills, 1);
    EXPECT_EQ(gDocFilterSql, kept);
    gDocFilterSql.clear();
}

// An amount box reads digits of the three forms; a text that is no amount, or beyond the money
// range, applies nothing and says so, never lists every voucher.
TEST(FrmFilterWindow, AmountsInAnyDigitsAndRefusedAmounts) {
    // The same amount is given in Latin, Persian and Arabic-Indic digits. 1.00001, with five
    // decimals, gives no amount at all instead of being rounded to 1.
    struct Case {
        const char* typed;
        const char* amount; // nullptr: no amount
    } cases[] = {{"1,500,000", "1500000"}, {"۱۵۰۰۰۰۰", "1500000"},           {"١٬٥٠٠٬٠٠٠", "1500000"},
                 {"12.5", "12.5"},         {"999,999,999,999,999", nullptr}, {"1.00001", nullptr}};
    for (const Case& c : cases) {
        const std::optional<Money> m = parseAmount(QString::fromUtf8(c.typed));
        ASSERT_EQ(m.has_value(), c.amount != nullptr) << c.typed;
        if (m) {
            EXPECT_EQ(m->toString(), QString::fromLatin1(c.amount)) << c.typed;
        }
    }

    // Records the message boxes shown during the test, so the refusal can be read back below.
    mb::ScopedScript boxes;
    gDocFilterSql.clear();
    FrmFilter_ f;
    f.show();
    f.TxtPrice->setText(QStringLiteral("999,999,999,999,999"));
    f.CmbPrice->setCurrentText(QStringLiteral(">"));
    f.CmdTaeed->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text, QStringLiteral("مبلغ نادرست است"));
    // After a refusal the window stays open with the shared filter untouched, so the amount can be
    // corrected.
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(gDocFilterSql.isEmpty());

    // Typed in Persian digits, the box keeps them and the filter compares the same amount.
    f.TxtPrice->clear();
    f.TxtPrice->setFocus();
    // QTest::keyClicks converts its characters to Latin-1, which has no Persian digits, so each
    // key event is sent here with its own text.
    for (QChar c : QStringLiteral("۵۰۰"))
        QTest::sendKeyEvent(QTest::Click, f.TxtPrice, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
    EXPECT_EQ(f.TxtPrice->text(), QStringLiteral("۵۰۰"));
    FilterInput in;
    in.amount = f.TxtPrice->text();
    in.amountOp = QStringLiteral("=");
    in.amountSide = AmountSide::Debit;
    VoucherConditions expected;
    expected.add({FilterColumn::DocDebit, FilterOp::Equal, Money::fromRials(500).toVariant()});
    EXPECT_EQ(buildVoucherFilter(in).head, expected);
}

// The list query on a small set of vouchers: descriptions that look like SQL or wildcards are data.
class VoucherListQueryTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
        // The first two differ only in "%" against "0": if "%" worked as a wildcard, a search for
        // "50%" would find both. The tests refer to these texts by their position.
        const char* descriptions[] = {"سود 50% سهام", "سود 500 سهام", "قرض O'Brien", "x' OR '1'='1", "عادي"};
        for (const char* d : descriptions) {
            const Saved s =
                saveVoucher(*conn, QStringLiteral("040120"), {{"10101--", 800, 0}, {"10102-1-", 0, 800}});
            ASSERT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
            // Bound parameters store the quotes and percent signs unchanged, so what the tests
            // search for is exactly the text above.
            db().exec(QStringLiteral("UPDATE AccountMaster SET Description = ? WHERE Uniqueid = ?"),
                      {QString::fromUtf8(d), s.id});
            numbers << s.number;
        }
    }

    // The list of one day, every voucher with its sums.
    QList<QStringList> day(const QString& date) {
        VoucherListRequest r;
        r.fromDate = r.toDate = date;
        QList<QStringList> out;
        EXPECT_TRUE(VoucherListQuery(*conn).fetch(r, out)) << conn->FirstErrorText().toStdString();
        return out;
    }
    // Returns the temporary numbers in the order the query lists them, over the whole of 1404,
    // whose last month has 29 days.
    QStringList list(const VoucherConditions& head, const VoucherConditions& rows = {}) {
        VoucherListRequest r;
        r.fromDate = QStringLiteral("040101");
        r.toDate = QStringLiteral("041229");
        r.head = head;
        r.rows = rows;
        QList<QStringList> out;
        EXPECT_TRUE(VoucherListQuery(*conn).fetch(r, out)) << conn->FirstErrorText().toStdString();
        QStringList n;
        for (const QStringList& row : out)
            n << row.value(ColTempNo);
        return n;
    }
    static VoucherConditions describing(const QString& text) {
        VoucherConditions c;
        c.add({FilterColumn::HeadDescription, FilterOp::Contains, text});
        return c;
    }
    // Voucher numbers in the order of the descriptions in SetUp, so numbers[2] belongs to O'Brien.
    QStringList numbers;
};

TEST_P(VoucherListQueryTest, QuotesPercentAndSqlTextFilterAsData) {
    // As wildcards, "%" and "_" would list all five vouchers. As plain text, "%" is found only in
    // the first description and "_" in none.
    struct Case {
        const char* typed;
        QList<int> listed;
    } cases[] = {
        {"50%", {0}}, {"O'Brien", {2}}, {"' OR '1'='1", {3}}, {"%", {0}}, {"_", {}}, {"سود", {0, 1}},
    };
    for (const Case& k : cases) {
        QStringList expected;
        for (int i : k.listed)
            expected << numbers[i];
        EXPECT_EQ(list(describing(QString::fromUtf8(k.typed))), expected) << k.typed;
    }
}

TEST_P(VoucherListQueryTest, AmountsOfRowsAndTotals) {
    const Saved big = saveVoucher(*conn, QStringLiteral("040121"),
                                  {{"10101--", 300, 0}, {"10101--", 900, 0}, {"10102-1-", 0, 1200}});
    ASSERT_EQ(big.result, 0) << conn->FirstErrorText().toStdString();
    // With "either" a voucher is listed when its debit or its credit total compares.
    VoucherConditions total;
    total.addAnyOf({{FilterColumn::DocDebit, FilterOp::Equal, Money::fromRials(1200).toVariant()},
                    {FilterColumn::DocCredit, FilterOp::Equal, Money::fromRials(1200).toVariant()}});
    // The debits 300 and 900 make 1200, equal to the single credit. The five vouchers from SetUp
    // total 800 each and stay out.
    EXPECT_EQ(list(total), QStringList{big.number});

    // A row condition narrows the rows summed and counted.
    VoucherConditions rows;
    // Keeps the debit rows of 300 and 900 and drops the credit row, whose debit is 0. The list
    // then shows debit 1200, credit 0 and 2 rows, although the stored voucher balances.
    rows.add({FilterColumn::RowDebit, FilterOp::GreaterEqual, Money::fromRials(300).toVariant()});
    VoucherListRequest r;
    r.fromDate = QStringLiteral("040121");
    r.toDate = QStringLiteral("040121");
    r.rows = rows;
    QList<QStringList> out;
    ASSERT_TRUE(VoucherListQuery(*conn).fetch(r, out)) << conn->FirstErrorText().toStdString();
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0][ColDebit], QStringLiteral("1200"));
    EXPECT_EQ(out[0][ColCredit], QStringLiteral("0"));
    EXPECT_EQ(out[0][ColRows], QStringLiteral("2"));
}

// Summed as doubles these rows read …558.6966 against …558.6964: the sums are exact integer sums.
TEST_P(VoucherListQueryTest, SumsOfLargeFourDecimalAmountsAreExact) {
    // The amounts are passed as text, so no double literal can round them before they are stored.
    // The three debits and the two credits both add up to 323730734558.6965.
    const Saved v = saveVoucher(*conn, QStringLiteral("040123"),
                                {{"10101--", QStringLiteral("67521046542.6501"), 0},
                                 {"10101--", QStringLiteral("90734966341.6473"), 0},
                                 {"10101--", QStringLiteral("165474721674.3991"), 0},
                                 {"10101--", 0, QStringLiteral("161865367279.3483")},
                                 {"10101--", 0, QStringLiteral("161865367279.3482")}});
    ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
    const QList<QStringList> out = day(QStringLiteral("040123"));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0][ColDebit], QStringLiteral("323730734558.6965"));
    EXPECT_EQ(out[0][ColCredit], QStringLiteral("323730734558.6965"));

    // A total compared in a filter is compared exactly too.
    VoucherConditions total;
    total.add({FilterColumn::DocDebit, FilterOp::Equal,
               Money::read(QStringLiteral("323730734558.6965"))->toVariant()});
    EXPECT_EQ(list(total), QStringList{v.number});
}

TEST_P(VoucherListQueryTest, VoucherWithoutRowsIsListedWithEmptySums) {
    // Only a head is inserted. It must still be listed, with a blank debit rather than 0 and a row
    // count of 1, so a count of 1 does not prove that a row exists.
    const Saved bare = insertHead(*conn, QString(), QStringLiteral("040122"));
    ASSERT_EQ(bare.result, 0) << conn->FirstErrorText().toStdString();
    const QList<QStringList> out = day(QStringLiteral("040122"));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0][ColDebit], QString());
    EXPECT_EQ(out[0][ColRows], QStringLiteral("1"));
}

// GoogleTest runs TEST_P cases only for an instantiated suite; the plain TEST cases above do not
// depend on this line.
DAFTAR_ENGINES(VoucherListQueryTest);

} // namespace
