/*
 * Drives the list of older notes as its user does: rows are marked with select(), answers are
 * queued in boxes, a button is clicked, and then the box texts, the database, the audit rows and
 * the grid are compared. Answers have to be queued before the click, because the boxes come up
 * while it is being handled. The fixture supplies three balanced notes, an unbalanced one and one
 * without rows.
 */
#include "tests/vouchers/OlderNotesFixture.h"

#include <gtest/gtest.h>
#include <QPushButton>

using namespace vouchers;

namespace {

using NoteListWindowTest = OlderNotesFixture;

TEST_P(NoteListWindowTest, ListsOnlyTheNotesInSixteenColumns) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->mastergrid->Cols(), 16);
    EXPECT_EQ(column(ColId),
              (QStringList{notes[0].id.toString(), notes[1].id.toString(), notes[2].id.toString(),
                           unbalanced.id.toString(), empty.id.toString()}));
    EXPECT_EQ(column(ColCredit).value(3), QStringLiteral("2000"));
    // An empty range says nothing.
    list->JalaliDateControl1->setText(yy() + QStringLiteral("1201"));
    list->Refresh_c->click();
    EXPECT_TRUE(boxTexts().isEmpty());
    // With no row in the list there is nothing to open, so Edit goes off, while searching does not
    // depend on a row.
    EXPECT_FALSE(list->Edit_c->isEnabled());
    EXPECT_TRUE(list->search_c->isEnabled());
}

TEST_P(NoteListWindowTest, DeleteIsOneTransactionAuditedByTemporaryNumber) {
    ASSERT_NE(list, nullptr);
    // A note the server refuses (a final number) takes back every delete of the batch, naming it.
    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 7 WHERE Uniqueid = ?"), {notes[2].id});
    select({notes[0], notes[1], notes[2]});
    // Deleting asks twice, so two answers are queued; the second run below checks both questions
    // by their text.
    boxes->answer(mb::Yes);
    boxes->answer(mb::Yes);
    list->CmdDocDelete->click();
    EXPECT_EQ(boxTexts().last(),
              QStringLiteral("امكان حذف سند ") + notes[2].number + QStringLiteral(" وجود ندارد"));
    // All five notes are still there: the three marked ones, the unbalanced one and the empty one.
    // The two deletable notes of the batch were kept along with the refused one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Note = 1")), 5);
    EXPECT_TRUE(audited(QStringLiteral("DELETE")).isEmpty());

    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = NULL WHERE Uniqueid = ?"),
                {notes[2].id});
    // Without this the texts of the refused run would still be in the list compared below.
    boxes->script().shown.clear();
    select({notes[0], notes[1], notes[2]});
    boxes->answer(mb::Yes);
    boxes->answer(mb::Yes);
    list->CmdDocDelete->click();
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("اسناد انتخاب شده با كليه اطلاعات آن حذف شود؟"),
                                       QStringLiteral("مطمئنيد اسناد حذف شوند؟"),
                                       QStringLiteral("اسناد انتخابي با موفقيت حذف شدند")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Note = 1")), 2);
    // The numbers are compared as sorted text, so the test does not depend on the order in which
    // the batch was deleted.
    QStringList numbers{notes[0].number, notes[1].number, notes[2].number};
    numbers.sort();
    EXPECT_EQ(audited(QStringLiteral("DELETE")), numbers);
    EXPECT_EQ(column(ColId), (QStringList{unbalanced.id.toString(), empty.id.toString()}));
}

TEST_P(NoteListWindowTest, DeleteDoesNothingInAClosedYear) {
    ASSERT_NE(list, nullptr);
    // The flag is a global that later tests would see, so it is put back right after the click,
    // before any check.
    gYearClosed = true;
    select({notes[0]});
    list->CmdDocDelete->click();
    gYearClosed = false;
    // No question was shown either, so the closed year stops the deletion before it asks for
    // confirmation.
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_EQ(note(notes[0]), 1);
}

