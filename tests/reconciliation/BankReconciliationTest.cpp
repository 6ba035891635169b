/*
 * Tests BankQueries directly, without the form, against a ledger and bank databases filled by the
 * fixture. A BankChoice names the period, the account and the bank. prepare() works out the open
 * items, which openItems() and openItemSums() then read, while the balances and the statement list
 * are asked for separately. The same bookings are stored in the head office's bill tables and in a
 * branch's Bankdocs table, so both forms can be held to the same figures. Most expected numbers
 * follow from the small sets of lines written here.
 */
#include "reconciliation/conflicts/BankReconciliation.h"
#include "tests/server/BankFixture.h"

#include <gtest/gtest.h>

using reconciliation::BankChoice;
using reconciliation::BankQueries;

namespace {

std::string joined(const QStringList& items) {
    return items.join(QStringLiteral(" | ")).toStdString();
}

class BankReconciliationTest : public BankDbTest {
protected:
    // The default period starts after the first bill and ends a day before the last line, so there
    // are bookings on both sides of it to leave out.
    BankChoice headOffice(const QString& from = QStringLiteral("040110"),
                          const QString& to = QStringLiteral("040120")) {
        BankChoice c;
        c.from = from;
        c.to = to;
        c.det = QStringLiteral("0001");
        c.agent = QStringLiteral("10102");
        return c;
    }
    BankChoice branch(const QString& bankname = QStringLiteral("Shobe1")) {
        // Starts from the head office's choice, so period and codes are the same and only the bank
        // database and its form differ.
        BankChoice c = headOffice();
        c.headOffice = false;
        c.bankname = bankname;
        return c;
    }
    // Credits raise the balance and debits lower it: 10,400 - 250 + 500 + 1,000 = 11,650, then
    // 11,650 - 80 + 999 = 12,569. Each bill opens with the closing balance of the one before. The
    // last bill is dated 040121 but holds a line of 040120, so a period ending on 040120 cuts
    // through it.
    void headOfficeBills() {
        bill(QStringLiteral("040109"), 10000, 10400, {{"040101", 0, 400, "5"}});
        bill(QStringLiteral("040116"), 10400, 11650,
             {{"040110", 250, 0, "31"}, {"040112", 0, 500, "077"}, {"040116", 0, 1000, "055"}});
        bill(QStringLiteral("040121"), 11650, 12569, {{"040120", 80, 0, ""}, {"040121", 0, 999, "8"}});
    }
    // The open items as "side/source:number:amount", in the grid's order.
    std::string openItems(BankQueries& q) {
        QStringList out;
        const Recordset r = q.openItems();
        // EXPECT and not ASSERT, because ASSERT can only return from a void function.
        EXPECT_TRUE(r.isValid()) << q.error().toStdString();
        // The columns are read by position: 3 is the side, 4 the source, 0 the number and 1 the
        // amount. A change in the query's column order breaks this text.
        for (const QVariantList& v : r.rows().rows)
            out << v[3].toString() + QLatin1Char('/') + v[4].toString() + QLatin1Char(':') + v[0].toString() +
                       QLatin1Char(':') + v[1].value<Money>().toString();
        return out.join(QStringLiteral(" | ")).toStdString();
    }
};

// Both table forms, the head office's and a branch's: the open items of the four side and source
// pairs, the balances by the date rule, and a statement that reconciles both ways.
TEST_P(BankReconciliationTest, CompleteOpenItemsReconcileInBothForms) {
    standardItems();
    headOfficeBills();
    docs(10000, standardLines());
    BankQueries q(*conn);
    for (const BankChoice& c : {headOffice(), branch()}) {
        SCOPED_TRACE(c.headOffice ? "BankBillMaster" : "Bankdocs");
        ASSERT_TRUE(q.prepare(c, c.det)) << q.error().toStdString();
        // The side is the ledger's, also for statement lines: the bank's credit of 500 (number
        // 077) stands under the ledger's debits, and the bank's debits of 250 and 80 under its
        // credits. The 1,000 with number 055 found its partner and is absent.
        EXPECT_EQ(openItems(q), joined({QStringLiteral("بدهكاري دفتر/دفتر معين:9:200"),
                                        QStringLiteral("بدهكاري دفتر/صورتحساب:077:500"),
                                        QStringLiteral("بستانكاري دفتر/دفتر معين:12:300"),
                                        QStringLiteral("بستانكاري دفتر/صورتحساب:31:250"),
                                        QStringLiteral("بستانكاري دفتر/صورتحساب::80")}));
        const std::optional<reconciliation::OpenItemSums> sums = q.openItemSums();
        ASSERT_TRUE(sums);
        // The day before the from-date: the cheque of 040105 only.
        const std::optional<Money> atFrom = q.ledgerBalance(QStringLiteral("040109"), c.agent, c.det);
        const std::optional<Money> atTo = q.ledgerBalance(c.to, c.agent, c.det);
        const auto statement = q.statementBalances(c);
        ASSERT_TRUE(atFrom && atTo && statement) << q.error().toStdString();
        EXPECT_EQ(*atFrom, Money::fromRials(500));
        EXPECT_EQ(*atTo, Money::fromRials(1400));
        // Opening is the balance after the line of 040101: 10,000 + 400. Closing is 11,650 - 80 =
        // 11,570, without the 999 of 040121. It goes by the date of the line, not of the bill.
        EXPECT_EQ(statement->first, Money::fromRials(10400));
        EXPECT_EQ(statement->second, Money::fromRials(11570));
        const auto a =
            reconciliation::statementAmounts(*sums, *atTo, *atFrom, statement->first, statement->second);
        // The two equalities are the reconciliation itself: one balance is reached from the other
        // in both directions. The four amounts after them are the sums of the open items.
        EXPECT_EQ(a[12], a[13]);
        EXPECT_EQ(a[24], a[1]);
        EXPECT_EQ(a[3], Money::fromRials(300));
        EXPECT_EQ(a[4], Money::fromRials(500));
        EXPECT_EQ(a[7], Money::fromRials(200));
        // The two open statement debits together: 250 + 80.
        EXPECT_EQ(a[8], Money::fromRials(330));
    }
}

// Equal amounts pair by their number, one for one and earliest first; an amount with another
// number, or a line with none, stays open.
TEST_P(BankReconciliationTest, PairingByAmountAndNumber) {
    item(QStringLiteral("040111"), QStringLiteral("10102-1-"), 100, 0, QStringLiteral("a"),
         QStringLiteral("5"));
    item(QStringLiteral("040112"), QStringLiteral("10102-1-"), 100, 0, QStringLiteral("b"),
         QStringLiteral("05"));
    item(QStringLiteral("040113"), QStringLiteral("10102-1-"), 100, 0, QStringLiteral("c"),
         QStringLiteral("6"));
    // The first line has a Persian five and still matches the Latin 5. It pairs with the row of
    // 040111, the earliest, so the row numbered 05 is left over. The line without a number stays
    // open although its amount fits, and the 70 stays open although its number does.
    docs(0, {{"040114", 0, 100, "۵"}, {"040115", 0, 100, ""}, {"040115", 0, 70, "5"}});
    BankQueries q(*conn);
    ASSERT_TRUE(q.prepare(branch(), QStringLiteral("0001"))) << q.error().toStdString();
    EXPECT_EQ(openItems(q), joined({QStringLiteral("بدهكاري دفتر/دفتر معين:05:100"),
                                    QStringLiteral("بدهكاري دفتر/دفتر معين:6:100"),
                                    QStringLiteral("بدهكاري دفتر/صورتحساب::100"),
                                    QStringLiteral("بدهكاري دفتر/صورتحساب:5:70")}));
}

// A period over the change of century compares full dates; the statement balances follow.
TEST_P(BankReconciliationTest, PeriodAcrossTheCenturyComparesFullDates) {
    docs(1000, {{"991228", 0, 10, "1"}, {"000103", 0, 20, "2"}, {"000201", 0, 40, "3"}});
    BankQueries q(*conn);
    // As six-digit text the from-date 991225 is greater than the to-date 000110, so a plain
    // comparison would find nothing in this period.
    const BankChoice c = [&] {
        BankChoice b = branch();
        b.from = QStringLiteral("991225");
        b.to = QStringLiteral("000110");
        return b;
    }();
    const auto balances = q.statementBalances(c);
    ASSERT_TRUE(balances) << q.error().toStdString();
    // No line comes before the period, so it opens at 1,000. The lines of 991228 and 000103 add 10
    // and 20; the 40 of 000201 falls after the end.
    EXPECT_EQ(balances->first, Money::fromRials(1000));
    EXPECT_EQ(balances->second, Money::fromRials(1030));
    ASSERT_TRUE(q.prepare(c, c.det)) << q.error().toStdString();
    // The test books no ledger rows, so both lines of the period stay open: 10 + 20.
    EXPECT_EQ(q.openItemSums()->statementCredit, Money::fromRials(30));
}

// The statements of the period with the closing balance of the one before each; the head
// office's account number without its leading zeros, a branch's as the code's last characters.
TEST_P(BankReconciliationTest, StatementListCarriesThePreviousClosingBalance) {
    headOfficeBills();
    docs(10000, standardLines());
    BankQueries q(*conn);
    struct Case {
        BankChoice choice;
        QStringList rows; // date:before:after:last
    } cases[] = {
        {headOffice(),
         {QStringLiteral("040116:10400:11650:10400"), QStringLiteral("040121:11650:12569:11650")}},
        {branch(),
         {QStringLiteral("040110:10400:10150:10400"), QStringLiteral("040112:10150:10650:10150"),
          QStringLiteral("040116:10650:11650:10650"), QStringLiteral("040120:11650:11570:11650")}},
    };
    // The second bill is dated 040121, one day past the default period, and would otherwise not be
    // listed. The bill of 040109 is too early to be listed but gives the first row its previous
    // closing balance, 10,400.
    cases[0].choice.to = QStringLiteral("040121");
    for (const Case& c : cases) {
        const Recordset r = q.bankList(c.choice);
        ASSERT_TRUE(r.isValid()) << q.error().toStdString();
        QStringList rows;
        for (int i = 0; i < r.rows().rowCount(); ++i) {
            // Reads an amount of row i by column name, so this check does not depend on the column
            // order.
            auto m = [&](const char* col) {
                return r.rows().value(i, QString::fromLatin1(col)).value<Money>().toString();
            };
            rows << r.rows().value(i, QStringLiteral("BILLDATE")).toString() + QLatin1Char(':') +
                        m("sumbefore") + QLatin1Char(':') + m("sumafter") + QLatin1Char(':') +
                        m("lasTbefore");
        }
        EXPECT_EQ(joined(rows), joined(c.rows));
    }
}

// A bank database the map does not hold, one whose row names no form, and an account the bank
// does not have are each refused with a message naming them; #ConfRes is left without rows.
TEST_P(BankReconciliationTest, UnresolvedBankDatabasesAreRefusedByName) {
    standardItems();
    BankQueries q(*conn);
    struct Case {
        BankChoice choice;
        const char* named;
    } cases[] = {{branch(QStringLiteral("Missing9")), "Missing9"},
                 {branch(QStringLiteral("Shobe2")), "Shobe2"},
                 {[this] {
                      BankChoice c = headOffice();
                      // An account number the head office's bank does not have; the bank database
                      // itself is found.
                      c.det = QStringLiteral("0101");
                      return c;
                  }(),
                  "0101"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        EXPECT_FALSE(q.prepare(c.choice, c.choice.det));
        EXPECT_TRUE(q.error().contains(QString::fromLatin1(c.named))) << q.error().toStdString();
        // The balances resolve the bank for themselves, so they must refuse it as well and not
        // rely on prepare() having failed.
        EXPECT_FALSE(q.statementBalances(c.choice));
        EXPECT_TRUE(q.error().contains(QString::fromLatin1(c.named))) << q.error().toStdString();
    }
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT COUNT(*) FROM #ConfRes")).toInt(), 0);
}

TEST_P(BankReconciliationTest, BranchBankAccountsByCityThenAccount) {
    // Added last, yet expected second: the city sorts first and the account within it.
    db().exec(
        QStringLiteral("INSERT INTO BranchBankAccounts (CityName, BankName, Agent, DetCode, Account) VALUES "
                       "('شيراز', 'Shobe1', '10102', '0002', 'الف')"));
    // A temporary table is seen only by the connection that made it, so the procedure and the
    // query below must run on the same conn.
    ASSERT_TRUE(conn->Execute(QStringLiteral("CREATE TEMP TABLE #List (TID INTEGER PRIMARY KEY, CityName "
                                             "VARCHAR(200), bankname VARCHAR(60), agent VARCHAR(80), det "
                                             "VARCHAR(40), Account VARCHAR(100))")));
    QVariantList none;
    // The returned count is the number of rows listed, the three compared below.
    ASSERT_EQ(conn->ExecSP(QStringLiteral("MakeSouratList"), none), 3)
        << conn->FirstErrorText().toStdString();
    const Recordset r =
        conn->OpenRecordset(QStringLiteral("SELECT TID, CityName, Account FROM #List ORDER BY TID"));
    QStringList rows;
    for (const QVariantList& v : r.rows().rows)
        rows << v[0].toString() + QLatin1Char(' ') + v[1].toString() + QLatin1Char(' ') + v[2].toString();
    // The account without a description of its own takes its detail account's.
    EXPECT_EQ(joined(rows), joined({QStringLiteral("1 اصفهان بانك ملي"), QStringLiteral("2 شيراز الف"),
                                    QStringLiteral("3 شيراز بانك ملي شيراز")}));
}

DAFTAR_ENGINES(BankReconciliationTest);

} // namespace
