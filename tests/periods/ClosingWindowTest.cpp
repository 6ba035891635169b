/*
 * Drives two windows against a real database: one where closing sets and their account ranges are
 * entered, one where a final set is turned into a voucher. A test first puts years, sets, vouchers
 * or rights straight into the tables, then opens a window by its menu key and works its data views
 * or buttons. Results are read back from the message boxes shown and by SQL, so screen and stored
 * rows are both checked. The shown boxes pile up across steps, so the list is cleared before a
 * step whose messages are counted.
 */
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "periods/closing/frmCloseMasterexport.h"
#include "periods/closing/frmClosingYear.h"
#include "platform/grid/FlexGrid.h"
#include "tests/periods/PeriodWindowFixture.h"

#include <QPushButton>

namespace {

// These are the AccType values that tell audit rows of sets from audit rows of lines; the counts
// match them by exact text, so a change in spelling would make them find nothing.
const QString kSetEntity = QStringLiteral("اطلاعات اوليه بستن حسابها");
const QString kLineEntity = QStringLiteral("ريزاطلاعات اوليه بستن حسابها");

// The rule window and the issuing window over the demo company (1405), the administrator logged in.
class ClosingWindowTest : public PeriodWindowFixture {
protected:
    // Sets refer to a year by its row id, not by its number, so 1405 has to be looked up. A null
    // result would turn into 0.
    qint64 yearId(int year) {
        return db->Scalar(QStringLiteral("SELECT Uniqueid FROM FinantialYear WHERE YearValue = ?"), {year})
            .toLongLong();
    }
    // Inserts a set behind the window's back, which leaves no audit row, and returns its TID.
    // Status 1 is a final set, 0 one still in preparation.
    qint64 setOf(int year, const QString& description, int status) {
        return db->Connection().insert(
            QStringLiteral("INSERT INTO ClosingYearMaster (Descrip, YearId, Status) VALUES (?, ?, ?)"),
            {description, yearId(year), status}, QStringLiteral("TID"));
    }
    // The accountants' rights on a menu key: enabled, add, edit, delete.
    void grantAccountants(const char* key, int enabled, int add, int edit, int remove) {
        // Access rights are kept in the Common database, hence a connection of its own. The old
        // row for the key is deleted first, so calling this again replaces the rights. A failed
        // assertion here leaves only this helper; the calling test goes on.
        CConnection common(server->serverText(), QStringLiteral("Common"), server->user(), QString());
        ASSERT_TRUE(common.OpenConnection());
        const QString group =
            QStringLiteral("(SELECT GroupID FROM UserGroups WHERE GroupName = 'حسابداران')");
        ASSERT_TRUE(common.Execute(
            QStringLiteral("DELETE FROM GroupAccess WHERE Name = ? AND GroupID IN %1").arg(group),
            {QString::fromLatin1(key)}));
        // The group and location ids are copied from the group's mnu22 row. Without such a row the
        // insert adds nothing and reports no error, and passing mnu22 itself as the key would
        // delete the row being copied.
        ASSERT_TRUE(common.Execute(
            QStringLiteral(
                "INSERT INTO GroupAccess (GroupID, SystemLocationSN, Name, Enabled, Ins, Upd, Del) SELECT "
                "GroupID, SystemLocationSN, ?, ?, ?, ?, ? FROM GroupAccess WHERE Name = 'mnu22' AND "
                "GroupID IN %1")
                .arg(group),
            {QString::fromLatin1(key), enabled, add, edit, remove}))
            << common.FirstErrorText().toStdString();
    }
    // Counts every kind of action on the entity: an insert, an update and a delete of one line
    // make 3.
    int audits(const QString& entity) {
        return count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE AccType = ?"), {entity});
    }
    static void setField(CDataView* v, const char* name, const QVariant& value) {
        CField* f = v->Fields().Item(QString::fromLatin1(name));
        ASSERT_NE(f, nullptr) << name;
        f->setValue(value);
    }
    // A new line of the current set typed and saved; true when saved.
    static bool saveLine(frmClosingYear& w, const QString& from, const QString& to, const QString& target) {
        // After a refused save the line is still being added, so the caller has to abort it before
        // the next call.
        CDataView* d = w.detailView();
        EXPECT_TRUE(d->AddNew());
        setField(d, "AgFDesc", from);
        setField(d, "AgFTDesc", to);
        setField(d, "AgTDesc", target);
        setField(d, "DebitDesc", QStringLiteral("بستن"));
        setField(d, "CreditDesc", QStringLiteral("بستن"));
        return d->Save();
    }
};

// A new set takes the login's year and Status 0 and is logged; the grid lists only that year's
// sets. Its lines are checked before the save: an empty end or a range that meets another line is
// told in a box, a line naming no account by the server; each refusal keeps the line as typed and
// writes nothing, not even its audit row.
TEST_P(ClosingWindowTest, SetsAndLinesAreSavedLoggedAndRefusedWithTheirMessages) {
    setOf(1404, QStringLiteral("سال قبل"), 1);
    auto* w = openWindow<frmClosingYear>("mnu26");
    ASSERT_NE(w, nullptr);
    CDataView* m = w->masterView();
    // The set of 1404 exists but is not listed, because the login's year is 1405.
    EXPECT_EQ(m->DataRows(), 0);
    ASSERT_TRUE(m->AddNew());
    setField(m, "Descrip", QStringLiteral("بستن حسابهاي موقت"));
    ASSERT_TRUE(m->Save()) << boxTexts().join(' ').toStdString();
    const server::RowSet set = db->Connection().select(
        QStringLiteral("SELECT TID, YearId, Status FROM ClosingYearMaster WHERE Descrip = ?"),
        {QStringLiteral("بستن حسابهاي موقت")});
    ASSERT_EQ(set.rowCount(), 1);
    EXPECT_EQ(set.value(0, 1).toLongLong(), yearId(1405));
    EXPECT_EQ(set.value(0, 2).toInt(), 0);
    EXPECT_EQ(audits(kSetEntity), 1);
    EXPECT_EQ(m->DataRows(), 1);

    boxes->script().shown.clear();
    ASSERT_TRUE(saveLine(*w, QStringLiteral("10101"), QStringLiteral("10201"), QStringLiteral("40101")))
        << boxTexts().join(' ').toStdString();
    // Neither column was typed: the line gets its user from the login and its set from the current
    // row of the master view.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ClosingAgents WHERE userid = ? AND MAsterID = ?"),
                    {gUserID, set.value(0, 0)}),
              1);
    EXPECT_EQ(audits(kLineEntity), 1);

    // The stored line covers 10101 to 10201. The second case starts at 10201, so sharing just an
    // end counts as meeting. The third uses 10301 alone, clear of that range, so only its target
    // can be refused. An empty title means the title is not checked.
    struct Case {
        const char* what;
        QString from, to, target, message, title;
    } const cases[] = {
        {"one end", QStringLiteral("10301"), QString(), QStringLiteral("40101"),
         QStringLiteral("ازمعين تا معين را وارد كنيد"), QStringLiteral("اخطار")},
        {"a range that meets the first", QStringLiteral("10201"), QStringLiteral("10301"),
         QStringLiteral("40101"), QStringLiteral("محدوده معين تكراري است"), QStringLiteral("اخطار")},
        {"a target of no subsidiary", QStringLiteral("10301"), QStringLiteral("10301"),
         QStringLiteral("49999"), QStringLiteral("معين 49999 در سرفصل حسابها وجود ندارد"), QString()},
    };
    CDataView* d = w->detailView();
    for (const Case& c : cases) {
        boxes->script().shown.clear();
        EXPECT_FALSE(saveLine(*w, c.from, c.to, c.target)) << c.what;
        ASSERT_EQ(boxes->shown().size(), 1u) << c.what;
        EXPECT_EQ(boxes->shown()[0].text, c.message) << c.what;
        if (!c.title.isEmpty()) {
            EXPECT_EQ(boxes->shown()[0].title, c.title) << c.what;
        }
        EXPECT_EQ(d->State(), CDataView::stAdding) << c.what;
        EXPECT_EQ(d->Fields().Item(QStringLiteral("AgFDesc"))->Value().toString(), c.from) << c.what;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ClosingAgents")), 1) << c.what;
        EXPECT_EQ(audits(kLineEntity), 1) << c.what;
        EXPECT_TRUE(d->Abort());
    }
    // A line changed keeps meeting only itself.
    d->Grid()->setRow(d->Grid()->FixedRows());
    ASSERT_TRUE(d->Edit());
    // The new range 10101 to 10102 lies inside the line's own stored range, so the save passes
    // only if the overlap check leaves out the line being edited.
    setField(d, "AgFTDesc", QStringLiteral("10102"));
    EXPECT_TRUE(d->Save()) << boxTexts().join(' ').toStdString();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT AgentFromTo FROM ClosingAgents")).toString(),
              QStringLiteral("10102"));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE AccType = ? AND ActionType = 'UPDATE'"),
              {kLineEntity}),
        1);
    // The answer has to be queued before the delete, which asks for confirmation.
    boxes->answer(mb::Yes);
    EXPECT_TRUE(d->Delete());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ClosingAgents")), 0);
    EXPECT_EQ(audits(kLineEntity), 3);
    closeWindow(w);
}

