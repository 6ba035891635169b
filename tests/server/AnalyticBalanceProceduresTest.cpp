/*
 * Checks the trial balance (spGeneralReport), the ledger (spGeneralReportdaftar) and the item
 * lists (spGeneralReportItems) against small sets of posted vouchers. Tests of the first two
 * describe a request in an Ask, which run turns into the procedure's positional arguments; balance
 * then flattens the trial balance rows to text, so that a whole report is compared as a list of
 * lines. Vouchers and selection tables must be in the database before the request is run, and one
 * test recomputes the totals from the stored rows instead of spelling them out.
 */
#include "tests/server/VoucherFixture.h"

#include "base/Money.h"
#include "server/api/ReportConditions.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QMap>

namespace {

using server::ItemSelection;
using server::ReportConditions;
using server::ReportItem;

// The analytic trial balance and ledger over a few vouchers of the fixture's chart: general
// accounts 101 and 301, subsidiaries 10101, 10102 (detail account 0001), 1010301 (a second-level
// subsidiary) and 30101 (cost centres 01 and 02).
class AnalyticBalanceTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested again here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // Moves the end of 30101's cost centre range to 02, as the tests post to 30101--02 as well
        // as 30101--01.
        db().exec(QStringLiteral("UPDATE AgentCost SET ToCostCode = '02' WHERE Agentcode = '30101'"));
    }

    // The defaults ask for the whole year by issue date, with dates as two-digit year, month and
    // day. Level kinds are 0 group, 1 general account, 2 subsidiary, 3 detail account, 4 cost
    // centre and 5 voucher.
    struct Ask {
        QString from = QStringLiteral("040101"), to = QStringLiteral("041229");
        QList<int> levels; // up to three kinds, 6 for a level without one
        ReportConditions conditions;
        int byCreation = 0;
    };

    // A refused call comes back as an empty row set, just like a report without rows; pass
    // `refusal` to tell them apart. It receives the first error text, or an empty string on
    // success.
    server::RowSet run(const QString& procedure, const Ask& a, QString* refusal = nullptr) {
        QVariantList v{a.from, a.to};
        // The procedure takes exactly three levels, so a shorter list is filled up with 6: {1} is
        // sent as 1, 6, 6.
        for (int i = 0; i < 3; ++i)
            v << a.levels.value(i, 6);
        v << 1 << 1 << 1 << QString() << QString() << QVariant::fromValue(a.conditions) << a.byCreation;
        // Errors left by an earlier call would otherwise be reported as this call's refusal.
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(procedure, v);
        if (refusal) *refusal = rs.isValid() ? QString() : conn->FirstErrorText();
        return rs.isValid() ? rs.rows() : server::RowSet();
    }

    // Each trial balance row as its level codes and the four amounts in whole rials.
    QStringList balance(const Ask& a) {
        const server::RowSet r = run(QStringLiteral("spGeneralReport"), a);
        // The last four columns are the amounts; those before them are code and description pairs,
        // one pair per printed level. One level gives 6 columns and n = 2, and the step of two
        // below picks the codes alone.
        const int n = int(r.columns.size()) - 4;
        // This also catches a refused report: its empty column list cannot equal the four names.
        EXPECT_EQ(r.columns.mid(n), QStringList({"DebitCol", "CreditCol", "RemDebit", "RemCredit"}));
        QStringList out;
        for (const QVariantList& row : r.rows) {
            QStringList cells;
            for (int c = 0; c < n; c += 2)
                cells << row.value(c).toString();
            for (int c = n; c < n + 4; ++c)
                cells << Money::fromVariant(row.value(c)).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
};

// One level and three, the levels' columns by their kinds, notes left out.
TEST_P(AnalyticBalanceTest, AnalysesTheRowsByNestedLevels) {
    post(QStringLiteral("040105"), 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    // The last argument makes this voucher a note. Were it counted, account 101 would show a debit
    // of 147 instead of 100 + 40.
    post(QStringLiteral("040211"), 7, QStringLiteral("10101--"), QStringLiteral("30101--02"), 1);
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("1010301--"));

    Ask one;
    one.levels = {1};
    EXPECT_EQ(balance(one), QStringList({"101 140 70 70 0", "301 30 100 0 70"}));
    const server::RowSet r = run(QStringLiteral("spGeneralReport"), one);
    EXPECT_EQ(r.columns.mid(0, 2), QStringList({"MainCode", "MainDesc"}));
    EXPECT_EQ(r.rows.value(0).value(1).toString(), QStringLiteral("موجودي نقد"));

    // A level without a kind is skipped; the group, the subsidiary and the cost centre.
    Ask three;
    three.levels = {6, 0, 2};
    EXPECT_EQ(balance(three), QStringList({"1 10101 100 40 60 0", "1 10102 40 0 40 0", "1 1010301 0 30 0 30",
                                           "3 30101 30 100 0 70"}));
    // With the cost centre as a level, rows that carry none drop out, so group 1 vanishes and
    // 30101 splits into 01 and 02.
    three.levels = {0, 2, 4};
    EXPECT_EQ(balance(three), QStringList({"3 30101 01 0 100 0 100", "3 30101 02 30 0 30 0"}));
    EXPECT_EQ(run(QStringLiteral("spGeneralReport"), three).columns.mid(0, 6),
              QStringList({"GroupCode", "GroupDesc", "AgentCode", "AgentDesc", "CostCode", "CostDesc"}));
    // A second-level subsidiary goes by its own name.
    three.levels = {2};
    // Codes sort as text: 10101, 10102, 1010301, 30101. That puts the second-level subsidiary at
    // index 2; by number it would come last.
    const server::RowSet agents = run(QStringLiteral("spGeneralReport"), three);
    ASSERT_EQ(agents.rowCount(), 4);
    EXPECT_EQ(agents.rows[2].value(1).toString(), QStringLiteral("تنخواه اداري"));

    // The voucher level by temporary number; the range keeps its days.
    Ask vouchers;
    vouchers.levels = {5, 1};
    vouchers.from = QStringLiteral("040200");
    QString refusal;
    run(QStringLiteral("spGeneralReport"), vouchers, &refusal);
    EXPECT_FALSE(refusal.isEmpty()) << "no such day";
    vouchers.from = QStringLiteral("040201");
    // From 040201 on two vouchers count, the note of 040211 being left out. The first has both
    // sides under 101 and gives one line of 40 against 40; the second gives a line each for 101
    // and 301. Only the end of the line is compared, leaving the voucher number open.
    const QStringList byVoucher = balance(vouchers);
    ASSERT_EQ(byVoucher.size(), 3);
    EXPECT_TRUE(byVoucher[0].endsWith(QStringLiteral(" 101 40 40 0 0"))) << byVoucher[0].toStdString();
}

// The marked items of each level's selection table; nothing but a TEMP table name reaches the SQL.
TEST_P(AnalyticBalanceTest, KeepsTheMarkedItemsOfEachLevel) {
    post(QStringLiteral("040105"), 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("1010301--"));
    select(QStringLiteral("#Level1"), {QStringLiteral("101")});
    // The last item holds a quote and a condition. It has to be compared as a plain code that
    // matches nothing; run as SQL it would let 10101 through.
    select(QStringLiteral("#Level2"),
           {QStringLiteral("10102"), QStringLiteral("1010301"), QStringLiteral("x' OR '1'='1")});
    Ask a;
    a.levels = {1, 2};
    a.conditions.selections = {ItemSelection{ReportItem::Main, QStringLiteral("#Level1")},
                               ItemSelection{ReportItem::Agent, QStringLiteral("#Level2")}};
    EXPECT_EQ(balance(a), QStringList({"101 10102 40 0 40 0", "101 1010301 0 30 0 30"}));
    // A level's table restricts the rows even where the level is not printed.
    a.levels = {4};
    // Cost centres occur only on 30101's rows, and #Level2 does not list 30101, so nothing is left
    // to print.
    a.conditions.selections = {ItemSelection{ReportItem::Agent, QStringLiteral("#Level2")}};
    EXPECT_TRUE(balance(a).isEmpty());
    select(QStringLiteral("#Level3"), {QStringLiteral("3010102")});
    a.conditions.selections = {ItemSelection{ReportItem::Cost, QStringLiteral("#Level3")}};
    EXPECT_TRUE(balance(a).isEmpty()) << "a cost centre's code is its own, not the subsidiary's";
    select(QStringLiteral("#Level3"), {QStringLiteral("02")});
    // The conditions hold the table's name, not its items, so the same Ask picks up the new
    // contents of #Level3.
    EXPECT_EQ(balance(a), QStringList({"02 30 0 30 0"}));

    // A table that does not exist, a name with a statement appended, a real table without the #
    // and a bare # must all get the same refusal.
    for (const char* table : {"#Missing", "#Level1; DELETE FROM AccMain", "AccMain", "#"}) {
        a.conditions.selections = {ItemSelection{ReportItem::Main, QString::fromLatin1(table)}};
        QString refusal;
        run(QStringLiteral("spGeneralReport"), a, &refusal);
        EXPECT_EQ(refusal, QStringLiteral("جدول انتخاب نادرست است")) << table;
    }
    // Positions that are not the window's values.
    a.conditions = {};
    // The kinds run from 0 to 6, so these lie just outside either end. The conditions were emptied
    // first, since the last bad table name would cause a refusal by itself.
    for (const QList<int>& levels : {QList<int>{7}, QList<int>{-1}}) {
        a.levels = levels;
        QString refusal;
        run(QStringLiteral("spGeneralReport"), a, &refusal);
        EXPECT_FALSE(refusal.isEmpty());
    }
}

// The creation time counts from the start of the from-day to the end of the to-day.
TEST_P(AnalyticBalanceTest, TakesTheCreationTimeOverWholeDays) {
    vouchersEnteredAroundTheYearsFirstDays();
    Ask a;
    a.levels = {1};
    a.from = QStringLiteral("040101");
    a.to = QStringLiteral("040102");
    a.byCreation = 1;
    EXPECT_EQ(balance(a), QStringList({"101 110 0 110 0", "301 0 110 0 110"}));
    // By issue date the same two days hold nothing to report, which proves that the 110 above was
    // found by creation time.
    a.byCreation = 0;
    EXPECT_TRUE(balance(a).isEmpty());
}

// The ledger: the rows themselves under their levels, by date and temporary number within them.
TEST_P(AnalyticBalanceTest, ListsTheRowsUnderTheirLevels) {
    // Posted ahead of the earlier voucher of 040105, so the order checked below cannot simply be
    // the order of entry.
    post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    post(QStringLiteral("040105"), 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("10101--"));
    Ask a;
    a.levels = {1, 2};
    const server::RowSet r = run(QStringLiteral("spGeneralReportdaftar"), a);
    ASSERT_EQ(r.columns.size(), 11);
    EXPECT_EQ(r.columns.mid(4, 5),
              QStringList({"DebitCol", "CreditCol", "acc_doc_temp_no", "issue_date", "description"}));
    QStringList rows;
    // Two levels fill columns 0 to 3, with their codes at 0 and 2; debit and credit follow at 4
    // and 5, the temporary number at 6 and the issue date at 7.
    for (const QVariantList& row : r.rows)
        rows << QStringList{row[0].toString(), row[2].toString(), row[7].toString(),
                            Money::fromVariant(row[4]).toString(), Money::fromVariant(row[5]).toString()}
                    .join(QLatin1Char(' '));
    EXPECT_EQ(rows,
              QStringList({"101 10101 040105 100 0", "101 10101 040210 0 40", "101 10101 040301 0 30",
                           "101 10102 040210 40 0", "301 30101 040105 0 100", "301 30101 040301 30 0"}));
}

// Many vouchers over the whole chart: every line of two levels equals the sums of its rows
// computed here from the stored rows themselves.
TEST_P(AnalyticBalanceTest, EqualsTheSumsOfTheStoredRows) {
    const QStringList accounts{QStringLiteral("10101--"), QStringLiteral("10102-0001-"),
                               QStringLiteral("1010301--"), QStringLiteral("30101--01"),
                               QStringLiteral("30101--02")};
    // A fixed seed gives the same vouchers on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition, and the upper bits are used because the low
    // bits of such a generator repeat quickly.
    quint32 seed = 11;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    for (int i = 0; i < 50; ++i) {
        const QString date = QStringLiteral("04%1%2")
                                 .arg(next(12) + 1, 2, 10, QLatin1Char('0'))
                                 .arg(next(29) + 1, 2, 10, QLatin1Char('0'));
        // The second account lies 1 to 4 places after the first, modulo 5, so the two never
        // coincide: a = 3 with a draw of 2 gives (3 + 1 + 2) % 5 = 1.
        const int a = next(5), b = (a + 1 + next(4)) % 5;
        post(date, 1 + next(900000), accounts[a], accounts[b], next(6) == 0 ? 1 : 0);
    }
    // The inner join on the cost centre drops rows without one, as the report does when the cost
    // centre is a level.
    const Recordset raw = conn->OpenRecordset(QStringLiteral(
        "SELECT h.ISSUE_DATE, h.Note, m.ACC_MAIN_CODE, c.Cost_CODE, d.Debit_Amount, d.Credit_Amount FROM "
        "AccountDetail d JOIN AccountMaster h ON h.Uniqueid = d.masterid JOIN AccMain m ON m.Uniqueid = "
        "d.ACC_MAIN_CODE JOIN costcenter c ON c.Uniqueid = d.CostCode1"));
    ASSERT_TRUE(raw.isValid());
    // The map keeps its keys in text order, which is also the order the report's lines are
    // expected in.
    QMap<QString, std::pair<Money, Money>> sums;
    for (const QVariantList& r : raw.rows().rows) {
        // Fixed-width dates compare correctly as text. Both end days belong to the range, and
        // notes are skipped as in the report.
        if (r.value(1).toInt() != 0 || r.value(0).toString() < QStringLiteral("040315") ||
            r.value(0).toString() > QStringLiteral("040920"))
            continue;
        auto& s = sums[r.value(2).toString() + QLatin1Char(' ') + r.value(3).toString()];
        s.first = s.first + Money::fromColumn(r.value(4));
        s.second = s.second + Money::fromColumn(r.value(5));
    }
    QStringList expected;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        const Money d = it->first, c = it->second;
        // At most one remainder is above zero: 30 against 100 gives 0 and 70, and equal sums give
        // two zeros.
        expected << QStringList{it.key(), d.toString(), c.toString(), (d > c ? d - c : Money()).toString(),
                                (c > d ? c - d : Money()).toString()}
                        .join(QLatin1Char(' '));
    }
    Ask a;
    a.levels = {1, 4};
    a.from = QStringLiteral("040315");
    a.to = QStringLiteral("040920");
    EXPECT_EQ(balance(a), expected);
}

