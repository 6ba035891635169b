/*
 * Stores and deletes matches between debit and credit rows through the server's procedures, then
 * compares the whole Analysis table with the expected text. A test makes its rows with cashRow and
 * sends a plan through store or a key list through remove, each as one JSON text. A plan carries
 * the open amounts its sender last saw, so the server can refuse one built on old figures, and a
 * refused call must leave the table as it was. One test checks the JSON shapes without a database,
 * and the last lets two connections compete in threads.
 */
#include "server/inquiry/Matches.h"
#include "tests/server/MatchingFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>
#include <QThread>

namespace {

class MatchingProceduresTest : public MatchingDbTest {
protected:
    // sp_InsAnalysis with pairs [debit, credit, amount, debit shown, credit shown] in rials.
    int store(CConnection& c, const QList<std::array<qint64, 5>>& pairs) {
        QStringList rows;
        // The first two numbers are row keys and go in as they are; the three amounts are turned
        // from rials into Money's units.
        for (const auto& p : pairs)
            rows << QStringLiteral("[%1,%2,%3,%4,%5]")
                        .arg(p[0])
                        .arg(p[1])
                        .arg(units(p[2]))
                        .arg(units(p[3]))
                        .arg(units(p[4]));
        c.ClearErrors();
        QVariantList v{QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']')};
        return c.ExecSP(QStringLiteral("sp_InsAnalysis"), v);
    }
    int remove(CConnection& c, const QString& keys) {
        c.ClearErrors();
        QVariantList v{keys};
        return c.ExecSP(QStringLiteral("sp_DelAnalysis"), v);
    }
};

// Beginning of the refusal for a row with less open than the plan shows or takes; more text
// follows it, so tests compare with startsWith.
const QString kStaleStart = QStringLiteral("مانده تسويه نشده رديفي از سند");

// The pairs are stored as a whole, or, when one row of the plan cannot take its part, not at all.
TEST_P(MatchingProceduresTest, StoresAPlanWholeOrNothing) {
    const qint64 d = cashRow(1000, 0), c1 = cashRow(0, 300), c2 = cashRow(0, 500), c3 = cashRow(0, 400),
                 c4 = cashRow(0, 100);
    // Both pairs show 1000 for d although the first takes 300: amounts shown are those before the
    // whole plan, not a running rest. Afterwards 1000 - 300 - 500 = 200 is open on d.
    ASSERT_EQ(store(*conn, {{d, c1, 300, 1000, 300}, {d, c2, 500, 1000, 500}}), 0)
        << conn->FirstErrorText().toStdString();
    const QStringList stored = sorted({match(d, c1, 300), match(d, c2, 500)});
    EXPECT_EQ(matches(), stored);

    const QString number =
        conn->Scalar(QStringLiteral("SELECT m.ACC_DOC_TEMP_NO FROM AccountMaster m JOIN AccountDetail d ON "
                                    "d.masterid = m.Uniqueid WHERE d.Uniqueid = ?"),
                     {d})
            .toString();
    struct Bad {
        const char* name;
        QList<std::array<qint64, 5>> pairs;
        QString message; // its beginning
    };
    // The second case shows the right 200 for d but takes 150 + 100 = 250, so it fails on the sum
    // though each pair alone would fit. In the third, 400 exceeds the 200 shown, so the plan
    // contradicts itself and gets a different message.
    const QList<Bad> bad{
        // The grid still shows 1000 for the debit row, of which only 200 are open.
        {"open below the amount shown",
         {{d, c3, 200, 1000, 400}, {d, c4, 100, 1000, 100}},
         kStaleStart + QLatin1Char(' ') + number},
        {"open below what the pairs take", {{d, c3, 150, 200, 400}, {d, c4, 100, 200, 100}}, kStaleStart},
        {"a pair above an amount shown", {{d, c3, 400, 200, 400}}, notAnAmountMessage()},
        {"a pair of nothing", {{d, c3, 0, 200, 400}}, notAnAmountMessage()},
        {"a credit row as the debit", {{c3, c1, 100, 400, 300}}, kStaleStart},
        {"a row that is gone", {{d + 1000, c3, 100, 100, 400}}, QStringLiteral("اطلاعاتي وجود ندارد")},
        {"a row matched with itself", {{c3, c3, 100, 400, 400}}, notAnAmountMessage()},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(store(*conn, b.pairs), CConnection::kCallFailed);
        EXPECT_TRUE(conn->FirstErrorIsRefusal());
        EXPECT_TRUE(conn->FirstErrorText().startsWith(b.message)) << conn->FirstErrorText().toStdString();
        EXPECT_EQ(matches(), stored);
    }
    for (const QString& text : {QStringLiteral("[[1,2,3]]"), QStringLiteral("[[1,2,3,4,5.5]]"),
                                QStringLiteral("1; DROP TABLE Analysis")}) {
        QVariantList v{text};
        EXPECT_EQ(conn->ExecSP(QStringLiteral("sp_InsAnalysis"), v), CConnection::kCallFailed);
    }
    EXPECT_EQ(matches(), stored);
}

