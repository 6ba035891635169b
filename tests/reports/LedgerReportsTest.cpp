/*
 * Runs the ledger and trial-balance queries on a test database and compares the rows with figures
 * worked out in the tests. voucher() resolves account and cost codes to row ids and inserts a
 * header with its lines; fetch() then runs one report through DaftarkolQuery on the same
 * connection, and column() or sumsOf() turns the recordset into a list or map to compare. The
 * fiscal year is not an argument of fetch(): it belongs to the connection's session, so a test for
 * another year must call setTestSession() before it fetches.
 */
#include "reports/daftarkol/DaftarkolQuery.h"

#include "base/Money.h"
#include "tests/server/VoucherFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <tuple>

using server::LedgerRange;
using server::LedgerReport;

namespace {

// Vouchers written straight into the tables (any year, notes too), over the fixture's chart plus
// a second-level subsidiary, a detail account pair and a cost sub-centre.
class LedgerReportsTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // A skip or fatal failure in the base SetUp() returns only from that function, so it is
        // checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        const qint64 centre = id(QStringLiteral("SELECT Uniqueid FROM costcenter WHERE Cost_CODE = '02'"));
        // Sub-centre 05 under centre 02 makes the combined code "0205" that the postings below
        // use.
        costSub(centre, QStringLiteral("05"), QStringLiteral("فروش شمال"));
    }

    // An empty code ends up as NULL in its column. Amounts are bound as raw units, so 12345 here
    // means 1.2345.
    struct Posting {
        QString agent;                 // full subsidiary code, of either level
        QString detail, detail2, cost; // codes; a cost code of four characters is a sub-centre
        qint64 debit = 0, credit = 0;  // ten-thousandths
    };

    // Codes looked up here must exist in the chart: a null scalar turns into 0 and raises no
    // expectation at this point.
    qint64 id(const QString& sql, const QVariantList& binds = {}) {
        return db().scalar(sql, binds).toLongLong();
    }
    // An empty code gives a null variant, which is bound as NULL and so differs from an id of 0.
    // Table and column names cannot be bound as parameters, so they are put into the text and the
    // code alone is bound.
    QVariant idOr(const QString& table, const QString& column, const QString& code) {
        if (code.isEmpty()) return QVariant();
        return id(QStringLiteral("SELECT Uniqueid FROM %1 WHERE %2 = ?").arg(table, column), {code});
    }

    // The header goes in first because its id is the masterid of each line. ACC_DOC_NO stays NULL,
    // so the voucher has just its temporary number; a note of 1 marks it as a note.
    qint64 voucher(const QString& date, const QString& number, const QList<Posting>& rows, int note = 0) {
        const qint64 head = add(
            QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ACC_DOC_NO, ISSUE_DATE, Description, "
                           "Typeid, subsystem_code, Note, userid) VALUES (?, NULL, ?, ?, 1, 5, ?, 2)"),
            {number, date, QStringLiteral("سند ") + number, note});
        int n = 0;
        for (const Posting& p : rows) {
            // "1010301" splits into "10103" and "01"; "10101" leaves the second part empty, which
            // later stores a NULL second-level subsidiary.
            const QString agentCode = p.agent.left(5), subCode = p.agent.mid(5);
            // Comparing the joined codes avoids having to know where the main code ends: "10103"
            // matches main account 101 with subsidiary 03.
            const qint64 agent = id(QStringLiteral("SELECT a.Uniqueid FROM AccAgents a JOIN AccMain m ON "
                                                   "m.Uniqueid = a.ACC_MAIN_CODE WHERE m.ACC_MAIN_CODE || "
                                                   "a.ACC_AGENT_CODE = ?"),
                                    {agentCode});
            // The main account is read back from the subsidiary found above, so the two columns of
            // the line cannot disagree.
            const qint64 main =
                id(QStringLiteral("SELECT ACC_MAIN_CODE FROM AccAgents WHERE Uniqueid = ?"), {agent});
            // The second-level code is looked up under its own parent, because the two characters
            // alone need not be unique in the table.
            const QVariant sub =
                subCode.isEmpty()
                    ? QVariant()
                    : QVariant(
                          id(QStringLiteral("SELECT Uniqueid FROM AccAgentsSub WHERE ACC_AGENT_CODE = ? AND "
                                            "ACC_AGENT_SUB_CODE = ?"),
                             {agent, subCode}));
            // "0205" gives centre 02 here and sub-centre 05 below, and the line stores both ids.
            // An empty cost stays empty after left(2), so idOr() returns null.
            const QVariant centre =
                idOr(QStringLiteral("costcenter"), QStringLiteral("Cost_CODE"), p.cost.left(2));
            const QVariant costSub =
                p.cost.size() > 2
                    ? QVariant(id(QStringLiteral("SELECT Uniqueid FROM costcentersub WHERE cost_CODE = ? AND "
                                                 "cost_SUB_CODE = ?"),
                                  {centre, p.cost.mid(2)}))
                    : QVariant();
            // A braced list is evaluated from left to right, so ++n has taken effect by the time
            // the description uses n: the first posting gets row 1 and a text ending in 1.
            add(QStringLiteral(
                    "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                    "ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, CostCode1, costcode2, Description, "
                    "Debit_Amount, Credit_Amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {head, ++n, main, agent, sub,
                 idOr(QStringLiteral("AccDetails"), QStringLiteral("ACC_DET_CODE"), p.detail),
                 idOr(QStringLiteral("AccDetails"), QStringLiteral("ACC_DET_CODE"), p.detail2), centre,
                 costSub, QStringLiteral("رديف %1").arg(n), p.debit, p.credit});
        }
        return head;
    }

    // Errors are cleared first so that the text shown on a failure belongs to this query. The
    // expectation is not fatal: after a failure the test goes on with whatever the recordset
    // holds.
    Recordset fetch(LedgerReport report, const LedgerRange& range = {}) {
        Recordset rows;
        conn->ClearErrors();
        EXPECT_TRUE(reports::DaftarkolQuery(*conn).fetch(report, range, rows))
            << conn->FirstErrorText().toStdString();
        return rows;
    }
    // Keeps the row order, so comparing the list checks the number of rows and their sorting as
    // well as the values. A NULL becomes an empty string.
    static QStringList column(const Recordset& r, const QString& name) {
        QStringList out;
        for (int i = 0; i < r.rows().rowCount(); ++i)
            out << r.rows().value(i, name).toString();
        return out;
    }
};