// The item lists of the window: each kind named by the rows of the range that carry an amount.
TEST_P(AnalyticBalanceTest, ListsTheItemsOfEachKindInTheRange) {
    // This voucher is a note, yet its accounts and description are expected in the lists, unlike
    // in the trial balance. The voucher of 040301 lies past the range's end, so cost centre 02
    // must not appear.
    post(QStringLiteral("040105"), 100, QStringLiteral("10101--"), QStringLiteral("30101--01"), 1);
    post(QStringLiteral("040210"), 40, QStringLiteral("10102-0001-"), QStringLiteral("1010301--"));
    post(QStringLiteral("040301"), 30, QStringLiteral("30101--02"), QStringLiteral("10101--"));
    // The spaces around the description must be gone from the list of kind 5.
    db().exec(QStringLiteral("UPDATE AccountMaster SET Description = ' شرح ' WHERE ISSUE_DATE = '040210'"));
    const struct {
        int kind;
        const char* listed;
    } cases[] = {
        {0, "1 دارايي|3 بدهي"},
        {1, "101 موجودي نقد|301 پرداختني"},
        {2, "10101 صندوق|10102 بانك|1010301 تنخواه اداري|30101 فروشندگان"},
        {3, "0001 بانك ملي"},
        {4, "01 اداري"},
        {5, "1 شرح سند|2 شرح"},
    };
    for (const auto& c : cases) {
        conn->ClearErrors();
        const Recordset rs =
            conn->ExecSPRecordset(QStringLiteral("spGeneralReportItems"),
                                  {QStringLiteral("040101"), QStringLiteral("040220"), c.kind});
        ASSERT_TRUE(rs.isValid()) << conn->FirstErrorText().toStdString();
        QStringList rows;
        for (const QVariantList& row : rs.rows().rows)
            rows << row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString();
        EXPECT_EQ(rows.join(QLatin1Char('|')).toStdString(), c.listed) << c.kind;
    }
}

DAFTAR_ENGINES(AnalyticBalanceTest);

} // namespace