// The listed rows lose every match that touches them, on either side; other matches stay.
TEST_P(MatchingProceduresTest, DeletesTheMatchesOfTheListedRowsOnly) {
    const qint64 d1 = cashRow(1000, 0), d2 = cashRow(500, 0), c1 = cashRow(0, 600), c2 = cashRow(0, 900);
    // Each call shows what the one before left open: d1 has 1000 - 600 = 400 for c2, then c2 has
    // 900 - 400 = 500 for d2. That gives c2 two matches with different partners.
    ASSERT_EQ(store(*conn, {{d1, c1, 600, 1000, 600}}), 0) << conn->FirstErrorText().toStdString();
    ASSERT_EQ(store(*conn, {{d1, c2, 400, 400, 900}}), 0) << conn->FirstErrorText().toStdString();
    ASSERT_EQ(store(*conn, {{d2, c2, 500, 500, 500}}), 0) << conn->FirstErrorText().toStdString();
    ASSERT_EQ(remove(*conn, QStringLiteral("[%1]").arg(c1)), 0) << conn->FirstErrorText().toStdString();
    EXPECT_EQ(matches(), sorted({match(d1, c2, 400), match(d2, c2, 500)}));
    // c1 has no match left, and listing it again is no error; d2 loses its match as the debit
    // side.
    ASSERT_EQ(remove(*conn, QStringLiteral("[%1,%2]").arg(d2).arg(c1)), 0);
    EXPECT_EQ(matches(), QStringList{match(d1, c2, 400)});
    EXPECT_EQ(remove(*conn, QStringLiteral("%1 OR 1=1").arg(d1)), CConnection::kCallFailed);
    EXPECT_EQ(matches(), QStringList{match(d1, c2, 400)});

    // A listing of a hundred thousand rows is one list like any other.
    QStringList many;
    // These keys lie beyond c2, the last row made, so they have no matches. c2 comes at the very
    // end, and its match goes only if the list is read to its last entry.
    for (qint64 k = 1; k <= 100000; ++k)
        many << QString::number(c2 + 1000 + k);
    many << QString::number(c2);
    ASSERT_EQ(remove(*conn, QLatin1Char('[') + many.join(QLatin1Char(',')) + QLatin1Char(']')), 0)
        << conn->FirstErrorText().toStdString();
    EXPECT_TRUE(matches().isEmpty());
}

