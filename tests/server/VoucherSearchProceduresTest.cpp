/*
 * Runs the stored procedures Searchdoc_Find and Searchdoc_SetDescription against a small set of
 * seeded vouchers and compares the results exactly. SetUp writes the heads and rows and keeps a
 * few row keys. The tests then set a session where they need another user, call the procedures
 * through found() and correct(), and read the table back to see what was stored. What a call
 * returns depends on the session in force at that moment, so setTestSession has to come before the
 * calls it is meant to govern.
 */
#include "base/Money.h"
#include "server/api/DbError.h"
#include "server/api/VoucherConditions.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>

// The voucher search and the row-description correction: the rows the session may see, each
// condition as a value, and a correction refused without its right or on a voucher out of sight.

namespace {

using server::FilterColumn;
using server::FilterCondition;
using server::FilterOp;
using server::VoucherConditions;

// The two names handed to setTestSession. Under kAdmin the search returns the rows of users 2 and
// 3 alike; under kAccountants it returns the user's own rows plus those granted through
// AccessToOtherDocs.
const QString kAdmin = QStringLiteral("مدير سيستم");
const QString kAccountants = QStringLiteral("حسابداران");

// Users 2 and 3 own the seeded vouchers: 3 belongs to user 3, the others to user 2. Expected lists
// throughout the tests depend on this split, so a voucher added to SetUp changes them.
class VoucherSearchProceduresTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // A return in the base SetUp does not end this one, so a skipped or failed setup has to be
        // checked again before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        agentId = db().scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccAgents")).toLongLong();
        // The main code is read from the chosen agent's own record, so the two codes in every
        // seeded row belong together.
        mainId =
            db().scalar(QStringLiteral("SELECT ACC_MAIN_CODE FROM AccAgents WHERE Uniqueid = ?"), {agentId})
                .toLongLong();
        // Every head below is written with Typeid 1, and each user who takes part gets a UserType
        // row for that type.
        for (int user : {1, 2, 3})
            db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (?, 1)"), {user});
        const qint64 one = head("1", "040110", 2, QStringLiteral("خريد"));
        // Row amounts are raw stored integers, 10,000 to the rial: 15000000 here is 1,500 rials.
        // The descriptions "a b" and "ab" differ by one blank so that a search can tell them
        // apart.
        firstRow = row(one, 1, 15000000, 0, QStringLiteral("پرداخت a b"), QStringLiteral("P1"));
        row(one, 2, 0, 15000000, QStringLiteral("ab كالا"));
        const qint64 two = head("2", "040111", 2, QStringLiteral("فروش"));
        row(two, 1, 5000000, 0, QStringLiteral("دريافت"));
        row(two, 2, 0, 5000000, QStringLiteral("فروش"));
        const qint64 three = head("3", "040112", 3, QStringLiteral("ديگري"));
        // This debit is the largest of the set and belongs to user 3. It would satisfy the "debit"
        // case below, so that case also shows that a condition does not widen what the session may
        // see.
        othersRow = row(three, 1, 20000000, 0, QStringLiteral("ديگري"));
        head("4", "030115", 2, QStringLiteral("پارسال"));
        const qint64 five = head("5", "040113", 2, QStringLiteral("قطعي"), 5);
        finalRow = row(five, 1, 7000000, 0, QStringLiteral("قطعي"));
        row(five, 2, 0, 7000000, QStringLiteral("قطعي"));
    }

    // Inserts a voucher head and returns its generated key, which row() takes as its master. The
    // default for finalNo is a null that still carries an integer type, so a voucher without a
    // final number binds as NULL.
    qint64 head(const char* tempNo, const char* date, qint64 owner, const QString& description,
                QVariant finalNo = QVariant(QMetaType(QMetaType::LongLong))) {
        return db().insert(
            QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ACC_DOC_NO, ISSUE_DATE, Description, "
                           "Typeid, subsystem_code, Note, userid, InsertTime, UpdateTime) "
                           "VALUES (?, ?, ?, ?, 1, 5, 0, ?, GetDate(), GetDate())"),
            {QString::fromLatin1(tempNo), finalNo, QString::fromLatin1(date), description, owner},
            QStringLiteral("Uniqueid"));
    }
    // Inserts one detail row under a head and returns its key. Debit and credit go in as raw
    // integers, without Money, and a null QString for the description is stored as NULL.
    qint64 row(qint64 master, int number, qint64 debit, qint64 credit, const QString& description,
               const QString& tracking = QString()) {
        return db().insert(QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, "
                                          "ACC_AGENT_CODE, Description, Debit_Amount, Credit_Amount, "
                                          "PaygiriDesc) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {master, number, mainId, agentId, description, debit, credit, tracking},
                           QStringLiteral("Uniqueid"));
    }

    // The temporary numbers of the rows found, one per row.
    QStringList found(const VoucherConditions& rows, const VoucherConditions& totals = {}) {
        QVariantList args{QVariant(), QVariant::fromValue(rows), QVariant::fromValue(totals)};
        server::RowSet result;
        db().call(QStringLiteral("Searchdoc_Find"), args, &result);
        // The list keeps order and repeats, so comparing it checks the sorting and the number of
        // rows per voucher: {"1", "1"} means two rows of voucher 1.
        QStringList out;
        for (int r = 0; r < result.rowCount(); ++r)
            out << result.value(r, QStringLiteral("acc_doc_temp_no")).toString();
        return out;
    }
    // Hands back the procedure's return value: 1 when the row was changed, 0 when there was
    // nothing to change. A refusal arrives as a DbError instead.
    int correct(qint64 rowKey, const QString& text) {
        QVariantList args{QVariant(), rowKey, text};
        return db().call(QStringLiteral("Searchdoc_SetDescription"), args);
    }
    QString description(qint64 rowKey) {
        return db()
            .scalar(QStringLiteral("SELECT Description FROM AccountDetail WHERE Uniqueid = ?"), {rowKey})
            .toString();
    }
    static VoucherConditions one(FilterColumn column, FilterOp op, QVariant value) {
        VoucherConditions c;
        c.add({column, op, std::move(value)});
        return c;
    }
    // Builds the value an amount condition expects, in whole rials. Compared with the raw columns,
    // amount(1000) stands for 10000000, so a debit of 15000000 is greater and one of 7000000 is
    // not.
    static QVariant amount(qint64 rials) { return Money::fromRials(rials).toVariant(); }

    qint64 agentId = 0, mainId = 0, firstRow = 0, othersRow = 0, finalRow = 0;
};

