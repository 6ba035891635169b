/*
 * Tests the editor of older notes through the list window that opens it: a new note, an existing
 * one or an imported file is loaded into the editor, its cells are filled, and a button saves or
 * deletes it. The results are read from the message boxes, the database, the grid and the list.
 * The editor is reached through frmAccountdetailn::instance(), which is null once it has closed,
 * so the tests check the pointer before they use it.
 */
#include "platform/grid/DataCombo.h"
#include "tests/vouchers/OlderNotesFixture.h"
#include "vouchers/viewer/frmAccountdetailn.h"
#include "vouchers/voucher/VoucherRows.h"
#include "vouchers/widgets/Frmerrn.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace vouchers;
using namespace vouchers::rows;

namespace {

const QString kNotEditable = QStringLiteral("اين سند قابل ويرايش نمي باشد");

class OlderNoteEditorTest : public OlderNotesFixture {
protected:
    // Makes the note's row the current one and clicks Edit, which opens the list's current row. An
    // id that is not in the list leaves the current row as it was, so another note may open; a
    // test that depends on the right one compares MasterID.
    frmAccountdetailn* openNote(const VoucherDbTest::Saved& v) {
        FlexGrid* g = list->mastergrid;
        // Starts after the header rows, which hold titles and no ids.
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, ColId) == v.id.toString()) g->setRow(r);
        list->Edit_c->click();
        frmAccountdetailn* e = frmAccountdetailn::instance();
        EXPECT_NE(e, nullptr);
        return e;
    }
    static void writeRow(frmAccountdetailn& e, int row, const QString& agent, const QString& debit,
                         const QString& credit) {
        FlexGrid* g = e.MSHFlexGrid1;
        // Row numbers start at 1 below the header, so writing row 2 needs at least 3 grid rows.
        if (g->Rows() <= row) g->setRows(row + 1);
        g->setTextMatrix(row, Counter, QString::number(row));
        // The codes as the user enters them: through the cell checks, which set the row's flags.
        g->setRow(row);
        // applyChain works on the grid's current row, so setRow must come first. The amounts are
        // then put into their cells directly.
        e.applyChain({agent, QString(), QString()});
        g->setTextMatrix(row, Debit, debit);
        g->setTextMatrix(row, Credit, credit);
    }
};

