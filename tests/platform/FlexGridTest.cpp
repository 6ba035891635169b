/*
 * Drives a real grid widget through its public calls, its model and simulated keys, then checks
 * text helpers for number formats, field specs, expressions and filters, which need no widget. The
 * widget tests need a QApplication to exist before the fixture is built, and they run the event
 * loop wherever painting or an editor's commit happens there. Tests count rows from the header
 * down, but the first fixed row is no model row, so grid row 1 is model and view row 0. The fed
 * tests hand the grid ten rows and a row source that logs its requests, so they can tell when and
 * how far the grid reads.
 */
#include "platform/grid/FlexGrid.h"
#include "platform/dataview/DataViewSql.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <vector>

namespace {

// A 4 x 4 grid with a header row and one fixed column, data rows 1..3.
class FlexGridTest : public ::testing::Test {
protected:
    // Each data cell holds its own row and column digits, so cell 2,3 reads "23" and a misplaced
    // value names where it came from. Row 0 and column 0 are left blank, and the sort test relies
    // on that for its header check.
    void SetUp() override {
        grid.setCols(4);
        grid.setRows(4);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        grid.setEditable(true);
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 4; ++c)
                grid.setTextMatrix(r, c, QStringLiteral("%1%2").arg(r).arg(c));
        // The height limits how many rows can be painted at once; the fed test needs more than ten
        // rows to show but fewer than a hundred.
        grid.resize(400, 300);
    }
    // Reads through the model, so formats and combo lists are applied, while TextMatrix returns
    // the stored text. It can't read row 0, which is reached through headerData.
    QString shown(int row, int col) const {
        return grid.gridModel()->data(grid.indexOf(row, col), Qt::DisplayRole).toString();
    }
    // GoogleTest builds a new fixture for each test, so settings and signal connections don't
    // carry over from one test to the next.
    FlexGrid grid;
};

