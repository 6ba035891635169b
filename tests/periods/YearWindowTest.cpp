/*
 * Drives the fiscal-year window through its data view and checks the rules for deleting, closing
 * and adding a year. The tests find a row with selectYear, change it with field and setClosed,
 * then compare the message texts with the rows of FinantialYear. Where a rule must hold without
 * the window too, the server procedure is called directly through gMainConn. The fixture's box
 * script gathers messages, so a test clears it before the steps whose messages it compares. A
 * refused save keeps the typed row in edit until Abort ends it.
 */
#include "periods/windows/frmYears.h"
#include "platform/grid/FlexGrid.h"
#include "server/api/FiscalYears.h"
#include "tests/periods/PeriodWindowFixture.h"

namespace {

using YearWindowTest = PeriodWindowFixture;

// Both refusals carry the number of heads in the way, so they match only while the year being
// closed holds exactly one such head.
const QString kNoteRefusal =
    QStringLiteral("در سال مالي تعداد1 سند يادداشت وجود دارد نمي توانيد سال را ببنديد");
const QString kTemporaryRefusal =
    QStringLiteral("در سال مالي تعداد1 سند نهايي نشده وجود دارد نمي توانيد سال را ببنديد");

// Makes the grid row of that year the current one.
void selectYear(frmYears& w, int year) {
    FlexGrid* g = w.view()->Grid();
    const int col = g->ColIndex(QStringLiteral("YearValue"));
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, col) == QString::number(year)) {
            g->setRow(r);
            // Events queued by the row change are handled here, before the caller edits or deletes
            // the row.
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no row of " << year;
}

CField* field(frmYears& w, const char* name) {
    return w.view()->Fields().Item(QString::fromLatin1(name));
}

// Ticks or clears the closed flag of a year and saves; true when saved.
bool setClosed(frmYears& w, int year, bool closed) {
    selectYear(w, year);
    // Edit has to come before the field is set. After a refused save the tests call Abort before
    // they go on.
    EXPECT_TRUE(w.view()->Edit());
    field(w, "YearOff")->setValue(closed ? 1 : 0);
    return w.view()->Save();
}

// 1404 holds a note (040105), 1399 a final voucher (990105) and 1403 nothing, so only 1403 may go.
TEST_P(YearWindowTest, AYearWithAnyVoucherHeadIsNotDeletedAndAnEmptyOneIs) {
    headOn(QStringLiteral("040105"), HeadState::Note);
    headOn(QStringLiteral("990105"), HeadState::Final);
    auto* w = openWindow<frmYears>("mnuyear");
    ASSERT_NE(w, nullptr);
    const struct {
        int year;
        bool stays;
    } cases[] = {{1404, true}, {1399, true}, {1403, false}};
    for (const auto& c : cases) {
        boxes->script().shown.clear();
        boxes->answer(mb::Yes);
        selectYear(*w, c.year);
        EXPECT_EQ(w->view()->Delete(), !c.stays) << c.year;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FinantialYear WHERE YearValue = ?"), {c.year}),
                  c.stays ? 1 : 0)
            << c.year;
        // Only the question of the delete itself: a year with vouchers stays without a word.
        EXPECT_EQ(boxes->shown().size(), 1u) << c.year;
    }
    // The server refuses the delete of a year with a note by itself.
    QVariantList args{
        db->Scalar(QStringLiteral("SELECT Uniqueid FROM FinantialYear WHERE YearValue = 1404"))};
    EXPECT_EQ(gMainConn->ExecSP(QStringLiteral("Delete_FinantialYear"), args), CConnection::kCallFailed);
    gMainConn->ClearErrors();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FinantialYear WHERE YearValue = 1404")), 1);
}