using Sums = std::map<QString, std::pair<qint64, qint64>>;

// Assigns instead of adding, so a code wrongly split over two rows shows up: rows of 10 and 5
// would leave 5 in the map, not the expected 15.
Sums sumsOf(const Recordset& r, const QString& code) {
    Sums out;
    for (int i = 0; i < r.rows().rowCount(); ++i) {
        const QVariant debit = r.rows().value(i, QStringLiteral("debit")),
                       credit = r.rows().value(i, QStringLiteral("credit"));
        // A column carried as a double could already have lost its last unit before the conversion
        // below, so the type itself is checked on each row.
        EXPECT_EQ(debit.metaType(), QMetaType::fromType<Money>());
        out[r.rows().value(i, code).toString()] = {Money::fromColumn(debit).units(),
                                                   Money::fromColumn(credit).units()};
    }
    return out;
}

// The three trial balances against sums added up here from the postings, both as the sums give
// them (no voucher range) and as the rows do (a range that takes every voucher); amounts beyond a
// double's exact integers and of four decimals come back exact.
TEST_P(LedgerReportsTest, TrialBalancesEqualTheSumsOfTheirRows) {
    const qint64 big = 9007199254740993LL; // 2^53 + 1: a double loses the last unit
    struct Voucher {
        QString date, number;
        int note;
        QList<Posting> rows;
    };
    // Voucher 4 is a note and voucher 9 lies in the year before. For account 101 that leaves
    // debits of big + 12345 + 7 and credits of 12345 + 7; sub-centre 0205 gets credits of 12345 +
    // 7, and centre 01 gets the note's debit of 500 beside the credit of big.
    const QList<Voucher> vouchers{
        {"040105", "1", 0, {{"10101", "", "", "", big, 0}, {"30101", "", "", "01", 0, big}}},
        {"040106", "2", 0, {{"1010301", "", "", "", 12345, 0}, {"10102", "0001", "", "0205", 0, 12345}}},
        {"040210", "3", 0, {{"10101", "", "", "02", 7, 0}, {"1010301", "", "", "0205", 0, 7}}},
        {"040301", "4", 1, {{"10101", "", "", "01", 500, 0}, {"30101", "", "", "", 0, 500}}},
        {"030301", "9", 0, {{"10101", "", "", "01", 999, 0}, {"30101", "", "", "01", 0, 999}}},
    };
    Sums general, subsidiary, cost;
    for (const Voucher& v : vouchers) {
        voucher(v.date, v.number, v.rows, v.note);
        // The voucher is already stored at this point, so the reports have a row of another year
        // to leave out.
        if (!v.date.startsWith(QLatin1String("04"))) continue;
        for (const Posting& p : v.rows) {
            // Has to come before the note check below, because a note's amounts belong in the
            // cost-centre sums and nowhere else.
            if (!p.cost.isEmpty()) {
                cost[p.cost].first += p.debit;
                cost[p.cost].second += p.credit;
            }
            if (v.note) continue;
            // The general key is the first three characters and the subsidiary key the full code,
            // so 1010301 counts under 101 in one map and under its own code in the other.
            for (auto [sums, code] :
                 {std::pair{&general, p.agent.left(3)}, std::pair{&subsidiary, p.agent}}) {
                (*sums)[code].first += p.debit;
                (*sums)[code].second += p.credit;
            }
        }
    }
    // Voucher keys are date, hyphen and number compared as text: "040105-1" and "040301-4" both
    // fall between these bounds, while "030301-9" sorts below them.
    for (const LedgerRange& range : {LedgerRange{}, LedgerRange{"040101-0", "041231-9", "", "", "", ""}}) {
        SCOPED_TRACE(range.fromDoc.toStdString());
        EXPECT_EQ(sumsOf(fetch(LedgerReport::TrialGeneral, range), QStringLiteral("ACC_MAIN_CODE")), general);
        EXPECT_EQ(sumsOf(fetch(LedgerReport::TrialSubsidiary, range), QStringLiteral("agentcode")),
                  subsidiary);
        EXPECT_EQ(sumsOf(fetch(LedgerReport::TrialCost, range), QStringLiteral("Cost_CODE")), cost);
    }
    const Recordset c = fetch(LedgerReport::TrialCost);
    // Centre 02 and its sub-centre 0205 have a line each, and the sub-centre is named by its own
    // description without its parent's.
    EXPECT_EQ(column(c, QStringLiteral("costdesc")), (QStringList{"اداري", "فروش", "فروش شمال"}));
}