TEST_F(FlexGridTest, ClipCopiesTabsAndReturnsAndPasteTakesEveryLineEnd) {
    grid.select(1, 1, 2, 2);
    // Columns are joined by tabs and rows by a lone carriage return, with nothing after the last
    // row.
    EXPECT_EQ(grid.Clip(), QStringLiteral("11\t12\r21\t22"));
    // The same 2 x 2 block with three kinds of line end. The last one also ends with a line break,
    // which must not count as a third row.
    for (const char* text : {"a\tb\rc\td", "a\tb\nc\td", "a\tb\r\nc\td\r\n"}) {
        SCOPED_TRACE(text);
        // One selected cell is enough: the paste starts there and spreads over rows 2 and 3,
        // columns 2 and 3, unlike the assignment to a selection further down.
        grid.select(2, 2, 2, 2);
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        grid.pasteFromClipboard();
        EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("a"));
        EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("b"));
        EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("c"));
        EXPECT_EQ(grid.TextMatrix(3, 3), QStringLiteral("d"));
        EXPECT_EQ(grid.Rows(), 4); // a paste never adds rows
        // Blanks the cell that starts the second line, so the next pass has to split its own line
        // end to put "c" back here.
        grid.setTextMatrix(3, 2, QString());
    }
    // Assigned to a selection, the clip fills that selection only.
    grid.select(1, 1, 1, 1);
    grid.setClip(QStringLiteral("x\ty\rz"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("x"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("12"));
}

TEST_F(FlexGridTest, ColumnsFormatComboAndCheck) {
    // A format changes what is shown and leaves the stored text alone, so the next two checks read
    // the same cell both ways.
    grid.setColFormat(1, QStringLiteral("#,##0"));
    grid.setTextMatrix(1, 1, QStringLiteral("1234567"));
    EXPECT_EQ(shown(1, 1), QStringLiteral("1,234,567"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("1234567"));
    // Each pair is the stored value and then the text shown for it, so a cell storing "2" shows
    // the second pair's text.
    grid.setColComboList(
        2, {{QStringLiteral("1"), QStringLiteral("ريال")}, {QStringLiteral("2"), QStringLiteral("دلار")}});
    grid.setTextMatrix(1, 2, QStringLiteral("2"));
    EXPECT_EQ(shown(1, 2), QStringLiteral("دلار"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("2"));
    // These are the texts stored for a ticked and an unticked box. The cell starts as "13", which
    // is neither.
    grid.setColCheck(3, QStringLiteral("True"), QStringLiteral("False"));
    // Sets the check state on the model, as Qt's item delegate does for a click, and the model
    // turns it into the column's ticked text.
    grid.gridModel()->setData(grid.indexOf(1, 3), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("True"));
    EXPECT_TRUE(grid.cellChecked(1, 3));
    grid.setColKey(2, QStringLiteral("Currency"));
    // The key was set as "Currency", so this also shows that the lookup ignores case.
    EXPECT_EQ(grid.ColIndex(QStringLiteral("currency")), 2);
    // Fixed cells are never editable.
    EXPECT_FALSE(grid.gridModel()->flags(grid.indexOf(1, 0)) & Qt::ItemIsEditable);
}

TEST_F(FlexGridTest, RefusedValidationKeepsTheEditorOpen) {
    grid.show();
    bool refuse = true;
    QString tested;
    int afterEdits = 0;
    // The slot runs inside the signal and gets cancel by reference, so what it sets is known to
    // the grid as soon as the signal returns. A queued connection could not give an answer in
    // time.
    QObject::connect(&grid, &FlexGrid::ValidateEdit, [&](int, int, bool& cancel) {
        // The typed text must be readable from the editor during the check, while the cell still
        // holds "12".
        tested = grid.EditText();
        cancel = refuse;
    });
    QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int, int) { ++afterEdits; });
    grid.setRow(1);
    grid.setCol(2);
    ASSERT_TRUE(grid.EditCell());
    grid.setEditText(QStringLiteral("bad"));
    QTest::keyClick(grid.editorWidget(), Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits on the event loop
    EXPECT_EQ(tested, QStringLiteral("bad"));
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("12"));
    EXPECT_EQ(afterEdits, 0);
    // The same open editor is used for a second try, which shows that a refusal doesn't end the
    // edit for good.
    refuse = false;
    grid.setEditText(QStringLiteral("good"));
    QTest::keyClick(grid.editorWidget(), Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits on the event loop
    EXPECT_FALSE(grid.isEditing());
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("good"));
    // AfterEdit counts accepted edits: the refused try left it at 0, so the total is 1 after two
    // presses of Return.
    EXPECT_EQ(afterEdits, 1);
}

// A refusal box takes the focus from the cell editor while the check runs: the editor's loss of
// focus neither checks the text a second time nor closes the editor and drops what was typed.
TEST_F(FlexGridTest, ABoxShownByTheCheckNeitherChecksAgainNorDropsTheText) {
    // A second top-level window with its own line edit gives the focus somewhere to go outside the
    // grid.
    QWidget box;
    auto* other = new QLineEdit(&box);
    box.show();
    grid.show();
    grid.activateWindow();
    int checks = 0;
    QObject::connect(&grid, &FlexGrid::ValidateEdit, [&](int, int, bool& cancel) {
        ++checks;
        cancel = true;
        // What a modal box does when it opens.
        box.activateWindow();
        other->setFocus(Qt::ActiveWindowFocusReason);
        // Delivers the focus change while the check is still on the call stack. This is the moment
        // when a careless focus-out handler would start a second check or close the editor.
        QApplication::processEvents();
        grid.activateWindow();
    });
    grid.setRow(1);
    grid.setCol(2);
    ASSERT_TRUE(grid.EditCell());
    grid.setEditText(QStringLiteral("99999"));
    QTest::keyClick(grid.editorWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // The second run handles whatever the first one posted, so a late check or a late close would
    // still show in the results below.
    QApplication::processEvents();
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.EditText(), QStringLiteral("99999"));
}

// Growing or shrinking the grid keeps the current cell where it still exists.
TEST_F(FlexGridTest, ChangingTheRowCountKeepsTheCurrentCell) {
    // Six rows are numbered 0 to 5, so the current cell starts in the last row and would be the
    // first to be lost.
    grid.setRows(6);
    grid.setRow(5);
    grid.setCol(2);
    grid.setRows(7);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 2);
    grid.setRows(3);
    // Rows 0 to 2 remain, so row 5 can't stay current. The test asks for a row that exists and
    // leaves open which one.
    EXPECT_LT(grid.Row(), 3);
}