// Each case runs under the session left by the fixture, which sees user 2's vouchers. Conditions
// inside one addAnyOf are alternatives.
TEST_P(VoucherSearchProceduresTest, EachConditionAloneKeepsItsRows) {
    VoucherConditions eitherAmount;
    eitherAmount.addAnyOf({{FilterColumn::RowDebit, FilterOp::Greater, amount(1000)},
                           {FilterColumn::RowCredit, FilterOp::Greater, amount(1000)}});
    VoucherConditions eitherTotal;
    // Voucher 2 meets the first alternative with a debit total of 5000000 and voucher 5 the second
    // with a credit total of 7000000, so both come back with their two rows each.
    eitherTotal.addAnyOf({{FilterColumn::DocDebit, FilterOp::Equal, amount(500)},
                          {FilterColumn::DocCredit, FilterOp::Equal, amount(700)}});
    struct Case {
        const char* name;
        VoucherConditions rows, totals;
        QStringList expected;
    } cases[] = {
        // None lists the session's year only, in date order.
        {"none", {}, {}, {"1", "1", "2", "2", "5", "5"}},
        {"from date",
         one(FilterColumn::IssueDate, FilterOp::GreaterEqual, "040111"),
         {},
         {"2", "2", "5", "5"}},
        {"to number", one(FilterColumn::TempNo, FilterOp::LessEqual, 2), {}, {"1", "1", "2", "2"}},
        {"debit", one(FilterColumn::RowDebit, FilterOp::Greater, amount(1000)), {}, {"1"}},
        {"debit or credit", eitherAmount, {}, {"1", "1"}},
        {"head description", one(FilterColumn::HeadDescription, FilterOp::Contains, "فروش"), {}, {"2", "2"}},
        // Blanks count: "ab" is not "a b"; ک and ك are one letter.
        {"row description", one(FilterColumn::RowDescription, FilterOp::Contains, "ab"), {}, {"1"}},
        {"folded letters",
         one(FilterColumn::RowDescription, FilterOp::Contains, QStringLiteral("کالا")),
         {},
         {"1"}},
        {"wildcard", one(FilterColumn::RowDescription, FilterOp::Contains, "%"), {}, {}},
        {"tracking", one(FilterColumn::TrackingNo, FilterOp::Equal, "P1"), {}, {"1"}},
        // A total condition keeps every row of the vouchers that meet it.
        {"totals", {}, one(FilterColumn::DocDebit, FilterOp::Equal, amount(500)), {"2", "2"}},
        {"either total", {}, eitherTotal, {"2", "2", "5", "5"}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases share one expectation.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found(c.rows, c.totals), c.expected);
    }
}

