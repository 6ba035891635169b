/*
 * Checks the trial balance procedures spReport, with turnover and closing balance, and spReport6c,
 * which adds the opening balance. SetUp posts one fixed set of vouchers, and every test asks about
 * it through an Ask whose defaults form a valid request. run turns the Ask into the procedure's
 * argument list, and lines turns the rows into text. Tests change a few fields at a time and reset
 * the Ask between questions, so that one condition does not carry over into the next.
 */
#include "tests/server/VoucherFixture.h"

#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "server/api/ReportConditions.h"

#include <gtest/gtest.h>
#include <QDateTime>

namespace {

using server::ItemSelection;
using server::ReportConditions;
using server::ReportItem;

// The multi-column trial balances over four vouchers of the fixture's chart and two that do not
// count: one dated in the year before, and a note. From 040201 on, the first voucher is the
// opening: 10101 debited 100 against 30101 (cost centre 01). Then 10102 (detail 0001) debited 40
// against 10101, and 30101 (cost centre 02) debited 30 against 1010301.
class MultiColumnBalanceTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Widens the cost centres that go with 30101 up to 02, before the third voucher and the
        // note post to that centre.
        db().exec(QStringLiteral("UPDATE AgentCost SET ToCostCode = '02' WHERE Agentcode = '30101'"));
        opening = post(QStringLiteral("040105"), 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
        second = post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
        third = post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("1010301--"));
        post(QStringLiteral("040215"), 7, QStringLiteral("10101--"), QStringLiteral("30101--02"), 1);
        // Saved with a date of the open year and moved back by SQL afterwards. Its 1000 would
        // stand out in any opening balance that reached past the start of the year.
        const QVariant before =
            post(QStringLiteral("040106"), 1000, QStringLiteral("10101--"), QStringLiteral("30101--01"));
        db().exec(QStringLiteral("UPDATE AccountMaster SET ISSUE_DATE = '031220' WHERE Uniqueid = ?"),
                  {before});
    }

    // Uses EXPECT because googletest's fatal assertions work only in functions that return void.
    // The id is returned even after a failed save.
    QVariant post(const QString& date, qint64 amount, const QString& debit, const QString& credit,
                  int note = 0) {
        const Saved s = saveVoucher(*conn, date, {{debit, amount, 0}, {credit, 0, amount}}, note);
        EXPECT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        return s.id;
    }

    // The defaults start at month 02, which puts the first voucher into the opening, and end at 29
    // of month 12, a day that exists in every year.
    struct Ask {
        QString from = QStringLiteral("040201"), to = QStringLiteral("041229");
        int pairing = 1;
        ReportConditions conditions;
        int byCreation = 0;
        QVariant position12; // in place of the conditions when valid
    };

    // Without a refusal pointer a refused call fails the test; with one, its message is handed
    // back, or an empty text when the call went through. Either way a refused call gives an empty
    // row set.
    server::RowSet run(const QString& procedure, const Ask& a, QString* refusal = nullptr) {
        // Positions 1 to 3 are the dates and the pairing, 4 to 11 stay empty, 12 takes the
        // conditions object and 13 the switch for creation time.
        QVariantList v{a.from, a.to, a.pairing};
        for (int i = 0; i < 8; ++i)
            v << QString();
        v << (a.position12.isValid() ? a.position12 : QVariant::fromValue(a.conditions)) << a.byCreation;
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(procedure, v);
        if (refusal) *refusal = rs.isValid() ? QString() : conn->FirstErrorText();
        EXPECT_TRUE(refusal || rs.isValid()) << conn->FirstErrorText().toStdString();
        return rs.isValid() ? rs.rows() : server::RowSet();
    }

    // Each row as its two codes and its amounts in whole rials.
    static QStringList lines(const server::RowSet& r) {
        // The amounts run from column 4 to the last one, so the same helper serves four and six
        // columns. Descriptions are left out.
        QStringList out;
        for (const QVariantList& row : r.rows) {
            QStringList cells{row.value(0).toString(), row.value(2).toString()};
            for (int c = 4; c < r.columns.size(); ++c)
                cells << Money::fromVariant(row.value(c)).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

    QVariant opening, second, third;
};

// Each pairing's levels and columns; the turnover of the range and the balances at its end and
// at its start, which count from the first day of the year.
TEST_P(MultiColumnBalanceTest, PairsTheLevelsWithTheirTurnoverAndBalances) {
    // In pairing 0, account 101 has turnover of 40 in debit and 40 + 30 in credit; with the
    // opening of 100 the balance is 70. Pairing 4 lists 30101 with centre 01 for its balance
    // alone, without turnover in the range. Pairing 3 is empty because no posting has both a
    // detail account and a cost centre.
    const struct {
        int pairing;
        const char* levels;
        QStringList lines; // spReport
    } cases[] = {
        {0, "GroupCode GroupDesc MainCode MainDesc", {"1 101 40 70 70 0", "3 301 30 0 0 70"}},
        {1,
         "MainCode MainDesc AgentCode AgentDesc",
         {"101 10101 0 40 60 0", "101 10102 40 0 40 0", "101 1010301 0 30 0 30", "301 30101 30 0 0 70"}},
        {2, "AgentCode AgentDesc DetailCode DetailDesc", {"10102 0001 40 0 40 0"}},
        {3, "DetailCode DetailDesc CostCode CostDesc", {}},
        {4, "AgentCode AgentDesc CostCode CostDesc", {"30101 01 0 0 0 100", "30101 02 30 0 30 0"}},
    };
    for (const auto& c : cases) {
        Ask a;
        a.pairing = c.pairing;
        const server::RowSet four = run(QStringLiteral("spReport"), a);
        EXPECT_EQ(four.columns.join(QLatin1Char(' ')).toStdString(),
                  std::string(c.levels) + " DebitCol CreditCol DebitMandeh CreditMandeh")
            << c.pairing;
        EXPECT_EQ(lines(four), c.lines) << c.pairing;
        const server::RowSet six = run(QStringLiteral("spReport6c"), a);
        // The first eight columns are the four of the levels and the four amounts; the opening is
        // appended after them.
        EXPECT_EQ(six.columns.mid(8), QStringList({"DebitAval", "CreditAval"}));
        EXPECT_EQ(six.rowCount(), four.rowCount()) << c.pairing;
    }
    Ask a;
    const server::RowSet six = run(QStringLiteral("spReport6c"), a);
    // For 30101 the opening is 100 in credit and the turnover 30 in debit, which closes at 70 in
    // credit. Accounts first used within the range open at zero.
    EXPECT_EQ(lines(six), QStringList({"101 10101 0 40 60 0 100 0", "101 10102 40 0 40 0 0 0",
                                       "101 1010301 0 30 0 30 0 0", "301 30101 30 0 0 70 0 100"}));
    // lines() drops the descriptions, so one of each level is checked here.
    EXPECT_EQ(six.rows.value(0).value(1).toString(), QStringLiteral("موجودي نقد"));
    EXPECT_EQ(six.rows.value(2).value(3).toString(), QStringLiteral("تنخواه اداري"));
    // From the year's first day there is no opening.
    a.from = QStringLiteral("040101");
    // The first voucher moves from the opening into the turnover and the closing balances stay the
    // same: 10101 still ends at 100 - 40 = 60. The voucher of the year before appears in neither
    // place.
    EXPECT_EQ(lines(run(QStringLiteral("spReport6c"), a)),
              QStringList({"101 10101 100 40 60 0 0 0", "101 10102 40 0 40 0 0 0",
                           "101 1010301 0 30 0 30 0 0", "301 30101 30 100 0 70 0 0"}));
}

// The marked items and the currency narrow the opening as well as the range; so does the
// creation time, counted over whole days.
TEST_P(MultiColumnBalanceTest, TakesTheMarkedItemsTheCurrencyAndTheCreationTime) {
    // The marked codes travel in a temporary table on the connection, and the condition passes
    // only its name.
    ASSERT_TRUE(conn->Execute(QStringLiteral("CREATE TEMP TABLE #Filter1 (Ctr VARCHAR(80))")));
    ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO #Filter1 (Ctr) VALUES ('301')")));
    Ask a;
    a.conditions.selections = {ItemSelection{ReportItem::Main, QStringLiteral("#Filter1")}};
    EXPECT_EQ(lines(run(QStringLiteral("spReport6c"), a)), QStringList({"301 30101 30 0 0 70 0 100"}));

    const qint64 dollar = add(QStringLiteral("INSERT INTO ExchangeKind (EXCH_NAME) VALUES (?)"),
                              {QStringLiteral("دلار")}, QStringLiteral("EXCH_CODE"));
    // The third voucher is left without the currency. So 1010301 disappears, and 30101 keeps its
    // opening of 100 without the debit of 30.
    db().exec(QStringLiteral("UPDATE AccountDetail SET EXCH_CODE = ? WHERE masterid IN (?, ?)"),
              {dollar, opening, second});
    // Clears the marked item first, so that the currency is the one condition at work.
    a.conditions = {};
    a.conditions.currency = dollar;
    EXPECT_EQ(
        lines(run(QStringLiteral("spReport6c"), a)),
        QStringList({"101 10101 0 40 60 0 100 0", "101 10102 40 0 40 0 0 0", "301 30101 0 0 0 100 0 100"}));

    // 1404/01/01 is 2025-03-21, 1404/02/01 2025-04-21.
    const std::pair<QVariant, const char*> made[] = {
        {opening, "2025-04-20T23:59:59"}, {second, "2025-04-21T00:00:00"}, {third, "2025-05-21T23:59:00"}};
    // The first time is one second before the range and the second its very first moment. The
    // third falls on 1404/02/31, late in the day, though its voucher is dated 040301: it can only
    // count if the creation time decides.
    for (const auto& [id, time] : made)
        db().exec(QStringLiteral("UPDATE AccountMaster SET InsertTime = ? WHERE Uniqueid = ?"),
                  {QDateTime::fromString(QString::fromLatin1(time), Qt::ISODate), id});
    a.conditions = {};
    a.byCreation = 1;
    a.to = QStringLiteral("040231");
    EXPECT_EQ(lines(run(QStringLiteral("spReport6c"), a)),
              QStringList({"101 10101 0 40 60 0 100 0", "101 10102 40 0 40 0 0 0",
                           "101 1010301 0 30 0 30 0 0", "301 30101 30 0 0 70 0 100"}));
    // One day less leaves the third voucher out: 1010301 is gone, and 30101 is back at 100 in
    // credit.
    a.to = QStringLiteral("040230");
    EXPECT_EQ(lines(run(QStringLiteral("spReport"), a)),
              QStringList({"101 10101 0 40 60 0", "101 10102 40 0 40 0", "301 30101 0 0 0 100"}));
}

// Positions that are not the window's values, and a condition text, are refused.
TEST_P(MultiColumnBalanceTest, RefusesWhatIsNotTheWindowsValues) {
    // Handing run a pointer marks the refusal as expected. An empty text means that the call was
    // accepted.
    const auto refusal = [&](const Ask& a) {
        QString text;
        run(QStringLiteral("spReport"), a, &text);
        return text;
    };
    Ask a;
    // The pairings run from 0 to 4; these are the values just outside.
    for (int pairing : {-1, 5}) {
        a.pairing = pairing;
        EXPECT_FALSE(refusal(a).isEmpty()) << pairing;
    }
    // Back to the defaults; otherwise the pairing of 5 would still be there and could cause the
    // refusal instead of the date.
    a = {};
    a.from = QStringLiteral("040132");
    EXPECT_EQ(refusal(a), notADateMessage());
    a = {};
    a.byCreation = 2;
    EXPECT_FALSE(refusal(a).isEmpty());
    a = {};
    // Position 12 takes a conditions object, and text in its place is refused whatever it says.
    a.position12 = QStringLiteral(" and 1=1");
    EXPECT_EQ(refusal(a), QStringLiteral("شرط گزارش نادرست است"));
    a = {};
    // The table of a selection must be given as a bare name; more text after it refuses the call.
    a.conditions.selections = {
        ItemSelection{ReportItem::Main, QStringLiteral("#Filter1; DELETE FROM AccMain")}};
    EXPECT_EQ(refusal(a), QStringLiteral("جدول انتخاب نادرست است"));
}

DAFTAR_ENGINES(MultiColumnBalanceTest);

} // namespace
