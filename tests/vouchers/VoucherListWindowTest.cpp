/*
 * Drives the voucher list window through its own buttons, keys and grid against a test database,
 * then compares the grid texts, the message boxes and the stored rows. The fixture stores five
 * vouchers that differ in owner, type or year. A test changes them by SQL if it must, logs in and
 * opens the list through loginAndOpen, selects rows and runs a command. Answers to message boxes
 * are queued before the click, because the command asks while it runs. Boxes pile up over a whole
 * test, so expected counts include the earlier ones.
 */
#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/MainWindow.h"
#include "core/Program.h"
#include "core/Rights.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/frmSelectYear.h"
#include "core/windows/frmUserSystemLocation.h"
#include "core/windows/frmXLogin.h"
#include "core/windows/Modal.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/UserSecurity.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/DemoCompany.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/vouchers/VoucherWindowFixture.h"
#include "tools/Admin.h"
#include "vouchers/filters/FrmFilter_.h"
#include "vouchers/list/frmAccountMaster.h"
#include "vouchers/list/VoucherListQuery.h"

#include <functional>
#include <gtest/gtest.h>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vouchers;

namespace {

// The demo company, logged in through the login window as one of its users, with the voucher list
// opened from its menu command. Vouchers of three owners: the administrator (1), the accountant (2)
// and a third user (3); the accountant may view the administrator's vouchers.
class VoucherListWindowTest : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        // A skip or a fatal failure in the base set-up only returns to this point; without the
        // check the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The list on its own: no editor to open from it.
        frmAccountMaster::openEditor = nullptr;
        allowVoucherType({1, 2});
        // Only user 1 is granted to user 2, and with Access 0, which the list shows as view only.
        // User 3 gets no such row, so own3 stays out of the accountant's list.
        db->Execute(QStringLiteral(
            "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (2, 1, 0)"));
        // The dates rise in the order of saving, so the expected lists read own2, own1, own3 and
        // not in the order of the owners.
        own2 = voucher(2, QStringLiteral("050105"));
        own1 = voucher(1, QStringLiteral("050106"));
        own3 = voucher(3, QStringLiteral("050107"));
        otherType = voucher(1, QStringLiteral("050108"));
        // Its date lies inside the range the tests show, so nothing but the type can keep this
        // voucher out of a list.
        db->Execute(QStringLiteral("UPDATE AccountMaster SET Typeid = 2 WHERE Uniqueid = ?"), {otherType.id});
        // Saved as a voucher of 1405 like the others; only its date is then moved back to the last
        // month of the year before.
        otherYear = voucher(1, QStringLiteral("050109"));
        db->Execute(QStringLiteral("UPDATE AccountMaster SET ISSUE_DATE = '041230' WHERE Uniqueid = ?"),
                    {otherYear.id});
    }

    // A balanced voucher saved the way the editor saves it, by its owner.
    VoucherDbTest::Saved voucher(qint64 owner, const QString& date) {
        // One debit row against one credit row of 2500: the list is expected to show a debit of
        // 2500 and a row count of 2. The year is fixed at 1405, so the dates passed in start with
        // 05.
        return storeVoucher(owner, 1405, date,
                            {{QStringLiteral("10101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2500}});
    }

    // Takes the place of the modal loop for the filter window: the test's callback fills it in and
    // clicks, and the dialog's result goes back to the caller. With no callback set the result
    // stays at Qt's initial value, Rejected. Other dialogs go to the base fixture.
    int runModal(QDialog& d) override {
        if (auto* filter = qobject_cast<FrmFilter_*>(&d)) {
            filtersShown << filter->Tag;
            if (driveFilter) driveFilter(*filter);
            return filter->result();
        }
        return VoucherWindowFixture::runModal(d);
    }

    // Returns null after a failed login or when the menu command gives no list window, so callers
    // assert on it before use. The range is set here to the whole of 1405, which keeps the tests
    // independent of the dates the window opens with.
    frmAccountMaster* loginAndOpen(int user) {
        logIn(user);
        if (HasFatalFailure()) return nullptr;
        auto* list = qobject_cast<frmAccountMaster*>(window->openMenuWindow(QStringLiteral("mnu22")));
        EXPECT_NE(list, nullptr);
        if (list) showRange(*list, QStringLiteral("050101"), QStringLiteral("051230"));
        return list;
    }

    // Fills the list through the refresh button, so a test gets the same path as a user who types
    // two dates and clicks.
    void showRange(frmAccountMaster& list, const QString& from, const QString& to) {
        list.JalaliDateControl1->setText(from);
        list.JalaliDateControl2->setText(to);
        list.Refresh_c->click();
    }

    // Starts behind the heading rows; a list without data gives an empty QStringList.
    static QStringList column(const frmAccountMaster& list, int col) {
        QStringList out;
        for (int r = list.mastergrid->FixedRows(); r < list.mastergrid->Rows(); ++r)
            out << list.mastergrid->TextMatrix(r, col);
        return out;
    }
    static QStringList ids(const frmAccountMaster& list) { return column(list, ColId); }
    static QString id(const VoucherDbTest::Saved& s) { return s.id.toString(); }

    // Selects the list rows of these vouchers (the current row is the first of them).
    static void select(frmAccountMaster& list, const QList<VoucherDbTest::Saved>& vouchers) {
        // The order matters: the current row is set first, then the selection is cleared and built
        // up row by row. Commands look at both, as the delete test shows, where the current row
        // alone can stop the batch. A voucher that is not in the list is passed over silently.
        FlexGrid* g = list.mastergrid;
        g->clearSelection();
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (!vouchers.isEmpty() && g->TextMatrix(r, ColId) == id(vouchers.first())) g->setRow(r);
        // Moving the current row can select it as well, so the selection starts again from
        // nothing.
        g->clearSelection();
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            for (const auto& v : vouchers)
                if (g->TextMatrix(r, ColId) == id(v))
                    g->selectionModel()->select(g->indexOf(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // A column name cannot be bound as a parameter, so it is put into the text and only the id is
    // bound. A deleted voucher gives an invalid QVariant. isNull() is true for that and for a NULL
    // column alike, so tests for deletion use isValid().
    QVariant head(const VoucherDbTest::Saved& v, const QString& column) {
        return db->Scalar(QStringLiteral("SELECT %1 FROM AccountMaster WHERE Uniqueid = ?").arg(column),
                          {v.id});
    }
    // Counts over all users and vouchers, so the expected numbers are totals for the test so far.
    int auditRows(const QString& action) {
        return db->Scalar(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = ?"), {action})
            .toInt();
    }

    VoucherDbTest::Saved own1, own2, own3, otherType, otherYear;
    // Called from runModal each time a filter window opens, and kept until a test assigns another.
    std::function<void(FrmFilter_&)> driveFilter;
    QStringList filtersShown;
};

// Three vouchers are kept out for different reasons: own3 by its owner, otherType by its type and
// otherYear by its date.
TEST_P(VoucherListWindowTest, AccountantSeesHisOwnAndGrantedVouchersOfGrantedTypes) {
    frmAccountMaster* list = loginAndOpen(2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ids(*list), (QStringList{id(own2), id(own1)}));
    // The counter numbers the lines of this list from 1; it is not the number stored with the
    // voucher.
    EXPECT_EQ(column(*list, ColCounter), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // His own voucher he may change; the administrator's he may only view.
    EXPECT_EQ(column(*list, ColAccess), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(column(*list, ColDebit), (QStringList{QStringLiteral("2500"), QStringLiteral("2500")}));
    EXPECT_EQ(column(*list, ColRows), (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    // The accountants' rights: review yes, un-review and delete no; add and edit on mnu22.
    EXPECT_FALSE(list->CmdBarrasi->isHidden());
    // isHidden() reads the widget's own flag, so it tells a right that is missing from a window
    // that is merely not on screen.
    EXPECT_TRUE(list->CmdNoBarrasi->isHidden());
    EXPECT_TRUE(list->CmdDocDelete->isHidden());
    EXPECT_FALSE(list->new_c->isHidden());
    // Without an editor to open, new and edit stay disabled; the prints follow the rows.
    EXPECT_FALSE(list->new_c->isEnabled());
    EXPECT_FALSE(list->Edit_c->isEnabled());
    EXPECT_TRUE(list->CmdDocPrint->isEnabled());
    EXPECT_TRUE(list->PrintReport->isEnabled());
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// User 1 has no row in AccessToOtherDocs, yet sees the vouchers of users 2 and 3 and may change
// them.
TEST_P(VoucherListWindowTest, AdministratorSeesAllVouchersOfGrantedTypesOfTheYear) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ids(*list), (QStringList{id(own2), id(own1), id(own3)}));
    EXPECT_EQ(column(*list, ColAccess), (QStringList(3, QStringLiteral("1"))));

    // A range over two years still lists only the chosen year's vouchers.
    showRange(*list, QStringLiteral("041201"), QStringLiteral("051230"));
    // 041230 lies between 041201 and 051230, so the range alone would let this voucher in.
    EXPECT_FALSE(ids(*list).contains(id(otherYear)));
    EXPECT_EQ(ids(*list).size(), 3);

    // An empty range says so once the window is open.
    showRange(*list, QStringLiteral("051201"), QStringLiteral("051230"));
    EXPECT_EQ(list->mastergrid->DataRows(), 0);
    // The single box also proves that the two filled lists before it showed none.
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("اطلاعاتي براي نمايش وجود ندارد.")}));
    EXPECT_FALSE(list->CmdDocDelete->isEnabled());
    EXPECT_TRUE(list->search_c->isEnabled());
}

// The list reads a page at a time: making a temporary number's row current reads on to that row
// only when the list holds it, and select-all takes the batch command to every voucher.
TEST_P(VoucherListWindowTest, MakeCurrentAndSelectAllReachBeyondThePagesRead) {
    // The page size has to be small before the list is opened and filled; with five vouchers a
    // larger page could leave nothing unread.
    const SmallListPages pages(2);
    const VoucherDbTest::Saved own4 = voucher(2, QStringLiteral("050110"));
    const VoucherDbTest::Saved own5 = voucher(1, QStringLiteral("050111"));
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    FlexGrid* g = list->mastergrid;
    // The grid is cut down to two visible rows and then filled again, so the fill stops early:
    // five rows in the list, three of them loaded.
    showTwoRows(*g);
    showRange(*list, QStringLiteral("050101"), QStringLiteral("051230"));
    ASSERT_EQ(g->DataRows(), 5);
    ASSERT_EQ(g->LoadedRows(), 3);

    // otherType exists in the table but not in the list, so the search fails without loading
    // further rows or moving the current one.
    EXPECT_FALSE(list->makeCurrent(otherType.number));
    EXPECT_EQ(g->LoadedRows(), 3);
    EXPECT_EQ(list->currentRow(), 1);
    // own5 has the latest date and is row 5, two beyond the rows loaded, so reaching it forces the
    // reading on.
    EXPECT_TRUE(list->makeCurrent(own5.number));
    EXPECT_EQ(list->currentRow(), 5);
    ASSERT_TRUE(list->currentVoucher());
    EXPECT_EQ(list->currentVoucher()->id, own5.id.toLongLong());
    EXPECT_EQ(list->currentVoucher()->counter, QStringLiteral("5"));

    // Filling again drops back to three loaded rows; otherwise select-all would find every row
    // read already and prove nothing.
    list->Refresh_c->click();
    ASSERT_EQ(g->LoadedRows(), 3);
    g->selectAll();
    boxes->answer(mb::Yes);
    list->CmdBarrasi->click();
    for (const VoucherDbTest::Saved& v : {own1, own2, own3, own4, own5})
        EXPECT_EQ(head(v, QStringLiteral("CONF_IN")).toInt(), 1) << v.number.toStdString();
    // The batch follows the list and not the table: a voucher the list leaves out is not reviewed.
    EXPECT_TRUE(head(otherType, QStringLiteral("CONF_IN")).isNull());
}

TEST_P(VoucherListWindowTest, ToNoteSkipsAFinalVoucherAndSaysSo) {
    // A number in ACC_DOC_NO is what makes the voucher final here.
    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 7 WHERE Uniqueid = ?"), {own1.id});
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    // The final voucher is the current row, and the batch still goes on to own2.
    select(*list, {own1, own2});
    boxes->answer(mb::Yes);
    list->cmdNote->click();

    EXPECT_EQ(head(own2, QStringLiteral("Note")).toInt(), 1);
    EXPECT_EQ(head(own1, QStringLiteral("Note")).toInt(), 0);
    const QStringList texts = boxTexts();
    // Three boxes: the question, the success message and the list of skipped vouchers with their
    // reasons.
    ASSERT_EQ(texts.size(), 3) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("تمام اسناد انتخابي به يادداشت تبديل شدند.")));
    EXPECT_TRUE(texts[2].contains(own1.number + QStringLiteral(": اين سند قابل ويرايش نمي باشد")))
        << texts[2].toStdString();
    EXPECT_EQ(auditRows(QStringLiteral("UPDATE")), 1);
    // The note has left the list.
    EXPECT_FALSE(ids(*list).contains(id(own2)));
}

TEST_P(VoucherListWindowTest, ReviewTakesTheSessionsUserAndUnreviewClearsIt) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    select(*list, {own3});
    boxes->answer(mb::Yes);
    QTest::mouseClick(list->CmdBarrasi, Qt::LeftButton);
    // CONF_IN takes the id of the user logged in, 1, although the voucher belongs to user 3.
    EXPECT_EQ(head(own3, QStringLiteral("CONF_IN")).toInt(), 1);
    EXPECT_EQ(head(own3, QStringLiteral("IN_date")).toString(), GetTodayShamsi(QString()));
    // own3 is the third line, index 2, and shows its reviewer without another click on refresh.
    EXPECT_EQ(column(*list, ColReviewer).value(2), QStringLiteral("1"));

    // Reviewing it again changes nothing and reports no success.
    boxes->answer(mb::Yes);
    select(*list, {own3});
    list->CmdBarrasi->click();
    // Question and success from the first review, then only the question from the second.
    EXPECT_EQ(boxTexts().size(), 3) << boxTexts().join(" | ").toStdString();

    select(*list, {own3, own2});
    boxes->answer(mb::Yes);
    list->CmdNoBarrasi->click();
    EXPECT_TRUE(head(own3, QStringLiteral("CONF_IN")).isNull());
    EXPECT_TRUE(head(own3, QStringLiteral("IN_date")).isNull());
    EXPECT_TRUE(head(own2, QStringLiteral("CONF_IN")).isNull());
    // One audit row for the review and one for taking it back. Neither the repeated review nor
    // own2, which was never reviewed, adds any.
    EXPECT_EQ(auditRows(QStringLiteral("UPDATE")), 2);
    EXPECT_TRUE(
        boxTexts().last().startsWith(QStringLiteral("تمام اسناد انتخابي از حالت بازرسي شده خارج شدند.")));
}

TEST_P(VoucherListWindowTest, BatchDeleteRunsInOneTransaction) {
    // With own1 final and own3 reviewed, own2 is the one voucher left that can be deleted.
    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 7 WHERE Uniqueid = ?"), {own1.id});
    db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1 WHERE Uniqueid = ?"), {own3.id});
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->CmdDocDelete->isHidden());

    // A reviewed current row stops the command before it asks.
    select(*list, {own3, own2});
    QTest::keyClick(list->mastergrid, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(boxTexts().isEmpty());

    // A failing audit write takes back every delete of the batch.
    auto other = open();
    // With the table renamed, the delete itself can still work but the audit row cannot be
    // written, which puts the failure in the middle of the batch.
    ASSERT_TRUE(other->Execute(QStringLiteral("ALTER TABLE UserAction RENAME TO UserActionAway")));
    // own2 comes first because a current row that is not reviewed lets the command get as far as
    // its two questions.
    select(*list, {own2, own1});
    boxes->answer(mb::Yes);
    boxes->answer(mb::Yes);
    list->CmdDocDelete->click();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("امكان حذف سند 1 وجود ندارد"));
    EXPECT_TRUE(head(own2, QStringLiteral("Uniqueid")).isValid());
    // The name has to be back before the next attempt, which must write its audit row.
    ASSERT_TRUE(other->Execute(QStringLiteral("ALTER TABLE UserActionAway RENAME TO UserAction")));

    // The final voucher is skipped and named; the other goes with its rows and an audit row.
    select(*list, {own2, own1});
    boxes->answer(mb::Yes);
    boxes->answer(mb::Yes);
    list->CmdDocDelete->click();
    EXPECT_FALSE(head(own2, QStringLiteral("Uniqueid")).isValid());
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {own2.id})
                  .toInt(),
              0);
    EXPECT_TRUE(head(own1, QStringLiteral("Uniqueid")).isValid());
    // The query names no voucher, so it relies on own2 being the only one deleted.
    EXPECT_EQ(
        db->Scalar(QStringLiteral("SELECT AccNumber FROM UserAction WHERE ActionType = 'DELETE'")).toString(),
        own2.number);
    const QStringList texts = boxTexts();
    ASSERT_GE(texts.size(), 2);
    // Counted from the end, because the boxes of the failed attempt are still in the list.
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("اسناد انتخابي با موفقيت حذف شدند"));
    EXPECT_TRUE(texts.last().contains(own1.number + QStringLiteral(": "))) << texts.last().toStdString();
    EXPECT_EQ(ids(*list), (QStringList{id(own1), id(own3)}));
}