TEST_P(NoteListWindowTest, OnlyBalancedNotesWithRowsLeaveTheNoteState) {
    ASSERT_NE(list, nullptr);
    select({notes[0], unbalanced, empty, notes[1]});
    // Only the opening question needs an answer; the three boxes after it just inform.
    boxes->answer(mb::Yes);
    list->cmdNote->click();
    const QString staysTail = QStringLiteral(" بالانس نمي باشد.") + QStringLiteral("\r\n") +
                              QStringLiteral("فقط اسناد بالانس از يادداشت خارج مي شوند.");
    const QStringList texts = boxTexts();
    // One question, one refusal for each of the two notes that stay, and the closing message. The
    // notes that cannot leave do not hold back the two that can.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[1], QStringLiteral("سند ") + unbalanced.number + staysTail);
    EXPECT_EQ(texts[2], QStringLiteral("سند ") + empty.number + staysTail);
    EXPECT_TRUE(texts[3].startsWith(QStringLiteral("تمام اسناد انتخابي بالانس از وضعيت يادداشت خارج شدند.")));
    EXPECT_EQ(note(notes[0]), 0);
    EXPECT_EQ(note(notes[1]), 0);
    EXPECT_EQ(note(unbalanced), 1);
    EXPECT_EQ(note(empty), 1);
    QStringList numbers{notes[0].number, notes[1].number};
    numbers.sort();
    EXPECT_EQ(audited(QStringLiteral("UPDATE")), numbers);
    EXPECT_EQ(column(ColId),
              (QStringList{notes[2].id.toString(), unbalanced.id.toString(), empty.id.toString()}));
}

TEST_P(NoteListWindowTest, AFailedAuditKeepsEveryNoteANote) {
    ASSERT_NE(list, nullptr);
    // Renaming the audit table from a second connection makes the audit insert fail while the
    // window's own connection stays usable.
    auto other = open();
    ASSERT_TRUE(other->Execute(QStringLiteral("ALTER TABLE UserAction RENAME TO UserActionAway")));
    select({notes[0], notes[1]});
    boxes->answer(mb::Yes);
    list->cmdNote->click();
    // The table gets its name back before the checks, so that the database is whole again even if
    // one of them fails.
    ASSERT_TRUE(other->Execute(QStringLiteral("ALTER TABLE UserActionAway RENAME TO UserAction")));
    EXPECT_EQ(boxTexts().last(), QStringLiteral("عمليات لغو گرديد.") + QStringLiteral("\r\n") +
                                     QStringLiteral("خطا در درج اطلاعات."));
    // The change of state is undone together with the failed audit row, so no note leaves the note
    // state unrecorded.
    EXPECT_EQ(note(notes[0]), 1);
    EXPECT_EQ(note(notes[1]), 1);
}

TEST_P(NoteListWindowTest, PrintsWithoutAMarkEveryNoteOfTheRangeAsNotes) {
    ASSERT_NE(list, nullptr);
    list->mastergrid->clearSelection();
    boxes->answer(mb::Yes);
    list->CmdDocPrint->click();
    const QList<report::ReportViewer*> shown = previews();
    ASSERT_EQ(shown.size(), 1);
    QStringList numbers = printed(shown.first(), QStringLiteral("Field54"));
    // The number is printed more than once for a note, so repeats are removed before the
    // comparison. The empty note is absent because it has no rows to print.
    numbers.removeDuplicates();
    // The notes with rows, never the voucher.
    EXPECT_EQ(numbers, (QStringList{notes[0].number, notes[1].number, notes[2].number, unbalanced.number}));
    for (const QString& subtitle : printed(shown.first(), QStringLiteral("Label2")))
        EXPECT_EQ(subtitle, QStringLiteral("سند يادداشت"));
    closePreviews();
}

DAFTAR_ENGINES(NoteListWindowTest);

} // namespace
