/*
 * Drives the note window's list and head panel as a user would and checks the result in the grid,
 * the message boxes and the database. Most tests change the stored heads first, open the window
 * through openFor and then act through its buttons, keys or the head view, since the window shows
 * a later change only once it reads again. The boxes are scripted: answers are queued before the
 * click that asks for them, and the texts shown are compared exactly or by their position. Each
 * test runs on the database engines that DAFTAR_ENGINES names.
 */
#include "base/JalaliCalendar.h"
#include "notes/NoteWindows.h"
#include "notes/window/frmDocInsert_.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/DataCombo.h"
#include "server/core/SessionViews.h"
#include "tests/notes/NoteWindowFixture.h"
#include "vouchers/prints/VoucherPrintRules.h"
#include "vouchers/prints/VoucherPrints.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using NoteWindowTest = NoteWindowFixture;

// Three of the six heads stay out for user 2: own2OtherType for its type, own1 because user 1
// grants nothing, and archived for its CONF_AD.
TEST_P(NoteWindowTest, UserOutsideTheAdministratorGroupSeesOwnAndGrantedHeadsOfGrantedTypes) {
    frmDocInsert_* w = openFor(2);
    ASSERT_NE(w, nullptr);
    // Each head once, though user 3 is granted to two users.
    EXPECT_EQ(listed(*w), (QStringList{id(own2), id(granted3), id(note2)}));
    EXPECT_EQ(w->vsFlxM->TextMatrix(1, 1), QStringLiteral("0"));

    struct Case {
        int option;
        QStringList expected;
    };
    // Option 0 lists the vouchers, 1 the notes and 2 both. The click alone has to read the list
    // again, as no refresh follows it.
    for (const Case& c : {Case{0, {id(own2), id(granted3)}}, Case{1, {id(note2)}},
                          Case{2, {id(own2), id(granted3), id(note2)}}}) {
        SCOPED_TRACE(c.option);
        w->optNote[c.option]->click();
        EXPECT_EQ(listed(*w), c.expected);
    }

    // Every mark set, then cleared by a refresh.
    w->cmdAll->click();
    EXPECT_EQ(w->vsFlxM->TextMatrix(2, 1), QStringLiteral("1"));
    w->cmdRefresh->click();
    EXPECT_EQ(w->vsFlxM->TextMatrix(2, 1), QStringLiteral("0"));

    // An empty range says so.
    w->JalaliDateControl1->setText(QStringLiteral("051201"));
    w->cmdRefresh->click();
    EXPECT_EQ(w->vsFlxM->DataRows(), 0);
    // The exact list also shows that none of the earlier refreshes and option clicks raised a box.
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("اطلاعاتي براي نمايش وجود ندارد.")}));
}

TEST_P(NoteWindowTest, AdministratorGroupSeesEveryHeadOfTheRangeNotArchived) {
    frmDocInsert_* w = openFor(1);
    ASSERT_NE(w, nullptr);
    // User 1 sees the head of type 2 and heads of other owners; just the archived one is missing.
    EXPECT_EQ(listed(*w), (QStringList{id(own2), id(own2OtherType), id(granted3), id(own1), id(note2)}));
}

