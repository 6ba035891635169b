#pragma once

#include <QColor>
#include <QString>
#include <vector>

class FlexGrid;

// A grid written as an HTML table that a spreadsheet opens: merged cells as spans, colours,
// alignment and the outline's indentation.

// A colour as the grid keeps it: 0x00BBGGRR, or 0x800000nn for the system colour nn.
using OleColor = quint32;
OleColor toOleColor(const QColor& color);
// "#RRGGBB" between double quotes; a system colour is resolved to its colour now.
QString ColorToHtml(OleColor color);
// "&", "<" and ">" as entities; an empty text becomes "&nbsp;".
QString HtmlEncode(const QString& text);
// Digits, "," and at most one "." with an optional leading "-" (trimmed); an empty text counts.
bool IsNumberText(const QString& text);
// Replaces every occurrence of find, in place.
void ReplaceAllText(QString& text, const QString& find, const QString& replacement);

// Column alignments in the grid's codes: left, centre, right, each top / centre / bottom.
enum GridAlignment {
    AlignLeftTop = 0,
    AlignLeftCenter,
    AlignLeftBottom,
    AlignCenterTop,
    AlignCenterCenter,
    AlignCenterBottom,
    AlignRightTop,
    AlignRightCenter,
    AlignRightBottom,
    AlignGeneral
};
// Column data types that change how a cell is written.
enum GridDataType { DataTypeDate = 7, DataTypeString = 8, DataTypeBoolean = 11 };

// What the HTML needs of a grid, in the grid's own coordinates (fixed rows and columns included).
struct GridHtmlTable {
    struct Cell {
        QString text;           // as shown
        OleColor backColor = 0; // 0: none of its own
        OleColor foreColor = 0;
        QString fontName; // empty: the grid's
        bool bold = false, italic = false, underline = false;
    };
    struct Column {
        int width = 0; // twips
        bool hidden = false;
        int alignment = AlignGeneral;
        int dataType = DataTypeString;
    };
    struct Row {
        int height = 1; // 0: not shown
        bool hidden = false;
        bool subtotal = false;
        int outlineLevel = 0;
    };
    struct Range {
        int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    };

    int fixedRows = 0, fixedCols = 0;
    QString fontName;
    OleColor backColor = 0xFFFFFF, gridColor = 0xC0C0C0;
    OleColor backColorFixed = 0xC0C0C0, gridColorFixed = 0x808080, foreColorFixed = 0;
    int outlineCol = 0, outlineBar = 0;
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<std::vector<Cell>> cells; // [row][column]
    std::vector<Range> merges;

    int rowCount() const { return static_cast<int>(rows.size()); }
    int colCount() const { return static_cast<int>(columns.size()); }
    // The merged range holding the cell; the cell alone when it is in none.
    Range mergedRange(int row, int col) const;
};

// The grid as the HTML sees it: shown texts, widths, hidden rows and columns, colours, merges.
GridHtmlTable gridHtmlTable(const FlexGrid& grid);
// The whole file, CR LF line breaks.
QString gridHtml(const GridHtmlTable& table);
// Writes the grid as an HTML file in UTF-8; false when the file cannot be written.
bool SaveGridAsHtml(const FlexGrid& grid, const QString& path);
