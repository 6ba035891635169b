/*
 * Checks the reading of a voucher row's counter accounts, and the window that shows them, against
 * a test database. SetUp saves one balanced voucher and keeps the keys of its three rows, which
 * serve both as the row asked about and as the expected answer. The first test calls the reading
 * function directly with requests that differ in account, cost centre and year. The second puts
 * the test connection in place of the main one, then opens the window, reuses it, makes it fail
 * and closes it, so its steps build on each other and must keep their order.
 */
#include "core/LoginState.h"
#include "inquiry/counter/CounterAccountList.h"
#include "inquiry/counter/frmTarafHesab.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/server/MatchingFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using inquiry::CounterAccountRequest;

// A voucher whose cash-fund debit row is settled by the payables and the petty cash; the rows'
// keys in row order.
class CounterAccountsTest : public MatchingDbTest {
protected:
    void SetUp() override {
        MatchingDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that method, not from this
        // one. Without the check the voucher would be saved on a connection that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The debit of 1000 equals the credits of 600 and 400. The petty cash 1010301 belongs to
        // general account 101 like the fund's 10101, and only the payables row has a cost centre;
        // the cases below rest on both facts.
        const Saved v = saveVoucher(*conn, QStringLiteral("040110"),
                                    {{"10101--", 1000, 0}, {"30101--01", 0, 600}, {"1010301--", 0, 400}});
        // A fatal failure here keeps the test body from running, so rows[0] to rows[2] are not
        // read from an empty list.
        ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
        number = v.number;
        // Without the ORDER BY the engine could return the keys in any order, and rows[0] might
        // not be the fund.
        for (const QVariantList& r : db().select(QStringLiteral("SELECT Uniqueid FROM AccountDetail WHERE "
                                                                "masterid = ? ORDER BY ACC_DOC_ROW"),
                                                 {v.id})
                                         .rows)
            rows << qint32(r.value(0).toLongLong());
    }
    static CounterAccountRequest request(qint32 row, const QString& general, const QString& subsidiary,
                                         const QString& cost = QString()) {
        CounterAccountRequest r;
        r.theYear = QStringLiteral("04");
        // The voucher is dated in month 01 and its rows are still expected, so this month must not
        // act as an equal-month filter.
        r.theMonth = QStringLiteral("12");
        r.kolcode = general;
        r.moiencode1 = subsidiary;
        r.markazcode1 = cost;
        r.TarafHesab = row;
        r.addressee = QStringLiteral("صندوق");
        return r;
    }
    QList<qint64> listed(const CounterAccountRequest& r) {
        const inquiry::CounterAccountRows list = inquiry::readCounterAccounts(*conn, r);
        EXPECT_TRUE(list.ok) << list.error.toStdString();
        QList<qint64> keys;
        // The keys stay in the order read, so the comparisons check order as well as content.
        for (const inquiry::TurnoverRow& t : list.rows)
            keys << t.key;
        return keys;
    }
    QString number;
    QList<qint32> rows;
};

// The rows of the other side of the voucher that post outside the listed combination.
TEST_P(CounterAccountsTest, ListsTheOtherSideOfTheRowsVoucherOutsideTheListedAccount) {
    const qint32 fund = rows[0], payables = rows[1], petty = rows[2];
    CounterAccountRequest otherYear = request(fund, QStringLiteral("101"), QStringLiteral("10101"));
    otherYear.theYear = QStringLiteral("03");
    const struct {
        const char* name;
        CounterAccountRequest request;
        QList<qint64> rows;
    } cases[] = {
        {"the fund's row", request(fund, QStringLiteral("101"), QStringLiteral("10101")), {payables, petty}},
        {"the whole general account listed", request(fund, QStringLiteral("101"), QString()), {payables}},
        {"nothing listed", request(fund, QString(), QString()), {payables, petty}},
        {"a credit row with its cost centre",
         request(payables, QStringLiteral("301"), QStringLiteral("30101"), QStringLiteral("01")),
         {fund}},
        {"the listed cost centre",
         request(fund, QStringLiteral("301"), QStringLiteral("30101"), QStringLiteral("01")),
         {petty}},
        {"another cost centre listed",
         request(fund, QStringLiteral("301"), QStringLiteral("30101"), QStringLiteral("02")),
         {payables, petty}},
        {"a voucher of another year", otherYear, {}},
    };
    // The fund is a debit, so its candidates are the two credits; the payables' only candidate is
    // the fund. Rows posted in the listed account then drop out: 101 alone removes the petty cash,
    // 101 with 10101 removes neither credit, and 301, 30101 with cost centre 01 removes the
    // payables, while cost centre 02 leaves them in.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(c.request), c.rows);
    }
    // The Note of the voucher's master row also decides: once it is 1, the request that gave two
    // rows in the first case gives none.
    db().exec(QStringLiteral("UPDATE AccountMaster SET Note = 1"));
    EXPECT_TRUE(listed(cases[0].request).isEmpty());
}