// A new head saved from the panel is a note of the user, its number 0 the next free one.
// The list's totals are those of the current head, exact and grouped.
TEST_P(NoteWindowTest, TheTotalsAreTheCurrentHeads) {
    // Amounts are stored in ten-thousandths of a rial, so 12345670000 is 1,234,567.
    db->Execute(QStringLiteral("UPDATE AccountDetail SET Debit_Amount = 12345670000 WHERE masterid = ? AND "
                               "Debit_Amount > 0"),
                {own2});
    frmDocInsert_* w = openFor(2);
    ASSERT_NE(w, nullptr);
    for (int r = w->vsFlxM->FixedRows(); r < w->vsFlxM->Rows(); ++r)
        if (w->vsFlxM->TextMatrix(r, 2) == id(own2)) w->vsFlxM->setRow(r);
    // Lets whatever the row change has queued run before the labels are read.
    QApplication::processEvents();
    struct Case {
        const char* what;
        QVariant head;
        const char *debit, *credit, *left, *side;
    };
    // The first head leaves 1,234,567 - 2,500 = 1232067 on the debit side. The last has a credit
    // of 2500.5, which the total shows rounded as 2,501, while the difference keeps the exact 0.5.
    // A balanced head names no side.
    const Case cases[] = {
        {"the current head", QVariant(), "1,234,567", "2,500", "1232067", "بدهكار"},
        {"a balanced head", granted3, "2,500", "2,500", "0", ""},
        {"more credit, in part of a rial", own2OtherType, "2,500", "2,501", "0.5", "بستانكار"},
    };
    // Changed after the window was opened, so the totals have to come from the database and not
    // from something read earlier. The list of user 2 does not hold this head; ShowArticlesSum
    // goes by the id it is given.
    db->Execute(QStringLiteral("UPDATE AccountDetail SET Credit_Amount = 25005000 WHERE masterid = ? AND "
                               "Credit_Amount > 0"),
                {own2OtherType});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case makes no call: its labels have to be filled by the selection of the row
        // above.
        if (c.head.isValid()) w->ShowArticlesSum(id(c.head));
        for (QLabel* l : {w->majorlbl1, w->majorlbl})
            EXPECT_EQ(l->text(), QString::fromUtf8(c.debit));
        for (QLabel* l : {w->minorlbl1, w->minorlbl})
            EXPECT_EQ(l->text(), QString::fromUtf8(c.credit));
        EXPECT_EQ(w->lblRem->text(), QString::fromUtf8(c.left));
        EXPECT_EQ(w->lblLeft->text(), QString::fromUtf8(c.side));
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// A click on the mark column of a head toggles its mark, and the fetch of that head keeps it; a
// click elsewhere only moves to the head.
TEST_P(NoteWindowTest, AClickOnTheMarkColumnTogglesItAndTheHeadsFetchKeepsIt) {
    frmDocInsert_* w = openFor(2);
    ASSERT_NE(w, nullptr);
    FlexGrid* g = w->vsFlxM;
    ASSERT_EQ(g->DataRows(), 3);
    // A real mouse click in the middle of the cell, so that the grid itself works out the row and
    // column; the pending events run before the marks are read.
    auto click = [&](int row, int col) {
        const QRect cell = g->visualRect(g->indexOf(row, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    };
    // The marks from top to bottom as one text: 001 means that only the third row is marked.
    auto marks = [&] {
        QString m;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            m += g->TextMatrix(r, 1);
        return m;
    };
    click(2, 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(marks(), QStringLiteral("000"));
    // This click changes the current row and sets the mark at once, so the fetch of the newly
    // chosen head must not wipe it.
    click(3, 1);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(marks(), QStringLiteral("001"));
    // Reading the head again rewrites its row.
    w->headView()->FetchCurRecord();
    EXPECT_EQ(marks(), QStringLiteral("001"));
    click(1, 1);
    EXPECT_EQ(marks(), QStringLiteral("101"));
    click(3, 1);
    EXPECT_EQ(marks(), QStringLiteral("100"));
    // A cleared mark has to survive the fetch as well, or a head once marked would come back
    // marked.
    w->headView()->FetchCurRecord();
    EXPECT_EQ(marks(), QStringLiteral("100"));
}

// Enter in a date box moves on as Tab does; F5 reads the list again.
TEST_P(NoteWindowTest, EnterInADateBoxMovesOnAndF5ReadsTheListAgain) {
    frmDocInsert_* w = openFor(2);
    ASSERT_NE(w, nullptr);
    // Qt reports a focus widget only while one of the application's windows is active.
    QApplication::setActiveWindow(window.get());
    w->JalaliDateControl1->setFocus();
    QWidget* before = QApplication::focusWidget();
    // The focus lands on a widget inside the date control, not on the control itself, and the key
    // has to be sent to that inner widget.
    ASSERT_TRUE(before && w->JalaliDateControl1->isAncestorOf(before));
    QTest::keyClick(before, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), before);
    // Stored behind the window's back: the list keeps its 3 rows until F5 makes them 4.
    const QVariant added = head(2, QStringLiteral("050113"));
    EXPECT_EQ(w->vsFlxM->DataRows(), 3);
    // Sent to whichever widget Enter moved to, so F5 has to work away from the date box too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(w->vsFlxM->DataRows(), 4);
    EXPECT_EQ(listed(*w).last(), id(added));
}

// Choosing a standard description writes it over the head's description.
TEST_P(NoteWindowTest, StandardDescriptionReplacesTheDescription) {
    db->Execute(QStringLiteral("INSERT INTO MasterDocDsc (MDocDsc) VALUES ('خريد كالا'), ('فروش كالا')"));
    frmDocInsert_* w = openFor(2);
    ASSERT_NE(w, nullptr);
    w->SSTab1->setCurrentIndex(1);
    CDataView* v = w->headView();
    ASSERT_TRUE(v->Edit());
    // One entry for each stored description, with no blank one added.
    EXPECT_EQ(w->cmbMDocDsc->count(), count(QStringLiteral("SELECT COUNT(*) FROM MasterDocDsc")));
    v->Fields().Item(QStringLiteral("Description"))->setValue(QStringLiteral("شرح نوشته"));
    // Focus, choice and leaving the combo follow in the order of a user's hand. The text set
    // before is replaced, not added to.
    w->cmbMDocDsc->setFocus();
    w->cmbMDocDsc->setBoundText(QStringLiteral("فروش كالا"));
    w->txtDescription->setFocus();
    EXPECT_EQ(w->txtDescription->text(), QStringLiteral("فروش كالا"));
    ASSERT_TRUE(v->Save()) << boxTexts().join(QLatin1Char('|')).toStdString();
    // Read from the table, because the text box could show the choice without the field behind it
    // having taken it.
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT Description FROM AccountMaster WHERE Uniqueid = ?"), {own2})
                  .toString(),
              QStringLiteral("فروش كالا"));
}

// Leaving the note state: a balanced note in whole rials becomes a voucher; a note of 1000.5 on each
// side stays one, and a note without rows too, both named; a marked voucher is passed over.
TEST_P(NoteWindowTest, OnlyBalancedNotesInWholeRialsLeaveTheNoteState) {
    const QVariant fractional = head(2, QStringLiteral("050111"));
    // 10005000 is 1000.5 rials. The CASE leaves the zero side of each row at zero, so the head
    // still has one debit row and one credit row, equal but not whole.
    db->Execute(
        QStringLiteral("UPDATE AccountDetail SET Debit_Amount = CASE WHEN Debit_Amount > 0 THEN "
                       "10005000 ELSE 0 END, Credit_Amount = CASE WHEN Credit_Amount > 0 THEN 10005000 "
                       "ELSE 0 END WHERE masterid = ?"),
        {fractional});
    const QVariant empty = head(2, QStringLiteral("050112"));
    db->Execute(QStringLiteral("DELETE FROM AccountDetail WHERE masterid = ?"), {empty});
    db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid IN (?, ?)"),
                {fractional, empty});
    auto number = [&](const QVariant& id) {
        return db
            ->Scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Uniqueid = ?"), {id})
            .toString();
    };
    auto note = [&](const QVariant& id) {
        return db->Scalar(QStringLiteral("SELECT Note FROM AccountMaster WHERE Uniqueid = ?"), {id}).toInt();
    };
    // The administrator's list is needed here, as own1 would not be listed for user 2.
    frmDocInsert_* w = openFor(1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->cmdChangeStatus->isEnabled());
    for (int r = w->vsFlxM->FixedRows(); r < w->vsFlxM->Rows(); ++r) {
        const QString listedId = w->vsFlxM->TextMatrix(r, 2);
        if (listedId == id(note2) || listedId == id(fractional) || listedId == id(empty) ||
            listedId == id(own1))
            w->vsFlxM->setTextMatrix(r, 1, QStringLiteral("1"));
    }
    w->cmdChangeStatus->click();
    EXPECT_EQ(note(note2), 0);
    EXPECT_EQ(note(fractional), 1);
    EXPECT_EQ(note(empty), 1);
    EXPECT_EQ(note(own1), 0);
    // One box carries both groups, parted by a carriage return. The number of own1 is in neither,
    // since a head that is already a voucher is no failure.
    EXPECT_EQ(boxTexts(),
              QStringList{QStringLiteral("سندهاي ") + number(fractional) + QStringLiteral(" ") +
                          QStringLiteral(" بالانس نمي باشند و فقط سند بالانس از يادداشت خارج مي شود ") +
                          QStringLiteral("\r") + QStringLiteral(" سندهاي ") + number(empty) +
                          QStringLiteral(" ") + QStringLiteral(" فاقد ارتيكل مي باشند")});
    // The list was read again: every mark is cleared.
    for (int r = w->vsFlxM->FixedRows(); r < w->vsFlxM->Rows(); ++r)
        EXPECT_EQ(w->vsFlxM->TextMatrix(r, 1), QStringLiteral("0"));
}

// Deleting marked heads is all or nothing: three go in one transaction with an audit row each, keyed
// by the head's id; with a reviewed one among them nothing goes and its number is named.
TEST_P(NoteWindowTest, MarkedHeadsAreDeletedAllOrNone) {
    frmDocInsert_* w = openFor(1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->CmdDocDelete->isVisible());
    // Hides the fixture's mark() and differs from it: it sets marks but clears none, so a refresh
    // has to come before it is used again.
    auto mark = [&](const QList<QVariant>& ids) {
        for (int r = w->vsFlxM->FixedRows(); r < w->vsFlxM->Rows(); ++r)
            for (const QVariant& v : ids)
                if (w->vsFlxM->TextMatrix(r, 2) == id(v)) w->vsFlxM->setTextMatrix(r, 1, QStringLiteral("1"));
    };
    auto heads = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster")); };
    auto deletions = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'DELETE'"));
    };
    const int before = heads();
    // Reviewed before the refresh below, so the list is read with the review in place.
    db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1, IN_date = '050110' WHERE Uniqueid = ?"),
                {granted3});
    const QString reviewedNumber =
        db->Scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Uniqueid = ?"), {granted3})
            .toString();
    w->cmdRefresh->click();
    boxes->script().shown.clear();
    mark({own2, granted3, own1});
    // The deletion asks twice, so both answers are queued before the click. The questions take
    // places 0 and 1 of the texts shown and the outcome is at 2.
    boxes->answer(mb::Yes);
    boxes->answer(mb::Yes);
    w->CmdDocDelete->click();
    // own2 and own1 could have gone by themselves; the one reviewed head keeps them too, and no
    // audit row is left behind.
    EXPECT_EQ(heads(), before);
    EXPECT_EQ(deletions(), 0);
    EXPECT_EQ(boxTexts().value(2),
              QStringLiteral("امكان حذف سند ") + reviewedNumber + QStringLiteral(" وجود ندارد"));

    boxes->script().shown.clear();
    // Takes off the marks of the first attempt, above all the one on granted3, which would block
    // this deletion as well.
    w->cmdRefresh->click();
    boxes->script().shown.clear();
    mark({own2, note2, own1});
    boxes->answer(mb::Yes);
    boxes->answer(mb::Yes);
    w->CmdDocDelete->click();
    EXPECT_EQ(heads(), before - 3);
    // AccNumber holds the head's id here, not its temporary number.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'DELETE' AND AccNumber IN "
                             "('%1', '%2', '%3')")
                  .arg(id(own2), id(note2), id(own1))),
        3);
    EXPECT_EQ(boxTexts().value(2), QStringLiteral("اسناد انتخابي با موفقيت حذف شدند"));
}