TEST_P(OlderNoteEditorTest, NewNoteIsReloadedWithItsNumberAndBecomesTheListsCurrentRow) {
    ASSERT_NE(list, nullptr);
    list->new_c->click();
    frmAccountdetailn* e = frmAccountdetailn::instance();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->AddFlag);
    EXPECT_FALSE(e->Delete_c->isEnabled());
    e->DocDate->setText(yy() + QStringLiteral("0201"));
    e->typecombo->setBoundText(QStringLiteral("1"));
    writeRow(*e, 1, QStringLiteral("10101"), QStringLiteral("1200"), QStringLiteral("0"));
    writeRow(*e, 2, QStringLiteral("40101"), QStringLiteral("0"), QStringLiteral("1000"));
    e->save_c->click();

    // The note just saved is the newest one, so the highest key is its own. Its temporary number
    // is read from the database and not from the editor, which lets the test compare the two.
    const qint64 id = db->Scalar(QStringLiteral("SELECT MAX(Uniqueid) FROM AccountMaster")).toLongLong();
    const QString number =
        db->Scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Uniqueid = ?"), {id})
            .toString();
    EXPECT_EQ(boxTexts().last(), QStringLiteral(" سند موقت  ") + number + QStringLiteral(" صادر شد "));
    // An unbalanced note is kept as a note, issued by the user under subsystem 5.
    EXPECT_EQ(count(QStringLiteral("SELECT Note FROM AccountMaster WHERE Uniqueid = ?"), {id}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT subsystem_code FROM AccountMaster WHERE Uniqueid = ?"), {id}), 5);
    EXPECT_EQ(count(QStringLiteral("SELECT CONF_IS FROM AccountMaster WHERE Uniqueid = ?"), {id}), 1);
    // After saving, the editor holds the stored note and is no longer in add mode. Another save
    // would then concern this same note and not a second new one.
    EXPECT_EQ(e->Listid, id);
    EXPECT_EQ(e->MasterID, id);
    EXPECT_FALSE(e->AddFlag);
    EXPECT_EQ(e->temp_doc_no->text().trimmed(), number);
    EXPECT_FALSE(e->HasUnsavedChanges());
    // The list has to follow as well: its current row is the new note, not the one that was
    // current before.
    ASSERT_TRUE(list->currentVoucher().has_value());
    EXPECT_EQ(list->currentVoucher()->id, id);
}

TEST_P(OlderNoteEditorTest, NoToFurtherFollowUpQuestionsSavesWithoutAskingForTheRowsLeft) {
    ASSERT_NE(list, nullptr);
    list->new_c->click();
    frmAccountdetailn* e = frmAccountdetailn::instance();
    ASSERT_NE(e, nullptr);
    e->DocDate->setText(yy() + QStringLiteral("0201"));
    e->typecombo->setBoundText(QStringLiteral("1"));
    // Bank rows ask for a follow-up number; none is given.
    for (int row : {1, 2}) {
        FlexGrid* g = e->MSHFlexGrid1;
        if (g->Rows() <= row) g->setRows(row + 1);
        g->setTextMatrix(row, Counter, QString::number(row));
        g->setRow(row);
        e->applyChain({QStringLiteral("10102"), QStringLiteral("0001"), QString()});
        // Row 1 gets 700 as debit and row 2 gets 700 as credit, so the note balances and the
        // follow-up questions are the only ones to expect.
        g->setTextMatrix(row, row == 1 ? Debit : Credit, QStringLiteral("700"));
    }
    // Yes accepts row 1 without a number, and No ends the questions.
    boxes->answer(mb::Yes);
    boxes->answer(mb::No);
    boxes->script().shown.clear();
    e->save_c->click();
    const QStringList texts = boxTexts();
    // Two questions and the message of issue. Row 2 lacks its number too, so a fourth text would
    // mean that the No was ignored.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], QStringLiteral("در رديف 1 پيگيري وارد نشده است سند ذخيره شود ؟"));
    EXPECT_EQ(texts[1], QStringLiteral("شماره پيگيريهاي بعدي را بپرسد؟"));
    EXPECT_TRUE(texts[2].contains(QStringLiteral(" صادر شد "))) << texts[2].toStdString();
    EXPECT_GT(e->MasterID, 0);
}

TEST_P(OlderNoteEditorTest, SaveIsRefusedForAStaleVersionAndAReviewedNote) {
    ASSERT_NE(list, nullptr);
    struct Case {
        const char* what;
        QString change;
        bool beforeOpening;
        QString message;
    };
    const QList<Case> cases{
        {"changed meanwhile",
         QStringLiteral("UPDATE AccountMaster SET Description = 'ديگري' WHERE Uniqueid = ?"), false,
         QStringLiteral("اين سند توسط شخص ديگري ويرايش شده است ")},
        {"reviewed", QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1 WHERE Uniqueid = ?"), true,
         kNotEditable},
    };
    // Each case uses the note of its own index, so the change made for one does not affect the
    // other.
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The time of the change decides what is tested. The reviewed note is changed before it is
        // loaded; the other is changed between loading and saving, so the editor holds an outdated
        // version.
        if (c.beforeOpening) {
            ASSERT_TRUE(db->Execute(c.change, {notes[i].id}));
        }
        frmAccountdetailn* e = openNote(notes[i]);
        ASSERT_NE(e, nullptr);
        // Makes sure that the changed note is the one in the editor, since openNote does not
        // report an id it could not find.
        ASSERT_EQ(e->MasterID, notes[i].id.toLongLong());
        e->MSHFlexGrid1->setTextMatrix(1, Desc, QStringLiteral("شرح تازه"));
        ASSERT_TRUE(e->HasUnsavedChanges());
        if (!c.beforeOpening) {
            ASSERT_TRUE(db->Execute(c.change, {notes[i].id}));
        }
        boxes->script().shown.clear();
        e->save_c->click();
        EXPECT_EQ(boxTexts().last(), c.message);
        // A refused save keeps the user's edit in the editor, and the count below shows that none
        // of it reached the database.
        EXPECT_TRUE(e->HasUnsavedChanges());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE Description = ?"),
                        {QStringLiteral("شرح تازه")}),
                  0);
        // Drops the edit by hand, in the editor's flag and in the flags of both rows. Otherwise
        // the next round would open its note over unsaved changes, with no answer queued for a
        // question about them.
        e->DataChanged = false;
        e->MSHFlexGrid1->setTextMatrix(1, Changed, QStringLiteral("0"));
        e->MSHFlexGrid1->setTextMatrix(2, Changed, QStringLiteral("0"));
    }
}

TEST_P(OlderNoteEditorTest, ChainCodesGoThroughTheCellChecksSubsidiaryFirst) {
    ASSERT_NE(list, nullptr);
    frmAccountdetailn* e = openNote(notes[0]);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;
    g->setRow(1);
    // A detail of a group the bank accounts do not take is refused and left out.
    e->applyChain({QStringLiteral("10102"), QStringLiteral("0101"), QString()});
    // The subsidiary is checked and stored first, so it stays even though the detail after it is
    // refused.
    EXPECT_EQ(g->TextMatrix(1, Agent), QStringLiteral("10102"));
    EXPECT_TRUE(g->TextMatrix(1, Detail).trimmed().isEmpty());
    EXPECT_EQ(boxTexts().last(), QStringLiteral("حساب تفصيلي با اين حساب معين ارتباط ندارد"));
    EXPECT_EQ(g->Col(), Desc);
    // The same subsidiary with a detail linked to it: now the code is kept and its description is
    // filled in.
    e->applyChain({QStringLiteral("10102"), QStringLiteral("0001"), QString()});
    EXPECT_EQ(g->TextMatrix(1, Detail).trimmed(), QStringLiteral("0001"));
    EXPECT_FALSE(g->TextMatrix(1, DetailDesc).isEmpty());
    EXPECT_TRUE(e->HasUnsavedChanges());
}