TEST_P(YearWindowTest, ClosingIsRefusedWhileTheYearHoldsANoteOrATemporaryVoucherAndClearingReopens) {
    // A note has no final number either, yet only the message about notes appears: that check
    // speaks first.
    headOn(QStringLiteral("040105"), HeadState::Note);
    auto* w = openWindow<frmYears>("mnuyear");
    ASSERT_NE(w, nullptr);
    boxes->script().shown.clear();
    EXPECT_FALSE(setClosed(*w, 1404, true));
    EXPECT_EQ(boxTexts(), QStringList{kNoteRefusal});
    EXPECT_EQ(yearOff(1404), 0);
    EXPECT_TRUE(w->view()->Abort());

    // The server refuses the same save by itself, with the same words.
    const QVariant id =
        db->Scalar(QStringLiteral("SELECT Uniqueid FROM FinantialYear WHERE YearValue = 1404"));
    QVariantList args{id, 1404, 1};
    gMainConn->ClearErrors();
    EXPECT_EQ(gMainConn->ExecSP(QStringLiteral("Update_FinantialYear"), args), CConnection::kCallFailed);
    EXPECT_EQ(gMainConn->FirstErrorText(), kNoteRefusal);
    gMainConn->ClearErrors();

    // The head is no longer a note but still has no ACC_DOC_NO, so it now counts as a temporary
    // voucher and the other refusal applies.
    db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 0"));
    boxes->script().shown.clear();
    EXPECT_FALSE(setClosed(*w, 1404, true));
    EXPECT_EQ(boxTexts(), QStringList{kTemporaryRefusal});
    EXPECT_TRUE(w->view()->Abort());

    // Once every head is final the year closes; clearing the flag opens it again, unchecked.
    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 1"));
    boxes->script().shown.clear();
    EXPECT_TRUE(setClosed(*w, 1404, true));
    EXPECT_EQ(yearOff(1404), 1);
    // The head goes back to the state that refused the close above. Clearing the flag has to pass
    // all the same.
    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = NULL, Note = 1"));
    EXPECT_TRUE(setClosed(*w, 1404, false));
    EXPECT_EQ(yearOff(1404), 0);
    // The boxes were last cleared before the close, so this covers both saves.
    EXPECT_EQ(boxTexts(), QStringList());
}

TEST_P(YearWindowTest, TheYearCloseCountsAreTheNotesAndTheHeadsWithoutAFinalNumber) {
    headOn(QStringLiteral("040105"), HeadState::Note);
    headOn(QStringLiteral("040106"), HeadState::Temporary);
    headOn(QStringLiteral("040107"), HeadState::Final);
    headOn(QStringLiteral("050107"), HeadState::Note);
    QVariantList args{1404, QVariant(), QVariant()};
    ASSERT_EQ(gMainConn->ExecSP(QStringLiteral("YearCloseCounts"), args), 0)
        << gMainConn->FirstErrorText().toStdString();
    // One note in 1404: the one dated 050107 belongs to 1405.
    EXPECT_EQ(args.value(1).toInt(), 1);
    // The note counts here as well: 040105 and 040106 have no final number, while 040107 has one,
    // which makes 2.
    EXPECT_EQ(args.value(2).toInt(), 2);
}

// 1379 and 1480 lie outside the range, 86 is not completed to a full year, a word is no year, and
// 1404 was added by the fixture.
TEST_P(YearWindowTest, AYearValueOutsideTheDatesOrTakenIsRefusedAndStaysTyped) {
    auto* w = openWindow<frmYears>("mnuyear");
    ASSERT_NE(w, nullptr);
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM FinantialYear"));
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {QStringLiteral("1379"), server::fiscalYearRangeMessage()},
        {QStringLiteral("1480"), server::fiscalYearRangeMessage()},
        {QStringLiteral("86"), server::fiscalYearRangeMessage()},
        {QStringLiteral("سال"), server::fiscalYearRangeMessage()},
        {QStringLiteral("1404"), QStringLiteral("سال مالي 1404 قبلا تعريف شده است")},
    };
    for (const auto& c : cases) {
        boxes->script().shown.clear();
        ASSERT_TRUE(w->view()->AddNew());
        field(*w, "YearValue")->setValue(c.typed);
        EXPECT_FALSE(w->view()->Save()) << c.typed.toStdString();
        EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.typed.toStdString();
        // The field keeps the text as typed, so the user can correct it instead of typing it
        // again.
        EXPECT_EQ(field(*w, "YearValue")->Value().toString(), c.typed);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FinantialYear")), before);
        EXPECT_TRUE(w->view()->Abort());
    }
    // Straight to the server, the range is refused all the same.
    QVariantList args{QStringLiteral("1379"), 0, QVariant()};
    EXPECT_EQ(gMainConn->ExecSP(QStringLiteral("Insert_FinantialYear"), args), CConnection::kCallFailed);
    gMainConn->ClearErrors();

    // A free year inside the range is saved, and it is stored open although the test sets only
    // YearValue.
    ASSERT_TRUE(w->view()->AddNew());
    field(*w, "YearValue")->setValue(QStringLiteral("1410"));
    EXPECT_TRUE(w->view()->Save());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM FinantialYear WHERE YearValue = 1410 AND YearOff = 0")),
        1);
}

DAFTAR_ENGINES(YearWindowTest);

} // namespace
