/*
 * Checks the export of a grid to HTML and .xlsx, from the text helpers up to the dialog where the
 * user picks a format. The HTML tests mostly fill a GridHtmlTable by hand and compare the markup
 * gridHtml makes of it; the fixture tests start from a FlexGrid, which gridHtmlTable turns into
 * such a table. Workbooks are read back by unpacking their XML members with unzip. The fixture
 * replaces the file chooser and the document opener with callbacks that record their calls, and
 * the tests compare those records with the files written and the message boxes shown.
 */
#include "core/grid/GridExport.h"
#include "core/grid/Frm_ExportToExcel.h"
#include "core/grid/GridHtml.h"
#include "core/report/ReportSetup.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// unzip: Debian unzip; a missing one skips the test unless DAFTAR_TEST_REQUIRE_TOOLS is set.
#define REQUIRE_UNZIP()                                                                                      \
    do {                                                                                                     \
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {                             \
            if (qEnvironmentVariableIsSet("DAFTAR_TEST_REQUIRE_TOOLS")) FAIL() << "unzip is not installed";  \
            GTEST_SKIP() << "unzip is not installed";                                                        \
        }                                                                                                    \
    } while (0)

// One member of an .xlsx file.
QString unzipped(const QString& xlsx, const char* member) {
    QProcess p;
    // `-p` sends the member's bytes to standard output without file names or messages, so the
    // output is the XML itself and nothing is unpacked to disk.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QString::fromLatin1(member)});
    // Also taken when unzip could not be started. The marker text matches none of the expected XML
    // and shows up in the message of checks that print the sheet.
    if (!p.waitForFinished(60000)) return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The references of the sheet's filled cells, in order.
QStringList cellRefs(const QString& sheetXml) {
    QStringList refs;
    // Captures the reference from the start of a cell tag, `B2` from `<c r="B2"`, whatever
    // attributes follow it. Matches come in document order, so a comparison with a list also
    // checks the order of rows and columns.
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\""));
    for (const QRegularExpressionMatch& m : cell.globalMatch(sheetXml))
        refs << m.captured(1);
    return refs;
}

// ColorToHtml returns the value with its double quotes, ready to stand as an attribute, so
// expected colours need them too.
QString quoted(const char* hex) {
    return QLatin1Char('"') + QString::fromLatin1(hex) + QLatin1Char('"');
}