// Notes count only in the two cost-centre reports: the lines of each report with and without one.
TEST_P(LedgerReportsTest, NotesCountOnlyInTheCostCentreReports) {
    // Both lines carry a detail account and a cost centre, so that none of the eight reports is
    // empty for want of a code. Sharing centre 01 makes the cost trial balance a single line.
    const QList<Posting> rows{{"10102", "0001", "", "01", 100, 0}, {"30101", "0101", "", "01", 0, 100}};
    voucher(QStringLiteral("040105"), QStringLiteral("1"), rows);
    voucher(QStringLiteral("040106"), QStringLiteral("2"), rows, 1);
    // The cost ledger has 4 lines, two from the voucher and two from the note. The ledgers that
    // leave notes out have 2, one for each line of the first voucher.
    const std::tuple<LedgerReport, int> cases[] = {
        {LedgerReport::General, 2},         {LedgerReport::Subsidiary, 2}, {LedgerReport::Combined, 2},
        {LedgerReport::Detail, 2},          {LedgerReport::Cost, 4},       {LedgerReport::TrialGeneral, 2},
        {LedgerReport::TrialSubsidiary, 2}, {LedgerReport::TrialCost, 1}};
    for (const auto& [report, lines] : cases) {
        SCOPED_TRACE(server::ledgerProcedure(report).toStdString());
        const Recordset r = fetch(report);
        EXPECT_EQ(r.rows().rowCount(), lines);
        // The cost trial balance would have one line even without the note, so the row count
        // proves nothing here; the debit of 100 + 100 does.
        if (report == LedgerReport::TrialCost) {
            EXPECT_EQ(Money::fromColumn(r.rows().value(0, QStringLiteral("debit"))).units(), 200);
        }
    }
}

