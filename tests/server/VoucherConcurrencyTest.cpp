/*
 * Runs several client threads against one server and then reads the tables to see that numbering
 * and shared edits held up. Saver, or a Client given a step lambda, does the work on its own
 * connection, while the test thread keeps conn for preparing data and for the final queries. The
 * order is fixed: create the clients, start them together, wait for them, and only then read what
 * they gathered. A step returns an empty string for success and an error text otherwise. The two
 * DISABLED_ tests print timings and are left out of a normal Google Test run.
 */
#include "tests/server/ClientThread.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"

#include "server/api/RowVersion.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>

namespace {

class VoucherConcurrencyTest : public VoucherDbTest {};

// Both sides carry 250, so the balance check of a save passes. The second row names cost centre
// 01, the one the fixture allows for 30101.
const QList<VoucherDbTest::Row> kBalanced{{"10101--", 250, 0}, {"30101--01", 0, 250}};

// A client saving vouchers of two rows on a connection of its own, keeping their numbers.
class Saver : public Client {
public:
    // The step captures this while the Client base is being built, before numbers exists. It may
    // therefore run only after construction, once start() is called, and the object must stay at
    // one address, which is why the tests hold it by unique_ptr.
    Saver(const TestServer& server, int count, VoucherDbTest::Numbering numbering)
        : Client(server, count, [this, numbering](CConnection& c, int) {
              const VoucherDbTest::Saved s = VoucherConcurrencyTest::saveVoucher(
                  c, QStringLiteral("040120"), kBalanced, 0, QString(), numbering);
              // The number is kept only for a save that went through, so numbers never holds one
              // that was rolled back.
              if (s.result != 0) return c.FirstErrorText();
              numbers << s.number;
              return QString();
          }) {}
    // Filled by the client's thread without a lock; read it only after wait().
    QStringList numbers;
};

// Numbered as the head is inserted, or at the end of each save: either way every number of the
// year is taken once, without a gap.
TEST_P(VoucherConcurrencyTest, ClientsSavingAtOnceGetDistinctTemporaryNumbers) {
    if (GetParam() != server::Engine::PostgreSQL) GTEST_SKIP() << "many clients share a PostgreSQL server";
    constexpr int kClients = 8, kEach = 50;
    // Grows over both rounds because the second one adds to the same tables: 8 * 50 = 400 vouchers
    // after the first, 800 after the second.
    int saved = 0;
    for (const Numbering numbering : {Numbering::AtOnce, Numbering::Late}) {
        SCOPED_TRACE(numbering == Numbering::Late ? "late" : "at once");
        std::vector<std::unique_ptr<Saver>> savers;
        for (int i = 0; i < kClients; ++i)
            savers.push_back(std::make_unique<Saver>(*server, kEach, numbering));
        // Starting and waiting are separate loops: a wait() straight after each start() would run
        // the clients one after another and nothing would compete.
        for (auto& s : savers)
            s->start();
        for (auto& s : savers)
            s->wait();
        QSet<QString> numbers;
        for (auto& s : savers) {
            ASSERT_TRUE(s->error.isEmpty()) << s->error.toStdString();
            for (const QString& n : s->numbers)
                numbers.insert(n);
        }
        saved += kClients * kEach;
        // Counts what the clients were told in this round alone, 400 numbers; the queries below
        // look at what was stored over both rounds.
        EXPECT_EQ(numbers.size(), kClients * kEach);
        EXPECT_EQ(count(QStringLiteral("AccountMaster")), saved);
        EXPECT_EQ(count(QStringLiteral("AccountDetail")), 2 * saved);
        EXPECT_EQ(
            conn->Scalar(QStringLiteral("SELECT COUNT(DISTINCT ACC_DOC_TEMP_NO) FROM AccountMaster")).toInt(),
            saved);
        // As many distinct numbers as vouchers, with the highest equal to that count, leaves no
        // room for a gap: 400 different positive numbers up to 400 must be 1 to 400. The cast
        // makes the maximum go by value, since as text 99 would rank above 100.
        EXPECT_EQ(
            conn->Scalar(QStringLiteral("SELECT MAX(CAST(ACC_DOC_TEMP_NO AS BIGINT)) FROM AccountMaster"))
                .toInt(),
            saved);
    }
}

// Two clients finalising vouchers of one day at once, each call in a transaction of its own:
// every final number of the year is given once, without a gap.
TEST_P(VoucherConcurrencyTest, ClientsFinalisingAtOnceGetDistinctFinalNumbers) {
    if (GetParam() != server::Engine::PostgreSQL) GTEST_SKIP() << "many clients share a PostgreSQL server";
    constexpr int kEach = 30;
    QList<qint64> ids;
    // 60 vouchers, saved and committed before either client starts, so that both can find theirs.
    for (int i = 0; i < 2 * kEach; ++i)
        ids << saveVoucher(*conn, QStringLiteral("040120"), kBalanced).id.toLongLong();
    // One client takes the even places of ids and the other the odd ones: first = 1 and i = 2
    // gives ids[5]. They never meet on a voucher, so the final number is what they compete for.
    // The step copies first, which is gone once this function returns, but refers to ids, which
    // outlives the threads.
    auto finaliser = [&](int first) {
        return std::make_unique<Client>(*server, kEach, [&ids, first](CConnection& c, int i) {
            const qint64 id = ids[first + 2 * i];
            if (!c.BeginTrans()) return c.FirstErrorText();
            const QVariant version =
                c.Scalar(QStringLiteral("SELECT TimeStamp FROM AccountMaster WHERE Uniqueid = ?"), {id});
            // The procedure receives the row version just read, as bytes. The last value goes in
            // as true and is read back as the refusal's message, so its place in the list, index
            // 5, matters below.
            QVariantList v{server::rowVersionToBytes(version.toLongLong()),
                           double(id),
                           QStringLiteral("041220"),
                           2,
                           1404,
                           true};
            const int r = c.ExecSP(QStringLiteral("ExportFinalDoc"), v);
            // Two kinds of failure: if the call itself failed, the connection has the text; if the
            // procedure refused, its message is in the list. Either way the transaction is ended
            // first, so the next step can begin its own.
            if (r != 0) {
                c.RollbackTrans();
                return r == CConnection::kCallFailed ? c.FirstErrorText() : v.value(5).toString();
            }
            return c.CommitTrans() ? QString() : c.FirstErrorText();
        });
    };
    auto a = finaliser(0), b = finaliser(1);
    a->start();
    b->start();
    a->wait();
    b->wait();
    ASSERT_TRUE(a->error.isEmpty()) << a->error.toStdString();
    ASSERT_TRUE(b->error.isEmpty()) << b->error.toStdString();
    // COUNT(DISTINCT) passes over nulls, so 60 here also shows that no voucher was left without a
    // final number; with a maximum of 60, the numbers are 1 to 60.
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT COUNT(DISTINCT ACC_DOC_NO) FROM AccountMaster")).toInt(),
              2 * kEach);
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT MAX(ACC_DOC_NO) FROM AccountMaster")).toInt(), 2 * kEach);
}