// The number holds blue in the high byte and red in the low one, the reverse of HTML: 0x123456 is
// blue 12, green 34, red 56 and becomes #563412. With the top bit set it names a system colour
// instead, and the rest is an index.
TEST(GridHtmlHelpers, ColorToHtml) {
    struct Case {
        OleColor color;
        const char* html;
    };
    const Case cases[] = {
        {0xFF8000, "#0080FF"}, // blue FF, green 80, red 00
        {0x000000, "#000000"},   {0x0000FF, "#FF0000"}, {0x123456, "#563412"},
        {0xFFFFFF, "#FFFFFF"},   {0x808080, "#808080"}, // grey is a colour, not a system colour
        {0x00CFEBE0, "#E0EBCF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToHtml(c.color), quoted(c.html)) << std::hex << c.color;
    // System colours take the palette's colour of the moment.
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    EXPECT_EQ(ColorToHtml(0x8000000F), QLatin1Char('"') + face.name().toUpper() + QLatin1Char('"'));
    const QColor window = QGuiApplication::palette().color(QPalette::Base);
    EXPECT_EQ(ColorToHtml(0x80000005), QLatin1Char('"') + window.name().toUpper() + QLatin1Char('"'));
}

// A number may have outer blanks, a leading minus, commas and one point; a plus, a trailing sign,
// an exponent or Persian digits rule it out. Empty text counts as a number. So does `0101`,
// although the .xlsx writer stores that code as text: the two follow different rules.
TEST(GridHtmlHelpers, IsNumberTextAndHtmlEncode) {
    const std::pair<const char*, bool> numbers[] = {
        {"1,234.5", true}, {"-12", true},  {"1.2.3", false}, {"+5", false},  {"5+", false},  {"", true},
        {"  42  ", true},  {"12-", false}, {"۱۲", false},    {"1e5", false}, {"0101", true},
    };
    for (const auto& [text, expected] : numbers)
        EXPECT_EQ(IsNumberText(QString::fromUtf8(text)), expected) << text;

    // The ampersand has to be replaced before the angle brackets, or `<` would end as `&amp;lt;`.
    // Text that already looks encoded is encoded again, so `&lt;` is shown as typed. Empty text
    // becomes a non-breaking space, and Persian letters pass unchanged.
    const std::pair<const char*, const char*> encoded[] = {
        {"a<b>&c", "a&lt;b&gt;&amp;c"}, {"", "&nbsp;"},     {"&&", "&amp;&amp;"},
        {"&lt;", "&amp;lt;"},           {"صندوق", "صندوق"},
    };
    for (const auto& [text, html] : encoded)
        EXPECT_EQ(HtmlEncode(QString::fromUtf8(text)), QString::fromUtf8(html)) << text;

    // The replacement contains the text searched for. The search must go on after the inserted
    // text; starting again at the same place would find the new X without end.
    QString t = QStringLiteral("aXbX");
    ReplaceAllText(t, QStringLiteral("X"), QStringLiteral("XX"));
    EXPECT_EQ(t, QStringLiteral("aXXbXX"));
}

// A grid of five columns of 1500 twips and six rows: a header, a 2 x 3 merged block over rows 1
// and 2, a row of zero height, a hidden row and a last row; column 4 is hidden.
GridHtmlTable mergedTable() {
    GridHtmlTable t;
    t.fixedRows = 1;
    t.fontName = QStringLiteral("Tahoma");
    t.backColor = 0xFFFFFF;
    t.gridColor = 0xC0C0C0;
    t.backColorFixed = 0x8080FF;
    t.gridColorFixed = 0x404040;
    t.foreColorFixed = 0x000080;
    t.columns.assign(5, GridHtmlTable::Column{1500, false, AlignGeneral, DataTypeString});
    t.columns[4].hidden = true;
    t.rows.assign(6, GridHtmlTable::Row{});
    t.rows[3].height = 0;
    t.rows[4].hidden = true;
    t.cells.assign(6, std::vector<GridHtmlTable::Cell>(5));
    // The text names the cell's own row and column, so a test can tell from the markup which cells
    // were written and which were left out.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            t.cells[r][c].text = QStringLiteral("r%1c%2").arg(r).arg(c);
    t.cells[1][0].text = QStringLiteral("جمع كل");
    // First row, first column, last row, last column, both ends included: rows 1 to 2 and columns
    // 0 to 2. The text of the block is that of its top left cell, set just above.
    t.merges.push_back({1, 0, 2, 2});
    return t;
}

QStringList rowsOf(const QString& html) {
    // The piece before the first row tag is the document head and is dropped. What follows the
    // closing row tag is cut off, so the last entry does not include the end of the page.
    QStringList rows;
    for (const QString& part : html.split(QStringLiteral("<TR>\r\n")).mid(1))
        rows << part.section(QStringLiteral("</TR>"), 0, 0);
    return rows;
}

// A cell's percentage is its share of the full 7500 twips, hidden column included: 1500 is 20% and
// the merged three columns are 60%. The visible cells of a row therefore add up to 80% here, not
// 100%.
TEST(GridHtml, MergedBlockIsOneCellWithSpansAndHiddenPartsAreLeftOut) {
    const QString html = gridHtml(mergedTable());
    // Total width: 7500 twips * 1.3 / 15 = 650 pixels, hidden column included.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<TABLE BORDER CELLSPACING=0 CELLPADDING=2 VALIGN=CENTER BGCOLOR=\"#FFFFFF\" "
                       "BORDERCOLOR=\"#C0C0C0\" WIDTH=650>\r\n")))
        << html.toStdString();
    const QStringList rows = rowsOf(html);
    ASSERT_EQ(rows.size(), 4) << html.toStdString();    // rows 3 (zero height) and 4 (hidden) are left out
    EXPECT_EQ(rows[0].count(QStringLiteral("<TD")), 4); // column 4 is hidden
    EXPECT_EQ(rows[1], QStringLiteral("<TD WIDTH=\"60%\" COLSPAN=3 ROWSPAN=2>جمع كل</TD>\r\n"
                                      "<TD WIDTH=\"20%\">r1c3</TD>\r\n"));
    EXPECT_EQ(rows[2], QStringLiteral("<TD WIDTH=\"20%\">r2c3</TD>\r\n")); // the covered cells write nothing
    EXPECT_EQ(rows[3].count(QStringLiteral("<TD")), 4);
    EXPECT_TRUE(rows[3].contains(QStringLiteral("r5c0")));
    EXPECT_EQ(html.count(QStringLiteral("COLSPAN")), 1);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" "
                                               "CONTENT=\"text/html;charset=utf-8\">\r\n")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</TABLE>\r\n\r\n</BODY>\r\n</HTML>\r\n\r\n\r\n")));
}