// The year 1400 is the dates "00...", and none of 1399 ("99...") nor 1401; dates of the years
// around it bound nothing on their side.
TEST_P(LedgerReportsTest, YearFourteenHundredTakesTheDatesOfItsTwoDigits) {
    db().exec(QStringLiteral("INSERT INTO FinantialYear (YearValue, YearOff) VALUES (1400, 0)"));
    // The last argument is the session's year, which the reports take their dates from.
    setTestSession(*conn, 2, QStringLiteral("حسابداران"), 1400);
    const QList<Posting> rows{{"10101", "", "", "", 10, 0}, {"30101", "", "", "", 0, 10}};
    voucher(QStringLiteral("991230"), QStringLiteral("1"), rows);
    voucher(QStringLiteral("000101"), QStringLiteral("1"), rows);
    voucher(QStringLiteral("001229"), QStringLiteral("2"), rows);
    voucher(QStringLiteral("010101"), QStringLiteral("1"), rows);
    // Compared as plain text, "991201" comes after "000105" and the second case would be empty; it
    // must give 000101 because 1399 precedes 1400. A from-date in 1401 or a to-date in 1399 leaves
    // nothing.
    const std::tuple<QString, QString, QStringList> cases[] = {
        {"", "", {"000101", "001229"}},
        {"991201", "000105", {"000101"}},
        {"000102", "010301", {"001229"}},
        {"010101", "", {}},
        {"", "991230", {}},
    };
    for (const auto& [from, to, dates] : cases) {
        SCOPED_TRACE((from + QLatin1Char('-') + to).toStdString());
        // Limiting the accounts to 101 leaves one line per voucher; without it account 301 would
        // repeat each date.
        const Recordset r = fetch(LedgerReport::General, {"", "", from, to, "101", "101"});
        EXPECT_EQ(column(r, QStringLiteral("ISSUE_DATE")), dates);
    }
}

// A bound after its other side gives no rows in every report: codes, dates and voucher keys.
TEST_P(LedgerReportsTest, ABoundAfterTheOtherGivesNoRows) {
    voucher(QStringLiteral("040105"), QStringLiteral("1"),
            {{"10102", "0001", "", "01", 100, 0}, {"30101", "0101", "", "01", 0, 100}});
    // Each range reverses one pair and leaves the other two open, so an empty result can be put
    // down to that pair.
    const QList<LedgerRange> ranges{{"", "", "", "", "9", "0"},
                                    {"", "", "040201", "040101", "", ""},
                                    {"040201-1", "040101-1", "", "", "", ""}};
    for (LedgerReport report : server::kLedgerReports) {
        SCOPED_TRACE(server::ledgerProcedure(report).toStdString());
        // The open range shows first that the voucher reaches this report, so the zeros below come
        // from the bounds. The cost trial balance merges both lines into centre 01.
        EXPECT_EQ(fetch(report).rows().rowCount(), report == LedgerReport::TrialCost ? 1 : 2);
        for (const LedgerRange& range : ranges) {
            const Recordset r = fetch(report, range);
            EXPECT_EQ(r.rows().rowCount(), 0);
            // The columns are still there, which tells an opened but empty result from a recordset
            // that was never filled.
            EXPECT_GT(r.rows().columnCount(), 0);
        }
    }
}