// The rows keep their description folded for the search: every insert, change and removal of a
// row's description, by whatever statement, is what the next search finds.
TEST_P(VoucherSearchProceduresTest, TheSearchFollowsEveryWriteOfARowsDescription) {
    // Reads the stored folded text itself, so a wrong fold shows up even where a search would
    // happen to succeed.
    const auto folded = [&](qint64 key) {
        return db().scalar(QStringLiteral("SELECT FoldedDescription FROM AccountDetail WHERE Uniqueid = ?"),
                           {key});
    };
    const auto contains = [](const QString& text) {
        return one(FilterColumn::RowDescription, FilterOp::Contains, text);
    };
    const qint64 six = head("6", "040114", 2, QStringLiteral("انبار"));
    // Both forms of each letter, alef maksura, and blanks at the ends and doubled.
    const QString stored = QStringLiteral(" كتاب  یک ى ک ي x ");
    const qint64 key = row(six, 1, 3000000, 0, stored);
    const qint64 blank = row(six, 2, 0, 3000000, QString());
    // Folding maps ک to ك and both ی and ى to ي, one letter for one, and leaves the blanks at the
    // ends and the doubled blank as they were.
    EXPECT_EQ(folded(key).toString(), QStringLiteral(" كتاب  يك ي ك ي x "));
    EXPECT_TRUE(folded(blank).isNull());
    // The search text is folded too: typed with ک and ی it finds the row, provided its two blanks
    // match. With a single blank, as in the next check, it does not.
    EXPECT_EQ(found(contains(QStringLiteral("کتاب  یک"))), QStringList({"6"}));
    EXPECT_EQ(found(contains(QStringLiteral("کتاب یک"))), QStringList());

    // Other columns leave it; a new description replaces it, also on a row that had none.
    db().exec(QStringLiteral("UPDATE AccountDetail SET Debit_Amount = 4000000, ACC_DOC_ROW = 3 WHERE "
                             "Uniqueid = ?"),
              {key});
    EXPECT_EQ(folded(key).toString(), QStringLiteral(" كتاب  يك ي ك ي x "));
    // One statement changes two rows, one of which had a NULL description, so the folded text has
    // to follow for each row touched and not just for one.
    db().exec(QStringLiteral("UPDATE AccountDetail SET Description = ? WHERE Uniqueid IN (?, ?)"),
              {QStringLiteral("دفتر كل"), key, blank});
    EXPECT_EQ(folded(key).toString(), QStringLiteral("دفتر كل"));
    EXPECT_EQ(folded(blank).toString(), QStringLiteral("دفتر كل"));
    EXPECT_EQ(found(contains(QStringLiteral("کتاب"))), QStringList());
    EXPECT_EQ(found(contains(QStringLiteral("دفتر کل"))), QStringList({"6", "6"}));
    db().exec(QStringLiteral("UPDATE AccountDetail SET Description = NULL WHERE Uniqueid = ?"), {blank});
    EXPECT_TRUE(folded(blank).isNull());

    // A head condition and a row condition together, and a removed row found no more.
    VoucherConditions both = contains(QStringLiteral("دفتر"));
    // Conditions added one by one must hold together. Both rows of voucher 6 meet the head
    // condition, but one now has a NULL description, leaving a single "6".
    both.add({FilterColumn::HeadDescription, FilterOp::Contains, QStringLiteral("انبار")});
    EXPECT_EQ(found(both), QStringList({"6"}));
    db().exec(QStringLiteral("DELETE FROM AccountDetail WHERE Uniqueid = ?"), {key});
    EXPECT_EQ(found(both), QStringList());
}