// Covers what a cell adds to the bare markup. Fixed cells take the fixed background, border and
// text colours, again with the bytes turned round: 0x8080FF is written as #FF8080. A body cell
// with no style of its own gets no FONT tag at all.
TEST(GridHtml, FixedCellsColoursFontsAndStyles) {
    GridHtmlTable t = mergedTable();
    t.merges.clear();
    GridHtmlTable::Cell& styled = t.cells[5][1];
    styled.backColor = 0x00FF00;
    styled.foreColor = 0x0000FF;
    styled.fontName = QStringLiteral("Arial");
    styled.bold = styled.italic = styled.underline = true;
    t.cells[5][2].fontName = QStringLiteral("Tahoma"); // the grid's own font writes no FACE
    // Rows 3 and 4 of the table are not written, so `rows[3]` below is table row 5, the one that
    // was styled.
    const QStringList rows = rowsOf(gridHtml(t));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(
        rows[0].startsWith(QStringLiteral("<TD WIDTH=\"20%\" BGCOLOR=\"#FF8080\" BORDERCOLOR=\"#404040\">"
                                          "<FONT COLOR=\"#800000\">r0c0</FONT></TD>\r\n")))
        << rows[0].toStdString();
    EXPECT_TRUE(
        rows[3].contains(QStringLiteral("<TD WIDTH=\"20%\" BGCOLOR=\"#00FF00\"><FONT FACE=\"Arial\" "
                                        "COLOR=\"#FF0000\"><B><I><U>r5c1</B></I></U></FONT></TD>\r\n")))
        << rows[3].toStdString();
    EXPECT_TRUE(rows[3].contains(QStringLiteral("<TD WIDTH=\"20%\">r5c2</TD>")));
}

// Left and vertically centred write no attribute: left is what HTML does by default, and the TABLE
// tag already sets the vertical centre. General alignment looks at the data type. String cells go
// right when their text is a number, dates stay left even with such a text, and booleans are
// centred and shown as Y for a non-zero value or as a blank for zero.
TEST(GridHtml, AlignmentByCodeAndByDataType) {
    struct Case {
        int alignment;
        int dataType;
        const char* text;
        const char* attributes;
        const char* shown;
    };
    const Case cases[] = {
        {AlignLeftTop, DataTypeString, "x", " VALIGN=TOP", "x"},
        {AlignLeftCenter, DataTypeString, "x", "", "x"},
        {AlignLeftBottom, DataTypeString, "x", " VALIGN=BOTTOM", "x"},
        {AlignCenterTop, DataTypeString, "x", " ALIGN=CENTER VALIGN=TOP", "x"},
        {AlignCenterCenter, DataTypeString, "x", " ALIGN=CENTER", "x"},
        {AlignCenterBottom, DataTypeString, "x", " ALIGN=CENTER VALIGN=BOTTOM", "x"},
        {AlignRightTop, DataTypeString, "x", " ALIGN=RIGHT VALIGN=TOP", "x"},
        {AlignRightCenter, DataTypeString, "x", " ALIGN=RIGHT", "x"},
        {AlignRightBottom, DataTypeString, "x", " ALIGN=RIGHT VALIGN=BOTTOM", "x"},
        {AlignGeneral, DataTypeString, "1,500", " ALIGN=RIGHT", "1,500"},
        {AlignGeneral, DataTypeString, "صندوق", "", "صندوق"},
        {AlignGeneral, DataTypeDate, "1,500", "", "1,500"},
        {AlignGeneral, DataTypeBoolean, "1", " ALIGN=CENTER", "Y"},
        {AlignGeneral, DataTypeBoolean, "-1", " ALIGN=CENTER", "Y"},
        {AlignGeneral, DataTypeBoolean, "0", " ALIGN=CENTER", "&nbsp;"},
    };
    for (const Case& c : cases) {
        GridHtmlTable t;
        // Row 0 is the header and row 1 the cell under test. With a single column the width is
        // 100% in all cases, so the expected markup varies just in its attributes and text.
        t.fixedRows = 1;
        t.columns = {GridHtmlTable::Column{1500, false, c.alignment, c.dataType}};
        t.rows.assign(2, GridHtmlTable::Row{});
        t.cells.assign(2, std::vector<GridHtmlTable::Cell>(1));
        t.cells[0][0].text = QStringLiteral("h");
        t.cells[1][0].text = QString::fromUtf8(c.text);
        const QStringList rows = rowsOf(gridHtml(t));
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[1], QStringLiteral("<TD WIDTH=\"100%\"") + QString::fromUtf8(c.attributes) +
                               QLatin1Char('>') + QString::fromUtf8(c.shown) + QStringLiteral("</TD>\r\n"))
            << c.alignment << " " << c.dataType << " " << c.text;
        // The header of a boolean column keeps its text.
        EXPECT_TRUE(rows[0].contains(QStringLiteral(">h</FONT>")));
    }
}