// The final sets of every year are listed; the command is enabled only on a set of an open year.
// Issuing makes the note of the set, its rows summed from the year's vouchers, and says so; an
// empty date does nothing.
TEST_P(ClosingWindowTest, TheVoucherIsIssuedForASetOfAnOpenYear) {
    db->Execute(QStringLiteral("UPDATE FinantialYear SET YearOff = 1 WHERE YearValue = 1403"));
    setOf(1403, QStringLiteral("سال بسته"), 1);
    setOf(1405, QStringLiteral("در حال تهيه"), 0);
    const qint64 set = setOf(1405, QStringLiteral("بستن حسابهاي موقت"), 1);
    db->Connection().exec(
        QStringLiteral("INSERT INTO ClosingAgents (MAsterID, AgentFrom, AgentFromTo, AgentTo, "
                       "DebitDesc, CreditDesc) VALUES (?, '10101', '10301', '40101', 'بد', 'بس')"),
        {set});
    // Dated inside the range issued below. 10101 falls in the line's range and has a debit balance
    // of 2500; 40101 lies outside it and is only the target.
    storeVoucher(1, 1405, QStringLiteral("050210"),
                 {{QStringLiteral("10101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2500}});
    auto* w = openWindow<frmCloseMasterexport>("mnu27");
    ASSERT_NE(w, nullptr);
    FlexGrid* g = w->FormDataGrid;
    ASSERT_EQ(g->DataRows(), 2);
    EXPECT_EQ(g->TextMatrix(1, frmCloseMasterexport::Descrip), QStringLiteral("سال بسته"));
    EXPECT_EQ(g->TextMatrix(2, frmCloseMasterexport::YearValue), QStringLiteral("1405"));
    EXPECT_FALSE(w->Final_c->isEnabled());
    g->setRow(2);
    // Lets pending events run, so that a queued reaction to the row change has reached the button
    // before its state is read.
    QApplication::processEvents();
    EXPECT_TRUE(w->Final_c->isEnabled());
    EXPECT_EQ(w->mode(), QStringLiteral("VIEW"));

    // Both dates are still empty, so the click must show no box and add no head.
    const int heads = count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster"));
    boxes->script().shown.clear();
    w->Final_c->click();
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster")), heads);

    w->JalaliDateControl1->setText(QStringLiteral("050101"));
    w->JalaliDateControl2->setDateString(QStringLiteral("051229"));
    w->Final_c->click();
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("سند با موفقيت صادر شد"));
    EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("پيام"));
    // MAX gives null when no head matches, which the assertion below relies on. The note is dated
    // 051229, the last day of the range.
    const QVariant note =
        db->Scalar(QStringLiteral("SELECT MAX(Uniqueid) FROM AccountMaster WHERE Note = 1 AND Typeid = 4 "
                                  "AND ISSUE_DATE = '051229' AND Description = ?"),
                   {QStringLiteral("بستن حسابهاي موقت")});
    ASSERT_FALSE(note.isNull());
    // One row closes 10101 and one books the net on the target 40101.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {note}), 2);
    // Amounts are stored in ten-thousandths: 2500 becomes 25000000. A debit balance is closed by a
    // credit carrying the line's DebitDesc.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ? AND LedgerCode = '10101' "
                             "AND Credit_Amount = 25000000 AND Description = 'بد'"),
              {note}),
        1);
    closeWindow(w);
}