TEST_P(NoteWindowTest, NewHeadWithNumberZeroTakesTheNextNumber) {
    frmDocInsert_* w = openFor(2);
    ASSERT_NE(w, nullptr);
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster"));
    // Cast to a number before the maximum is taken, because as text 9 would rank above 10.
    const QString last =
        db->Scalar(QStringLiteral("SELECT MAX(CAST(ACC_DOC_TEMP_NO AS INTEGER)) FROM AccountMaster"))
            .toString();
    w->SSTab1->setCurrentIndex(1);
    CDataView* v = w->headView();
    ASSERT_TRUE(v->AddNew());
    // The note flag and the server's fields are shown, not typed.
    EXPECT_TRUE(w->txtCONF_IN->isReadOnly());
    EXPECT_TRUE(w->txtACC_DOC_NO->isReadOnly());
    const bool note = w->chkNote->isChecked();
    // Neither the mouse nor the space bar may change the note flag.
    QTest::mouseClick(w->chkNote, Qt::LeftButton);
    QTest::keyClick(w->chkNote, Qt::Key_Space);
    EXPECT_EQ(w->chkNote->isChecked(), note);
    // The 0 stands until the save, which puts the next number in its place.
    EXPECT_EQ(v->Fields().Item(QStringLiteral("ACC_DOC_TEMP_NO"))->Value().toString(), QStringLiteral("0"));
    // Today's date by default, typed over with a day of the year.
    EXPECT_EQ(v->Fields().Item(QStringLiteral("ISSUE_DATE"))->Value().toString(), GetTodayShamsi());
    v->Fields().Item(QStringLiteral("ISSUE_DATE"))->setValue(QStringLiteral("05/01/11"));
    v->Fields().Item(QStringLiteral("Description"))->setValue(QStringLiteral("يادداشت تازه"));
    ASSERT_TRUE(v->Save()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster")), before + 1);
    Recordset r = db->OpenRecordset(QStringLiteral("SELECT ACC_DOC_TEMP_NO, Note, userid, Description FROM "
                                                   "AccountMaster WHERE Description = 'يادداشت تازه'"));
    // One above the highest number there was before the save.
    EXPECT_EQ(r.Fields(0).toString(), QString::number(last.toLongLong() + 1));
    EXPECT_EQ(r.Fields(1).toInt(), 1);
    EXPECT_EQ(r.Fields(2).toInt(), 2);

    // A change goes through on the version read; a head of a closed date is refused and kept.
    ASSERT_TRUE(v->Edit());
    v->Fields().Item(QStringLiteral("Description"))->setValue(QStringLiteral("اصلاح شده"));
    ASSERT_TRUE(v->Save()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Description = 'اصلاح شده'")), 1);
    boxes->script().shown.clear();
    ASSERT_TRUE(v->Edit());
    // No month has a day 40, so the save is refused; the stored date stays 050111, the form in
    // which 05/01/11 was written.
    v->Fields().Item(QStringLiteral("ISSUE_DATE"))->setValue(QStringLiteral("05/12/40"));
    EXPECT_FALSE(v->Save());
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("تاريخ سند درست وارد نشده است")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE ISSUE_DATE = '050111'")), 1);
}

// The checks before a save: each refusal is told in the words of its check and nothing is written.
TEST_P(NoteWindowTest, HeadChecksBeforeSaveRefuseWithTheirMessage) {
    // Makes a description compulsory; it is set before the window opens, which has to show it in
    // mSanadDescRequired.
    setPreference(QStringLiteral("SanadDesc"), QStringLiteral("y"));
    // A final number on own1, dated 05/01/08, closes the days before it: 05/01/07 below is refused
    // for that.
    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 1 WHERE Uniqueid = ?"), {own1});
    frmDocInsert_* w = openFor(2);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->mSanadDescRequired);
    struct Case {
        const char* date;
        const char* description;
        QStringList shown;
        // With 0 the head asks for the next free number, so cases that leave it out are not
        // refused for their number.
        const char* number = "0";
    };
    const QString dateRefused = QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد");
    const QString badNumber = QStringLiteral("شماره موقت بايد عددي از 1 تا 2147483647 باشد");
    // Each case breaks one check: month 12 has no day 31, 04/12/20 is of 1404 and not 1405, a
    // single space counts as no description, and 2147483648 is one more than a signed 32-bit
    // integer holds.
    const Case cases[] = {
        {"", "شرح", {}}, // no date: refused without a word
        {"05/12/31", "شرح", {QStringLiteral("تاريخ سند درست وارد نشده است")}},
        {"04/12/20", "شرح", {QStringLiteral("تاريخ سند با سال سيستم مغاير است")}},
        {"05/01/12", " ", {QStringLiteral("شرح سند وارد نشده است")}},
        {"05/01/07", "شرح", {dateRefused}}, // before the last final voucher
        {"05/01/12", "شرح", {badNumber}, "12a"},
        {"05/01/12", "شرح", {badNumber}, "2147483648"},
    };
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster"));
    w->SSTab1->setCurrentIndex(1);
    CDataView* v = w->headView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        boxes->script().shown.clear();
        // Only the first case starts a new head. A refused save leaves the view adding, so the
        // later cases type over the same one.
        if (v->State() == CDataView::stBrowse) {
            ASSERT_TRUE(v->AddNew());
        }
        v->Fields().Item(QStringLiteral("ISSUE_DATE"))->setValue(QString::fromLatin1(c.date));
        v->Fields().Item(QStringLiteral("Description"))->setValue(QString::fromUtf8(c.description));
        v->Fields().Item(QStringLiteral("ACC_DOC_TEMP_NO"))->setValue(QString::fromLatin1(c.number));
        EXPECT_FALSE(v->Save());
        // The refused number stays in the box as typed, letters included.
        EXPECT_EQ(w->txtACC_DOC_TEMP_NO->text(), QString::fromLatin1(c.number));
        EXPECT_EQ(boxTexts(), c.shown);
        EXPECT_EQ(v->State(), CDataView::stAdding); // what was typed stays
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster")), before);
    }
}

