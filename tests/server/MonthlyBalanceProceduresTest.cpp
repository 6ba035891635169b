/*
 * Posts small sets of vouchers and checks the rows that the monthly trial balance procedures, and
 * one that compares two date ranges, list from them. Tests post through the fixture's connection,
 * call a procedure and turn the returned rows into lines of text to compare. Expected amounts are
 * worked out by hand, except in one test that adds up the stored rows itself. Selection tables
 * such as #BalanceCtr belong to the connection and narrow later calls until they are dropped, so
 * the steps within a test depend on their order.
 */
#include "tests/server/VoucherFixture.h"

#include "base/Money.h"

#include <gtest/gtest.h>
#include <QMap>

namespace {

// The monthly trial balances over a few vouchers, notes and special voucher types, with the
// selection table of the connection.
class MonthlyBalanceTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so this
        // one has to check before it touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Types 2 to 4 join type 1, which the tests use without adding it here, so that vouchers
        // can be left out by type.
        for (int t : {2, 3, 4})
            db().exec(QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (?, ?, 1)"),
                      {t, QStringLiteral("نوع %1").arg(t)});
    }

    // Saves a balanced voucher of two lines, amount debited to one account and credited to the
    // other, then sets its type by SQL because the save is given none. Account strings hold
    // subsidiary, detail and cost centre, so 10102-0001- names no cost centre. A failed ASSERT
    // leaves only this helper; the calling test runs on.
    void post(const QString& date, int type, qint64 amount, const QString& debit, const QString& credit,
              int note = 0) {
        const Saved s = saveVoucher(*conn, date, {{debit, amount, 0}, {credit, 0, amount}}, note);
        ASSERT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        db().exec(QStringLiteral("UPDATE AccountMaster SET Typeid = ? WHERE Uniqueid = ?"), {type, s.id});
    }

    // Replaces the earlier selection instead of adding to it. The result of the drop is ignored,
    // since the first call in a test has no table to drop.
    void select(const QStringList& codes) {
        conn->DropTempTable(QStringLiteral("#BalanceCtr"));
        ASSERT_TRUE(conn->Execute(QStringLiteral("CREATE TEMP TABLE #BalanceCtr (Ctr VARCHAR(80))")));
        for (const QString& c : codes)
            ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO #BalanceCtr (Ctr) VALUES (?)"), {c}));
    }

    // Each row as "code debit credit remDebit remCredit" in whole rials; the refusal's text when
    // the call failed.
    QStringList listed(const QString& procedure, const QString& month, const QString& types, int side = 0) {
        // Without this, FirstErrorText could return the message of an earlier call in the same
        // test.
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(procedure, {QStringLiteral("04"), month, types, side});
        if (!rs.isValid()) return {conn->FirstErrorText()};
        const server::RowSet& r = rs.rows();
        EXPECT_EQ(r.columns, QStringList({"Code", "Dsc", "debit", "credit", "RemDebit", "RemCredit"}));
        QStringList out;
        // Column 1, the description, is left out of the text and the amounts start at column 2.
        // Row order is kept, so a comparison checks the sorting too.
        for (const QVariantList& row : r.rows) {
            QStringList cells{row.value(0).toString()};
            for (int c = 2; c < 6; ++c)
                cells << Money::fromVariant(row.value(c)).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
};

TEST_P(MonthlyBalanceTest, ListsTheLevelFromTheYearsStartToTheMonthsEnd) {
    // Up to month 02 account 101 has debits of 100 + 40 and a credit of 40, hence 140 40 100 0.
    // The note of 7 does not count, and the 30 of month 03 comes in with the next call.
    post(QStringLiteral("040105"), 1, 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    post(QStringLiteral("040210"), 1, 40, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    post(QStringLiteral("040211"), 1, 7, QStringLiteral("10101--"), QStringLiteral("30101--01"), 1);
    post(QStringLiteral("040301"), 1, 30, QStringLiteral("30101--01"), QStringLiteral("10101--"));

    EXPECT_EQ(listed(QStringLiteral("sp_BalanceMain"), QStringLiteral("02"), QStringLiteral("-1")),
              QStringList({"101 140 40 100 0", "301 0 100 0 100"}));
    // With month 03 included, 10101 has credits of 40 + 30 against 100, which leaves 30, and 30101
    // has 30 against 100, which leaves 70 in credit.
    EXPECT_EQ(listed(QStringLiteral("sp_BalanceAg1"), QStringLiteral("03"), QStringLiteral("-1")),
              QStringList({"10101 100 70 30 0", "10102 40 0 40 0", "30101 30 100 0 70"}));
    // One posting alone names a detail account, so one line comes back although the whole year is
    // asked for.
    EXPECT_EQ(listed(QStringLiteral("sp_BalanceDet1"), QStringLiteral("12"), QStringLiteral("-1")),
              QStringList({"0001 40 0 40 0"}));
    // One side: zero balances are on neither.
    post(QStringLiteral("040302"), 1, 40, QStringLiteral("10101--"), QStringLiteral("10102-0001-"));
    // The new voucher brings 10101 to 140 against 70 and 10102 to 40 against 40. Side 1 keeps
    // debit balances and side 2 credit balances, while side 0 lists all three accounts, the
    // settled 10102 included.
    EXPECT_EQ(listed(QStringLiteral("sp_BalanceAg1"), QStringLiteral("03"), QStringLiteral("-1"), 1),
              QStringList({"10101 140 70 70 0"}));
    EXPECT_EQ(listed(QStringLiteral("sp_BalanceAg1"), QStringLiteral("03"), QStringLiteral("-1"), 2),
              QStringList({"30101 30 100 0 70"}));
    EXPECT_EQ(listed(QStringLiteral("sp_BalanceAg1"), QStringLiteral("03"), QStringLiteral("-1"), 0).size(),
              3);

    // The selection table limits the level while it exists.
    select({QStringLiteral("30101"), QStringLiteral("10102")});
    // The codes went in as 30101, 10102 and the lines come back in code order: the selection
    // filters but does not set the order.
    EXPECT_EQ(listed(QStringLiteral("sp_BalanceAg1"), QStringLiteral("03"), QStringLiteral("-1")),
              QStringList({"10102 40 40 0 0", "30101 30 100 0 70"}));
    // A selection that matches no account gives an empty list; it is not treated as if there were
    // no selection.
    select({QStringLiteral("999")});
    EXPECT_TRUE(
        listed(QStringLiteral("sp_BalanceMain"), QStringLiteral("03"), QStringLiteral("-1")).isEmpty());
    // Here the drop has to succeed, because a table left behind would still limit the last call to
    // 999 instead of letting it list 101 and 301.
    ASSERT_TRUE(conn->DropTempTable(QStringLiteral("#BalanceCtr")));
    EXPECT_EQ(listed(QStringLiteral("sp_BalanceMain"), QStringLiteral("03"), QStringLiteral("-1")).size(), 2);
}

// The excluded types arrive as a comma list of ids and are read as integers on the server.
TEST_P(MonthlyBalanceTest, LeavesOutTheListedTypesAndRefusesAnythingButIds) {
    // Each type gets its own power of ten, so the digits of the total show which types were
    // counted: 1111 is all of them, and 1100 means that types 3 and 4 were left out.
    post(QStringLiteral("040101"), 2, 1000, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    post(QStringLiteral("040110"), 1, 100, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    post(QStringLiteral("040120"), 3, 10, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    post(QStringLiteral("040125"), 4, 1, QStringLiteral("10101--"), QStringLiteral("30101--01"));
    // Empty items and blanks around an id are ignored, so " 3 , 2 " leaves 100 + 1 = 101. An item
    // that is no integer refuses the whole call and is not skipped.
    const struct {
        const char* types;
        const char* cash; // general account 101, or the refusal
    } cases[] = {
        {"-1", "101 1111 0 1111 0"},
        {"3,4", "101 1100 0 1100 0"},
        {"2", "101 111 0 111 0"},
        {"2,", "101 111 0 111 0"},    // an unchecked box without a setting names no type
        {",,4", "101 1110 0 1110 0"}, //
        {" 3 , 2 ", "101 101 0 101 0"},
        {"2;3", "فهرست نوع سندها نادرست است"},
        {"2) OR (1=1", "فهرست نوع سندها نادرست است"},
    };
    // The first line is account 101, as the list is in code order; after a refusal it is the
    // message. value(0) gives an empty string for an empty list, so a missing line fails the
    // comparison without stopping the loop.
    for (const auto& c : cases)
        EXPECT_EQ(listed(QStringLiteral("sp_BalanceMain"), QStringLiteral("01"), QString::fromUtf8(c.types))
                      .value(0),
                  QString::fromUtf8(c.cash))
            << c.types;
    // The year, month and side as the windows send them; nothing else.
    conn->ClearErrors();
    // These three calls each change one argument of a call that works. Here the month is past 12.
    EXPECT_FALSE(conn->ExecSPRecordset(QStringLiteral("sp_BalanceMain"),
                                       {QStringLiteral("04"), QStringLiteral("13"), QStringLiteral("-1"), 0})
                     .isValid());
    // The year needs both digits: 4 does not stand for 04.
    EXPECT_FALSE(conn->ExecSPRecordset(QStringLiteral("sp_BalanceMain"),
                                       {QStringLiteral("4"), QStringLiteral("01"), QStringLiteral("-1"), 0})
                     .isValid());
    // Sides run from 0 to 2, so 3 is the first value past them.
    EXPECT_FALSE(conn->ExecSPRecordset(QStringLiteral("sp_BalanceMain"),
                                       {QStringLiteral("04"), QStringLiteral("01"), QStringLiteral("-1"), 3})
                     .isValid());
}

// Many vouchers of every kind: each general account's line equals the sums of its rows computed
// here from the stored rows themselves.
TEST_P(MonthlyBalanceTest, EqualsTheSumsOfTheStoredRows) {
    const QStringList accounts{QStringLiteral("10101--"), QStringLiteral("10102-0001-"),
                               QStringLiteral("30101--01")};
    // A fixed seed makes the run repeatable. The unsigned arithmetic wraps by definition, and the
    // result comes from the upper 16 bits because the low bits of such a generator repeat after
    // short periods. next(n) gives 0 to n - 1.
    quint32 seed = 7;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    for (int i = 0; i < 60; ++i) {
        // Days stop at 29 because the twelfth month has no more in a common year; every date made
        // this way exists.
        const QString date = QStringLiteral("04%1%2")
                                 .arg(next(12) + 1, 2, 10, QLatin1Char('0'))
                                 .arg(next(29) + 1, 2, 10, QLatin1Char('0'));
        // The offset added to a is 1 or 2, modulo 3, so debit and credit never fall on the same
        // account. With a = 2 and next(2) = 1, b is 4 % 3 = 1.
        const int a = next(3), b = (a + 1 + next(2)) % 3;
        // Types are 1 to 4, amounts 1 to 5000, and about one voucher in six is a note. The
        // expected sums are read back from the database, so they do not depend on which values
        // were drawn.
        post(date, 1 + next(4), 1 + next(5000), accounts[a], accounts[b], next(6) == 0 ? 1 : 0);
    }
    // Nothing is filtered in this query: notes, types and dates are sorted out below in C++, so
    // the check does not lean on the server's own conditions. The join turns the stored account id
    // into its code.
    const Recordset raw = conn->OpenRecordset(QStringLiteral(
        "SELECT h.ISSUE_DATE, h.Typeid, h.Note, m.ACC_MAIN_CODE, d.Debit_Amount, d.Credit_Amount FROM "
        "AccountDetail d JOIN AccountMaster h ON h.Uniqueid = d.masterid JOIN AccMain m ON m.Uniqueid = "
        "d.ACC_MAIN_CODE"));
    ASSERT_TRUE(raw.isValid());
    for (const QString& month : {QStringLiteral("01"), QStringLiteral("06"), QStringLiteral("12")}) {
        // QMap iterates in key order, which gives the expected lines the same code order as the
        // procedure's.
        QMap<QString, std::pair<Money, Money>> sums;
        for (const QVariantList& r : raw.rows().rows) {
            // Dates are fixed-width digits, so comparing text compares dates. Day 31 serves as the
            // end of any month: for month 06 the bound is 040631, and 040701 sorts after it. Type
            // 3 is left out here because the call below excludes it.
            if (r.value(0).toString() > QStringLiteral("04") + month + QStringLiteral("31") ||
                r.value(2).toInt() != 0 || r.value(1).toInt() == 3)
                continue;
            auto& s = sums[r.value(3).toString()];
            s.first = s.first + Money::fromColumn(r.value(4));
            s.second = s.second + Money::fromColumn(r.value(5));
        }
        QStringList expected;
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            const Money d = it->first, c = it->second;
            // The difference goes to the larger side and the other side gets zero; equal sums give
            // zero on both. An account without any counted row has no entry, so the procedure must
            // not list it either.
            expected << QStringList{it.key(), d.toString(), c.toString(),
                                    (d > c ? d - c : Money()).toString(),
                                    (c > d ? c - d : Money()).toString()}
                            .join(QLatin1Char(' '));
        }
        EXPECT_EQ(listed(QStringLiteral("sp_BalanceMain"), month, QStringLiteral("3")), expected)
            << month.toStdString();
    }
}

// Subsidiaries by detail accounts and detail accounts by subsidiaries: the turnover before the
// month, in it and to its end, and the balance of each pair.
TEST_P(MonthlyBalanceTest, AnalysesPairsOfSubsidiaryAndDetailAccounts) {
    // The pair 10102 and 0001 gets 100 in debit, 40 in credit, then 25 and 9 in debit, one per
    // month from 01 to 04. The other sides name no detail account and so form no pair.
    post(QStringLiteral("040105"), 1, 100, QStringLiteral("10102-0001-"), QStringLiteral("30101--01"));
    post(QStringLiteral("040210"), 1, 40, QStringLiteral("10101--"), QStringLiteral("10102-0001-"));
    post(QStringLiteral("040305"), 1, 25, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    post(QStringLiteral("040406"), 1, 9, QStringLiteral("10102-0001-"), QStringLiteral("10101--"));
    // first and second choose the levels of the pair: the calls below use 0 for the subsidiary in
    // first and 1 or 2 for a detail level in second. The pair 2, 0 asks for the detail side first.
    const auto analysed = [&](const QString& month, int side, int first, int second) {
        conn->ClearErrors();
        const Recordset rs =
            conn->ExecSPRecordset(QStringLiteral("sp_BalanceAnalysis"),
                                  {QStringLiteral("04"), month, QStringLiteral("-1"), side, first, second});
        if (!rs.isValid()) return QStringList{conn->FirstErrorText()};
        const server::RowSet& r = rs.rows();
        EXPECT_EQ(r.columns,
                  QStringList({"MCode", "MDsc", "DCode", "DDsc", "debitBefore", "creditBefore", "debitCur",
                               "creditCur", "debit", "credit", "RemDebit", "RemCredit"}));
        QStringList out;
        for (const QVariantList& row : r.rows) {
            // Takes the two codes and skips both descriptions; the eight amounts begin at column
            // 4.
            QStringList cells{row.value(0).toString(), row.value(2).toString()};
            for (int c = 4; c < 12; ++c)
                cells << Money::fromVariant(row.value(c)).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    };
    // For month 03, the turnover before it is 100 and 40, in it 25 and 0, to its end 125 and 40,
    // which leaves a debit balance of 85. The 9 of month 04 is not in it.
    const QStringList march{QStringLiteral("10102 0001 100 40 25 0 125 40 85 0")};
    EXPECT_EQ(analysed(QStringLiteral("03"), 0, 0, 1), march);
    EXPECT_EQ(analysed(QStringLiteral("03"), 0, 2, 0), march);
    // In the first month nothing lies before it, so the whole 100 is turnover of the month.
    EXPECT_EQ(analysed(QStringLiteral("01"), 0, 0, 1),
              QStringList{QStringLiteral("10102 0001 0 0 100 0 100 0 100 0")});
    // The balance of 85 is in debit, so side 1 keeps the pair and side 2 drops it.
    EXPECT_EQ(analysed(QStringLiteral("03"), 1, 0, 1), march);
    EXPECT_TRUE(analysed(QStringLiteral("03"), 2, 0, 1).isEmpty());
    // No second detail level is used by these rows.
    EXPECT_TRUE(analysed(QStringLiteral("03"), 0, 0, 2).isEmpty());

    // A table name cannot be a bound parameter, so it is put into the text, while the code is
    // bound. Dropping first lets a later call replace the code.
    const auto table = [&](const QString& name, const QString& code) {
        conn->DropTempTable(name);
        ASSERT_TRUE(conn->Execute(QStringLiteral("CREATE TEMP TABLE %1 (Ctr VARCHAR(80))").arg(name)));
        ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO %1 (Ctr) VALUES (?)").arg(name), {code}));
    };
    // Both tables match the pair, so the line has to stay as it was.
    table(QStringLiteral("#BalanceCtr1"), QStringLiteral("10102"));
    table(QStringLiteral("#BalanceCtr3"), QStringLiteral("0001"));
    EXPECT_EQ(analysed(QStringLiteral("03"), 0, 0, 1), march);
    // #BalanceCtr1 still matches, so the empty list comes from the detail code alone.
    table(QStringLiteral("#BalanceCtr3"), QStringLiteral("0101"));
    EXPECT_TRUE(analysed(QStringLiteral("03"), 0, 2, 0).isEmpty());
    // The detail table goes first, so that the next empty list can only come from the subsidiary
    // 10101, which has no detail account.
    conn->DropTempTable(QStringLiteral("#BalanceCtr3"));
    table(QStringLiteral("#BalanceCtr1"), QStringLiteral("10101"));
    EXPECT_TRUE(analysed(QStringLiteral("03"), 0, 0, 1).isEmpty());
    conn->DropTempTable(QStringLiteral("#BalanceCtr1"));

    // A level pair outside the four the window offers is refused.
    for (const auto& [first, second] : {std::pair{0, 0}, {1, 3}, {2, 1}, {4, 0}, {-1, 1}})
        EXPECT_EQ(analysed(QStringLiteral("03"), 0, first, second),
                  QStringList{QStringLiteral("سطح حساب نادرست است")})
            << first << ' ' << second;
}

// Two date ranges side by side for pairs of levels; the code ranges arrive as digits only.
TEST_P(MonthlyBalanceTest, ComparesTheBalancesOfTwoRanges) {
    // The first range ends before the second voucher and the second range takes it in, so 301
    // stands at 100 in credit, then at 100 - 40 = 60.
    post(QStringLiteral("040105"), 1, 100, QStringLiteral("10102-0001-"), QStringLiteral("30101--01"));
    post(QStringLiteral("040210"), 1, 40, QStringLiteral("30101--01"), QStringLiteral("10101--"));
    // The first range is fixed to month 01; to2 moves the end of the second. level picks the pair
    // of codes, and where holds the code ranges as text.
    const auto compared = [&](int level, const QString& where,
                              const QString& to2 = QStringLiteral("040229")) {
        conn->ClearErrors();
        const Recordset rs = conn->ExecSPRecordset(QStringLiteral("spReport_"),
                                                   {QStringLiteral("040101"), QStringLiteral("040131"),
                                                    QStringLiteral("040101"), to2, level, QString(),
                                                    QString(), QString(), QString(), where});
        if (!rs.isValid()) return QStringList{conn->FirstErrorText()};
        const server::RowSet& r = rs.rows();
        EXPECT_EQ(r.columns,
                  QStringList({"A1", "A2", "B1", "B2", "C11", "C12", "C21", "C22", "DebitCol", "CreditCol"}));
        QStringList out;
        for (const QVariantList& row : r.rows) {
            QStringList cells{row.value(0).toString(), row.value(2).toString()};
            for (int c = 4; c < 10; ++c)
                cells << Money::fromVariant(row.value(c)).toString();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    };
    // After the two codes come the debit and credit balance of the first range, then those of the
    // second. In the rows of this test the last two columns equal the second range's balance.
    EXPECT_EQ(compared(0, QString()), QStringList({"1 101 100 0 60 0 60 0", "3 301 0 100 0 60 0 60"}));
    // 10101 has no posting in the first range and is still listed, because the second range has
    // one.
    EXPECT_EQ(compared(1, QString()), QStringList({"101 10101 0 0 0 40 0 40", "101 10102 100 0 100 0 100 0",
                                                   "301 30101 0 100 0 60 0 60"}));
    EXPECT_EQ(compared(2, QString()), QStringList({"10102 0001 100 0 100 0 100 0"}));
    EXPECT_EQ(compared(4, QString()), QStringList({"30101 01 0 100 0 60 0 60"}));
    // The ranges: general, subsidiary, detail, cost centre; equal bounds select that code.
    EXPECT_EQ(compared(1, QStringLiteral("101:101")).size(), 2);
    // A single code without a colon acts like equal bounds: both subsidiaries under 101 are
    // listed.
    EXPECT_EQ(compared(1, QStringLiteral("101")).size(), 2);
    // Semicolons separate the levels, and an empty part sets no limit. Both bounds are included,
    // so 10102 and 30101 stay while 10101 falls out.
    EXPECT_EQ(compared(1, QStringLiteral(";10102:30101")),
              QStringList({"101 10102 100 0 100 0 100 0", "301 30101 0 100 0 60 0 60"}));
    EXPECT_EQ(compared(2, QStringLiteral(";;0002:0009")), QStringList());
    EXPECT_EQ(compared(1, QStringLiteral(";;;01")), QStringList({"301 30101 0 100 0 60 0 60"}));
    // A range that ends before it starts lists nothing for it.
    EXPECT_EQ(compared(2, QString(), QStringLiteral("031229")), QStringList({"10102 0001 100 0 0 0 0 0"}));
    // The refused texts hold a quote, three bounds in one part, a fifth part, letters, and a blank
    // inside a code.
    for (const char* bad : {"101' OR '1'='1", "101:102:103", "1;2;3;4;5", "a:b", "10 1"})
        EXPECT_EQ(compared(1, QString::fromLatin1(bad)), QStringList{QStringLiteral("بازه كدها نادرست است")})
            << bad;
}

DAFTAR_ENGINES(MonthlyBalanceTest);

} // namespace
