/*
 * Checks the procedures that list account balances, first on a few vouchers whose sums can be
 * followed by hand and then after two clients have written at the same time. In the small cases
 * post() writes vouchers with plain inserts, top() lays out the arguments of spTop3, and listed()
 * runs a procedure and turns its rows into text to compare. The last test saves, marks and deletes
 * vouchers through the client connection instead, and holds the listings against a direct grouping
 * of the stored rows.
 */
#include "tests/server/ClientThread.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/TestSession.h"

#include "base/Money.h"
#include "server/api/VoucherConditions.h"

#include <gtest/gtest.h>

namespace {

// The listings of the account balances, against a small set of vouchers and notes.
class AccountBalanceTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be looked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        db().execAll({
            QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (2, 'افتتاحيه', 1)"),
            QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (3, 'اختتاميه', 1)"),
        });
    }

    // A head and its rows written as any writer of the books would; `codes` as the editor sends them.
    qint64 post(const QString& date, int type, int note, const QList<Row>& rows, const QString& number = {}) {
        // Static, so automatic numbers keep rising through the whole run and two vouchers of a
        // test never share one. Tests that select by number pass their own.
        static int next = 1000;
        const qint64 id = db().insert(
            QStringLiteral(
                "INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Typeid, subsystem_code, Note, "
                "userid) VALUES (?, ?, ?, 5, ?, 2)"),
            {number.isEmpty() ? QString::number(++next) : number, date, type, note},
            QStringLiteral("Uniqueid"));
        int n = 0;
        for (const Row& r : rows) {
            // The parts are account, detail and cost centre: 10102-0001- is account 10102 with
            // detail 0001 and no cost centre.
            const QStringList parts = r.codes.split(QLatin1Char('-'));
            // The SELECT turns codes into the ids the table stores. An unknown detail or cost
            // centre becomes null, but an unknown account matches nothing and inserts no row,
            // without an error. The account code is bound last because its placeholder stands last
            // in the text.
            db().exec(QStringLiteral(
                          "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                          "ACC_DET_CODE, "
                          "CostCode1, Debit_Amount, Credit_Amount) SELECT ?, ?, a.ACC_MAIN_CODE, a.Uniqueid, "
                          "(SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?), (SELECT Uniqueid FROM "
                          "costcenter "
                          "WHERE Cost_CODE = ?), ?, ? FROM AccAgents a JOIN AccMain m ON m.Uniqueid = "
                          "a.ACC_MAIN_CODE "
                          "WHERE m.ACC_MAIN_CODE || a.ACC_AGENT_CODE = ?"),
                      {id, ++n, parts.value(1), parts.value(2), Money::fromVariant(r.debit).toVariant(),
                       Money::fromVariant(r.credit).toVariant(), parts.value(0)});
        }
        return id;
    }

    // The defaults cover the whole of year 04 with no narrowing. A short list of codes or filters
    // is padded with empty strings, which keeps the conditions at index 14, where a later test
    // replaces them.
    QVariantList top(int level, const QStringList& codes = {}, const server::VoucherConditions& where = {},
                     const QString& from = QStringLiteral("040101"),
                     const QString& to = QStringLiteral("041229"), const QStringList& filters = {}) {
        QVariantList v{QStringLiteral("04"), QStringLiteral("12"), level};
        for (int i = 0; i < 7; ++i)
            v << codes.value(i);
        for (int i = 0; i < 4; ++i)
            v << filters.value(i);
        v << QVariant::fromValue(where) << from << to;
        return v;
    }

    // Each row as "code desc debit credit remDebit remCredit" in whole rials.
    QStringList listed(const QString& procedure, const QVariantList& args) {
        // Clears what an earlier call may have left, so an error found below belongs to this
        // procedure.
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(procedure, args);
        EXPECT_TRUE(conn->FirstErrorText().isEmpty()) << conn->FirstErrorText().toStdString();
        QStringList out;
        const server::RowSet& r = rs.rows();
        for (const QVariantList& row : r.rows) {
            QStringList cells;
            // Amounts are told apart by their type and printed through Money; codes and
            // descriptions go as they are.
            for (int c = 0; c < row.size(); ++c)
                cells << (row[c].metaType() == QMetaType::fromType<Money>() ? row[c].value<Money>().toString()
                                                                            : row[c].toString());
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
};

TEST_P(AccountBalanceTest, ListsEachLevelByItsAccountsLeavingNotesOut) {
    // Without the note, account 10101 has 100 debit and 40 + 30 credit, and 10102 has 40 debit.
    // General account 101 therefore shows 140 against 70 and a debit balance of 70, matched by 30
    // against 100 on 301.
    const qint64 first = post(QStringLiteral("040105"), 1, 0, {{"10101--", 100, 0}, {"30101--01", 0, 100}});
    post(QStringLiteral("040210"), 1, 0, {{"10102-0001-", 40, 0}, {"10101--", 0, 40}});
    const qint64 note = post(QStringLiteral("040211"), 1, 1, {{"10101--", 7, 0}, {"30101--01", 0, 7}});
    post(QStringLiteral("040301"), 1, 0, {{"10101--", 0, 30}, {"30101--01", 30, 0}});

    EXPECT_EQ(listed(QStringLiteral("spTop3"), top(0)),
              QStringList({QStringLiteral("101 موجودي نقد 140 70 70 0"),
                           QStringLiteral("301 پرداختني 30 100 0 70")}));
    EXPECT_EQ(listed(QStringLiteral("spTop3"), top(1)),
              QStringList({QStringLiteral("10101 صندوق 100 70 30 0"), QStringLiteral("10102 بانك 40 0 40 0"),
                           QStringLiteral("30101 فروشندگان 30 100 0 70")}));
    // A code chosen at another level narrows the listing; levels without codes list nothing.
    EXPECT_EQ(listed(QStringLiteral("spTop3"), top(3, {QStringLiteral("101")})),
              QStringList({QStringLiteral("0001 بانك ملي 40 0 40 0")}));
    // Codes are placed by level, so the subsidiary goes second and the empty first place narrows
    // nothing.
    EXPECT_EQ(listed(QStringLiteral("spTop3"), top(5, {QString(), QStringLiteral("30101")})),
              QStringList({QStringLiteral("01 اداري 30 100 0 70")}));
    // The period ends at the to-date, and within the year at the end of the month.
    EXPECT_EQ(
        listed(QStringLiteral("spTop3"), top(0, {}, {}, QStringLiteral("040101"), QStringLiteral("040131"))),
        QStringList(
            {QStringLiteral("101 موجودي نقد 100 0 100 0"), QStringLiteral("301 پرداختني 0 100 0 100")}));
    // The to-date stays at the year's end, so month 02 alone cuts the period. The voucher of
    // 040301 drops out, leaving 10101 with 40 credit and a balance of 60.
    QVariantList feb = top(1);
    feb[1] = QStringLiteral("02");
    EXPECT_EQ(listed(QStringLiteral("spTop3"), feb).size(), 3);
    EXPECT_EQ(listed(QStringLiteral("spTop3"), feb).value(0), QStringLiteral("10101 صندوق 100 40 60 0"));
    // The column filters: codes beginning with one of a list, a description, turnover amounts.
    EXPECT_EQ(
        listed(QStringLiteral("spTop3"), top(1, {}, {}, QStringLiteral("040101"), QStringLiteral("041229"),
                                             {QStringLiteral("301,10102")})),
        QStringList({QStringLiteral("10102 بانك 40 0 40 0"), QStringLiteral("30101 فروشندگان 30 100 0 70")}));
    // The filters are placed as well: the description is the second, so the code filter before it
    // stays empty.
    EXPECT_EQ(
        listed(QStringLiteral("spTop3"), top(1, {}, {}, QStringLiteral("040101"), QStringLiteral("041229"),
                                             {QString(), QStringLiteral("صندوق")})),
        QStringList({QStringLiteral("10101 صندوق 100 70 30 0")}));
    // The fourth filter keeps the rows with credits of 0 and 100 and drops 10101, whose credit is
    // 70.
    EXPECT_EQ(
        listed(QStringLiteral("spTop3"), top(1, {}, {}, QStringLiteral("040101"), QStringLiteral("041229"),
                                             {QString(), QString(), QString(), QStringLiteral("0,100")})),
        QStringList({QStringLiteral("10102 بانك 40 0 40 0"), QStringLiteral("30101 فروشندگان 30 100 0 70")}));

    // This procedure takes no level and no dates: the third place is empty, the codes follow from
    // the fourth, and the conditions come last. It answers with one row of debit, credit and
    // balance.
    QVariantList bal{QStringLiteral("04"),
                     QStringLiteral("12"),
                     QString(),
                     QStringLiteral("101"),
                     QStringLiteral("10101"),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QVariant::fromValue(server::VoucherConditions())};
    EXPECT_EQ(listed(QStringLiteral("spBal3"), bal), QStringList({QStringLiteral("100 70 30")}));

    // A head's date, type and note flag move its rows' sums; so do a row's account and amount.
    db().exec(QStringLiteral("UPDATE AccountMaster SET ISSUE_DATE = '040305', Typeid = 3 WHERE Uniqueid = ?"),
              {first});
    // From here the former note counts, so its 7 on either side enters the sums.
    db().exec(QStringLiteral("UPDATE AccountMaster SET Note = 0 WHERE Uniqueid = ?"), {note});
    // Changes the debit row alone, from 7 on 10101 to 8 on 10102. The credit row keeps its 7.
    db().exec(QStringLiteral(
                  "UPDATE AccountDetail SET Debit_Amount = ?, ACC_AGENT_CODE = (SELECT Uniqueid FROM "
                  "AccAgents WHERE ACC_AGENT_CODE = '02' AND ACC_MAIN_CODE = AccountDetail.ACC_MAIN_CODE) "
                  "WHERE masterid = ? AND ACC_DOC_ROW = 1"),
              {Money::fromRials(8).toVariant(), note});
    // The voucher of 040105 was the only one in the first month and now stands at 040305, so
    // nothing is left to list there.
    EXPECT_EQ(
        listed(QStringLiteral("spTop3"), top(0, {}, {}, QStringLiteral("040101"), QStringLiteral("040131"))),
        QStringList());
    // Only the moved voucher has type 3, so its 100 on either side is the whole listing.
    server::VoucherConditions third;
    third.setTypes({{3}, {}, {}});
    EXPECT_EQ(listed(QStringLiteral("spTop3"), top(1, {}, third)),
              QStringList({QStringLiteral("10101 صندوق 100 0 100 0"),
                           QStringLiteral("30101 فروشندگان 0 100 0 100")}));
    // 10102 grows from 40 to 48 and the credit of 30101 from 100 to 107, while 10101 keeps 100
    // against 70 because the row that left it had not counted before.
    EXPECT_EQ(listed(QStringLiteral("spTop3"), top(1)),
              QStringList({QStringLiteral("10101 صندوق 100 70 30 0"), QStringLiteral("10102 بانك 48 0 48 0"),
                           QStringLiteral("30101 فروشندگان 30 107 0 77")}));
}

TEST_P(AccountBalanceTest, KeepsTheChosenTypesAndTheOpeningVouchersOfTheFirstYear) {
    // The debits are powers of ten, so the digits of a sum tell which vouchers went into it: 1011
    // would be the first, second and fourth.
    post(QStringLiteral("031201"), 2, 0, {{"10101--", 1, 0}, {"30101--01", 0, 1}});
    post(QStringLiteral("031215"), 1, 0, {{"10101--", 10, 0}, {"30101--01", 0, 10}});
    post(QStringLiteral("040101"), 2, 0, {{"10101--", 100, 0}, {"30101--01", 0, 100}});
    post(QStringLiteral("040201"), 3, 0, {{"10101--", 1000, 0}, {"30101--01", 0, 1000}});
    // With type 1 alone the sum is 10. Naming 03 as the opening year adds that year's opening
    // voucher, giving 11, but not the 100 that opens 04. Types 1 and 3 within year 04 give 1000,
    // since the type 1 voucher lies in 03, and leaving out type 2 gives 10 + 1000.
    struct Case {
        QList<int> included, excluded;
        QString openingYear, from, to, debit;
    } cases[] = {
        {{}, {}, {}, "031201", "040231", "1111"},  {{1}, {}, {}, "031201", "040231", "10"},
        {{1}, {}, "03", "031201", "040231", "11"}, {{1, 3}, {}, {}, "040101", "041229", "1000"},
        {{}, {2}, {}, "031201", "040231", "1010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debit.toStdString());
        server::VoucherConditions where;
        where.setTypes({c.included, c.openingYear, c.excluded});
        const QStringList rows = listed(QStringLiteral("spTop3"), top(1, {}, where, c.from, c.to));
        ASSERT_FALSE(rows.isEmpty());
        // The first row is 10101, whose description is a single word, so the debit is the third
        // word.
        EXPECT_EQ(rows[0].section(QLatin1Char(' '), 2, 2), c.debit);
    }
    // SQL text is no condition.
    QVariantList text = top(1);
    // Puts a string where the conditions object belongs; the call has to end in an error instead
    // of being run as a filter.
    text[14] = QStringLiteral(" and AccountMaster.Typeid in (1)");
    conn->ClearErrors();
    conn->ExecSPRecordset(QStringLiteral("spTop3"), text);
    EXPECT_FALSE(conn->FirstErrorText().isEmpty());
}

TEST_P(AccountBalanceTest, NewBrowserLevelsByMonthsDatesAndVoucherNumbers) {
    post(QStringLiteral("040105"), 1, 0, {{"10101--", 100, 0}, {"30101--01", 0, 100}}, QStringLiteral("1"));
    post(QStringLiteral("040210"), 1, 0, {{"10102-0001-", 40, 0}, {"10101--", 0, 40}}, QStringLiteral("2"));
    post(QStringLiteral("040301"), 2, 0, {{"10101--", 0, 30}, {"30101--01", 30, 0}}, QStringLiteral("3"));
    // Fills the fifteen places the browser's procedures share: years, months, dates and voucher
    // numbers as from and to pairs, the code of a higher level at index 10 and a description at
    // index 14. Index 8 is the place of the conditions, so it gets a null rather than a string.
    const auto args = [](QStringList a) {
        QVariantList v;
        for (int i = 0; i < 15; ++i)
            v << (i == 8 ? QVariant() : QVariant(a.value(i)));
        return v;
    };
    // The cases select by one means at a time. Voucher numbers 2 to 3, for example, leave out the
    // first voucher, so 10101 shows credits of 40 + 30 and no debit.
    struct Case {
        const char* procedure;
        QStringList args;
        QStringList rows;
    } cases[] = {
        {"ReviewGroup", {"04", "04", "01", "12"}, {"1 دارايي 140 70 70 0", "3 بدهي 30 100 0 70"}},
        {"ReviewMain", {"04", "04", "01", "01"}, {"101 موجودي نقد 100 0 100 0", "301 پرداختني 0 100 0 100"}},
        {"ReviewAgent",
         {"", "", "", "", "040201", "040231"},
         {"10101 صندوق 0 40 0 40", "10102 بانك 40 0 40 0"}},
        {"ReviewAgent",
         {"", "", "", "", "", "", "2", "3"},
         {"10101 صندوق 0 70 0 70", "10102 بانك 40 0 40 0", "30101 فروشندگان 30 0 30 0"}},
        {"ReviewAgent",
         {"04", "04", "01", "12", "", "", "", "", "", "", "101"},
         {"10101 صندوق 100 70 30 0", "10102 بانك 40 0 40 0"}},
        {"ReviewDetail",
         {"04", "04", "01", "12", "", "", "", "", "", "", "10102"},
         {"0001 بانك ملي 40 0 40 0"}},
        {"ReviewCost", {"04", "04", "01", "12"}, {"01 اداري 30 100 0 70"}},
        {"ReviewAgent",
         {"04", "04", "01", "12", "", "", "", "", "", "", "", "", "", "", "بانك"},
         {"10102 بانك 40 0 40 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        EXPECT_EQ(listed(QString::fromLatin1(c.procedure), args(c.args)), c.rows);
    }
    // The sum procedure takes one argument more than the listings. The turnover is 100 + 40 + 30 =
    // 170 on both sides, and the balances come to 70 on both.
    QVariantList sum = args({"04", "04", "01", "12"});
    sum << QStringLiteral("2");
    EXPECT_EQ(listed(QStringLiteral("ReviewSum"), sum), QStringList({QStringLiteral("170 170 70 70")}));
    // Without type 2 the voucher of 30 falls away: turnover drops to 140 while the balances rise
    // to 100, because that voucher had reduced them.
    server::VoucherConditions noOpening;
    noOpening.setTypes({{}, {}, {2}});
    sum[8] = QVariant::fromValue(noOpening);
    EXPECT_EQ(listed(QStringLiteral("ReviewSum"), sum), QStringList({QStringLiteral("140 140 100 100")}));
}

// A client's turn: a voucher saved; every fifth turn its oldest voucher becomes a note, every
// seventh its newest is deleted; its last turn leaves a voucher rolled back.
Client::Step writer(int seed, QList<QVariant>& mine) {
    // The list is captured by reference and must outlive the client that runs the step. The text
    // returned is the error, and empty means the turn went well.
    return [seed, &mine](CConnection& c, int i) -> QString {
        // Days run from 01 to 20 and wrap round: with seed 1, turn 0 falls on 040102 and turn 19
        // on 040101.
        const QString date = QStringLiteral("0401%1").arg(1 + (i + seed) % 20, 2, 10, QLatin1Char('0'));
        // The seed shows in the last digit, so the two clients never post equal amounts: 11, 21,
        // 31 against 12, 22, 32.
        const int amount = 10 * (i + 1) + seed;
        const VoucherDbTest::Saved s = VoucherDbTest::saveVoucher(
            c, date, {{i % 2 ? "10101--" : "10102-0001-", amount, 0}, {"30101--01", 0, amount}});
        if (s.result != 0) return c.FirstErrorText();
        mine << s.id;
        // Turns 4, 9 and so on to 29. The voucher just saved is already in the list, so there is
        // always one to take.
        if (i % 5 == 4) {
            QVariantList id{mine.takeFirst()};
            if (c.ExecSP(QStringLiteral("Note_AccountMaster"), id) != 0) return c.FirstErrorText();
        }
        // Turns 6, 13, 20 and 27, none of them a note turn. Over 30 turns a client makes 6 notes
        // and 4 deletions, which leaves 20 vouchers that count.
        if (i % 7 == 6) {
            QVariantList del{mine.takeLast().toString()};
            if (c.ExecSP(QStringLiteral("Delete_Doc_All_Data"), del) != 0) return c.FirstErrorText();
        }
        // 29 is the last turn only while the clients are given 30. The 5 posted here is rolled
        // back, so it must not show in any sum.
        if (i == 29 && c.BeginWholeTrans()) {
            const VoucherDbTest::Saved open =
                VoucherDbTest::insertHead(c, QString(), QStringLiteral("040102"));
            VoucherDbTest::insertRow(c, open.id, 1, QStringLiteral("10101--"), 5, 0);
            c.RollbackTrans();
        }
        return QString();
    };
}

TEST_P(AccountBalanceTest, ListingsEqualTheCommittedRowsAfterClientsWroteAtOnce) {
    // Declared before the clients, so the lists are still there for as long as the steps that
    // refer to them.
    QList<QVariant> mineA, mineB;
    Client a(*server, 30, writer(1, mineA)), b(*server, 30, writer(2, mineB));
    // Both are started before either is waited for, so that their writes can overlap; their errors
    // are read only once both have ended.
    a.start();
    b.start();
    a.wait();
    b.wait();
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    // Each level against a grouping of the committed rows by its code.
    const struct {
        int level;
        const char *code, *joins;
        int accounts;
    } levels[] = {
        {0, "m.ACC_MAIN_CODE", "JOIN AccMain m ON m.Uniqueid = d.ACC_MAIN_CODE", 2},
        {1, "m.ACC_MAIN_CODE || a.ACC_AGENT_CODE",
         "JOIN AccAgents a ON a.Uniqueid = d.ACC_AGENT_CODE JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE",
         3},
        {3, "x.ACC_DET_CODE", "JOIN AccDetails x ON x.Uniqueid = d.ACC_DET_CODE", 1},
        {5, "x.Cost_CODE", "JOIN costcenter x ON x.Uniqueid = d.CostCode1", 1},
    };
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        // Notes are left out here as the listings leave them out, and ordering by the code gives
        // the order in which the rows are compared.
        const server::RowSet grouped = db().select(
            QStringLiteral(
                "SELECT %1, SUM(d.Debit_Amount), SUM(d.Credit_Amount) FROM AccountDetail d JOIN "
                "AccountMaster h ON h.Uniqueid = d.masterid %2 WHERE h.Note = 0 GROUP BY %1 ORDER BY 1")
                .arg(QLatin1String(l.code), QLatin1String(l.joins)));
        QStringList expected;
        for (const QVariantList& r : grouped.rows)
            expected << r[0].toString() + QLatin1Char(' ') + Money::fromColumn(r[1]).toString() +
                            QLatin1Char(' ') + Money::fromColumn(r[2]).toString();
        QStringList got;
        // The amounts are counted from the end, because a description may hold more than one word.
        // The last four words are debit, credit and the two balances, so -4 to -3 is the turnover.
        for (const QString& row : listed(QStringLiteral("spTop3"), top(l.level)))
            got << row.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') +
                       row.section(QLatin1Char(' '), -4, -3);
        EXPECT_EQ(got, expected);
        // Two empty lists would also be equal, so the number of accounts is checked too.
        EXPECT_EQ(expected.size(), l.accounts);
    }
    // Nothing is left unfolded once every writer has committed.
    if (GetParam() == server::Engine::PostgreSQL) {
        EXPECT_EQ(count(QStringLiteral("AccountSumsLog")), 0);
    }
}

DAFTAR_ENGINES(AccountBalanceTest);

} // namespace
