#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>

namespace {

class VoucherConcurrencyTest : public VoucherDbTest {};

const QList<VoucherDbTest::Row> kBalanced{{"10101--", 250, 0}, {"30101--01", 0, 250}};

// One client saving vouchers on a connection of its own.
class Saver : public QThread {
public:
    Saver(const TestServer& server, int count) : m_server(server), m_count(count) {}
    QStringList numbers;
    QString error;

protected:
    void run() override {
        CConnection c(m_server.serverText(), QStringLiteral("Acc1"), m_server.user(), QString());
        if (!c.OpenConnection()) {
            error = c.FirstErrorText();
            return;
        }
        setTestSession(c, 2, QStringLiteral("حسابداران"));
        for (int i = 0; i < m_count; ++i) {
            const VoucherDbTest::Saved s =
                VoucherConcurrencyTest::saveVoucher(c, QStringLiteral("040120"), kBalanced);
            if (s.result != 0) {
                error = c.FirstErrorText();
                return;
            }
            numbers << s.number;
        }
    }

private:
    const TestServer& m_server;
    int m_count;
};

TEST_P(VoucherConcurrencyTest, ClientsSavingAtOnceGetDistinctTemporaryNumbers) {
    if (GetParam() != server::Engine::PostgreSQL) GTEST_SKIP() << "many clients share a PostgreSQL server";
    constexpr int kClients = 8, kEach = 50;
    std::vector<std::unique_ptr<Saver>> savers;
    for (int i = 0; i < kClients; ++i)
        savers.push_back(std::make_unique<Saver>(*server, kEach));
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
    EXPECT_EQ(numbers.size(), kClients * kEach);
    EXPECT_EQ(count(QStringLiteral("AccountMaster")), kClients * kEach);
    EXPECT_EQ(count(QStringLiteral("AccountDetail")), 2 * kClients * kEach);
    EXPECT_EQ(
        conn->Scalar(QStringLiteral("SELECT COUNT(DISTINCT ACC_DOC_TEMP_NO) FROM AccountMaster")).toInt(),
        kClients * kEach);
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT MAX(CAST(ACC_DOC_TEMP_NO AS BIGINT)) FROM AccountMaster"))
                  .toInt(),
              kClients * kEach);
}

// Not a test: the median time of saving a voucher of 20 rows, printed per engine.
TEST_P(VoucherConcurrencyTest, DISABLED_SaveVoucherOf20RowsMedian) {
    QList<Row> rows;
    for (int i = 0; i < 10; ++i)
        rows << Row{"10101--", 100.0 + i, 0} << Row{"30101--01", 0, 100.0 + i};
    constexpr int kRuns = 31;
    std::vector<qint64> micros;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        const Saved s = saveVoucher(*conn, QStringLiteral("040120"), rows);
        micros.push_back(t.nsecsElapsed() / 1000);
        ASSERT_EQ(s.result, 0) << conn->FirstErrorText().toStdString();
    }
    std::sort(micros.begin(), micros.end());
    std::cout << "voucher of 20 rows on " << server::engineName(GetParam()).toStdString() << ": median "
              << micros[kRuns / 2] / 1000.0 << " ms over " << kRuns << " saves" << std::endl;
}

DAFTAR_ENGINES(VoucherConcurrencyTest);

} // namespace