// The same empty search is repeated while the session changes, so any difference between the lists
// comes from the session or the grant.
TEST_P(VoucherSearchProceduresTest, TheSessionDecidesWhoseRowsAreFound) {
    setTestSession(*conn, 3, kAccountants);
    EXPECT_EQ(found({}), QStringList({"3"}));
    setTestSession(*conn, 1, kAdmin);
    EXPECT_EQ(found({}), QStringList({"1", "1", "2", "2", "3", "5", "5"}));
    // Granted his vouchers, user 2 sees user 3's as well.
    db().exec(QStringLiteral(
        "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (2, 3, 1)"));
    setTestSession(*conn, 2, kAccountants);
    EXPECT_EQ(found({}), QStringList({"1", "1", "2", "2", "3", "5", "5"}));
}

// The first refusal is on a row the session can see, so it rests on the missing right. The second
// has the right in place, so it rests on the voucher being out of sight.
TEST_P(VoucherSearchProceduresTest, ACorrectionNeedsItsRightAndAVisibleVoucher) {
    // Without "docdsc", called directly: refused, the text stays.
    EXPECT_THROW(correct(finalRow, QStringLiteral("نو")), server::DbError);
    EXPECT_EQ(description(finalRow), QStringLiteral("قطعي"));

    const server::SessionRight all{true, true, true, true};
    setTestSession(*conn, 2, kAccountants, 1404, {{QStringLiteral("docdsc"), all}});
    EXPECT_THROW(correct(othersRow, QStringLiteral("نو")), server::DbError);
    EXPECT_EQ(description(othersRow), QStringLiteral("ديگري"));

    // A final voucher's row is corrected, trimmed and cut to 500 characters.
    const QString longText = QStringLiteral("  ") + QString(600, QChar(0x0628)) + QStringLiteral("  ");
    // Trimming comes before cutting: 2 blanks, 600 letters and 2 blanks become 600 letters, then
    // 500. Cutting first would leave 498 letters after the trim.
    EXPECT_EQ(correct(finalRow, longText), 1);
    EXPECT_EQ(description(finalRow), QString(500, QChar(0x0628)));
    // A text of blanks alone is not an error and does not clear the description; the call reports
    // 0 rows.
    EXPECT_EQ(correct(firstRow, QStringLiteral("   ")), 0);
    EXPECT_EQ(description(firstRow), QStringLiteral("پرداخت a b"));
    // A row deleted meanwhile changes nothing.
    db().exec(QStringLiteral("DELETE FROM AccountDetail WHERE Uniqueid = ?"), {firstRow});
    // The right is still held, so a missing row gives 0, unlike a row of a hidden voucher, which
    // throws.
    EXPECT_EQ(correct(firstRow, QStringLiteral("نو")), 0);
}

DAFTAR_ENGINES(VoucherSearchProceduresTest);

} // namespace