// A reviewed head, or another user's head without an edit grant, cannot be edited from the panel.
TEST_P(NoteWindowTest, HeadThatMayNotBeChangedIsRefusedForEditing) {
    // Takes the right to edit from user 2's grant but leaves the grant, so user 3's head is still
    // listed.
    db->Execute(QStringLiteral("UPDATE AccessToOtherDocs SET Access = 0 WHERE MasterUserid = 2"));
    frmDocInsert_* w = openFor(2);
    ASSERT_NE(w, nullptr);
    w->vsFlxM->setRow(2); // user 3's head
    EXPECT_EQ(w->vsFlxM->TextMatrix(2, 2), id(granted3));
    EXPECT_FALSE(w->mHeadEditable);
    EXPECT_FALSE(w->headView()->Edit());
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("اين سند قابل ويرايش نمي باشد")}));
    // The flag belongs to the current head, so moving to the user's own head has to set it again.
    w->vsFlxM->setRow(1);
    EXPECT_TRUE(w->mHeadEditable);
}

// The print shows the marked heads, notes and vouchers alike, in the layout of the setting.
TEST_P(NoteWindowTest, PrintShowsTheMarkedHeadsInTheLayoutOfTheSetting) {
    frmDocInsert_* w = openFor(2);
    ASSERT_NE(w, nullptr);
    QStringList both{numberOf(own2), numberOf(note2)};
    // Sorted as text, like the numbers read from the preview.
    both.sort();
    struct Case {
        const char* what;
        bool present;
        const char* sanadRepType;
        QList<QVariant> marked;
        const char* layout;
        QStringList numbers;
    };
    // Only the setting 1 picks docreport; a missing or blank one falls to rptMDocIns. With no mark
    // a preview still opens, but with no number in it.
    const Case cases[] = {
        {"no setting", false, "", {own2, note2}, "rptMDocIns", both},
        {"blank", true, " ", {own2, note2}, "rptMDocIns", both},
        {"1", true, "1", {own2, note2}, "docreport", both},
        {"no mark", false, "", {}, "rptMDocIns", {}},
        {"no mark, 1", true, "1", {}, "docreport", {}},
    };
    for (int button = 0; button < 2; ++button)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", button " << button);
            // Changed while the window is open, so the setting has to be read at each print and
            // not just once.
            setPreference(QStringLiteral("SanadRepType"), QString::fromLatin1(c.sanadRepType), c.present);
            const bool docreport = QLatin1String(c.layout) == QLatin1String("docreport");
            // The docreport layout asks about the order first, so its answer is queued before the
            // click. Clearing the shown texts below leaves that answer in place.
            if (docreport) boxes->answer(mb::Yes);
            boxes->script().shown.clear();
            // Also clears the marks of the case before, which would otherwise be printed with
            // these.
            mark(*w, c.marked);
            w->CmdDocPrint[button]->click();
            const QList<report::ReportViewer*> opened = previews();
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.first()->report().name, QString::fromLatin1(c.layout));
            EXPECT_EQ(printedNumbers(opened.first()), c.numbers);
            EXPECT_EQ(boxTexts(), docreport ? QStringList{vouchers::prints::kSortQuestion} : QStringList());
            // Closed each time, as the next case expects to find exactly one preview.
            closePreviews();
        }
    // Without a current head nothing is printed.
    w->JalaliDateControl1->setText(QStringLiteral("051201"));
    // No head is dated 05/12/01 or later, so the list is empty and there is no current head.
    w->cmdRefresh->click();
    w->CmdDocPrint[0]->click();
    EXPECT_TRUE(previews().isEmpty());
}

