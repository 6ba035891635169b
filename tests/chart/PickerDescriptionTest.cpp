/*
 * Checks who may see, search and change general descriptions, first through the query and the
 * button rules and then through the window itself, and ends with the picker for standard
 * descriptions. SetUp logs in user 7 and stores three texts that differ in owner and visibility.
 * The window tests reuse that data and add a modal runner that answers input boxes from a list and
 * leaves the rest to the test's own steps. Message boxes are collected so that refusals can be
 * counted.
 */
#include "base/TextFold.h"
#include "chart/pickers/frmGeneralDescription.h"
#include "chart/pickers/frmMDscDlg.h"
#include "chart/pickers/GeneralDescriptionQuery.h"
#include "chart/pickers/GeneralDescriptionRules.h"
#include "core/LoginState.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "server/Schema.h"
#include "tests/server/ChartFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The three texts share the word خريد, so a search for it finds them all and only the visibility
// rule can hide one. The word ديگري occurs in the hidden text alone.
const QString kOwnPrivate = QStringLiteral("خريد من"), kOtherPrivate = QStringLiteral("خريد ديگري"),
              kOtherPublic = QStringLiteral("خريد عمومي");

// User 7 reads; user 8 wrote a private and a public description, user 7 a private one.
class PickerDescriptionTest : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The reset has to come before the login values below, or it would wipe them.
        ResetLoginState();
        gMainConn = connect();
        gUserID = 7;
        gUserGroupName = QStringLiteral("حسابداران");
        gIsSuperUser = true; // every right on "mnu11"
        put(kOwnPrivate, 7, 0);
        put(kOtherPrivate, 8, 0);
        put(kOtherPublic, 8, 1);
        // The user and group are given twice, in the globals and for the connection's session, and
        // have to agree with each other and with the owner of kOwnPrivate.
        setTestSession(*gMainConn, 7, QStringLiteral("حسابداران"));
    }
    void TearDown() override {
        setModalRunner(nullptr);
        ResetLoginState();
    }
    // Returns the new DescId. isPublic is 1 for a text that everyone may read and 0 for a private
    // one.
    qint64 put(const QString& text, qint64 user, int isPublic) {
        return add(
            QStringLiteral("INSERT INTO GeneralDescription (Descript, UserID, PublicDesc) VALUES (?, ?, ?)"),
            {text, user, isPublic}, QStringLiteral("DescId"));
    }
    static QStringList texts(const QList<GeneralDescriptionRow>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.text;
        return out;
    }
    static QStringList texts(const FlexGrid* g) {
        QStringList out;
        // Starts below the heading rows. Column 1 holds the text and column 0 the DescId.
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1);
        return out;
    }
};

