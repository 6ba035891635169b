/*
 * Checks the date range the copy window starts with, then drives the window from the voucher
 * editor. The window tests store vouchers, install a modal handler that works the dialog, and only
 * then press Alt+N, which runs the handler. What the handler sees is gathered in fixture fields
 * and compared after the key press returns. Copied rows are followed through paste and save back
 * to the database.
 */
#include "tests/support/TestSession.h"
#include "tests/vouchers/VoucherEditorCommandsFixture.h"

#include "base/JalaliCalendar.h"
#include "vouchers/copy/CopyRange.h"
#include "vouchers/copy/frmSelDocDlg.h"
#include "vouchers/widgets/Frmerrn.h"
#include "vouchers/filters/VoucherCondition.h"

using namespace vouchers;
using namespace vouchers::rows;

namespace {

// The first argument is the working year, the second today's date with a two-digit year. Today in
// 1405 is 050315, so the range is 050314 to 050315; with 1404 as the working year the same day
// gives 041201 to 041230.
TEST(VoucherCopyRange, YesterdayToTodayInTheCurrentYearElseTheLastMonth) {
    struct Case {
        int year;
        const char* today;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {1405, "050315", "050314", "050315"}, {1405, "050101", "041229", "050101"},
        {1404, "050315", "041201", "041230"}, {1399, "050315", "991201", "991230"},
        {1400, "000102", "000101", "000102"},
    };
    for (const Case& c : cases) {
        const DateRange r = defaultCopyRange(c.year, QString::fromLatin1(c.today));
        EXPECT_EQ(r.from, QString::fromLatin1(c.from)) << c.year << " " << c.today;
        EXPECT_EQ(r.to, QString::fromLatin1(c.to)) << c.year << " " << c.today;
    }
}

class VoucherCopyWindowTest : public EditorCommandsTest {
protected:
    // A voucher whose rows were stored in the other order than their numbers.
    VoucherDbTest::Saved storedOutOfOrder(const QString& date) {
        auto c = open();
        VoucherDbTest::logIn(*c, 1, kAdminGroupName);
        serverSession(*c).info().fiscalYear = gFiscalYear;
        // Head and rows go into one transaction, with the final checks run before the commit. Both
        // rows carry 800, one in credit and one in debit, so the voucher balances.
        EXPECT_TRUE(c->BeginTrans());
        const VoucherDbTest::Saved s = VoucherDbTest::insertHead(*c, QString(), date);
        EXPECT_EQ(
            VoucherDbTest::insertRow(*c, s.id, 2, QStringLiteral("40101--"), 0, 800, QStringLiteral("دوم")),
            0)
            << c->FirstErrorText().toStdString();
        EXPECT_EQ(VoucherDbTest::insertRow(*c, s.id, 1, QStringLiteral("10201-0101-"), 800, 0,
                                           QStringLiteral("اول")),
                  0)
            << c->FirstErrorText().toStdString();
        EXPECT_TRUE(VoucherDbTest::finalChecks(*c, s.id)) << c->FirstErrorText().toStdString();
        EXPECT_TRUE(c->CommitTrans());
        return s;
    }

    // What the copy window showed while it was open.
    QStringList listed, rowsShown;
    // Counts the handler's runs for the copy window, which shows that Alt+N really opened it.
    int opened = 0;
};

// Alt+N: the copy window lists the range's vouchers, shows the chosen one's rows in row order and
// copies them with Ctrl+C; Esc closes it and Ctrl+V puts them into the editor as new rows.
TEST_P(VoucherCopyWindowTest, RowsOfAnotherVoucherAreCopiedByKeys) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    const VoucherDbTest::Saved first = stored(yy() + QStringLiteral("0105"), 2500);
    const VoucherDbTest::Saved chosen = storedOutOfOrder(yy() + QStringLiteral("0106"));
    stored(yy() + QStringLiteral("0301"), 100); // outside the range
    // Taken before the copy and compared at the end, to show that copying leaves the source
    // voucher's rows in place.
    const QStringList chosenIds = storedRowIds(chosen.id);