// Two clients of one user print at the same time, each its own marked heads.
TEST_P(NoteWindowTest, TwoClientsOfOneUserEachPrintTheirOwnMarkedHeads) {
    frmDocInsert_* first = openFor(2);
    ASSERT_NE(first, nullptr);
    // The second client: a window of its own on a connection of its own, for the same user.
    std::unique_ptr<CConnection> other = open();
    setTestSession(*other, 2, QStringLiteral("حسابداران"), 1405);
    server::createSessionViews(serverSession(*other), 1);
    // The windows reach the database through gMainConn, so a client acts only while its own
    // connection is swapped in. The swaps come in pairs: after each second one gMainConn is the
    // first client's again.
    std::swap(gMainConn, other);
    auto second = std::make_unique<frmDocInsert_>();
    second->setAttribute(Qt::WA_DeleteOnClose, false);
    second->load();
    second->JalaliDateControl1->setText(QStringLiteral("050101"));
    second->JalaliDateControl2->setText(QStringLiteral("051229"));
    second->cmdRefresh->click();
    mark(*second, {granted3});
    std::swap(gMainConn, other);
    // Marked after the second client's head, so marks kept for the user and not for the client
    // would mix the two prints.
    mark(*first, {own2, note2});

    first->CmdDocPrint[0]->click();
    std::swap(gMainConn, other);
    second->CmdDocPrint[0]->click();
    std::swap(gMainConn, other);
    QList<report::ReportViewer*> opened = previews();
    ASSERT_EQ(opened.size(), 2) << boxTexts().join(" | ").toStdString();
    QStringList mine{numberOf(own2), numberOf(note2)};
    mine.sort();
    QList<QStringList> got{printedNumbers(opened[0]), printedNumbers(opened[1])};
    // The previews may come in either order; sorting by length puts the one with a single number
    // first.
    std::sort(got.begin(), got.end(),
              [](const QStringList& a, const QStringList& b) { return a.size() < b.size(); });
    EXPECT_EQ(got[0], QStringList{numberOf(granted3)});
    EXPECT_EQ(got[1], mine);
    closePreviews();
    // The second window is destroyed while its own connection is current, and the first one is put
    // back for the teardown.
    std::swap(gMainConn, other);
    second.reset();
    std::swap(gMainConn, other);
}

DAFTAR_ENGINES(NoteWindowTest);

} // namespace
