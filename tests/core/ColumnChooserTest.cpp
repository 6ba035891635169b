/*
 * Checks the dialog that lets a user choose which grid columns are shown, and the storing of that
 * choice. ShowCols() fills the dialog's own list grid from the target grid, the buttons change the
 * ticks, and cmdTaeed carries them over to the target. Storing is a separate step:
 * SaveColsSetting() and LoadColsSetting() work on a grid without the dialog, under the current
 * user's id and a name given by the caller.
 */
#include "core/dataview/frmShowHideCols.h"
#include "core/LoginState.h"
#include "platform/grid/FlexGrid.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// A grid with two columns that take part and four that never do; settings in a folder of the test.
class ColumnChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Sends user settings to the temporary folder. It affects only QSettings objects created
        // afterwards, so it must come before any save or load.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        ResetLoginState();
        gUserID = 12;
        grid.setFixedCols(1);
        grid.setCols(7);
        grid.setRows(2);
        // Column 0 is fixed, and columns 1 and 2 take part. Columns 3 to 6 each have a header or
        // key that keeps them out: two spellings of hidden, a blank title and the TimeStamp key.
        const QStringList headers{QStringLiteral("رديف"),
                                  QStringLiteral("كد"),
                                  QStringLiteral("شرح"),
                                  QStringLiteral("hidden x"),
                                  QStringLiteral("_h_i_d_d_e_n_y"),
                                  QStringLiteral(" "),
                                  QStringLiteral("نسخه")};
        const QStringList keys{QStringLiteral("Row"),      QStringLiteral("Code"), QStringLiteral("Name"),
                               QStringLiteral("H1"),       QStringLiteral("H2"),   QStringLiteral("Blank"),
                               QStringLiteral("TimeStamp")};
        grid.setRowTexts(0, headers);
        for (int c = 0; c < 7; ++c)
            grid.setColKey(c, keys[c]);
    }
    void TearDown() override { ResetLoginState(); }

    // Opens the store that the code under test writes to. Format, scope and application name must
    // match the ones used there, or the test would read a different file. The application name is
    // the base name of the running executable.
    QSettings settings() const {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QString(),
                         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    }

    // Each test gets a new fixture object and so a new folder, which is removed with it. No stored
    // choice reaches the next test.
    QTemporaryDir dir;
    FlexGrid grid;
};

TEST_F(ColumnChooserTest, ListsOnlyTheColumnsThatTakePart) {
    frmShowHideCols chooser;
    chooser.ShowCols(&grid);
    FlexGrid* list = chooser.FGrid();
    // One heading row, then a row each for Code and Name.
    ASSERT_EQ(list->Rows(), 3);
    EXPECT_EQ(list->RowTexts(0), (QStringList{QStringLiteral("كد ستون"), QStringLiteral("عنوان ستون"),
                                              QStringLiteral("نمايش")}));
    EXPECT_EQ(list->TextMatrix(1, 0), QStringLiteral("Code"));
    EXPECT_EQ(list->TextMatrix(2, 1), QStringLiteral("شرح"));
    EXPECT_TRUE(list->ColHidden(0)); // the key column is the super user's only
    gIsSuperUser = true;
    // The super user flag takes effect when the list is filled, so it has to be filled again.
    chooser.ShowCols(&grid);
    EXPECT_FALSE(list->ColHidden(0));
}

TEST_F(ColumnChooserTest, UntickSaveAndLoadRoundTrip) {
    frmShowHideCols chooser;
    chooser.ShowCols(&grid);
    // Row 2 of the list stands for Name, which is column 2 of the grid. The tick is in the list's
    // third column.
    chooser.FGrid()->setCellChecked(2, 2, false);
    chooser.findChild<QPushButton*>(QStringLiteral("cmdTaeed"))->click();
    EXPECT_TRUE(grid.ColHidden(2));
    EXPECT_FALSE(grid.ColHidden(1));
    frmShowHideCols::SaveColsSetting(&grid, QStringLiteral("frmNotes.grid"));
    {
        QSettings s = settings();
        // The user id is part of the path, which keeps the choices of different users apart.
        s.beginGroup(QStringLiteral("ViewerSettings/12/frmNotes.grid"));
        // Columns that do not take part are not stored. For the others the value is text, False
        // for a hidden column.
        EXPECT_EQ(s.childKeys(), (QStringList{QStringLiteral("Code"), QStringLiteral("Name")}));
        EXPECT_EQ(s.value(QStringLiteral("Name")).toString(), QStringLiteral("False"));
    }
    // A second grid with the same keys and nothing hidden yet. Whatever is hidden after loading
    // must come from LoadColsSetting().
    FlexGrid other;
    other.setFixedCols(1);
    other.setCols(7);
    other.setRowTexts(0, grid.RowTexts(0));
    for (int c = 0; c < 7; ++c)
        other.setColKey(c, grid.ColKey(c));
    frmShowHideCols::LoadColsSetting(&other, QStringLiteral("frmNotes.grid"));
    EXPECT_FALSE(other.ColHidden(1));
    EXPECT_TRUE(other.ColHidden(2));
    for (int c = 3; c < 7; ++c)
        EXPECT_TRUE(other.ColHidden(c)) << c; // never take part

    // Another user has nothing stored: every column that takes part is shown.
    gUserID = 13;
    // Hidden beforehand, so the test shows that loading makes the column visible again and does
    // not just leave it alone.
    other.setColHidden(2, true);
    frmShowHideCols::LoadColsSetting(&other, QStringLiteral("frmNotes.grid"));
    EXPECT_FALSE(other.ColHidden(1));
    EXPECT_FALSE(other.ColHidden(2));
}

// The two tick buttons change only the dialog's list. After a cancel the same dialog can be filled
// again, and ticking all undoes unticking all.
TEST_F(ColumnChooserTest, AllNoneAndCancel) {
    frmShowHideCols chooser;
    chooser.ShowCols(&grid);
    chooser.findChild<QPushButton*>(QStringLiteral("cmdDeselectAll"))->click();
    EXPECT_FALSE(chooser.FGrid()->cellChecked(1, 2));
    EXPECT_FALSE(chooser.FGrid()->cellChecked(2, 2));
    chooser.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    EXPECT_FALSE(grid.ColHidden(1)); // cancelled: the grid is untouched
    chooser.ShowCols(&grid);
    chooser.findChild<QPushButton*>(QStringLiteral("cmdDeselectAll"))->click();
    chooser.findChild<QPushButton*>(QStringLiteral("cmdSelectAll"))->click();
    EXPECT_TRUE(chooser.FGrid()->cellChecked(2, 2));
}

} // namespace