TEST_F(FlexGridTest, EditorKeysCanBeDroppedAndSortKeepsRowData) {
    grid.show();
    QObject::connect(&grid, &FlexGrid::KeyDownEdit, [](int, int, int& key, Qt::KeyboardModifiers) {
        // The key is passed by reference, and setting it to 0 drops the key press before the
        // editor sees it.
        if (key == Qt::Key_X) key = 0;
    });
    grid.setRow(1);
    grid.setCol(1);
    ASSERT_TRUE(grid.EditCell());
    auto* editor = qobject_cast<QLineEdit*>(grid.editorWidget());
    ASSERT_NE(editor, nullptr);
    // Empties the editor so that its text holds just what the keys below deliver.
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("axb"));
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
    // Ends the edit before the sort moves rows around.
    QTest::keyClick(editor, Qt::Key_Escape);

    // Numbers sort by value, not as text; row data travels with its row.
    for (int r = 1; r < 4; ++r)
        grid.setRowData(r, r);
    grid.setTextMatrix(1, 3, QStringLiteral("10"));
    grid.setTextMatrix(2, 3, QStringLiteral("9"));
    grid.setTextMatrix(3, 3, QStringLiteral("100"));
    // True sorts upwards. By value the order is 9, 10, 100; as text it would be 10, 100, 9, so the
    // last row tells the two apart. The 9 came from row 2, hence row data 2 in row 1.
    grid.Sort(3, true);
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("9"));
    EXPECT_EQ(grid.TextMatrix(3, 3), QStringLiteral("100"));
    EXPECT_EQ(grid.RowData(1).toInt(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 3), QStringLiteral("")); // the header stays
}

// A cell's own colour is painted (fixed cells too) and stays with its row through sort, insert
// and removal.
TEST_F(FlexGridTest, CellBackColourTravelsWithItsRow) {
    const QColor pink(255, 192, 255);
    // Asks the model for the background that the view paints, whereas CellBackColor returns the
    // colour set on the cell itself.
    auto back = [this](int row, int col) {
        return grid.gridModel()->data(grid.indexOf(row, col), Qt::BackgroundRole).value<QColor>();
    };
    grid.setCellBackColor(2, 0, pink);
    EXPECT_EQ(back(2, 0), pink);
    // With 3, 1, 2 in the sort column, the coloured row 2 has the smallest value and must move up
    // to row 1.
    grid.setTextMatrix(1, 3, QStringLiteral("3"));
    grid.setTextMatrix(2, 3, QStringLiteral("1"));
    grid.setTextMatrix(3, 3, QStringLiteral("2"));
    grid.Sort(3, true);
    EXPECT_EQ(grid.CellBackColor(1, 0), pink);
    // Inserts an empty row at 1, which pushes the coloured row to 2. The new row must not pick up
    // a colour from the place it takes.
    grid.addRow({}, 1);
    EXPECT_EQ(grid.CellBackColor(2, 0), pink);
    EXPECT_FALSE(grid.CellBackColor(1, 0).isValid());
    grid.RemoveItem(1);
    EXPECT_EQ(grid.CellBackColor(1, 0), pink);
    // An invalid colour removes the cell's own one. The painted background is then checked only
    // for not being pink, since the cell may have another.
    grid.setCellBackColor(1, 0, QColor());
    EXPECT_FALSE(grid.CellBackColor(1, 0).isValid());
    EXPECT_NE(back(1, 0), pink);
}