// The indent is four spaces a level and is kept from one subtotal row to the next. Row 0 comes
// before any subtotal and has none, row 1 sets level 2 and gets eight, row 2 is an ordinary row
// and keeps eight, row 3 sets level 1 and gets four.
TEST(GridHtml, OutlineIndentsByTheLastSubtotalLevel) {
    GridHtmlTable t;
    t.outlineBar = 1;
    t.outlineCol = 0;
    t.columns.assign(2, GridHtmlTable::Column{1500, false, AlignLeftCenter, DataTypeString});
    t.rows.assign(4, GridHtmlTable::Row{});
    // The height of 1 matters only in not being zero, since a row of zero height would be left out
    // and the count of four rows would fail.
    t.rows[1] = {1, false, true, 2};
    t.rows[3] = {1, false, true, 1};
    t.cells.assign(4, std::vector<GridHtmlTable::Cell>(2));
    for (int r = 0; r < 4; ++r) {
        t.cells[r][0].text = QStringLiteral("a%1").arg(r);
        t.cells[r][1].text = QStringLiteral("b%1").arg(r);
    }
    const QStringList rows = rowsOf(gridHtml(t));
    ASSERT_EQ(rows.size(), 4);
    const QString two = QStringLiteral("&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp&nbsp");
    EXPECT_TRUE(rows[0].contains(QStringLiteral("\">a0</TD>")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("\">") + two + QStringLiteral("a1</TD>")));
    EXPECT_TRUE(rows[2].contains(QStringLiteral("\">") + two + QStringLiteral("a2</TD>")));
    EXPECT_TRUE(rows[3].contains(QStringLiteral("\">&nbsp&nbsp&nbsp&nbspa3</TD>")));
    EXPECT_TRUE(rows[3].contains(QStringLiteral("\">b3</TD>"))); // only the outline column
}

// A small ledger grid as the list windows fill it.
class GridExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without fixed columns the code column is ordinary data and is exported like the others.
        // The single row left by setRows is the header; addRow appends the three accounts below
        // it, which makes four rows.
        grid.setFixedCols(0);
        grid.setCols(3);
        grid.setRows(1);
        grid.setRowTexts(0, {QStringLiteral("كد"), QStringLiteral("شرح حساب"), QStringLiteral("مانده")});
        // The codes are chosen for their form: `0101` and `0102` would lose their zero as numbers,
        // while `201` would not. The amounts are whole, negative and fractional.
        grid.addRow({QStringLiteral("0101"), QStringLiteral("صندوق"), QStringLiteral("1500000")});
        grid.addRow({QStringLiteral("0102"), QStringLiteral("بانك ملي"), QStringLiteral("-250000")});
        grid.addRow({QStringLiteral("201"), QStringLiteral("حسابهاي پرداختني"), QStringLiteral("42.5")});
        for (int c = 0; c < 3; ++c)
            grid.setColWidth(c, 1500);
        grid.setColFormat(2, QStringLiteral("#,##0.00"));
        // Records the filter, the extension and whether the dialog was for opening or saving, then
        // returns `answer` as the user's choice. An empty `answer` stands for Cancel.
        previousChooser =
            installReportFileChooser([this](const QString& filter, const QString& ext, bool open) {
                asked << filter + QLatin1Char(' ') + ext +
                             (open ? QStringLiteral(" open") : QStringLiteral(" save"));
                return answer;
            });
        previousOpener = installDocumentOpener([this](const QString& path) {
            opened << path;
            return openWorks;
        });
    }
    // The callbacks hold pointers into the fixture, and a modal runner may hold references to
    // locals of a finished test, so they must be taken out before the next test. Sheet exports
    // choose their own path; those files lie outside the temporary folder, which removes just its
    // own content, and are deleted through `opened`.
    void TearDown() override {
        installReportFileChooser(previousChooser);
        installDocumentOpener(previousOpener);
        setModalRunner(nullptr);
        for (const QString& f : opened)
            if (!f.startsWith(dir.path())) QFile::remove(f);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    FlexGrid grid;
    QTemporaryDir dir;
    mb::ScopedScript boxes;
    QString answer;
    QStringList asked, opened;
    // What the opener reports back; false plays a machine with no program for the file.
    bool openWorks = true;
    ReportFileChooser previousChooser;
    DocumentOpener previousOpener;
};

