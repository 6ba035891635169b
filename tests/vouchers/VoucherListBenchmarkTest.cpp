#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/grid/FlexGrid.h"
#include "tests/server/VoucherFixture.h"
#include "vouchers/filters/VoucherCondition.h"
#include "vouchers/list/frmAccountMaster.h"
#include "vouchers/list/VoucherListQuery.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <sys/resource.h>

using namespace vouchers;

namespace {

long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A year of 100,000 vouchers of two rows each, listed whole. Run by name; it prints its figures.
class VoucherListBenchmark : public VoucherDbTest {};

TEST_P(VoucherListBenchmark, DISABLED_HundredThousandVouchersOfOneYear) {
    const qint64 agent = db().scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccAgents")).toLongLong();
    const qint64 main =
        db().scalar(QStringLiteral("SELECT ACC_MAIN_CODE FROM AccAgents WHERE Uniqueid = ?"), {agent})
            .toLongLong();
    {
        server::Transaction t(db());
        db().exec(QStringLiteral("CREATE TEMPORARY TABLE bench_digits (d INTEGER)"));
        for (int i = 0; i < 10; ++i)
            db().exec(QStringLiteral("INSERT INTO bench_digits (d) VALUES (?)"), {i});
        const QString n = QStringLiteral("(a.d * 10000 + b.d * 1000 + c.d * 100 + e.d * 10 + f.d)");
        const QString month = QStringLiteral("(1 + %1 % 12)").arg(n),
                      day = QStringLiteral("(1 + %1 % 28)").arg(n);
        auto two = [](const QString& x) {
            return QStringLiteral("CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(2))").arg(x);
        };
        db().exec(QStringLiteral(
                      "INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Description, Typeid, "
                      "subsystem_code, Note, CONF_IS, userid, InsertTime, UpdateTime, rowid) "
                      "SELECT CAST(%1 + 1 AS VARCHAR(20)), '04' || %2 || %3, 'سند آزمايشي', 1, 5, 0, 2, 2, "
                      "GetDate(), GetDate(), %1 FROM bench_digits a, bench_digits b, bench_digits c, "
                      "bench_digits e, bench_digits f")
                      .arg(n, two(month), two(day)));
        for (int row : {1, 2})
            db().exec(QStringLiteral(
                          "INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                          "Description, Debit_Amount, Credit_Amount) SELECT Uniqueid, ?, ?, ?, 'رديف', ?, ? "
                          "FROM AccountMaster"),
                      {row, main, agent, row == 1 ? 125000.0 : 0.0, row == 1 ? 0.0 : 125000.0});
        db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
        t.commit();
    }
    db().exec(QStringLiteral("ANALYZE"));
    ASSERT_EQ(count(QStringLiteral("AccountMaster")), 100000);

    VoucherListRequest r;
    r.fiscalYear = 1404;
    r.userId = 2;
    r.fromDate = QStringLiteral("040101");
    r.toDate = QStringLiteral("041230");
    QVariantList binds;
    const QString sql = VoucherListQuery::sql(r, binds);
    if (db().isSQLite()) {
        const server::RowSet plan = db().select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, binds);
        std::printf("plan:\n");
        for (const QVariantList& row : plan.rows)
            std::printf("  %s\n", row.value(row.size() - 1).toString().toUtf8().constData());
    }
    // Each figure is the best of three runs: the machine's other work only adds to a run.
    auto best = [](const std::function<void()>& run) {
        qint64 ms = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            run();
            ms = std::min(ms, t.elapsed());
        }
        return static_cast<long long>(ms);
    };
    const long long selectMs = best([&] {
        QSqlQuery q = db().exec(sql, binds);
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 16; ++c)
                (void)q.value(c);
            ++n;
        }
        EXPECT_EQ(n, 100000);
    });

    const long rssBefore = maxRssKb();
    const long long queryMs = best([&] {
        QList<QStringList> rows;
        ASSERT_TRUE(VoucherListQuery(*conn).fetch(r, rows)) << conn->FirstErrorText().toStdString();
        ASSERT_EQ(rows.size(), 100000);
    });

    // The whole window's fill: query, grid load and column layout.
    ResetLoginState();
    gMainConn = std::move(conn);
    gFiscalYear = 1404;
    gUserID = 2;
    gUserGroupName = QStringLiteral("حسابداران");
    {
        frmAccountMaster list;
        list.JalaliDateControl1->setText(r.fromDate);
        list.JalaliDateControl2->setText(r.toDate);
        const long long fillMs = best([&] {
            list.Fillgrid();
            EXPECT_EQ(list.mastergrid->DataRows(), 100000);
        });
        std::printf(
            "100000 vouchers (best of 3): selection read %lld ms, query and texts %lld ms, window fill "
            "%lld ms, peak memory +%ld KB (%ld KB)\n",
            selectMs, queryMs, fillMs, maxRssKb() - rssBefore, maxRssKb());
        // What opening the list shows by default: yesterday and today of that year.
        list.JalaliDateControl1->setText(QStringLiteral("040101"));
        list.JalaliDateControl2->setText(QStringLiteral("040102"));
        int shown = 0;
        const long long openMs = best([&] {
            list.Fillgrid();
            shown = list.mastergrid->DataRows();
        });
        EXPECT_GT(shown, 0);
        std::printf("two days of that year (%d vouchers, best of 3): window fill %lld ms\n", shown, openMs);
    }
    conn = std::move(gMainConn);
    ResetLoginState();
}

DAFTAR_ENGINES(VoucherListBenchmark);

} // namespace