// A bulk load replaces only the data rows: the header and its row data stay, short rows are padded,
// long ones cut, the cells of the old rows and their colours are gone, and the view sees every row.
// Rows added by setRows start blank and are written one by one.
TEST_F(FlexGridTest, BulkLoadReplacesTheDataRowsAndBlankRowsAreIndependent) {
    // Marks both sides before the load: the header's text and data must survive, while row 2's
    // data and colour must go.
    grid.setTextMatrix(0, 1, QStringLiteral("head"));
    grid.setRowData(0, 7);
    grid.setRowData(2, 9);
    grid.setCellBackColor(2, 1, Qt::red);
    // Four columns are filled from a row of two texts, one of five and one of none. Each comes out
    // with four texts, and the fifth, "cut", is dropped.
    grid.setDataRows({{QStringLiteral("a"), QStringLiteral("b")},
                      {QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                       QStringLiteral("cut")},
                      {}});
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.gridModel()->rowCount(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("head"));
    EXPECT_EQ(grid.RowData(0), QVariant(7));
    EXPECT_EQ(grid.RowTexts(1),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QString()}));
    EXPECT_EQ(grid.RowTexts(2), (QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
                                             QStringLiteral("f")}));
    EXPECT_EQ(grid.RowTexts(3), QStringList(4));
    EXPECT_FALSE(grid.RowData(2).isValid());
    EXPECT_FALSE(grid.CellBackColor(2, 1).isValid());
    EXPECT_EQ(shown(2, 3), QStringLiteral("f"));

    grid.setDataRows({});
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.DataRows(), 0);

    grid.setRows(4);
    // Writes to the middle one of three new blank rows. If blank rows shared one storage, the "x"
    // would also turn up in rows 1 and 3.
    grid.setTextMatrix(2, 1, QStringLiteral("x"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QString());
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("x"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QString());
    EXPECT_EQ(grid.RowTexts(3).size(), 4);
}

// A list of numbered rows ("1", "2", … in column 1) that may end early or fail at a row; it notes
// every read.
class NumberedRows : public GridRowFeed {
public:
    // The bounds of one request, kept so that a test can check how much the grid asked for.
    struct Read {
        int atLeast, atMost;
    };
    // Numbers run from next to end, and failAt is the number whose read fails; 0 means none, as
    // numbering starts above it. The log is held by reference because the grid owns this object
    // and the test still has to read the log.
    NumberedRows(int next, int end, int failAt, std::vector<Read>& reads)
        : m_next(next), m_end(end), m_failAt(failAt), m_reads(reads) {}
    // Appends the next rows and returns false on a failure, keeping those already appended.
    // Reaching the end is no failure: it returns true with fewer rows than atLeast.
    bool read(int atLeast, int atMost, QList<QStringList>& rows) override {
        m_reads.push_back({atLeast, atMost});
        // Whole pages of ten, as a list's queries read them.
        const int n = std::min(std::max(atLeast, 10), atMost);
        for (int i = 0; i < n && m_next <= m_end; ++i, ++m_next) {
            // Tested before the append and without moving on, so failing at 23 delivers 11 to 22,
            // and a repeated read would fail at the same row.
            if (m_next == m_failAt) return false;
            rows.append({QString(), QString::number(m_next)});
        }
        return true;
    }

private:
    // m_next lasts from call to call, so rows come out in order and none is handed out twice.
    int m_next, m_end, m_failAt;
    std::vector<Read>& m_reads;
};

// A list of `count` rows of which the first ten are at hand; the rest `end` where it ends.
class FedGridTest : public FlexGridTest {
protected:
    // count is the number of rows promised to the grid and end the number that really exist; a
    // smaller end makes the list stop early.
    void feed(int count, int end, int failAt = 0) {
        QList<QStringList> first;
        for (int i = 1; i <= 10; ++i)
            first.append({QString(), QString::number(i)});
        reads.clear();
        // The source starts at 11, right after the ten rows passed directly, and the grid takes
        // ownership of it.
        grid.setDataRows(first, count, std::make_unique<NumberedRows>(11, end, failAt, reads));
    }
    std::vector<NumberedRows::Read> reads;
};

