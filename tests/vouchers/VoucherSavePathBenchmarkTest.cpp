/*
 * Times VoucherSave::save directly, with no editor window, and counts the traffic one save costs.
 * The test builds balanced rows, measures on the fixture's company, then swaps the stored vouchers
 * for a large set and measures again with the same code. Timed saves are not undone, so the tables
 * grow by a voucher per save during a measurement.
 */
#include "core/LoginState.h"
#include "server/Session.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/TestSession.h"
#include "vouchers/voucher/VoucherSave.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <QElapsedTimer>

using namespace vouchers;

namespace {

// The editor's save of a new voucher of 20 rows, on the small chart and on a company of 1,000
// more subsidiaries and 100,000 vouchers in the year. Run by name; it prints its figures: best
// and median of three runs, each the median of 31 saves, and what one save asks of the engine.
class VoucherSavePathBenchmark : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUserID = 2;
        gFiscalYear = 1404;
    }
    void TearDown() override {
        ResetLoginState();
        VoucherDbTest::TearDown();
    }

    // Rows i and i+1 of a pair share i / 2, so debit and credit match: rows 1 and 2 both carry
    // 1,000,000 units, rows 19 and 20 both 1,090,000. Without that balance the save would be
    // refused.
    static QList<VoucherRow> rowsOn(const QStringList& agents) {
        QList<VoucherRow> rows;
        for (int i = 0; i < 20; ++i) {
            VoucherRow r;
            r.counter = i + 1;
            r.gridRow = i + 1;
            r.agent = agents[i % agents.size()];
            r.description = QStringLiteral("رديف ") + QString::number(i + 1);
            (i % 2 == 0 ? r.debit : r.credit) = Money::fromUnits(1000000 + 10000 * (i / 2));
            r.changed = true;
            rows << r;
        }
        return rows;
    }

    SaveHead head() const {
        SaveHead h;
        h.add = true;
        h.date = QStringLiteral("040620");
        h.subsystem = QStringLiteral("5");
        h.type = QStringLiteral("1");
        h.description = QStringLiteral("سند آزمايشي");
        return h;
    }

    // An ASSERT here leaves just this function, so the caller checks HasFatalFailure() before
    // going on.
    void measure(const char* company, const QList<VoucherRow>& rows) {
        VoucherSave saver(*conn, SaveUser{2, QStringLiteral("حسابداران"), QStringLiteral("040620")});
        std::vector<double> medians;
        for (int run = 0; run < 3; ++run) {
            std::vector<double> ms;
            for (int i = 0; i < 31; ++i) {
                QElapsedTimer t;
                t.start();
                const SaveOutcome o = saver.save(head(), rows, {});
                // The clock is read before the status check, which therefore stays out of the
                // figure.
                ms.push_back(t.nsecsElapsed() / 1e6);
                ASSERT_EQ(o.status, SaveOutcome::Saved) << o.message.toStdString();
            }
            std::sort(ms.begin(), ms.end());
            medians.push_back(ms[ms.size() / 2]);
        }
        std::sort(medians.begin(), medians.end());
        // The counters run on, so the cost of one save is the difference around an extra, untimed
        // one.
        const server::Session::Traffic before = db().traffic();
        ASSERT_EQ(saver.save(head(), rows, {}).status, SaveOutcome::Saved);
        const server::Session::Traffic after = db().traffic();
        std::printf("%s, %s: a 20-row save %.2f ms best, %.2f ms median (of 3 x 31); one save %lld "
                    "statements in %lld exchanges\n",
                    server::engineName(GetParam()).toUtf8().constData(), company, medians.front(), medians[1],
                    after.statements - before.statements, after.exchanges - before.exchanges);
    }
};

TEST_P(VoucherSavePathBenchmark, DISABLED_TwentyRowVoucher) {
    measure("small chart", rowsOn({QStringLiteral("10101"), QStringLiteral("1010301")}));
    if (HasFatalFailure()) return;
    // The first measurement left 94 vouchers: 3 x 31 timed and one counted.
    db().exec(QStringLiteral("DELETE FROM AccountDetail"));
    db().exec(QStringLiteral("DELETE FROM AccountMaster"));
    const QStringList agents = largecompany::addSubsidiaries(db());
    largecompany::addVouchers(db(), 100000);
    // Twenty subsidiaries of the large chart, none read before in the save.
    QStringList spread;
    // Steps of 97 wrap around the list: of 1,000 codes, i = 11 gives 1067 % 1000 = 67, and the
    // twenty picks stay distinct.
    for (int i = 0; i < 20; ++i)
        spread << agents[(i * 97) % agents.size()];
    measure("1,000 subsidiaries and 100,000 vouchers", rowsOn(spread));
}

DAFTAR_ENGINES(VoucherSavePathBenchmark);

} // namespace