TEST_P(PickerDescriptionTest, OthersPrivateDescriptionsAreShownOnlyToTheGroupNamedForIt) {
    GeneralDescriptionQuery q(*gMainConn);
    struct Case {
        QString group;
        bool seesOthersPrivate;
    };
    // User 7 is the reader throughout and only the group name changes, so a difference in the
    // result can come from the group alone.
    const Case cases[] = {{QStringLiteral("حسابداران"), false},
                          {QStringLiteral("مدير سيستم"), false}, // only the group named exactly "مدير"
                          {QStringLiteral("مدير"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group.toStdString());
        const DescriptionReader reader{7, c.group};
        // Runs without and with a search text, because the visibility rule has to hold for both
        // forms of the list.
        for (const QString& search : {QString(), QStringLiteral("خريد")}) {
            const QStringList got = texts(q.list(reader, search));
            EXPECT_TRUE(got.contains(kOwnPrivate));
            EXPECT_TRUE(got.contains(kOtherPublic));
            EXPECT_EQ(got.contains(kOtherPrivate), c.seesOthersPrivate);
        }
        // The ids are fetched as the privileged group, since the ordinary list leaves the hidden
        // row out. Reading by id must then follow the same rule as the list, or a known id would
        // be enough to get the text.
        const auto rows = q.list({7, QStringLiteral("مدير")});
        for (const auto& r : rows)
            if (r.text == kOtherPrivate) {
                EXPECT_EQ(q.read(reader, r.id).has_value(), c.seesOthersPrivate);
            }
    }
}

TEST_P(PickerDescriptionTest, SearchMatchesTypedTextAsDataWithBothSidesFolded) {
    // Several texts are near twins: "50 تخفيف" and "axb" would also turn up if % and _ acted as
    // LIKE wildcards.
    for (const char* t :
         {"50% تخفيف", "50 تخفيف", "a_b", "axb", "O'Brien", "کریمی", "كريمي زاده", "back\\slash"})
        put(QString::fromUtf8(t), 7, 1);
    GeneralDescriptionQuery q(*gMainConn);
    const DescriptionReader reader{7, QStringLiteral("حسابداران")};
    struct Case {
        const char* typed;
        QStringList expected;
    };
    // Typed blanks and hyphens go, so "a-_ b" searches for a_b. Stored blanks stay, so "50 تخفيف"
    // becomes 50تخفيف and finds nothing, not even the row with that very text.
    const Case cases[] = {
        {"50%", {QStringLiteral("50% تخفيف")}},
        {"a_b", {QStringLiteral("a_b")}},
        {"O'B", {QStringLiteral("O'Brien")}},
        {"k\\s", {QStringLiteral("back\\slash")}},
        // ی and ک typed find ي and ك stored, and the other way round.
        {"کریمی", {QStringLiteral("كريمي زاده"), QStringLiteral("کریمی")}},
        {"كريمي", {QStringLiteral("كريمي زاده"), QStringLiteral("کریمی")}},
        // Blanks and "-" are taken out of the typed text only.
        {"a-_ b", {QStringLiteral("a_b")}},
        {"50 تخفيف", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList got = texts(q.list(reader, QString::fromUtf8(c.typed)));
        QStringList want = c.expected;
        // Both lists are sorted because the order of the rows is not what this test is about.
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
    }
    // The stored side is folded in SQL by the same mapping as typed text.
    const QString mixed = QStringLiteral("ی ي ک ك");
    // The typed side folds and then drops blanks, so the comparison removes them from
    // FoldPersian's result as well.
    EXPECT_EQ(GeneralDescriptionQuery::searchText(mixed), FoldPersian(mixed).remove(QLatin1Char(' ')));
}

TEST_P(PickerDescriptionTest, ButtonsFollowTheRightsAndTheState) {
    struct Case {
        int bits;
        bool newShown, editShown, deleteShown, saveShown;
    };
    // Bit 1 shows New, bit 2 Edit and bit 4 Delete. Save and Cancel need New and Edit together: 3
    // shows them, while 1 or 2 alone does not.
    const Case cases[] = {{0, false, false, false, false}, {1, true, false, false, false},
                          {2, false, true, false, false},  {3, true, true, false, true},
                          {4, false, false, true, false},  {15, true, true, true, true}};
    for (const Case& c : cases) {
        const gendesc::ShownButtons s = gendesc::shownButtons(c.bits);
        EXPECT_EQ(s.newShown, c.newShown) << c.bits;
        EXPECT_EQ(s.editShown, c.editShown) << c.bits;
        EXPECT_EQ(s.deleteShown, c.deleteShown) << c.bits;
        EXPECT_EQ(s.saveShown, c.saveShown) << c.bits;
        EXPECT_EQ(s.cancelShown, c.saveShown) << c.bits;
    }
    EXPECT_FALSE(gendesc::enabledControls(true, gendesc::kView, true).editOn);
    EXPECT_TRUE(gendesc::enabledControls(true, gendesc::kView, false).deleteOn);
    // With the grid off, the current row cannot move away from the text being edited.
    EXPECT_FALSE(gendesc::enabledControls(false, gendesc::kEdit, false).gridOn);
    // A shortcut that makes no sense in the current mode has no target: Ctrl+N while a new text is
    // already open, Ctrl+S while only viewing.
    EXPECT_TRUE(gendesc::ctrlKeyTarget(gendesc::kNew, Qt::Key_N).isEmpty());
    EXPECT_TRUE(gendesc::ctrlKeyTarget(gendesc::kView, Qt::Key_S).isEmpty());
}

// Runs the real window on the same data. Deriving from the fixture brings its SetUp and helpers
// but not its tests, so those are not repeated here.
class GeneralDescriptionWindowTest : public PickerDescriptionTest {
protected:
    // Opens the window; `drive` acts as the user, answering input boxes from `inputs`.
    void run(frmGeneralDescription& w, const std::function<void()>& drive) {
        setModalRunner([&](QDialog& d) {
            // An input box opened during `drive` comes back into this same function. It has to be
            // recognised first, otherwise `drive` would start again inside itself.
            if (auto* box = qobject_cast<QInputDialog*>(&d)) {
                // An input box nobody prepared an answer for is cancelled, so a test never hangs
                // on it.
                if (inputs.isEmpty()) return int(QDialog::Rejected);
                box->setTextValue(inputs.takeFirst());
                return int(QDialog::Accepted);
            }
            d.show();
            drive();
            return d.result();
        });
        w.showModal();
    }
    // Answers are used up from the front, so a test must add one before the key or click that
    // opens the box.
    QStringList inputs;
    // Collects the message boxes of the whole test; the count in shown() grows and is not reset
    // between steps.
    mb::ScopedScript boxes;
};

TEST_P(GeneralDescriptionWindowTest, ListsNoPrivateRowOfOthersAndSearchKeepsItHidden) {
    frmGeneralDescription w;
    run(w, [&] {
        EXPECT_FALSE(texts(w.FormDataGrid).contains(kOtherPrivate));
        EXPECT_TRUE(texts(w.FormDataGrid).contains(kOtherPublic));
        // This word matches only the other user's private text, so an empty grid shows that
        // searching does not bring the row back.
        inputs << QStringLiteral("ديگري");
        QTest::keyClick(w.FormDataGrid, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(texts(w.FormDataGrid).isEmpty());
        EXPECT_FALSE(w.Edit_C->isEnabled());
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_P(GeneralDescriptionWindowTest, NewSaveChangeAndAStaleChangeRefused) {
    frmGeneralDescription w;
    run(w, [&] {
        QTest::keyClick(w.FormDataGrid, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(w.mode(), gendesc::kNew);
        EXPECT_TRUE(w.Check1->isChecked());
        w.Text1->insertPlainText(QStringLiteral("هزينه پست"));
        // The key goes to the text box, where the user would be typing, so this also checks that
        // the shortcut works from there.
        QTest::keyClick(w.Text1, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(w.mode(), gendesc::kView);
        // Saving leaves the new row current, which the next line relies on to read its id.
        EXPECT_EQ(w.FormDataGrid->TextMatrix(w.FormDataGrid->Row(), 1), QStringLiteral("هزينه پست"));
        const qint64 id = w.FormDataGrid->TextMatrix(w.FormDataGrid->Row(), 0).toLongLong();
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT UserID FROM GeneralDescription WHERE DescId = ?"), {id})
                      .toInt(),
                  7);

        // Someone else changes the row while it is shown: the change is refused and the row kept.
        db().exec(QStringLiteral("UPDATE GeneralDescription SET Descript = ? WHERE DescId = ?"),
                  {QStringLiteral("ديگري نوشت"), id});
        // The window still holds the text it loaded before the UPDATE, and that is what makes this
        // change stale.
        w.Edit_C->click();
        w.Text1->setPlainText(QStringLiteral("من نوشتم"));
        w.Save_C->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT Descript FROM GeneralDescription WHERE DescId = ?"), {id})
                .toString(),
            QStringLiteral("ديگري نوشت"));
        // After the refusal the window shows the other user's text in place of the one typed here.
        EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("ديگري نوشت"));

        // An empty text is refused with its message.
        w.New_C->click();
        w.Save_C->click();
        // The second box of this test; the first was the stale change. The size is asserted before
        // index 1 is read.
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("شرح را وارد كنيد"));
        // The window stays in the new mode after the refusal, so the steps below cancel first and
        // then leave.
        EXPECT_EQ(w.mode(), gendesc::kNew);
        w.Cancel_C->click();
        w.Return_c->click();
    });
}

TEST_P(GeneralDescriptionWindowTest, ConfirmWritesIntoTheVoucherEditorsRowOnlyForItsTag) {
    // Both tags name an editor with the same grid, and the window is accepted for both, but only
    // the first tag gets the text written.
    for (const QString& tag : {QStringLiteral("frmAccountDetail"), QStringLiteral("frmAccountdetailv")}) {
        QWidget editor;
        editor.setObjectName(tag);
        auto* rows = new FlexGrid(&editor);
        rows->setObjectName(QStringLiteral("MSHFlexGrid1"));
        // Ten columns, so that column 7, where the description goes, exists. With one heading row,
        // row 1 is the current data row.
        rows->setCols(10);
        rows->setFixedRows(1);
        rows->setRows(2);
        rows->setRow(1);
        frmGeneralDescription w(&editor);
        w.setProperty("Tag", tag);
        run(w, [&] {
            // Mouse events of a scrolling widget arrive at its viewport, so the double click is
            // sent there and not to the grid.
            QTest::mouseDClick(w.FormDataGrid->viewport(), Qt::LeftButton);
            w.Command2->click();
        });
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(rows->TextMatrix(1, 7),
                  tag == QLatin1String("frmAccountDetail") ? texts(w.FormDataGrid).value(0) : QString())
            << tag.toStdString();
    }
}

TEST_P(PickerDescriptionTest, StandardDescriptionPickerTakesOnlyANonEmptyChoice) {
    add(QStringLiteral("INSERT INTO MasterDocDsc (MDocDsc) VALUES (?)"), {QStringLiteral("بابت حقوق")},
        QStringLiteral("MDocID"));
    // A row without text, to show that Enter on it returns nothing.
    add(QStringLiteral("INSERT INTO MasterDocDsc (MDocDsc) VALUES (?)"), {QString()},
        QStringLiteral("MDocID"));
    struct Case {
        int row;
        int key;
        const char* expected;
    };
    const Case cases[] = {{0, Qt::Key_Return, "بابت حقوق"}, {1, Qt::Key_Return, ""}, {0, Qt::Key_Escape, ""}};
    for (const Case& c : cases) {
        frmMDscDlg w;
        // Filled beforehand so that Enter on the row without text and Esc must both clear it, not
        // merely leave it untouched.
        w.SelectedDsc = QStringLiteral("old");
        setModalRunner([&](QDialog& d) {
            d.show();
            w.vsFlex->setFocus();
            if (c.row > 0) w.vsFlex->setRow(w.vsFlex->FixedRows() + c.row);
            QTest::keyClick(w.vsFlex, Qt::Key(c.key));
            // The key itself has to close the dialog, since no button is pressed here.
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        w.showModal();
        EXPECT_EQ(w.SelectedDsc, QString::fromUtf8(c.expected)) << c.row << " " << c.key;
    }
}

// A TEST_P suite runs only when it is instantiated, so the derived window fixture needs a line of
// its own.
DAFTAR_ENGINES(PickerDescriptionTest);
DAFTAR_ENGINES(GeneralDescriptionWindowTest);

} // namespace