TEST_P(VoucherListWindowTest, FilterRowConditionOutlivesTheHeadCondition) {
    // Only the debit row of own3 gets the text; its credit row stays without it, which the sums
    // below depend on.
    db->Execute(QStringLiteral("UPDATE AccountDetail SET Description = 'اجاره دفتر' WHERE masterid = ? AND "
                               "Debit_Amount > 0"),
                {own3.id});
    db->Execute(QStringLiteral("UPDATE AccountMaster SET Description = 'خريد' WHERE Uniqueid = ?"),
                {own1.id});
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->lblRowFilter->isHidden());

    driveFilter = [](FrmFilter_& f) {
        f.txtDetailDesc->setText(QStringLiteral("اجاره")); // QTest types ASCII only
        f.CmdTaeed->click();
    };
    // The key opens the same filter window as the search button used further down.
    QTest::keyClick(list->mastergrid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(filtersShown, QStringList{QStringLiteral("ACOUNTMASTER")});
    EXPECT_EQ(ids(*list), QStringList{id(own3)});
    // Only the matching row is summed and counted.
    EXPECT_EQ(column(*list, ColDebit), QStringList{QStringLiteral("2500")});
    // The credit row does not match the condition, so its 2500 is left out and one row is counted
    // instead of two.
    EXPECT_EQ(column(*list, ColCredit), QStringList{QStringLiteral("0")});
    EXPECT_EQ(column(*list, ColRows), QStringList{QStringLiteral("1")});
    EXPECT_FALSE(list->lblRowFilter->isHidden());

    // A plain refresh keeps the row condition: still one voucher, not three.
    list->Refresh_c->click();
    EXPECT_EQ(ids(*list), QStringList{id(own3)});

    // A head condition holds for one fill only; an empty filter clears the row condition.
    driveFilter = [](FrmFilter_& f) {
        f.TxtDescription->setText(QStringLiteral("خريد"));
        f.CmdTaeed->click();
    };
    list->search_c->click();
    EXPECT_EQ(ids(*list), QStringList{id(own1)});
    // The row condition is held in a global outside the window, so it is checked there as well as
    // by its label.
    EXPECT_TRUE(gDocFilterSql.isEmpty());
    EXPECT_TRUE(list->lblRowFilter->isHidden());
    list->Refresh_c->click();
    EXPECT_EQ(ids(*list).size(), 3);

    // Closing without applying hands nothing over.
    driveFilter = [](FrmFilter_& f) { f.CmdClose->click(); };
    // The row condition was cleared before, so closing the filter must leave all three vouchers
    // listed.
    list->search_c->click();
    EXPECT_EQ(ids(*list).size(), 3);
}

// TEST_P bodies run only for the parameters their suite is instantiated with; this line supplies
// them.
DAFTAR_ENGINES(VoucherListWindowTest);

} // namespace
