/*
 * Times the account browser over a large year by clicking its real buttons, so a figure covers the
 * query and the filling of the grid. The window works from the login globals rather than from the
 * fixture, so these are set by hand, the connection is lent to gMainConn, and both are put back at
 * the end.
 */
#include "core/LoginState.h"
#include "core/Settings.h"
#include "inquiry/browser2/frmViewGeneral2.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/server/LargeCompany.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/Benchmark.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QListWidget>
#include <QPushButton>

namespace {

// Not a test: a year of 1,000,000 voucher rows over 1,000 subsidiaries, listed through the new
// browser's buttons: the subsidiaries, and from the first of them the drill steps to the second
// subsidiary level and to the first detail level. Run by name; it prints its figures.
class NewAccountBrowserBenchmark : public VoucherDbTest {};

TEST_P(NewAccountBrowserBenchmark, DISABLED_ListingsOverAMillionRows) {
    const QStringList agents = largecompany::addSubsidiaries(db());
    largecompany::addVoucherRows(db(), 1000000, 1000);
    ASSERT_EQ(count(QStringLiteral("AccountDetail")), 1000000);

    ResetLoginState();
    gMainConn = std::move(conn);
    gFiscalYear = 1404;
    gUserID = 1;
    gIsSuperUser = true;
    // The code lengths describe the chart of accounts to the browser and must agree with the codes
    // that were stored.
    gGroupCodeLen = 1;
    gMainCodeLen = gLedger1CodeLen = gLedger2CodeLen = 2;
    gDetail1CodeLen = gDetail2CodeLen = 4;
    gCost1CodeLen = gCost2CodeLen = 2;
    // A one-row list of years stands in for what a login would have loaded; it has to hold
    // gFiscalYear.
    server::RowSet years;
    years.columns = {QStringLiteral("yearvalue")};
    years.rows << QVariantList{1404};
    gUserYearsRecordset = Recordset(years);
    {
        // The window and the message boxes end with this block, before the connection returns to
        // the fixture and the login state is reset.
        mb::ScopedScript boxes;
        inquiry::frmViewGeneral2 w;
        w.load();
        for (int i = 0; i < w.lstType->count(); ++i)
            w.lstType->item(i)->setSelected(true);
        // After a listing the browse buttons are disabled and a click on them would do nothing, so
        // a repeated run has to step back first. Before the first run there is nothing to step
        // back from.
        const auto back = [&] {
            if (w.cmdTop[0]->isEnabled()) w.cmdTop[0]->click();
        };
        const Times browse = threeRuns(back, [&] { w.cmdVer[2]->click(); });
        // One line for each subsidiary shows that the timed click really listed.
        EXPECT_EQ(w.DataViewReview->DataRows(), 1000);
        const auto step = [&](int level) {
            return threeRuns(
                [&] {
                    // Steps back until browsing is possible again, then lists the subsidiaries
                    // anew, so each timed drill starts from the same first row.
                    while (!w.cmdVer[2]->isEnabled())
                        w.cmdTop[0]->click();
                    w.cmdVer[2]->click();
                },
                [&] { w.cmdTop[level]->click(); });
        };
        const Times sub = step(3);
        const Times detail = step(4);
        // A message box would mean that a step was refused and its time is worthless.
        EXPECT_TRUE(boxes.shown().isEmpty());
        std::printf("%s, 1,000,000 rows: cmdVer(2) %lld ms best, %lld median; cmdTop(3) %lld ms best, %lld "
                    "median; cmdTop(4) %lld ms best, %lld median\n",
                    qPrintable(server::engineName(GetParam())), browse.best, browse.median, sub.best,
                    sub.median, detail.best, detail.median);
    }
    conn = std::move(gMainConn);
    ResetLoginState();
}

DAFTAR_ENGINES(NewAccountBrowserBenchmark);

} // namespace