TEST_P(OlderNoteEditorTest, DeleteRemovesTheNoteWithItsAuditRowAndClosesTheEditor) {
    ASSERT_NE(list, nullptr);
    frmAccountdetailn* e = openNote(notes[1]);
    ASSERT_NE(e, nullptr);
    boxes->answer(mb::Yes);
    e->Delete_c->click();
    // Lets the pending work of the click finish before the checks, the last of which expects the
    // editor to be gone.
    settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Uniqueid = ?"), {notes[1].id}),
              0);
    // The stored number is trimmed so that padding in the column does not count as a difference.
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT AccNumber FROM UserAction WHERE ActionType = 'DELETE'"))
                  .toString()
                  .trimmed(),
              notes[1].number);
    EXPECT_FALSE(column(ColId).contains(notes[1].id.toString()));
    EXPECT_EQ(frmAccountdetailn::instance(), nullptr);
}

TEST_P(OlderNoteEditorTest, ImportFillsANewNoteAndListsWhatIsWrongInOrder) {
    ASSERT_NE(list, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray y = yy().toLatin1();
    f.write("1," + y + "0304,10101,0,,\xC7\xE1,1000,0,\r\n" + "2," + y + "0304,99999,0,,b,0,1000,\r\n" +
            "3," + y + "0304,40101,0,,c,1.23456,0,\r\n");
    f.close();
    // Stands in for the user at the file dialog: it selects the prepared file and accepts. For any
    // other dialog it returns 0.
    modal = [&](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        if (!files) return 0;
        files->selectFile(path);
        return int(QDialog::Accepted);
    };
    boxes->answer(mb::Yes); // Windows text
    list->retrieve_c->click();

    frmAccountdetailn* e = frmAccountdetailn::instance();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->AddFlag);
    EXPECT_FALSE(e->ImportFile);
    EXPECT_EQ(e->Syscombo->BoundText(), QStringLiteral("5"));
    EXPECT_EQ(e->DocDate->text(), yy() + QStringLiteral("0304"));
    FlexGrid* g = e->MSHFlexGrid1;
    // The faulty lines are kept as rows too; only the refused cells are left empty, for the user
    // to fill in.
    ASSERT_EQ(g->DataRows(), 3);
    EXPECT_EQ(g->TextMatrix(1, Desc), QStringLiteral("ال"));
    EXPECT_EQ(g->TextMatrix(1, Changed), QStringLiteral("1"));
    EXPECT_TRUE(g->TextMatrix(2, Agent).isEmpty());
    EXPECT_TRUE(g->TextMatrix(3, Debit).isEmpty());
    const QStringList expected{QStringLiteral("سطر 3: مبلغ بدهكار نادرست است"),
                               QStringLiteral("رديف 2: حساب معين نادرست است"),
                               QStringLiteral("رديف 3: بدهكار/بستانكار نادرست است")};
    const QList<report::ReportViewer*> shown = previews();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(printed(shown.first(), QStringLiteral("Field19")), expected);
    ASSERT_NE(Frmerrn::instance(), nullptr);
    // Two rows here against the three printed messages, the same number as the errors found by the
    // row check.
    EXPECT_EQ(Frmerrn::instance()->VSFlexGrid1->DataRows(), 2);
    closePreviews();
}

// Needs no engine and no open editor, because rowsAsText is static and works on the grid it is
// given.
TEST(OlderNoteEditorRowsText, EveryCellOfEveryDataRowCommaSeparated) {
    FlexGrid g;
    g.setCols(3);
    g.setFixedRows(1);
    g.setRows(3);
    g.setTextMatrix(0, 0, QStringLiteral("سر"));
    g.setTextMatrix(1, 0, QStringLiteral("1"));
    g.setTextMatrix(1, 2, QStringLiteral("صندوق"));
    g.setTextMatrix(2, 1, QStringLiteral("2500"));
    // The header row is left out and empty cells keep their place, so both data rows have two
    // commas: 1, nothing, the text, and then nothing, 2500, nothing.
    EXPECT_EQ(frmAccountdetailn::rowsAsText(g), QStringLiteral("1,,صندوق\r\n,2500,\r\n"));
}

DAFTAR_ENGINES(OlderNoteEditorTest);

} // namespace