TEST_F(FedGridTest, RowsAreReadWhenPaintedOrReachedAndSizingReadsNone) {
    feed(1000, 1000);
    // The full length is known at once, 1000 rows and the header, while only the header and the
    // ten given rows are loaded.
    EXPECT_EQ(grid.Rows(), 1001);
    EXPECT_EQ(grid.LoadedRows(), 11);
    grid.resizeColumnsToContents();
    EXPECT_TRUE(reads.empty());

    // The screen shows more than the rows at hand: painting reads as far as it shows.
    grid.show();
    QApplication::processEvents();
    ASSERT_FALSE(reads.empty());
    // Includes the header, so the last loaded row is shownRows - 1 and holds that same number as
    // its text.
    const int shownRows = grid.LoadedRows();
    EXPECT_GT(shownRows, 11);
    EXPECT_LT(shownRows, 100);
    EXPECT_EQ(shown(shownRows - 1, 1), QString::number(shownRows - 1));

    // A cell far down is read with every row before it, in order and once.
    reads.clear();
    EXPECT_EQ(grid.TextMatrix(500, 1), QStringLiteral("500"));
    ASSERT_EQ(reads.size(), 1u);
    // Rows shownRows to 500 are missing. With 21 loaded, that is at least 480 and at most the 980
    // still to come.
    EXPECT_EQ(reads[0].atLeast, 500 - shownRows + 1);
    EXPECT_EQ(reads[0].atMost, 1001 - shownRows);
    EXPECT_EQ(grid.TextMatrix(shownRows, 1), QString::number(shownRows));
    EXPECT_EQ(reads.size(), 1u);

    // A cell written before its row is read keeps what was written.
    grid.setTextMatrix(700, 2, QStringLiteral("x"));
    EXPECT_EQ(grid.TextMatrix(700, 2), QStringLiteral("x"));
    EXPECT_EQ(grid.TextMatrix(700, 1), QStringLiteral("700"));
    // Rows 501 to 700 were read for this cell and nothing beyond, which with the header makes 701.
    EXPECT_EQ(grid.LoadedRows(), 701);

    // Sorting reads every row first.
    grid.Sort(1, false);
    EXPECT_EQ(grid.LoadedRows(), grid.Rows());
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("1000"));
    EXPECT_EQ(grid.TextMatrix(1000, 1), QStringLiteral("1"));

    // A new fill forgets the rows still to come of the last one.
    feed(50, 50);
    grid.setDataRows({});
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_TRUE(grid.loadRows());
    EXPECT_TRUE(reads.empty());
}

TEST_F(FedGridTest, AListEndingEarlyOrFailingLosesTheRowsNotRead) {
    struct Case {
        const char* what;
        int end, failAt;
        // Data rows expected to remain. A failure at 23 leaves 22: the ten given and the twelve
        // read before it.
        int rowsLeft;
        bool ok;
    } cases[] = {
        {"ends at its count", 40, 0, 40, true},
        {"ends before its count", 25, 0, 25, true},
        {"fails on a read", 40, 23, 22, false}, // the rows before the failure stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        feed(40, c.end, c.failAt);
        int failed = 0;
        const QMetaObject::Connection watch =
            QObject::connect(&grid, &FlexGrid::RowsFailed, [&] { ++failed; });
        // Row 30 exists when the call starts, since forty rows were promised. If the read finds
        // the list shorter, the row vanishes during the call and the answer is an empty string.
        EXPECT_EQ(grid.TextMatrix(30, 1), c.rowsLeft >= 30 ? QStringLiteral("30") : QString());
        // The failing read already happened in the line above, and loadRows must still report it
        // although no unread rows remain.
        EXPECT_EQ(grid.loadRows(), c.ok);
        EXPECT_EQ(grid.DataRows(), c.rowsLeft);
        EXPECT_EQ(grid.LoadedRows(), grid.Rows());
        EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 1), QString::number(c.rowsLeft));
        // Lets the event loop run before counting, so a signal that comes late, or comes twice, is
        // not missed.
        QApplication::processEvents();
        EXPECT_EQ(failed, c.ok ? 0 : 1);
        // The slot refers to this pass's counter, while the grid lives on into the next case, so
        // the connection must end here.
        QObject::disconnect(watch);
    }
}