// Clients changing the same vouchers while others save new ones: a change stands whole or is
// refused as stale; none is lost or half-written, and every new voucher has its own number.
TEST_P(VoucherConcurrencyTest, ChangesOfSharedVouchersStandWholeOrAreRefusedAsStale) {
    if (GetParam() != server::Engine::PostgreSQL) GTEST_SKIP() << "many clients share a PostgreSQL server";
    constexpr int kShared = 3, kEach = 50;
    QList<qint64> shared;
    for (int i = 0; i < kShared; ++i) {
        const Saved s = saveVoucher(*conn, QStringLiteral("040121"), kBalanced);
        ASSERT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
        shared << s.id.toLongLong();
    }
    // Accepted changes per shared voucher. Atomic, because several client threads raise the same
    // counter.
    std::atomic<int> accepted[kShared] = {};
    // Builds the step of one changing client. The client's index is copied into it, while shared
    // and accepted are used by reference and must live until the last wait().
    const auto change = [&](int client) -> Client::Step {
        return [&, client](CConnection& c, int i) {
            // Moves round the three vouchers so that clients collide: at i = 0 clients 0 to 3 pick
            // vouchers 0, 1, 2 and 0, and clients 0 and 3 go on picking the same one at equal i.
            const int k = (client + i) % kShared;
            // The version is read before the transaction begins. Another client can commit in
            // between, and that is how a stale version comes about.
            const server::RowSet head = serverSession(c).select(
                QStringLiteral("SELECT ACC_DOC_TEMP_NO, TimeStamp FROM AccountMaster WHERE Uniqueid = ?"),
                {shared[k]});
            const server::RowSet ids = serverSession(c).select(
                QStringLiteral("SELECT Uniqueid FROM AccountDetail WHERE masterid = ? ORDER BY ACC_DOC_ROW"),
                {shared[k]});
            if (!c.BeginWholeTrans()) return c.FirstErrorText();
            // Different for each client and step, as client stays below 10: i = 2 and client 3
            // give 123. The amount found at the end therefore points to one single change.
            const int amount = 100 + 10 * i + client;
            // The head goes first because it alone carries the version; updateRow sends none, so
            // the rows rely on this check having passed.
            const int r = updateHead(c, shared[k], head.value(0, 0).toString(), QStringLiteral("040121"),
                                     QStringLiteral("اصلاح ") + QString::number(amount),
                                     server::rowVersionToBytes(head.value(0, 1).toLongLong()));
            // A stale version is an expected outcome here: the change is dropped without a retry,
            // and neither counted nor reported as an error.
            if (r == -1) {
                c.RollbackTrans();
                return QString(); // another client's change came first
            }
            // The chain stops at the first refusal, so the commit is reached only when the head,
            // both rows and the final checks were all accepted.
            bool ok =
                r == 0 &&
                updateRow(c, ids.value(0, 0), shared[k], 1, QStringLiteral("10101--"), amount, 0) == 0 &&
                updateRow(c, ids.value(1, 0), shared[k], 2, QStringLiteral("30101--01"), 0, amount) == 0 &&
                finalChecks(c, shared[k]) && c.CommitTrans();
            if (!ok) {
                const QString e = c.FirstErrorText();
                c.RollbackTrans();
                return e;
            }
            // Raised only after the commit, to be comparable with the edit count stored in the
            // head.
            ++accepted[k];
            return QString();
        };
    };
    std::vector<std::unique_ptr<Client>> clients;
    // Plain pointers into clients, which owns the objects; they give access to numbers, which the
    // Client type does not have.
    std::vector<Saver*> savers;
    for (int i = 0; i < 4; ++i) {
        auto s = std::make_unique<Saver>(*server, kEach, Numbering::Late);
        savers.push_back(s.get());
        clients.push_back(std::move(s));
        clients.push_back(std::make_unique<Client>(*server, kEach, change(i)));
    }
    for (auto& c : clients)
        c->start();
    for (auto& c : clients)
        c->wait();
    QSet<QString> numbers;
    for (auto& c : clients)
        ASSERT_TRUE(c->error.isEmpty()) << c->error.toStdString();
    for (Saver* s : savers)
        for (const QString& n : s->numbers)
            numbers.insert(n);
    EXPECT_EQ(numbers.size(), 4 * kEach);
    // 3 shared and 4 * 50 new vouchers make 203 heads and 406 rows: changing a voucher must
    // neither add nor remove any.
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), kShared + 4 * kEach);
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), 2 * (kShared + 4 * kEach));
    for (int k = 0; k < kShared; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(accepted[k].load(), 0);
        // Equal only if each accepted change raised editenum by one and the refused ones left it
        // alone. A lost update would show here as a lower value.
        EXPECT_EQ(
            conn->Scalar(QStringLiteral("SELECT editenum FROM AccountMaster WHERE Uniqueid = ?"), {shared[k]})
                .toInt(),
            accepted[k].load());
        const server::RowSet rows = db().select(
            QStringLiteral(
                "SELECT Debit_Amount, Credit_Amount FROM AccountDetail WHERE masterid = ? ORDER BY "
                "ACC_DOC_ROW"),
            {shared[k]});
        ASSERT_EQ(rows.rowCount(), 2);
        // The head and both rows of one change, the last that stood.
        const Money amount = Money::fromColumn(rows.value(0, 0));
        // Debit of the first row against credit of the second, then the amount written in the
        // description: a mix of two changes would make these differ.
        EXPECT_EQ(Money::fromColumn(rows.value(1, 1)), amount);
        EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Description FROM AccountMaster WHERE Uniqueid = ?"),
                               {shared[k]})
                      .toString(),
                  QStringLiteral("اصلاح ") + amount.toString());
    }
}