// The window shows the rows in the turnover grid's columns, a zero amount as 0.
TEST_P(CounterAccountsTest, TheWindowListsTheRowsAndKeepsItsAddressee) {
    // Matches the payables row against a debit key other than the fund's, so the tick checked
    // below does not depend on the row the window was opened for.
    db().exec(
        QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) VALUES (?, ?, ?)"),
        {rows[0] + 1000, rows[1], units(100)});
    // The window works on the main connection.
    std::swap(gMainConn, conn);
    // An ASSERT leaves the test by returning, so the swap back sits in a destructor, which runs on
    // that way out too. The fixture then ends with its own connection in place.
    struct Restore {
        std::unique_ptr<CConnection>& conn;
        ~Restore() { std::swap(gMainConn, conn); }
    } restore{conn};

    inquiry::frmTarafHesab* w =
        inquiry::openCounterAccounts(request(rows[0], QStringLiteral("101"), QStringLiteral("10101")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("طرف حساب"));
    EXPECT_TRUE(w->Command1->isEnabled());
    FlexGrid& g = *w->MSHFlexGrid1;
    ASSERT_EQ(g.DataRows(), 2);
    EXPECT_EQ(g.Cols(), int(inquiry::CounterColumns));
    EXPECT_EQ(g.TextMatrix(0, inquiry::CounterSubsidiary), QStringLiteral("حساب معين"));
    EXPECT_EQ(g.TextMatrix(0, inquiry::CounterCost), QStringLiteral("مركز ارزش"));
    // Grid rows count the header as row 0 while model rows start at the first data row, hence row
    // - 1. It reads the text the user sees, such as 04/01/10 for the date saved as 040110.
    auto shown = [&](int row, int col) { return g.gridModel()->index(row - 1, col).data().toString(); };
    EXPECT_EQ(g.TextMatrix(1, inquiry::CounterTempNo), number);
    EXPECT_EQ(shown(1, inquiry::CounterDate), QStringLiteral("04/01/10"));
    EXPECT_EQ(g.TextMatrix(1, inquiry::CounterSubsidiary), QStringLiteral("30101"));
    EXPECT_EQ(g.TextMatrix(1, inquiry::CounterCost), QStringLiteral("01"));
    EXPECT_EQ(g.TextMatrix(2, inquiry::CounterSubsidiary), QStringLiteral("1010301"));
    EXPECT_EQ(shown(1, inquiry::CounterDebit), QStringLiteral("0"));
    EXPECT_EQ(shown(1, inquiry::CounterCredit), QStringLiteral("600"));
    // The voucher was saved without currency amounts, and here a missing amount shows blank,
    // unlike the zero debit above.
    EXPECT_EQ(shown(1, inquiry::CounterCurrencyAmount), QString());
    EXPECT_TRUE(g.cellChecked(1, inquiry::CounterMatched));
    EXPECT_FALSE(g.cellChecked(2, inquiry::CounterMatched));
    EXPECT_TRUE(g.ColHidden(inquiry::CounterKey));

    // A second opening lists the new row in the same window, addressed anew.
    CounterAccountRequest second = request(rows[1], QStringLiteral("301"), QStringLiteral("30101"));
    second.addressee = QStringLiteral("فروشندگان");
    EXPECT_EQ(inquiry::openCounterAccounts(second), w);
    EXPECT_EQ(w->request(), second);
    ASSERT_EQ(g.DataRows(), 1);
    // Seen from the payables, a credit, the other side is the fund's debit row alone.
    EXPECT_EQ(g.TextMatrix(1, inquiry::CounterKey), QString::number(rows[0]));

    // A database error is told and leaves the window open with its header row.
    logInMatching(*gMainConn, false);
    {
        // The script must exist before SetList() runs, so that it receives the message box and the
        // test does not wait for a user.
        mb::ScopedScript boxes;
        w->SetList();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("اجازه اين كار را نداريد"));
    }
    // The row left from the second opening must go, or it would pass for the result of the failed
    // request.
    EXPECT_EQ(g.DataRows(), 0);
    EXPECT_TRUE(w->isVisible());
    // Esc is the cancel button's key.
    QApplication::setActiveWindow(w);
    // The key goes to the grid, not to the button, so this also shows that Esc works while the
    // user is in the list.
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    // The closed window is freed by a deferred delete waiting in the event queue; sending those
    // events makes it happen now. After this line w and g no longer refer to live objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(inquiry::frmTarafHesab::instance(), nullptr);
}

// TEST_P bodies run only once the fixture is instantiated with parameter values, which this line
// is for.
DAFTAR_ENGINES(CounterAccountsTest);

} // namespace