TEST_F(FlexGridTest, MergedColumnsSpanEqualNeighbours) {
    grid.setTextMatrix(1, 1, QStringLiteral("A"));
    grid.setTextMatrix(2, 1, QStringLiteral("A"));
    grid.setTextMatrix(3, 1, QStringLiteral("B"));
    grid.setMergeCells(true);
    grid.setMergeCol(1, true);
    // rowSpan takes view rows: view row 0 is grid row 1, where the two "A" cells begin, and view
    // row 2 is the single "B".
    EXPECT_EQ(grid.rowSpan(0, 1), 2);
    EXPECT_EQ(grid.rowSpan(2, 1), 1);
}

// Two fixed rows: a caption over its debit and credit columns merges across the header; the
// second fixed row takes its column's alignment unless a cell has its own.
TEST_F(FlexGridTest, FixedRowsMergeAcrossAndAlignPerCell) {
    grid.setFixedCols(0);
    grid.setFixedRows(2);
    const QStringList header{" ", "1403/01", "1403/01", "1403/02"};
    for (int c = 0; c < 4; ++c)
        grid.setTextMatrix(0, c, header[c]);
    grid.setTextMatrix(1, 1, QStringLiteral("x"));
    grid.setTextMatrix(1, 2, QStringLiteral("x"));
    // MergedRange gives the first and last column of the run a cell belongs to. Until merging is
    // on, that is the cell itself, even next to an equal text.
    EXPECT_EQ(grid.MergedRange(0, 1), std::make_pair(1, 1)) << "merging off";
    grid.setMergeCells(true);
    grid.setMergeRow(0, true);
    EXPECT_EQ(grid.MergedRange(0, 2), std::make_pair(1, 2));
    EXPECT_EQ(grid.MergedRange(0, 3), std::make_pair(3, 3));
    EXPECT_EQ(grid.MergedRange(1, 1), std::make_pair(1, 1)) << "row 1 not merged";
    // View row 0 is the second fixed row. Its two "x" cells stay apart until that row's own merge
    // switch is set.
    EXPECT_EQ(grid.columnSpan(0, 1), 1);
    grid.setMergeRow(1, true);
    EXPECT_EQ(grid.columnSpan(0, 1), 2) << "the fixed view row spans its equal neighbours";
    EXPECT_EQ(grid.MergedRange(2, 1), std::make_pair(1, 1)) << "data rows do not merge across";

    grid.setColAlignment(1, Qt::AlignRight);
    grid.setCellAlignment(1, 2, Qt::AlignHCenter);
    grid.setCellAlignment(0, 3, Qt::AlignRight);
    const auto align = [&](int row, int col) {
        // The first fixed row is the view's header, so its alignment comes from headerData. The
        // mask strips the vertical part, leaving just left, right or centre to compare.
        const QVariant v = row == 0 ? grid.gridModel()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole)
                                    : grid.gridModel()->data(grid.indexOf(row, col), Qt::TextAlignmentRole);
        return Qt::Alignment(v.toInt()) & Qt::AlignHorizontal_Mask;
    };
    // The column's right alignment doesn't reach the top header row, which stays centred unless a
    // cell there has its own.
    EXPECT_EQ(align(0, 1), Qt::AlignHCenter);
    EXPECT_EQ(align(0, 3), Qt::AlignRight);
    EXPECT_EQ(align(1, 1), Qt::AlignRight);
    EXPECT_EQ(align(1, 2), Qt::AlignHCenter);
    EXPECT_EQ(align(2, 1), Qt::AlignRight);
}

// A format with a section for negative amounts frames their size; amounts keep every digit.
TEST(GridNumberFormatTest, NegativeAmountsTakeTheirOwnSection) {
    // The part after the semicolon serves negatives, its brackets replacing the minus: -2500
    // becomes (2,500). Zero uses the first part and still shows a digit, and text that is no
    // number passes through unchanged.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"1234567", "1,234,567"},
                 {"-2500", "(2,500)"},
                 {"-92233720368547", "(92,233,720,368,547)"},
                 {"0", "0"},
                 {"abc", "abc"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatGridNumber(QString::fromLatin1(c.text), QStringLiteral("###,#;(###,#)")),
                  QString::fromLatin1(c.shown))
            << c.text;
}