// The shapes the matching procedures take as their one value, and what they refuse.
TEST(JsonIntegerRows, TakesExactlyArraysOfIntegersOfTheirWidth) {
    // Width 0 asks for a flat array, width 2 for an array of arrays with exactly two integers
    // each. An empty array is taken but empty text is not. 3000000000000000000 fits a signed
    // 64-bit integer, whose limit is about 9.2 * 10^18; 12345678901234567890 does not.
    const struct {
        const char* json;
        int width;
        bool taken;
    } cases[] = {
        {"[]", 0, true},
        {"[7]", 0, true},
        {"[1,-2,3000000000000000000]", 0, true},
        {"[12345678901234567890]", 0, false},
        {"[1,]", 0, false},
        {"[,1]", 0, false},
        {"[1 ,2]", 0, false},
        {"[-]", 0, false},
        {"[1]]", 0, false},
        {"[1] OR 1=1", 0, false},
        {"1,2", 0, false},
        {"[[1,2]]", 0, false},
        {"[[1,2],[3,-4]]", 2, true},
        {"[[1,2],[3]]", 2, false},
        {"[[1,2,3]]", 2, false},
        {"[1,2]", 2, false},
        {"[[1,2.5]]", 2, false},
        {"", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(server::isJsonIntegerRows(QString::fromLatin1(c.json), c.width), c.taken) << c.json;
}

// A session without the right is refused by the server itself, whatever the window shows.
TEST_P(MatchingProceduresTest, StoreAndDeletionsNeedTheAnalysisRight) {
    const qint64 d = cashRow(1000, 0), c = cashRow(0, 600);
    ASSERT_EQ(store(*conn, {{d, c, 600, 1000, 600}}), 0) << conn->FirstErrorText().toStdString();
    logInMatching(*conn, false);
    const QString noRight = QStringLiteral("اجازه اين كار را نداريد");
    // The pair is also out of date, showing 1000 where 400 is open, yet the message expected is
    // the one about the right: that refusal comes first.
    EXPECT_EQ(store(*conn, {{d, c, 100, 1000, 600}}), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), noRight);
    EXPECT_EQ(remove(*conn, QStringLiteral("[%1]").arg(d)), CConnection::kCallFailed);
    EXPECT_EQ(conn->FirstErrorText(), noRight);
    EXPECT_EQ(matches(), QStringList{match(d, c, 600)});
}

// Two clients matching the same debit rows with different credit rows at the same moment: each
// debit row is settled once, the other client is refused.
TEST_P(MatchingProceduresTest, TwoClientsNeverSettleARowBeyondItsAmount) {
    // The clients share the debit rows but have credit rows of their own, so they compete for the
    // debit rows alone.
    constexpr int kRows = 25;
    QList<qint64> debits, credits[2];
    for (int i = 0; i < kRows; ++i) {
        debits << cashRow(1000, 0);
        credits[0] << cashRow(0, 1000);
        credits[1] << cashRow(0, 1000);
    }
    class Client : public QThread {
    public:
        Client(const TestServer& server, QList<std::array<qint64, 2>> pairs)
            : m_server(server), m_pairs(pairs) {}
        int stored = 0;
        QStringList errors;

    protected:
        void run() override {
            CConnection c(m_server.serverText(), QStringLiteral("Acc1"), m_server.user(), QString());
            if (!c.OpenConnection()) {
                errors << c.FirstErrorText();
                return;
            }
            logInMatching(c, true);
            for (const auto& [debit, credit] : m_pairs) {
                c.ClearErrors();
                QVariantList v{QStringLiteral("[[%1,%2,%3,%3,%3]]").arg(debit).arg(credit).arg(units(1000))};
                // Losing the race for a debit row shows as a stale refusal and is expected; other
                // errors are kept for the test to report.
                if (c.ExecSP(QStringLiteral("sp_InsAnalysis"), v) == 0)
                    ++stored;
                else if (!c.FirstErrorText().startsWith(kStaleStart))
                    errors << c.FirstErrorText();
            }
        }

    private:
        const TestServer& m_server;
        QList<std::array<qint64, 2>> m_pairs;
    };
    std::unique_ptr<Client> clients[2];
    for (int k = 0; k < 2; ++k) {
        QList<std::array<qint64, 2>> pairs;
        for (int i = 0; i < kRows; ++i)
            pairs.append({debits[i], credits[k][i]});
        clients[k] = std::make_unique<Client>(*server, pairs);
    }
    // Both are started before either is waited for; otherwise the second would run after the first
    // and nothing would compete.
    for (auto& c : clients)
        c->start();
    for (auto& c : clients)
        c->wait();
    for (auto& c : clients)
        EXPECT_TRUE(c->errors.isEmpty()) << c->errors.join(QLatin1Char('\n')).toStdString();
    // A total of 25 means no debit row was refused to both clients; the sums below show none was
    // taken twice, which would give 2000.
    EXPECT_EQ(clients[0]->stored + clients[1]->stored, kRows);
    for (const qint64 d : debits)
        EXPECT_EQ(matched(d, true), Money::fromRials(1000));
}

DAFTAR_ENGINES(MatchingProceduresTest);

} // namespace