    // The handler holds references to local variables, so it must not run after this test has
    // returned.
    modal = [this, &first, &chosen](QDialog& d) {
        auto* w = qobject_cast<frmSelDocDlg*>(&d);
        // Other dialogs are answered with 0 and left out of the count.
        if (!w) return 0;
        ++opened;
        w->show();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("انتخاب سند"));
        w->JalaliDateControl1->setText(yy() + QStringLiteral("0101"));
        w->JalaliDateControl2->setText(yy() + QStringLiteral("0228"));
        QTest::keyClick(w->Refresh_c, Qt::Key_Space);
        FlexGrid* m = w->mastergrid;
        for (int r = m->FixedRows(); r < m->Rows(); ++r)
            listed << m->TextMatrix(r, ColId) + QLatin1Char('#') + m->TextMatrix(r, ColCounter);
        // Listid follows the current row: the first voucher after the refresh, the second after
        // Down. On an empty list this is skipped and the comparison of listed fails later instead.
        if (m->DataRows() > 0) {
            EXPECT_EQ(w->Listid, first.id.toLongLong());
            m->setFocus();
            QTest::keyClick(m, Qt::Key_Down);
            EXPECT_EQ(w->Listid, m->TextMatrix(m->Row(), ColId).toLongLong());
        }
        FlexGrid* g = w->MSHFlexGrid1;
        // Read after Down, so these are the rows of the second voucher. They were stored as 2, 1
        // and are expected as 1, 2.
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            rowsShown << g->TextMatrix(r, Counter) + QLatin1Char(' ') + g->TextMatrix(r, Agent) +
                             QLatin1Char(' ') + g->TextMatrix(r, Desc);
        g->setFocus();
        // Select all and copy must come before Escape, while the grid still has the focus.
        QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        return w->result();
    };

    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    typeDate(*e, yy() + QStringLiteral("0210"));
    tabIntoGrid(*e);
    press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(listed, (QStringList{first.id.toString() + QStringLiteral("#1"),
                                   chosen.id.toString() + QStringLiteral("#2")}));
    EXPECT_EQ(rowsShown, (QStringList{QStringLiteral("1 10201 اول"), QStringLiteral("2 40101 دوم")}));
    EXPECT_EQ(QApplication::focusWidget(), e->MSHFlexGrid1);

    e->MSHFlexGrid1->setRow(1);
    press(Qt::Key_V, Qt::ControlModifier);
    FlexGrid* g = e->MSHFlexGrid1;
    // The stored code 10201-0101- arrives split over two columns, 10201 as agent and 0101 as
    // detail.
    EXPECT_EQ(g->TextMatrix(1, Agent), QStringLiteral("10201"));
    EXPECT_EQ(g->TextMatrix(1, Detail), QStringLiteral("0101"));
    EXPECT_EQ(g->TextMatrix(1, Debit), QStringLiteral("800"));
    EXPECT_EQ(g->TextMatrix(2, Credit), QStringLiteral("800"));
    // A pasted row carries no id, which marks it as new rather than as the source's row.
    EXPECT_EQ(g->TextMatrix(1, RowId), QString());
    EXPECT_EQ(Frmerrn::instance(), nullptr);
    saveByKeys(*e);
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("صادر شد")))
        << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {e->MasterID}),
              2);
    EXPECT_EQ(storedRowIds(chosen.id), chosenIds);
}

// The row condition of the voucher lists' last filter narrows the copy window's list too.
TEST_P(VoucherCopyWindowTest, ListFollowsTheSharedRowFilter) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    stored(yy() + QStringLiteral("0105"), 2500);
    const VoucherDbTest::Saved chosen = storedOutOfOrder(yy() + QStringLiteral("0106"));
    // The filter is global, so conditions left from elsewhere are removed first and this test's
    // own is removed at the end.
    gDocFilterSql.clear();
    gDocFilterSql.add({FilterColumn::RowDescription, FilterOp::Contains, QStringLiteral("اول")});
    modal = [this](QDialog& d) {
        auto* w = qobject_cast<frmSelDocDlg*>(&d);
        if (!w) return 0;
        w->JalaliDateControl1->setText(yy() + QStringLiteral("0101"));
        w->JalaliDateControl2->setText(yy() + QStringLiteral("0228"));
        w->Refresh_c->click();
        for (int r = w->mastergrid->FixedRows(); r < w->mastergrid->Rows(); ++r)
            listed << w->mastergrid->TextMatrix(r, ColId);
        // The condition picks vouchers, not rows: only one row's description matches, yet both
        // rows of that voucher are shown.
        EXPECT_EQ(w->MSHFlexGrid1->DataRows(), 2);
        // A range without vouchers: the header alone, and no rows.
        w->JalaliDateControl1->setText(yy() + QStringLiteral("1101"));
        w->JalaliDateControl2->setText(yy() + QStringLiteral("1129"));
        w->Refresh_c->click();
        EXPECT_EQ(w->mastergrid->DataRows(), 0);
        EXPECT_EQ(w->MSHFlexGrid1->DataRows(), 0);
        // With no voucher in the range Listid falls back to 0 instead of keeping the previous id.
        EXPECT_EQ(w->Listid, 0);
        return 0;
    };
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    // Here the shortcut is pressed from the description field; the other test presses it from the
    // grid.
    e->Description->setFocus();
    press(Qt::Key_N, Qt::AltModifier);
    gDocFilterSql.clear();
    EXPECT_EQ(listed, (QStringList{chosen.id.toString()}));
}

DAFTAR_ENGINES(VoucherCopyWindowTest);

} // namespace