// The views take the menu item's rights; the server refuses what they do not grant by itself.
TEST_P(ClosingWindowTest, TheViewsTakeTheRightsOfTheMenuItem) {
    // Enabled and edit only, without add or delete. The rights are stored before the login and the
    // opening of the window.
    grantAccountants("mnu26", 1, 0, 1, 0);
    logIn(2);
    auto* w = openWindow<frmClosingYear>("mnu26");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->masterView()->AccessRight(), CDataView::AccessEnabled | CDataView::AccessEdit);
    EXPECT_EQ(w->detailView()->AccessRight(), CDataView::AccessEnabled | CDataView::AccessEdit);
    EXPECT_FALSE(w->masterView()->AddNew());
    QVariantList v{QStringLiteral("بي اجازه"), yearId(1405), 0, QVariant()};
    // Calls the procedure directly, past the view that has just refused to add, to show that the
    // server checks the right itself.
    EXPECT_EQ(gMainConn->ExecSP(QStringLiteral("Insert_ClosingYearMaster"), v), CConnection::kCallFailed);
    gMainConn->ClearErrors();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ClosingYearMaster")), 0);
    closeWindow(w);
}

// TEST_P bodies run only once their suite is instantiated, which this line does.
DAFTAR_ENGINES(ClosingWindowTest);

} // namespace