// A date that names no day is refused with the server's message, as is a year that was never
// chosen; neither reads a row.
TEST_P(LedgerReportsTest, ADateOfNoDayAndASessionWithoutAYearAreRefused) {
    Recordset rows;
    reports::DaftarkolQuery query(*conn);
    // Day 32 exists in no month. Day 30 of month 12 exists only in leap years of the Jalali
    // calendar, and 1404 is not one. The third date has a letter among its digits.
    for (const QString& date :
         {QStringLiteral("041232"), QStringLiteral("041230"), QStringLiteral("04x101")}) {
        conn->ClearErrors();
        EXPECT_FALSE(query.fetch(LedgerReport::TrialGeneral, {"", "", date, "", "", ""}, rows))
            << date.toStdString();
        EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("تاريخ نادرست است"));
    }
    // Year 0 stands for no year chosen. The range below is empty, so the refusal can come from the
    // year alone.
    setTestSession(*conn, 2, QStringLiteral("حسابداران"), 0);
    conn->ClearErrors();
    EXPECT_FALSE(query.fetch(LedgerReport::General, {}, rows));
    EXPECT_EQ(conn->FirstErrorText(), QStringLiteral("سال مالي انتخاب نشده است"));
}

// The general ledger: accounts by code length, then code; in an account by date, then temporary
// number by value; one line per voucher and account with its sums. Voucher keys compare as text.
TEST_P(LedgerReportsTest, GeneralLedgerOrdersAccountsByLengthThenCode) {
    // Codes of two and four characters beside the three-character ones tell the two sortings
    // apart: by length the order is 11, 101, 301, 1001, while plain text would give 1001, 101, 11,
    // 301.
    for (const QString& code : {QStringLiteral("11"), QStringLiteral("1001")}) {
        const qint64 main = mainAccount(code, QStringLiteral("حساب ") + code);
        agent(main, QStringLiteral("01"), QStringLiteral("معين"));
    }
    // The fixture's codes are five characters; these two are read by their own lengths.
    auto posting = [&](const QString& main, qint64 debit, qint64 credit) {
        const qint64 m = id(QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = ?"), {main});
        // Account 101 has several subsidiaries, and it does not matter which one comes back,
        // because the general ledger adds up by main account.
        const qint64 a = id(QStringLiteral("SELECT Uniqueid FROM AccAgents WHERE ACC_MAIN_CODE = ?"), {m});
        return std::tuple{m, a, debit, credit};
    };
    auto write = [&](const QString& date, const QString& number,
                     const QList<std::tuple<qint64, qint64, qint64, qint64>>& rows) {
        const qint64 head =
            add(QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Description, "
                               "Typeid, subsystem_code, Note, userid) VALUES (?, ?, 'شرح', 1, 5, 0, 2)"),
                {number, date});
        for (const auto& [m, a, debit, credit] : rows)
            add(QStringLiteral(
                    "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                    "Debit_Amount, Credit_Amount) VALUES (?, 1, ?, ?, ?, ?)"),
                {head, m, a, debit, credit});
    };
    // The two lines on 101, of 3 and 4, must come out as one line of 7.
    write("040105", "10",
          {posting("1001", 5, 0), posting("101", 3, 0), posting("101", 4, 0), posting("11", 0, 12)});
    // Same date as voucher 10: by value 9 comes first, as text "10" would.
    write("040105", "9", {posting("301", 1, 0), posting("11", 0, 1)});
    // The largest number has the earliest date, so it leads its accounts only if the date is
    // sorted before the number.
    write("040104", "100", {posting("101", 2, 0), posting("11", 0, 2)});
    const Recordset r = fetch(LedgerReport::General);
    EXPECT_EQ(column(r, QStringLiteral("ACC_MAIN_CODE")),
              (QStringList{"11", "11", "11", "101", "101", "301", "1001"}));
    EXPECT_EQ(column(r, QStringLiteral("ACC_DOC_TEMP_NO")),
              (QStringList{"100", "9", "10", "100", "10", "9", "10"}));
    // Row 4 is account 101 in voucher 10, after three lines for account 11 and voucher 100's line
    // for 101.
    EXPECT_EQ(Money::fromColumn(r.rows().value(4, QStringLiteral("deb"))).units(), 7);
    EXPECT_EQ(r.rows().value(0, QStringLiteral("ACC_DOC_NO")).isNull(), true);
    // "040105-10" sorts before "040105-9".
    EXPECT_EQ(column(fetch(LedgerReport::General, {"040105-10", "040105-10", "", "", "", ""}),
                     QStringLiteral("ACC_DOC_TEMP_NO")),
              (QStringList{"10", "10", "10"}));
    // As text "040105-10" lies between "040105-1" and "040105-9", so voucher 10 gives its 3 lines
    // and voucher 9 its 2. Voucher 100 has an earlier date and sorts below the range.
    EXPECT_EQ(fetch(LedgerReport::General, {"040105-1", "040105-9", "", "", "", ""}).rows().rowCount(), 5);
}