// Not a test: the median time of saving a voucher of 20 rows, printed per engine.
TEST_P(VoucherConcurrencyTest, DISABLED_SaveVoucherOf20RowsMedian) {
    // Ten pairs of 100 to 109, so each side adds up to 1045 and the voucher balances.
    QList<Row> rows;
    for (int i = 0; i < 10; ++i)
        rows << Row{"10101--", 100.0 + i, 0} << Row{"30101--01", 0, 100.0 + i};
    // An odd number of runs has a true middle: after sorting, micros[15] has 15 values on either
    // side.
    constexpr int kRuns = 31;
    std::vector<qint64> micros;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        const Saved s = saveVoucher(*conn, QStringLiteral("040120"), rows);
        // The time is taken before the result is checked, so the assertion is not measured.
        micros.push_back(t.nsecsElapsed() / 1000);
        ASSERT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
    }
    std::sort(micros.begin(), micros.end());
    std::cout << "voucher of 20 rows on " << server::engineName(GetParam()).toStdString() << ": median "
              << micros[kRuns / 2] / 1000.0 << " ms over " << kRuns << " saves" << std::endl;
}

// Not a test: saves per second of 8 clients at once on PostgreSQL, all saving new vouchers of 20
// rows, then 4 saving new ones while 4 change stored ones (the head and every row); best and
// median of 3 runs.
TEST_P(VoucherConcurrencyTest, DISABLED_EightClientsSavesPerSecond) {
    if (GetParam() != server::Engine::PostgreSQL) GTEST_SKIP() << "many clients share a PostgreSQL server";
    QList<Row> rows;
    for (int i = 0; i < 10; ++i)
        rows << Row{"10101--", 100.0 + i, 0} << Row{"30101--01", 0, 100.0 + i};
    constexpr int kClients = 8, kEach = 40;
    const Client::Step saveNew = [&](CConnection& c, int) {
        const Saved s = saveVoucher(c, QStringLiteral("040120"), rows, 0, QString(), Numbering::Late);
        // The suffix tells in a mixed run which kind of client failed.
        return s.result == 0 ? QString() : c.FirstErrorText() + QStringLiteral(" (new)");
    };
    // The vouchers each changing client works on, saved beforehand.
    QList<QList<qint64>> stored(kClients);
    // Each client has five vouchers of its own, so changing clients do not make each other's
    // versions stale; here any refusal, a stale one included, counts as an error.
    for (int k = 0; k < kClients; ++k)
        for (int i = 0; i < 5; ++i) {
            const Saved s = saveVoucher(*conn, QStringLiteral("040121"), rows);
            ASSERT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
            stored[k] << s.id.toLongLong();
        }
    const auto change = [&](int k) -> Client::Step {
        return [&, k](CConnection& c, int i) {
            // Goes round the five vouchers, so 40 steps change each of them 8 times. The version
            // has to be read anew each time, since the client's own earlier change has moved it.
            const qint64 id = stored[k][i % stored[k].size()];
            const server::RowSet head = serverSession(c).select(
                QStringLiteral("SELECT ACC_DOC_TEMP_NO, TimeStamp FROM AccountMaster WHERE Uniqueid = ?"),
                {id});
            const server::RowSet ids = serverSession(c).select(
                QStringLiteral("SELECT Uniqueid FROM AccountDetail WHERE masterid = ? ORDER BY ACC_DOC_ROW"),
                {id});
            if (!c.BeginWholeTrans()) return c.FirstErrorText();
            bool ok = updateHead(c, id, head.value(0, 0).toString(), QStringLiteral("040121"),
                                 QStringLiteral("اصلاح ") + QString::number(i),
                                 server::rowVersionToBytes(head.value(0, 1).toLongLong())) == 0;
            // The ids come in row order, so the id at r belongs to rows[r], while the stored row
            // numbers start at 1.
            for (int r = 0; ok && r < ids.rowCount(); ++r)
                ok = updateRow(c, ids.value(r, 0), id, r + 1, rows[r].codes, rows[r].debit, rows[r].credit) ==
                     0;
            ok = ok && finalChecks(c, id) && c.CommitTrans();
            if (ok) return QString();
            const QString e = c.FirstErrorText();
            c.RollbackTrans();
            return e + QStringLiteral(" (change)");
        };
    };
    // Runs eight clients once and returns saves per second. In a mixed run the odd ones (1, 3, 5,
    // 7) change stored vouchers and the even ones save new ones.
    auto perSecond = [&](bool mixed) {
        std::vector<std::unique_ptr<Client>> clients;
        for (int k = 0; k < kClients; ++k)
            clients.push_back(
                std::make_unique<Client>(*server, kEach, mixed && k % 2 == 1 ? change(k) : saveNew));
        // Started after the clients are constructed, to leave that out of the measure. The result
        // is 8 * 40 = 320 saves over the seconds until the last client ends.
        QElapsedTimer t;
        t.start();
        for (auto& c : clients)
            c->start();
        for (auto& c : clients)
            c->wait();
        const double seconds = t.nsecsElapsed() / 1e9;
        for (auto& c : clients)
            EXPECT_TRUE(c->error.isEmpty()) << c->error.toStdString();
        return kClients * kEach / seconds;
    };
    for (bool mixed : {false, true}) {
        std::vector<double> runs;
        for (int run = 0; run < 3; ++run)
            runs.push_back(perSecond(mixed));
        // Ascending order puts the best run at the back and the median of the three at index 1.
        std::sort(runs.begin(), runs.end());
        std::cout << kClients << " clients, " << (mixed ? "4 new and 4 changing" : "all new")
                  << ", 20-row vouchers: " << runs.back() << " saves/s best, " << runs[1] << " median"
                  << std::endl;
    }
}

DAFTAR_ENGINES(VoucherConcurrencyTest);

} // namespace
