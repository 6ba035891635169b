#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/grid/FlexGrid.h"
#include "server/vouchers/VoucherLists.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"
#include "tests/support/PaintWatch.h"
#include "vouchers/browse/frmAccountMasterV1.h"
#include "vouchers/browse/VoucherBrowseQuery.h"
#include "vouchers/filters/VoucherCondition.h"
#include "vouchers/list/frmAccountMaster.h"
#include "vouchers/list/VoucherListQuery.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <sys/resource.h>
#include <vector>

using namespace vouchers;

namespace {

long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// From the window's fill until its grid has painted the first screen, the window shown at a
// working size: three runs.
template <typename List> Times untilPainted(List& list, int expectedRows) {
    list.resize(1280, 800);
    list.show();
    PaintWatch watch;
    list.mastergrid->viewport()->installEventFilter(&watch);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const Times t = threeRuns([&] {
        watch.painted = false;
        list.Fillgrid();
        while (!watch.painted)
            QApplication::processEvents();
        EXPECT_EQ(list.mastergrid->DataRows(), expectedRows);
    });
    list.mastergrid->viewport()->removeEventFilter(&watch);
    return t;
}

// A year of 100,000 vouchers of two rows each, listed whole. Run by name; it prints its figures.
class VoucherListBenchmark : public VoucherDbTest {};

TEST_P(VoucherListBenchmark, DISABLED_HundredThousandVouchersOfOneYear) {
    largecompany::addVoucherRows(db(), 200000, 1);
    db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (2, 1)"));
    ASSERT_EQ(count(QStringLiteral("AccountMaster")), 100000);

    // The session is user 2's, of the accountants, in 1404.
    VoucherListRequest r;
    r.fromDate = QStringLiteral("040101");
    r.toDate = QStringLiteral("041230");
    const server::ListStatement whole = server::voucherListWhole(db(), {r.fromDate, r.toDate, {}, {}});
    const QString& sql = whole.sql;
    const QVariantList& binds = whole.binds;
    if (db().isSQLite()) {
        // A page in the middle of the year: read from its key in the date index's order.
        server::VoucherListSlice page;
        page.after = server::VoucherListKey{QStringLiteral("040615"), 5000, QStringLiteral("5001"), 5001};
        page.limit = 100;
        const server::ListStatement pageSql =
            server::voucherListPage(db(), {r.fromDate, r.toDate, {}, {}}, page);
        const server::RowSet plan =
            db().select(QStringLiteral("EXPLAIN QUERY PLAN ") + pageSql.sql, pageSql.binds);
        std::printf("plan of a page:\n");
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

    // The two queries of a fill: the first page and the count.
    const long long pageMs = best([&] {
        ListSlice first;
        first.limit = listPageRows();
        QList<QStringList> rows;
        ListKey last;
        ASSERT_TRUE(VoucherListQuery(*conn).fetch(r, first, rows, last))
            << conn->FirstErrorText().toStdString();
        ASSERT_EQ(rows.size(), first.limit);
    });
    const long long countMs = best([&] {
        int n = 0;
        ASSERT_TRUE(VoucherListQuery(*conn).count(r, n)) << conn->FirstErrorText().toStdString();
        ASSERT_EQ(n, 100000);
    });
    std::printf("voucher list: first page %lld ms, count %lld ms (best of 3)\n", pageMs, countMs);

    const long rssBefore = maxRssKb();
    const long long queryMs = best([&] {
        QList<QStringList> rows;
        ASSERT_TRUE(VoucherListQuery(*conn).fetch(r, rows)) << conn->FirstErrorText().toStdString();
        ASSERT_EQ(rows.size(), 100000);
    });

    // The window's fill until the first screen is painted: the first page, the count and the
    // column layout; then the rest of the list read as select-all or a search needs it.
    ResetLoginState();
    gMainConn = std::move(conn);
    gFiscalYear = 1404;
    gUserID = 2;
    gUserGroupName = QStringLiteral("حسابداران");
    {
        frmAccountMaster list;
        list.JalaliDateControl1->setText(r.fromDate);
        list.JalaliDateControl2->setText(r.toDate);
        const Times painted = untilPainted(list, 100000);
        const long long restMs = best([&] {
            list.Fillgrid();
            EXPECT_TRUE(list.mastergrid->loadRows());
            EXPECT_EQ(list.mastergrid->LoadedRows(), list.mastergrid->Rows());
        });
        std::printf("100000 vouchers (best of 3): selection read %lld ms, query and texts %lld ms; peak "
                    "memory +%ld KB (%ld KB)\n",
                    selectMs, queryMs, maxRssKb() - rssBefore, maxRssKb());
        std::printf("voucher list, whole year: painted in %lld ms best, %lld ms median of 3; every page "
                    "read %lld ms (best of 3)\n",
                    painted.best, painted.median, restMs);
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
    {
        frmAccountMasterV1 browse;
        browse.JalaliDateControl1->setText(r.fromDate);
        browse.JalaliDateControl2->setText(r.toDate);
        const Times painted = untilPainted(browse, 100000);
        std::printf("browsing list, whole year: painted in %lld ms best, %lld ms median of 3\n", painted.best,
                    painted.median);
    }
    conn = std::move(gMainConn);
    ResetLoginState();
}

DAFTAR_ENGINES(VoucherListBenchmark);

} // namespace