// The subsidiary range compares the second-level code of a row booked to a second-level
// subsidiary, the first-level code of the others.
TEST_P(LedgerReportsTest, SubsidiaryRangeComparesTheSecondLevelCode) {
    voucher(QStringLiteral("040105"), QStringLiteral("1"),
            {{"1010301", "", "", "", 100, 0}, {"10101", "", "", "", 5, 0}, {"30101", "", "", "", 0, 105}});
    // "1010301" sorts after "10103", so a range of just "10103" misses the row although it is
    // booked under that subsidiary. Raising the upper bound to "1010399" takes it in.
    const std::tuple<QString, QString, QStringList> cases[] = {
        {"1010301", "1010301", {"1010301"}},
        {"10103", "10103", {}},
        {"10101", "10103", {"10101"}},
        {"10101", "1010399", {"10101", "1010301"}},
    };
    for (LedgerReport report : {LedgerReport::Subsidiary, LedgerReport::TrialSubsidiary}) {
        for (const auto& [from, to, codes] : cases) {
            SCOPED_TRACE((server::ledgerProcedure(report) + from + QLatin1Char('-') + to).toStdString());
            const Recordset r = fetch(report, {"", "", "", "", from, to});
            EXPECT_EQ(column(r, QStringLiteral("agentcode")), codes);
        }
    }
    const Recordset sub = fetch(LedgerReport::Subsidiary, {"", "", "", "", "1010301", "1010301"});
    EXPECT_EQ(sub.rows().value(0, QStringLiteral("ACC_AGENT_DESC")).toString(),
              QStringLiteral("تنخواه اداري"));
}

// The detail ledger joins the second-level detail account to the first and compares the range on
// the right-most characters of the pair; the cost ledger names a sub-centre by both codes.
TEST_P(LedgerReportsTest, DetailAndCostLedgersNameBothLevels) {
    // The third line has neither a detail account nor a cost centre and must appear in neither
    // ledger, which is why two rows are expected from each.
    voucher(QStringLiteral("040105"), QStringLiteral("1"),
            {{"10102", "0001", "0101", "0205", 100, 0},
             {"10102", "0001", "", "01", 0, 100},
             {"10101", "", "", "", 1, 1}});
    const Recordset all = fetch(LedgerReport::Detail);
    EXPECT_EQ(column(all, QStringLiteral("ACC_DET_CODE")), (QStringList{"0001", "0001/0101"}));
    EXPECT_EQ(column(all, QStringLiteral("ACC_DET_DESC")), (QStringList{"بانك ملي", "بانك ملي/علي رضايي"}));
    // The last four characters of "0001/0101" are "0101" and match; the line with just "0001" does
    // not.
    EXPECT_EQ(
        column(fetch(LedgerReport::Detail, {"", "", "", "", "0101", "0101"}), QStringLiteral("ACC_DET_CODE")),
        QStringList{"0001/0101"});
    const Recordset cost = fetch(LedgerReport::Cost);
    EXPECT_EQ(column(cost, QStringLiteral("Cost_CODE")), (QStringList{"01", "0205"}));
    EXPECT_EQ(column(cost, QStringLiteral("cost_DESC")), (QStringList{"اداري", "فروش شمال"}));
}

// TEST_P cases run only for an instantiated suite, so a new suite needs its own line like this
// one.
DAFTAR_ENGINES(LedgerReportsTest);

} // namespace
