/*
 * Checks how bank and customer rows are paired and how branches are summed up, first in the C++
 * key functions alone and then through the stored procedures. The ledger side is written as
 * vouchers with item() or saveVoucher(), the sales side straight into its own database, and the
 * procedures are then called through the client connection. For the matching, MakeConf has to run
 * first, since ConfRows only reads back what the last run gathered. Expected values are short
 * strings joined from the result columns, so a failure shows the whole outcome at once.
 */
#include "base/Codes.h"
#include "server/reconciliation/MatchingKeys.h"
#include "tests/server/ReconciliationFixture.h"

#include <gtest/gtest.h>

using namespace server::matching;

TEST(MatchingKeys, KeysOfBothSidesAgree) {
    // Leading zeros go from each run of digits, not just from the start of the text: "a007b0"
    // becomes "a7b0", where the single 0 after b stays because a run keeps at least one digit.
    // Persian and Arabic digits come out as ASCII, and Persian yeh and kaf as their Arabic forms,
    // so that text typed on different keyboards gives one key.
    struct Case {
        const char *in, *out;
    } removeZero[] = {{"چك 000123", "چك 123"}, {"a007b0", "a7b0"}, {"۰۰۱۲۳", "123"},
                      {"٠٤٥", "45"},           {"000", "0"},       {"ی ک", "ي ك"}};
    for (const Case& c : removeZero)
        EXPECT_EQ(RemoveZero(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    // The key is number, dash, date, both trimmed, so padding in either column does not part two
    // rows of the same cheque.
    EXPECT_EQ(trackingKey(QStringLiteral(" 000123 "), QStringLiteral("860512 ")),
              QStringLiteral("123-860512"));
    // A missing number counts as 0, while a missing date leaves nothing after the dash, as the
    // next case shows.
    EXPECT_EQ(trackingKey(QString(), QStringLiteral("860512")), QStringLiteral("0-860512"));
    EXPECT_EQ(trackingKey(QStringLiteral(" 12/الف "), QString()), QStringLiteral("12/الف-"));
    EXPECT_EQ(trackingKey(QStringLiteral("۰۱۲۳"), QStringLiteral("1")), QStringLiteral("123-1"));

    // A debit row loses the word for handing over and a credit row the word for collection, along
    // with the word for cheque in either spelling. What is left of both is the bare number, 123,
    // and that is what lets them meet.
    EXPECT_EQ(descriptionKey(QStringLiteral("واگذاري چك 0123"), true), QStringLiteral("123"));
    EXPECT_EQ(descriptionKey(QStringLiteral("وصول چک 123"), false), QStringLiteral("123"));
    // The word of the credit side stays in a debit row's key.
    EXPECT_EQ(descriptionKey(QStringLiteral("وصول 5"), true), QStringLiteral("وصول5"));

    // An upper bound typed short is filled with 9 to cover all codes beneath it: 1010 at width 7
    // becomes 1010999. A code already at full width is left alone.
    EXPECT_EQ(codes::fillRightNines(QStringLiteral("1010"), 7), QStringLiteral("1010999"));
    EXPECT_EQ(codes::fillRightNines(QStringLiteral("1010201"), 7), QStringLiteral("1010201"));
}

// Helpers around the two matching procedures, which work as a pair: makeConf() gathers the rows
// and confRows() reads them back.
class ReconciliationProceduresTest : public ReconciliationDbTest {
protected:
    // Filter 0 gives all gathered rows, 1 those whose key is still open, and 2 those whose key has
    // equal debits and credits.
    server::RowSet confRows(int filter) {
        QVariantList v{filter};
        return conn->ExecSPRecordset(QStringLiteral("ConfRows"), v).rows();
    }
    // Gathers the rows of subsidiary 10102 from 040101 to 040230, keyed by tracking number or else
    // by description. The result is the number of rows taken; an empty `det` takes in every detail
    // account. The counter rows item() writes are on 30101 and so never count.
    int makeConf(bool byTracking, const QString& det = QString()) {
        QVariantList v{QStringLiteral("10102"), det, QStringLiteral("040101"), QStringLiteral("040230"),
                       byTracking ? 1 : 0};
        return conn->ExecSP(QStringLiteral("MakeConf"), v);
    }
    // Joins column 1, the key, with column 4, the debit amount. A credit row therefore shows as 0.
    QStringList keys(const server::RowSet& r) {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 1).toString() + QLatin1Char(':') + r.value(i, 4).value<Money>().toString();
        return out;
    }
};

TEST_P(ReconciliationProceduresTest, TrackingNumbersSettleAcrossSplitCredits) {
    // One debit of 5,000,000 against credits of 2,000,000 and 3,000,000. The numbers and dates
    // differ in zeros and spaces, yet all three give 123-040105, and the key settles on the sum
    // rather than row against row.
    item(QStringLiteral("040110"), QStringLiteral("10102-1-"), 5000000, 0, QStringLiteral("واگذاري"),
         QStringLiteral("00123"), QStringLiteral("040105"));
    item(QStringLiteral("040111"), QStringLiteral("10102-1-"), 0, 2000000, QStringLiteral("وصول"),
         QStringLiteral("123"), QStringLiteral("040105 "));
    item(QStringLiteral("040112"), QStringLiteral("10102-1-"), 0, 3000000, QStringLiteral("وصول"),
         QStringLiteral(" 123"), QStringLiteral("040105"));
    // This debit of 700 has its counterpart on 040301, after the range ends on 040230, so its key
    // must stay open.
    item(QStringLiteral("040113"), QStringLiteral("10102-1-"), 700, 0, QStringLiteral("باز"),
         QStringLiteral("ب12"), QVariant());
    // Outside the range of dates.
    item(QStringLiteral("040301"), QStringLiteral("10102-1-"), 0, 700, QStringLiteral("باز"),
         QStringLiteral("ب12"), QVariant());
    // Five rows were written on the account; the one dated 040301 is left out.
    ASSERT_EQ(makeConf(true), 4) << conn->FirstErrorText().toStdString();

    const server::RowSet settled = confRows(2);
    EXPECT_EQ(keys(settled), (QStringList{QStringLiteral("123-040105:0"), QStringLiteral("123-040105:0"),
                                          QStringLiteral("123-040105:5000000")}));
    EXPECT_EQ(settled.value(0, 0).toString(), QStringLiteral("10102"));
    EXPECT_EQ(keys(confRows(1)), QStringList{QStringLiteral("ب12-:700")});
    EXPECT_EQ(confRows(0).rowCount(), 4);
    // Another detail account has none of these rows.
    ASSERT_EQ(makeConf(true, QStringLiteral("0002")), 0);
    // The second run replaced the first one's rows even though it found none itself.
    EXPECT_EQ(confRows(0).rowCount(), 0);
}

TEST_P(ReconciliationProceduresTest, DescriptionsKeyWithoutTheWordsOfTheirSide) {
    item(QStringLiteral("040110"), QStringLiteral("10102-1-"), 900, 0, QStringLiteral("واگذاري چك 0123"));
    item(QStringLiteral("040111"), QStringLiteral("10102-1-"), 0, 900, QStringLiteral("وصول چک 123"));
    // The voucher is saved with an amount of 1 and the row set to zero afterwards by direct SQL,
    // which gives a row with neither debit nor credit.
    item(QStringLiteral("040112"), QStringLiteral("10102-1-"), 1, 0, QStringLiteral("چك 77"));
    db().exec(QStringLiteral("UPDATE AccountDetail SET Debit_Amount = 0 WHERE Description = ?"),
              {QStringLiteral("چك 77")});
    ASSERT_EQ(makeConf(false), 3) << conn->FirstErrorText().toStdString();
    // A row of two zero amounts comes in as a credit of 0: its key adds up to zero by itself.
    EXPECT_EQ(keys(confRows(2)),
              (QStringList{QStringLiteral("123:0"), QStringLiteral("123:900"), QStringLiteral("77:0")}));
    EXPECT_TRUE(confRows(1).isEmpty());
}

// The server's key functions give the keys of MatchingKeys.h, also for the white space, digits and
// letters that each engine's text functions could read otherwise.
TEST_P(ReconciliationProceduresTest, TheServersKeysAreThoseOfTheMatching) {
    // A null that still has the string type, bound as SQL NULL. On the C++ side toString() turns
    // it into empty text, so the server has to give NULL and '' the same key.
    const QVariant none{QMetaType::fromType<QString>()};
    // Besides plain numbers these hold wide and no-break spaces, tab and line feed, a zero-width
    // non-joiner that is not white space, a character outside the 16-bit range, and a presentation
    // form of kaf, which a comparison by collation may take for the plain letter.
    const QList<QVariant> numbers = {
        QStringLiteral("00123"),
        QStringLiteral(" 000123 "),
        QString(""),
        none,
        QStringLiteral("0"),
        QStringLiteral("000"),
        QStringLiteral("۰۱۲۳"),
        QStringLiteral("٠٠٤٥"),
        QStringLiteral("12/الف"),
        QStringLiteral("\t0012\u00A0"),
        QStringLiteral("\u20030012\u3000"),
        QStringLiteral("0012a"),
        QStringLiteral("00 12"),
        QStringLiteral("\u200C0012"),
        QStringLiteral("0012\n"),
        QStringLiteral("\U0001F600007"),
        QStringLiteral("\uFEDA0012"),
        QStringLiteral("۰"),
    };
    const QList<QVariant> dates = {QStringLiteral("860512 "), none, QStringLiteral("\u00A0040105\u2028")};
    // These try the words to be dropped when doubled or inside other text, zeros in several runs,
    // and quotes and a backslash, which must come through as ordinary characters.
    const QList<QVariant> descriptions = {
        QStringLiteral("واگذاري چك 0123"),
        QStringLiteral("وصول چک 123"),
        QStringLiteral("ابطال/چك ۰۰۷"),
        QStringLiteral("a007b0"),
        QStringLiteral("000"),
        none,
        QString(""),
        QStringLiteral("  "),
        QStringLiteral("چك\u00A0 12\t"),
        QStringLiteral("كي ىک ٠٠٥"),
        QStringLiteral("x0y00z000 0"),
        QStringLiteral("\U0001F600 0012"),
        QStringLiteral("وصولوصول 05"),
        QStringLiteral("چچكك 1"),
        QStringLiteral("'0'0\\0"),
    };
    // Within this test the name hides the fixture's `server`. The SQL is plain ASCII; all other
    // text travels as bound values.
    auto server = [&](const char* sql, const QVariantList& binds) {
        return db().scalar(QString::fromLatin1(sql), binds).toString();
    };
    // Each of the 18 numbers is paired with each of the 3 dates, as the key joins both.
    for (const QVariant& n : numbers)
        for (const QVariant& d : dates)
            EXPECT_EQ(server("SELECT daftar_tracking_key(?, ?)", {n, d}),
                      trackingKey(n.toString(), d.toString()))
                << n.toString().toStdString() << " / " << d.toString().toStdString();
    for (const QVariant& t : descriptions) {
        EXPECT_EQ(server("SELECT RemoveZero(?)", {t}), RemoveZero(t.toString()))
            << t.toString().toStdString();
        // Each text is keyed as a debit and as a credit, because the dropped words depend on the
        // side.
        for (int debit : {1, 0})
            EXPECT_EQ(server("SELECT daftar_description_key(?, ?)", {t, debit}),
                      descriptionKey(t.toString(), debit != 0))
                << t.toString().toStdString() << " " << debit;
    }
}

TEST_P(ReconciliationProceduresTest, CustomerBalancesOfBothSides) {
    // 0001: 2,000,000 sold, 1,500,000 paid; the ledger holds 500,000. 0002 is known to the sales side only.
    sale(QStringLiteral("0001"), QStringLiteral("بانك ملي"), 2000000, 0, 0, QStringLiteral("1010201"),
         QStringLiteral("040110"));
    // The discount of 300 does not enter the balance: 2,000,000 less 1,500,000 gives the 500,000
    // expected below, not 499,700.
    sale(QStringLiteral("0001"), QStringLiteral("بانك ملي"), 0, 1500000, 300, QStringLiteral("1010201"),
         QStringLiteral("040111"));
    sale(QStringLiteral("0002"), QStringLiteral("بانك بسته"), 800000, 0, 0, QStringLiteral("2010201"),
         QStringLiteral("040111"));
    // Dated after the closing date 040130 that run() passes, so the 999 must not show.
    sale(QStringLiteral("0001"), QStringLiteral("بانك ملي"), 999, 0, 0, QStringLiteral("1010201"),
         QStringLiteral("040201"));
    item(QStringLiteral("040110"), QStringLiteral("10102-1-"), 500000, 0, QStringLiteral("فروش"));
    // A note and a row after the date do not count.
    const Saved note =
        saveVoucher(*conn, QStringLiteral("040110"),
                    {{QStringLiteral("10102-1-"), 5.0, 0.0}, {QStringLiteral("30101--01"), 0.0, 5.0}}, 1);
    ASSERT_EQ(note.result, 0) << conn->FirstErrorText().toStdString();
    item(QStringLiteral("040201"), QStringLiteral("10102-1-"), 7, 0, QStringLiteral("فروش"));

    // Each row becomes customer, side and amount, where side 1 is sales and 2 the ledger, and "-"
    // stands for a null amount.
    auto run = [&](const QString& minimum, const QString& from = QString(), const QString& to = QString(),
                   int pad = 0) {
        QVariantList v{
            1,      QStringLiteral("Sale1"), QString(), QString(), 3, QStringLiteral("040130"), from, to, pad,
            minimum};
        Recordset r = conn->ExecSPRecordset(QStringLiteral("CustomerBalances"), v);
        EXPECT_TRUE(r.isValid()) << conn->FirstErrorText().toStdString();
        QStringList out;
        for (int i = 0; i < r.rows().rowCount(); ++i) {
            const QVariant m = r.rows().value(i, 3);
            out << r.rows().value(i, 1).toString() + QLatin1Char(' ') + r.rows().value(i, 6).toString() +
                       QLatin1Char(' ') + (m.isNull() ? QStringLiteral("-") : m.value<Money>().toString());
        }
        return out;
    };
    // The sales side comes with its sign turned, so a customer on whom both sides agree adds up to
    // zero: -500000 + 500000 for 0001.
    EXPECT_EQ(run(QString()), (QStringList{QStringLiteral("0001 1 -500000"), QStringLiteral("0001 2 500000"),
                                           QStringLiteral("0002 1 -800000")}));
    // The minimum is held against the customer's sum over both sides, regardless of sign. 0001
    // adds up to 0 and drops out with both rows; 0002 differs by 800,000 and stays.
    EXPECT_EQ(run(QStringLiteral("1000")), QStringList{QStringLiteral("0002 1 -800000")});
    // The head office's range on the sales side is padded with 0 below and 9 above; on the ledger side
    // it compares as typed, so "1010" keeps no subsidiary 10102.
    EXPECT_EQ(run(QString(), QStringLiteral("1"), QStringLiteral("1010"), 1),
              QStringList{QStringLiteral("0001 1 -500000")});
    // Without padding the range does not limit the sales side at all: 0002 with code 2010201 comes
    // in although it lies above 1010. The ledger side is still held to the range.
    EXPECT_EQ(run(QString(), QStringLiteral("1"), QStringLiteral("1010"), 0),
              (QStringList{QStringLiteral("0001 1 -500000"), QStringLiteral("0002 1 -800000")}));
}

TEST_P(ReconciliationProceduresTest, DatabaseNamesOnlyThroughTheMap) {
    // A name must be in the map and its database must exist. Case does not matter, and the
    // spelling given back is "Sale1". "Gone" is mapped but has no database, and the last entry is
    // looked up as one whole name.
    struct Case {
        const char* name;
        bool found;
    } cases[] = {{"Sale1", true}, {"sale1", true}, {"Gone", false},
                 {"", false},     {"Acc1", false}, {"Sale1; DROP TABLE AccMain", false}};
    for (const Case& c : cases) {
        // The first value is the parameter's name, which the error text must mention; the third is
        // filled by the call and read back from the list.
        QVariantList v{QStringLiteral("SaleDB"), QString::fromUtf8(c.name), QVariant()};
        conn->ClearErrors();
        const int r = conn->ExecSP(QStringLiteral("ResolveDatabaseName"), v);
        EXPECT_EQ(r == 0, c.found) << c.name;
        if (c.found)
            EXPECT_EQ(v.value(2).toString(), QStringLiteral("Sale1"));
        else
            EXPECT_TRUE(conn->FirstErrorText().contains(QStringLiteral("SaleDB"))) << c.name;
    }
    EXPECT_TRUE(db().tableExists(QStringLiteral("AccMain")));
}

DAFTAR_ENGINES(ReconciliationProceduresTest);

class BranchProceduresTest : public ReconciliationDbTest {};

TEST_P(BranchProceduresTest, CostsByBranchAndCategoryAndTheFinalSales) {
    // The final sales are read from this database, which the fixture neither creates nor maps, so
    // the test does both.
    server->createDatabase(QStringLiteral("durvane"), server::DatabaseKind::Sales);
    server->open(QStringLiteral("Common"))
        ->exec(QStringLiteral(
            "INSERT INTO ConnectionInfo (SystemLocationSN, ConnectionName, ServerName, DatabaseName) "
            "VALUES (1, 'durvane', 'local', 'durvane')"));
    auto durvane = server->open(QStringLiteral("durvane"));
    // Only the first two days fall in the range asked for below: 300 + 200 = 500. The first
    // element spells out std::pair because the type of the braced ones is taken from it.
    for (const auto& [day, amount] : {std::pair{"040105", 300}, {"040110", 200}, {"040301", 9}})
        durvane->exec(QStringLiteral("INSERT INTO CitySales (CityCode, SaleDate, Amount) VALUES (1, ?, ?)"),
                      {QString::fromLatin1(day), qlonglong(Money::fromRials(amount).units())});
    db().execAll(
        {QStringLiteral("INSERT INTO SaleCities (CityCode, CityName) VALUES (1, 'تهران'), (2, 'اراك')")});
    // This row makes branch 2 inactive. Branch 1 has no row here and still counts as active.
    server->open(QStringLiteral("DurvaneSecurity"))
        ->exec(QStringLiteral("INSERT INTO SaleCities (UniqueId, CityName, IsActive) VALUES (2, 'اراك', 0)"));
    // A preference gives a cost category its range of accounts, first to last.
    setPreference(QStringLiteral("SalaryCost"), QStringLiteral("30101-30101"));
    // The counter rows carry no cost centre: they belong to no branch.
    setPreference(QStringLiteral("SaleCity"), QStringLiteral("10101-10102"));
    // Two vouchers on cost centre 01 show that amounts are summed per branch: 500 + 250 = 750.
    for (qint64 amount : {500, 250}) {
        const Saved v = saveVoucher(*conn, QStringLiteral("040110"),
                                    {{QStringLiteral("30101--01"), double(amount), 0.0},
                                     {QStringLiteral("10101--"), 0.0, double(amount)}});
        ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
    }
    // Each row becomes branch, salary cost, total cost and the SaleCity amount.
    auto costs = [&](const QString& codes) {
        QVariantList v{QStringLiteral("040101"), QStringLiteral("040131"), codes};
        Recordset r = conn->ExecSPRecordset(QStringLiteral("spSaleCity"), v);
        EXPECT_TRUE(r.isValid()) << conn->FirstErrorText().toStdString();
        QStringList out;
        for (int i = 0; i < r.rows().rowCount(); ++i)
            out << r.rows().value(i, QStringLiteral("citycode")).toString() + QLatin1Char(' ') +
                       r.rows().value(i, QStringLiteral("SalaryCost")).value<Money>().toString() +
                       QLatin1Char(' ') +
                       r.rows().value(i, QStringLiteral("TotalCost")).value<Money>().toString() +
                       QLatin1Char(' ') +
                       r.rows().value(i, QStringLiteral("SaleCity")).value<Money>().toString();
        return out;
    };
    // No list: the active branches; the inactive one when it is chosen.
    EXPECT_EQ(costs(QString()), QStringList{QStringLiteral("1 750 750 0")});
    EXPECT_EQ(costs(QStringLiteral("2,1")),
              (QStringList{QStringLiteral("2 0 0 0"), QStringLiteral("1 750 750 0")}));
    conn->ClearErrors();
    // Text that is not a list of codes must make the call fail, not widen the choice of branches.
    QVariantList bad{QStringLiteral("040101"), QStringLiteral("040131"), QStringLiteral("1) OR (1=1")};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("spSaleCity"), bad), CConnection::kCallFailed);

    QVariantList v{1, QStringLiteral("040101"), QStringLiteral("040131"), 0};
    Recordset sales = conn->ExecSPRecordset(QStringLiteral("spCaculateFinalSaleOfCity"), v);
    ASSERT_TRUE(sales.isValid()) << conn->FirstErrorText().toStdString();
    EXPECT_EQ(sales.rows().value(0, 0).value<Money>(), Money::fromRials(500));
}

DAFTAR_ENGINES(BranchProceduresTest);