TEST_F(GridExportTest, HtmlOfTheGridIsUtf8WithItsSpans) {
    // Here the arguments are a data row, a column and two counts, unlike the first and last cells
    // of GridHtmlTable's merges. Data row 0 is grid row 1, below the header.
    grid.setSpan(0, 0, 2, 3); // grid rows 1 and 2, all three columns
    grid.setColHidden(1, false);
    grid.setColForeColor(2, QColor(0, 0, 255));
    const QString file = path("grid.xls");
    ASSERT_TRUE(SaveGridAsHtml(grid, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("charset=utf-8")));
    EXPECT_TRUE(html.contains(QStringLiteral("<TD WIDTH=\"100%\" ALIGN=RIGHT COLSPAN=3 ROWSPAN=2>0101</TD>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("شرح حساب")));
    EXPECT_TRUE(html.contains(QStringLiteral("حسابهاي پرداختني")));
    EXPECT_FALSE(html.contains(QStringLiteral("صندوق"))); // covered by the merged cell
    // The amount column shows its format and its colour.
    EXPECT_TRUE(html.contains(QStringLiteral("<FONT COLOR=\"#0000FF\">42.50</FONT>"))) << html.toStdString();

    // The folder does not exist. The function reports failure and does not create the folder to
    // make the write succeed.
    EXPECT_FALSE(SaveGridAsHtml(grid, dir.filePath(QStringLiteral("missing/grid.xls"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/grid.xls"))));
}

// A hidden column stays in the table with its flag and its width, and is dropped when the HTML is
// written. Removing it earlier would change the total: 4500 twips * 1.3 / 15 = 390 pixels.
TEST_F(GridExportTest, HiddenColumnsOfTheGridAreLeftOut) {
    grid.setColHidden(1, true);
    const GridHtmlTable t = gridHtmlTable(grid);
    ASSERT_EQ(t.colCount(), 3);
    EXPECT_TRUE(t.columns[1].hidden);
    EXPECT_EQ(t.columns[1].width, 1500);
    const QString html = gridHtml(t);
    EXPECT_FALSE(html.contains(QStringLiteral("صندوق")));
    EXPECT_TRUE(html.contains(QStringLiteral("WIDTH=390>"))); // 4500 twips, the hidden column included
}

TEST_F(GridExportTest, XlsxHoldsNumbersAsNumbersAndCodesAsText) {
    REQUIRE_UNZIP();
    const QString file = path("grid.xlsx");
    QString error;
    ASSERT_TRUE(writeGridXlsx(grid, file, &error)) << error.toStdString();
    const QString sheet = unzipped(file, "xl/worksheets/sheet1.xml");
    const QString strings = unzipped(file, "xl/sharedStrings.xml");
    EXPECT_EQ(cellRefs(sheet),
              (QStringList{"A1", "B1", "C1", "A2", "B2", "C2", "A3", "B3", "C3", "A4", "B4", "C4"}));
    EXPECT_TRUE(sheet.contains(QStringLiteral("rightToLeft=\"1\"")));
    // The stored amounts go into the sheet, not the displayed ones: 42.5 is written although the
    // grid shows 42.50. Texts are looked up in the shared strings, since a text cell holds just an
    // index into them.
    for (const char* n : {"<v>1500000</v>", "<v>-250000</v>", "<v>42.5</v>", "<v>201</v>"})
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(n))) << n << "\n" << sheet.toStdString();
    for (const char* s : {"0101", "0102", "صندوق", "حسابهاي پرداختني", "شرح حساب", "مانده"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s;
}

// This writer leaves row 1 and column A free, where writeGridXlsx starts at A1. An empty name
// gives the default Sheet1. The row and column counts are passed by the caller and may be smaller
// than the grid: with two columns the cells end at C.
TEST_F(GridExportTest, SheetStartsAtB2AndIsNamedOnlyWhenAsked) {
    REQUIRE_UNZIP();
    const QString named = path("named.xlsx"), plain = path("plain.xlsx");
    ASSERT_TRUE(writeGridSheet(grid, grid.Rows(), grid.Cols(), QStringLiteral("مانده حسابها"), named));
    ASSERT_TRUE(writeGridSheet(grid, grid.Rows(), grid.Cols(), QString(), plain));
    const QString sheet = unzipped(named, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(cellRefs(sheet),
              (QStringList{"B2", "C2", "D2", "B3", "C3", "D3", "B4", "C4", "D4", "B5", "C5", "D5"}));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1500000</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<cols>"))); // fitted to the texts
    EXPECT_TRUE(unzipped(named, "xl/sharedStrings.xml").contains(QStringLiteral("حسابهاي پرداختني")));
    EXPECT_TRUE(unzipped(named, "xl/workbook.xml").contains(QStringLiteral("name=\"مانده حسابها\"")));
    EXPECT_TRUE(unzipped(plain, "xl/workbook.xml").contains(QStringLiteral("name=\"Sheet1\"")));

    // Fewer columns asked than the grid has.
    const QString two = path("two.xlsx");
    ASSERT_TRUE(writeGridSheet(grid, grid.Rows(), 2, QString(), two));
    EXPECT_FALSE(cellRefs(unzipped(two, "xl/worksheets/sheet1.xml")).contains(QStringLiteral("D2")));
}

TEST_F(GridExportTest, FormatsAskWriteAndOpen) {
    struct Case {
        int format;
        const char* asked; // the file dialog, empty when none
        const char* box;   // the box after a good write, empty when none
        bool opens;
    };
    // ExportSheet has to stay the last case. The loop clears `opened` at the start of each round,
    // and TearDown finds the sheet's file through that list; a case after it would leave the file
    // on disk.
    const Case cases[] = {
        {ExportXlsx, "Excel Format (*.xlsx)|*.xlsx .xlsx save", "فايل ذخيره شد", false},
        {ExportHtml, "Excel Format (*.xls)|*.xls .xls save", "", true},
        {ExportHtmlOpen, "Excel Format (*.xls)|*.xls .xls save", "", true},
        {ExportSheet, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        asked.clear();
        opened.clear();
        boxes.script().shown.clear();
        // The name ends in .xls for the .xlsx format as well. The file is then looked for under
        // exactly this name, so the export must use the chosen path without adding or changing an
        // extension.
        answer = dir.filePath(QStringLiteral("out%1.xls").arg(c.format));
        ExportGrid(c.format, &grid, grid.Rows(), grid.Cols(), QString());
        EXPECT_EQ(asked, *c.asked ? QStringList{QString::fromUtf8(c.asked)} : QStringList());
        if (*c.box) {
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.box));
            EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("EXCEL"));
            EXPECT_EQ(boxes.shown()[0].icon(), int(mb::Information));
        } else {
            EXPECT_TRUE(boxes.shown().isEmpty());
        }
        ASSERT_EQ(opened.size(), c.opens ? 1 : 0);
        // An opened file is known from the opener, which is the one way to learn the path a sheet
        // export made up. Otherwise the file must be where the chooser said.
        const QString written = c.opens ? opened[0] : answer;
        EXPECT_TRUE(QFile::exists(written)) << written.toStdString();
        if (c.format == ExportSheet) {
            EXPECT_TRUE(written.endsWith(QStringLiteral(".xlsx")));
        }
        if (c.format == ExportHtml || c.format == ExportHtmlOpen) {
            QFile f(written);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("بانك ملي")));
        }
    }
}

// An empty answer ends the export after the dialog, with no box and no file opened. A grid with no
// row below its header ends it sooner: the chooser is not called, though `answer` holds a usable
// path.
TEST_F(GridExportTest, CancelAndAHeaderOnlyGridAreSilent) {
    answer = QString();
    for (int format : {ExportXlsx, ExportHtml, ExportHtmlOpen})
        ExportGrid(format, &grid, grid.Rows(), grid.Cols(), QString());
    EXPECT_EQ(asked.size(), 3);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(opened.isEmpty());

    asked.clear();
    answer = path("header.xlsx");
    grid.setRows(1);
    ExportGrid(ExportXlsx, &grid, grid.Rows(), grid.Cols(), QString());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(QFile::exists(answer));
}

TEST_F(GridExportTest, FailedWriteSaysSoAndOpensNothing) {
    answer = dir.filePath(QStringLiteral("missing/out.xls"));
    for (int format : {ExportXlsx, ExportHtml, ExportHtmlOpen}) {
        SCOPED_TRACE(format);
        boxes.script().shown.clear();
        ExportGrid(format, &grid, grid.Rows(), grid.Cols(), QString());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("فايل ") + answer + QStringLiteral(" نوشته نشد."));
        EXPECT_EQ(boxes.shown()[0].icon(), int(mb::Critical));
        EXPECT_FALSE(QFile::exists(answer));
    }
    // A sheet name the format refuses.
    boxes.script().shown.clear();
    // Excel does not allow a slash in a sheet name, so the write fails with no bad path involved.
    // The path is made up by the export, and so just the end of the message can be compared.
    // `opened` was not cleared in this test, so the last check covers the three formats above too.
    ExportGrid(ExportSheet, &grid, grid.Rows(), grid.Cols(), QStringLiteral("a/b"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(QStringLiteral(" نوشته نشد.")));
    EXPECT_TRUE(opened.isEmpty());
}

// The sheet is written first and then handed to the opener. When that reports failure the file is
// removed again, because the user was never told its path, and the box says why nothing appeared.
TEST_F(GridExportTest, SheetWithoutAProgramToOpenItSaysSo) {
    openWorks = false;
    ExportGrid(ExportSheet, &grid, grid.Rows(), grid.Cols(), QString());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(QFile::exists(opened[0]));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("You need Microsoft Excel to use this function"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Print to Excel"));
    EXPECT_EQ(boxes.shown()[0].icon(), int(mb::Exclamation));
}

TEST_F(GridExportTest, DialogRunsTheFormatClickedLast) {
    Frm_ExportToExcel dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ارسال به اكسل"));
    // The captions skip IV: index 3 is format V, so a button's index and the number in its caption
    // are not the same thing.
    const char* captions[] = {"فرمت I", "فرمت II", "فرمت III", "فرمت V"};
    for (int i = 0; i < 4; ++i) {
        auto* b = dialog.findChild<QRadioButton*>(QStringLiteral("Opt_export%1").arg(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->text(), QString::fromUtf8(captions[i]));
        EXPECT_EQ(b->isChecked(), i == 0);
    }
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("cmdReportToExcel"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Export"));
    EXPECT_EQ(dialog.chosenFormat(), 0);
    // Two clicks in descending order show that the choice follows the last click, neither the
    // first one nor the highest index.
    dialog.Opt_export[2]->click();
    dialog.Opt_export[1]->click();
    EXPECT_EQ(dialog.chosenFormat(), 1);

    // Through ShowExportToExcel: format V, no file dialog, the sheet opened.
    QWidget owner;
    int runs = 0;
    // Called in place of the modal loop, which would wait for a user. It plays that user: it picks
    // the option and presses the button, which must close the dialog by itself. Any other dialog
    // is rejected so the test cannot hang.
    setModalRunner([&](QDialog& d) {
        auto* f = qobject_cast<Frm_ExportToExcel*>(&d);
        if (!f) return int(QDialog::Rejected);
        ++runs;
        EXPECT_EQ(f->parentWidget(), &owner);
        f->Opt_export[3]->click();
        f->cmdReportToExcel->click();
        EXPECT_FALSE(f->isVisible());
        return f->result();
    });
    ShowExportToExcel(&owner, &grid, grid.Rows(), grid.Cols(), 1, QString());
    // The checks inside the runner count for nothing if it is not called, so the number of calls
    // is checked as well.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".xlsx")));
}

} // namespace
