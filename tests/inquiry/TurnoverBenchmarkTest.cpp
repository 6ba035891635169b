/*
 * Times how the turnover window lists one cash account when the tables hold 100,000 vouchers. The
 * tables are filled by a few set-wide statements in one transaction, then the connection moves to
 * gMainConn and the login globals are set by hand, since the window is opened without a login. A
 * local function then opens the same request three times per view and takes the time to the first
 * paint and to the last row. The window must be gone before the connection goes back to the
 * fixture.
 */
#include "core/LoginState.h"
#include "inquiry/turnover/frmShowCycle.h"
#include "platform/grid/FlexGrid.h"
#include "server/api/TurnoverModes.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"
#include "tests/support/PaintWatch.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace {

// A year of 100,000 vouchers with a row on the cash box each (and one on the payables), a tenth of
// the cash rows matched: the turnover of the cash box from the window's fill until the grid has
// painted. Run by name; it prints its figures.
class TurnoverBenchmark : public VoucherDbTest {};

// The DISABLED_ prefix makes GoogleTest pass over this test unless disabled tests are asked for.
TEST_P(TurnoverBenchmark, DISABLED_HundredThousandRowsOfOneAccount) {
    const auto id = [&](const char* sql) { return db().scalar(QString::fromLatin1(sql)).toLongLong(); };
    const qint64 cashMain = id("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = '101'");
    const qint64 cash =
        id("SELECT a.Uniqueid FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
           "WHERE m.ACC_MAIN_CODE = '101' AND a.ACC_AGENT_CODE = '01'");
    const qint64 payMain = id("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = '301'");
    const qint64 pay = id("SELECT a.Uniqueid FROM AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE "
                          "WHERE m.ACC_MAIN_CODE = '301'");
    {
        server::Transaction t(db());
        db().exec(QStringLiteral("CREATE TEMPORARY TABLE bench_digits (d INTEGER)"));
        for (int i = 0; i < 10; ++i)
            db().exec(QStringLiteral("INSERT INTO bench_digits (d) VALUES (?)"), {i});
        // Five copies of the ten digits, cross joined, give each number from 0 to 99999 once:
        // digits 0, 1, 2, 3, 4 make 1234.
        const QString n = QStringLiteral("(a.d * 10000 + b.d * 1000 + c.d * 100 + e.d * 10 + f.d)");
        // 1234 gives month 1 + 10 = 11 and day 1 + 2 = 3. Days stop at 28, so each date exists in
        // its month. The space after the modulo sign keeps arg() from taking it for a place
        // marker.
        const QString month = QStringLiteral("(1 + %1 % 12)").arg(n),
                      day = QStringLiteral("(1 + %1 % 28)").arg(n);
        // Pads to two characters, 3 to '03' and 11 to '11', so that the joined date has six
        // digits.
        auto two = [](const QString& x) {
            return QStringLiteral("CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR(2))").arg(x);
        };
        db().exec(
            QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Description, Typeid, "
                           "subsystem_code, Note, CONF_IS, userid, InsertTime, UpdateTime, rowid) "
                           "SELECT CAST(%1 + 1 AS VARCHAR(20)), '04' || %2 || %3, 'سند آزمايشي', 1, 5, 0, "
                           "2, 2, GetDate(), GetDate(), %1 FROM bench_digits a, bench_digits b, "
                           "bench_digits c, bench_digits e, bench_digits f")
                .arg(n, two(month), two(day)));
        // All cash rows go in by one statement before any payables row. The matching below depends
        // on this, as it looks for the credit row 100000 keys further on.
        db().exec(
            QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                           "Description, Debit_Amount, Credit_Amount) SELECT Uniqueid, 1, ?, ?, 'دريافت "
                           "نقدي از مشتري', 12500000, 0 FROM AccountMaster"),
            {cashMain, cash});
        db().exec(
            QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                           "CostCode1, Description, Debit_Amount, Credit_Amount) SELECT Uniqueid, 2, ?, ?, "
                           "(SELECT MIN(Uniqueid) FROM costcenter), 'بدهي', 0, 12500000 FROM AccountMaster"),
            {payMain, pay});
        // One voucher in ten is matched, which gives the 10000 rows expected of the last view.
        // Only 2500000 of each 12500000 is matched, so those rows keep an open amount and the
        // remaining view still lists 100000.
        db().exec(QStringLiteral(
            "INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) SELECT d.Uniqueid, "
            "d.Uniqueid + 100000, 2500000 FROM AccountDetail d WHERE d.ACC_DOC_ROW = 1 AND "
            "d.masterid % 10 = 0"));
        t.commit();
    }
    // Run after the commit, so that the planner's statistics describe the full tables.
    db().exec(QStringLiteral("ANALYZE"));

    ResetLoginState();
    gMainConn = std::move(conn);
    gFiscalYear = 1404;
    gUserID = 1;
    gIsSuperUser = true;
    // These lengths fit the codes requested below: 1 + 2 digits make 101, and 2 more make 10101.
    gGroupCodeLen = 1;
    gMainCodeLen = gLedger1CodeLen = gLedger2CodeLen = 2;
    gDetail1CodeLen = gDetail2CodeLen = 4;
    gCost1CodeLen = gCost2CodeLen = 2;
    {
        // The inner scope destroys the window while gMainConn still holds the connection.
        frmShowCycle w;
        w.resize(1280, 800);
        w.show();
        inquiry::TurnoverRequest r;
        r.theYear = QStringLiteral("04");
        r.kolcode = QStringLiteral("101");
        r.moiencode1 = QStringLiteral("10101");
        r.FromDate = QStringLiteral("040101");
        r.ToDate = QStringLiteral("041229");
        PaintWatch watch;
        w.MSHFlexGrid1->viewport()->installEventFilter(&watch);
        // Lets the paints caused by showing the window pass before the first timing.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // Each run: until the first screen has painted, and until every row is in and painted.
        struct Figures {
            Times first, all;
        };
        const auto untilPainted = [&](int expected) {
            std::vector<qint64> first, all;
            for (int i = 0; i < 3; ++i) {
                // Cleared before open(), or an earlier paint would end the first wait at once.
                watch.painted = false;
                QElapsedTimer t;
                t.start();
                w.open(r);
                while (!watch.painted)
                    QApplication::processEvents();
                first.push_back(t.elapsed());
                while (!w.listingComplete())
                    QApplication::processEvents();
                // The last rows may arrive without a paint after them, so one is requested and
                // waited for before the second time is taken.
                watch.painted = false;
                w.MSHFlexGrid1->viewport()->update();
                while (!watch.painted)
                    QApplication::processEvents();
                all.push_back(t.elapsed());
                EXPECT_EQ(w.MSHFlexGrid1->DataRows(), expected);
            }
            // Of three sorted times the first is the best and the second the median: 90, 70, 80
            // gives 70 and 80.
            std::sort(first.begin(), first.end());
            std::sort(all.begin(), all.end());
            return Figures{{first[0], first[1]}, {all[0], all[1]}};
        };
        const Figures turnover = untilPainted(100000);
        // The view is switched outside the timed part; the open() calls that follow list under it.
        w.Option1[2]->setChecked(true);
        const Figures remaining = untilPainted(100000);
        w.Option1[3]->setChecked(true);
        const Figures matched = untilPainted(10000);
        w.MSHFlexGrid1->viewport()->removeEventFilter(&watch);
        const auto print = [](const char* view, const Figures& f) {
            std::printf("  %s: first screen painted %lld / %lld ms, all rows in %lld / %lld ms\n", view,
                        f.first.best, f.first.median, f.all.best, f.all.median);
        };
        std::printf("turnover of one account, 100000 rows (best / median of 3):\n");
        print("turnover view", turnover);
        print("remaining", remaining);
        print("matched only (10000 rows)", matched);
        // Marks the list left by the last timed view, hence the 10000 rows in the printed text.
        QElapsedTimer t;
        t.start();
        w.Command6->click();
        std::printf("marking all 10000 rows: %lld ms\n", static_cast<long long>(t.elapsed()));
    }
    conn = std::move(gMainConn);
    ResetLoginState();
}

// A TEST_P body runs only for the parameters of an instantiation, which this line supplies.
DAFTAR_ENGINES(TurnoverBenchmark);

} // namespace