TEST(FieldSpecTest, TheFourFormsParse) {
    using dataview::FieldKind;
    struct Case {
        const char* spec;
        FieldKind kind;
        const char* column;
        const char* name;
        const char* table;
        const char* shown; // lookup column or expression
    };
    // The name after "as", in either case, becomes the field's name; without it the column's name
    // is used, as for DetailsGroup1. A lookup may leave out its table, which then stays empty.
    const Case cases[] = {
        {"Uniqueid", FieldKind::Column, "Uniqueid", "Uniqueid", "", ""},
        {"AgentID->vw_AgentFull.AG_DESC as AgentID2", FieldKind::Lookup, "AgentID", "AgentID2",
         "vw_AgentFull", "AG_DESC"},
        {"DetailsGroup1->ACC_DET_GROUP_DESC", FieldKind::Lookup, "DetailsGroup1", "DetailsGroup1", "",
         "ACC_DET_GROUP_DESC"},
        {"ACC_GROUP_CODE->{MainGroupCode+' - '+ MainGroupName} As ACC_GROUP_CODE", FieldKind::Lookup,
         "ACC_GROUP_CODE", "ACC_GROUP_CODE", "", "MainGroupCode+' - '+ MainGroupName"},
        {"{AccMain.ACC_MAIN_CODE + ACC_AGENT_CODE} as ACC_AGENT_CODE1", FieldKind::Computed, "",
         "ACC_AGENT_CODE1", "", "AccMain.ACC_MAIN_CODE + ACC_AGENT_CODE"},
        {"vw_AccAgentsSub.Maincode as ACC_AGENT_SUB_CODE1", FieldKind::Joined, "Maincode",
         "ACC_AGENT_SUB_CODE1", "vw_AccAgentsSub", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        dataview::FieldSpec f;
        ASSERT_TRUE(dataview::parseFieldSpec(QString::fromUtf8(c.spec), f, nullptr));
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.column, QString::fromUtf8(c.column));
        EXPECT_EQ(f.name(), QString::fromUtf8(c.name));
        EXPECT_EQ(f.table, QString::fromUtf8(c.table));
        // A lookup has either a plain column or an expression in braces, so the expected text is
        // compared with whichever one is filled.
        EXPECT_EQ(f.kind == FieldKind::Lookup && f.expression.isEmpty() ? f.lookupColumn : f.expression,
                  QString::fromUtf8(c.shown));
    }
    // An expression without a name, loose words, a second statement, an unclosed brace and a
    // renamed plain column are refused, each with a message.
    for (const char* bad : {"{x + y}", "a b c", "x; DROP TABLE t", "{open as y", "Col as Alias"}) {
        SCOPED_TRACE(bad);
        dataview::FieldSpec f;
        QString error;
        EXPECT_FALSE(dataview::parseFieldSpec(QString::fromUtf8(bad), f, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(FieldSpecTest, TextPlusBecomesConcatenation) {
    dataview::TableInfo main, ref;
    main.name = QStringLiteral("AccAgents");
    main.columns = {QStringLiteral("ACC_AGENT_CODE"), QStringLiteral("Amount")};
    // Keyed by lower-case column name; true marks text. This is what lets the rewriter tell
    // joining from adding.
    main.textColumn = {{QStringLiteral("acc_agent_code"), true}, {QStringLiteral("amount"), false}};
    ref.name = QStringLiteral("AccMain");
    ref.columns = {QStringLiteral("ACC_MAIN_CODE"), QStringLiteral("ACC_MAIN_DESC"), QStringLiteral("Rate")};
    ref.textColumn = {{QStringLiteral("acc_main_code"), true},
                      {QStringLiteral("acc_main_desc"), true},
                      {QStringLiteral("rate"), false}};
    dataview::ExpressionScope scope;
    // The scope keeps pointers to the two tables, so they must outlive it. Its keys are in lower
    // case, and aliasSpelling gives the form to write out.
    scope.tables = {{QStringLiteral("accagents"), &main}, {QStringLiteral("accmain"), &ref}};
    scope.defaultAlias = QStringLiteral("AccMain");
    scope.aliasSpelling = {{QStringLiteral("accmain"), QStringLiteral("AccMain")}};
    struct Case {
        const char* in;
        const char* out;
    };
    // A plus next to text becomes ||, while "Rate + 1" stays a sum. The dbo prefix and the N
    // before a literal are dropped, and NVARCHAR becomes VARCHAR.
    for (const Case& c :
         {Case{"ACC_MAIN_CODE + ' - ' +ACC_MAIN_DESC",
               "AccMain.ACC_MAIN_CODE || ' - ' || AccMain.ACC_MAIN_DESC"},
          Case{"Rate + 1", "AccMain.Rate + 1"},
          Case{"dbo.FormatDate(ACC_MAIN_CODE) + N'x'", "FormatDate(AccMain.ACC_MAIN_CODE) || 'x'"},
          Case{"'(' + CAST(Rate * 2 AS NVARCHAR(10)) + ')'",
               "'(' || CAST(AccMain.Rate * 2 AS VARCHAR(10)) || ')'"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(dataview::rewriteExpression(QString::fromUtf8(c.in), scope), QString::fromUtf8(c.out));
    }
    // Bare columns now belong to AccAgents. A column that names its table keeps it, so one
    // expression can draw on both.
    scope.defaultAlias = QStringLiteral("AccAgents");
    scope.aliasSpelling = {{QStringLiteral("accagents"), QStringLiteral("AccAgents")}};
    EXPECT_EQ(dataview::rewriteExpression(QStringLiteral("AccMain.ACC_MAIN_CODE + ACC_AGENT_CODE"), scope),
              QStringLiteral("AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE"));
}

TEST(FilterTest, StoredFormRoundTripsAndOnlyKnownColumnsBuild) {
    // One value contains a quote and SQL text, the other a LIKE wildcard, so both storing and
    // building have to treat them as plain data.
    const QList<dataview::FilterCondition> conditions{
        {QStringLiteral("Name"), QStringLiteral("="), QStringLiteral("x' OR 1=1 --")},
        {QStringLiteral("Code"), QStringLiteral("begins"), QStringLiteral("10%")}};
    QList<dataview::FilterCondition> back;
    ASSERT_TRUE(dataview::parseFilter(dataview::serializeFilter(conditions), back));
    EXPECT_EQ(back, conditions);
    // A condition written as SQL is not the stored form and must be refused.
    EXPECT_FALSE(dataview::parseFilter(QStringLiteral("Name = 'x'"), back));

    const QHash<QString, QString> columns{{QStringLiteral("name"), QStringLiteral("T.Name")},
                                          {QStringLiteral("code"), QStringLiteral("T.Code")}};
    QString sql;
    QVariantList binds;
    ASSERT_TRUE(dataview::buildFilterSql(conditions, columns, sql, binds, nullptr));
    EXPECT_FALSE(sql.contains(QLatin1String("OR 1=1")));
    // The first value is bound unchanged. For "begins", the typed percent sign is escaped and a
    // wildcard added after it, so 10% matches only texts that start with those three characters.
    EXPECT_EQ(binds, (QVariantList{QStringLiteral("x' OR 1=1 --"), QStringLiteral("10\\%%")}));
    QString error;
    // A column missing from the map is refused, and below so is an unknown operator on a known
    // column, because neither can be passed as a bound value.
    EXPECT_FALSE(dataview::buildFilterSql(
        {{QStringLiteral("Secret"), QStringLiteral("="), QStringLiteral("1")}}, columns, sql, binds, &error));
    EXPECT_FALSE(
        dataview::buildFilterSql({{QStringLiteral("Name"), QStringLiteral("; DROP"), QStringLiteral("1")}},
                                 columns, sql, binds, &error));
}

} // namespace
