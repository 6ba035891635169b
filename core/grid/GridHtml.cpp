/*
 * Turns a grid into an HTML table by way of a plain snapshot. gridHtmlTable copies texts, sizes,
 * colours, fonts and merged areas out of the widget, and gridHtml builds the markup from that copy
 * alone, without touching the grid again. SaveGridAsHtml chains the two and writes the result as
 * UTF-8. Colours travel as numbers with red in the low byte, and in cells 0 means that the cell
 * has no colour of its own. Grid rows and view rows differ by one when the first grid row is the
 * header, and the snapshot counts in grid rows.
 */
#include "core/grid/GridHtml.h"

#include "base/Money.h"
#include "platform/grid/FlexGrid.h"

#include <cmath>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QSaveFile>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

constexpr double kTwipsPerPixel = 15;
const QString kNewLine = QStringLiteral("\r\n");

// The system colours by their index, as the current palette paints them.
QColor systemColor(quint32 index) {
    // Read on each call, so a palette changed while the program runs takes effect in the next
    // export.
    const QPalette p = QGuiApplication::palette();
    switch (index) {
    case 0:  // scroll bar
    case 15: // button face
        return p.color(QPalette::Button);
    case 1:  // desktop
    case 4:  // menu
    case 10: // active border
    case 11: // inactive border
        return p.color(QPalette::Window);
    case 2:  // active caption
    case 13: // highlight
        return p.color(QPalette::Highlight);
    case 3: // inactive caption
        return p.color(QPalette::Mid);
    case 5: // window
        return p.color(QPalette::Base);
    case 6:  // window frame
    case 21: // dark shadow
        return p.color(QPalette::Shadow);
    case 7: // menu text
        return p.color(QPalette::WindowText);
    case 8: // window text
        return p.color(QPalette::Text);
    case 9:  // caption text
    case 14: // highlight text
        return p.color(QPalette::HighlightedText);
    case 12: // application work space
    case 16: // button shadow
        return p.color(QPalette::Dark);
    case 17: // grey text
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return p.color(QPalette::ButtonText);
    case 19: // inactive caption text
        return p.color(QPalette::Disabled, QPalette::WindowText);
    case 20: // button highlight
        return p.color(QPalette::Light);
    case 22: // 3D light
        return p.color(QPalette::Midlight);
    case 23: // tool tip text
        return p.color(QPalette::ToolTipText);
    case 24: // tool tip background
        return p.color(QPalette::ToolTipBase);
    default:
        return Qt::black;
    }
}

int codeOf(Qt::Alignment a) {
    // The result is added to the top code of a horizontal group, so each group must list top,
    // centre and bottom as consecutive values: right with bottom is AlignRightTop + 2. Without a
    // vertical flag the centre is taken, and without a horizontal one the vertical flag is
    // ignored.
    const int vertical = (a & Qt::AlignTop) ? 0 : (a & Qt::AlignBottom) ? 2 : 1;
    if (a & Qt::AlignHCenter) return AlignCenterTop + vertical;
    if (a & Qt::AlignRight) return AlignRightTop + vertical;
    if (a & Qt::AlignLeft) return AlignLeftTop + vertical;
    return AlignGeneral;
}

// Pixels enlarged by 1.3: 1500 twips are 100 pixels and give 130.
double scaled(int twips) {
    return twips * 1.3 / kTwipsPerPixel;
}

// A fraction as whole percent the way "#%" shows it: no digit for zero.
QString percent(double fraction) {
    const long long p = std::llround(fraction * 100);
    return (p == 0 ? QString() : QString::number(p)) + QLatin1Char('%');
}

// An explicit alignment wins over the content. AlignGeneral falls through the switch, and then the
// column type and the shown text decide: check marks are centred, numbers go right, and dates and
// other texts get no attribute.
QString alignmentAttributes(int alignment, int dataType, const QString& shown) {
    switch (alignment) {
    case AlignLeftTop:
        return QStringLiteral(" VALIGN=TOP");
    case AlignLeftCenter:
        return QString();
    case AlignLeftBottom:
        return QStringLiteral(" VALIGN=BOTTOM");
    case AlignCenterTop:
        return QStringLiteral(" ALIGN=CENTER VALIGN=TOP");
    case AlignCenterCenter:
        return QStringLiteral(" ALIGN=CENTER");
    case AlignCenterBottom:
        return QStringLiteral(" ALIGN=CENTER VALIGN=BOTTOM");
    case AlignRightTop:
        return QStringLiteral(" ALIGN=RIGHT VALIGN=TOP");
    case AlignRightCenter:
        return QStringLiteral(" ALIGN=RIGHT");
    case AlignRightBottom:
        return QStringLiteral(" ALIGN=RIGHT VALIGN=BOTTOM");
    default:
        break;
    }
    if (dataType == DataTypeBoolean) return QStringLiteral(" ALIGN=CENTER");
    if (dataType == DataTypeDate) return QString();
    return IsNumberText(shown) ? QStringLiteral(" ALIGN=RIGHT") : QString();
}

} // namespace

OleColor toOleColor(const QColor& color) {
    // An invalid colour becomes 0, which gridHtml treats in a cell as no colour set.
    if (!color.isValid()) return 0;
    return static_cast<OleColor>(color.red()) | static_cast<OleColor>(color.green()) << 8 |
           static_cast<OleColor>(color.blue()) << 16;
}

QString ColorToHtml(OleColor color) {
    // The top bit marks a system colour whose index is in the low bits: 0x80000005 is index 5, the
    // window background, and is replaced by its palette colour before formatting.
    if (color & 0x80000000u) color = toOleColor(systemColor(color & 0xFFFFFFu));
    // The padding keeps the byte positions fixed for the swap below: 0x0080FF prints as 80FF, is
    // padded to 0080FF, and is then reordered to FF8000.
    const QString bgr = QString::number(color & 0xFFFFFFu, 16).toUpper().rightJustified(6, QLatin1Char('0'));
    return QStringLiteral("\"#") + bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.mid(0, 2) + QLatin1Char('"');
}

void ReplaceAllText(QString& text, const QString& find, const QString& replacement) {
    // An empty search text is found at every position, so the loop below would never end.
    if (find.isEmpty()) return;
    qsizetype at = text.indexOf(find);
    while (at >= 0) {
        text.replace(at, find.size(), replacement);
        // Past the inserted text, so that a replacement holding the search text ends.
        at = text.indexOf(find, at + replacement.size());
    }
}

QString HtmlEncode(const QString& text) {
    QString out = text;
    // The ampersand must go first; done later, it would turn the &lt; made from < into &amp;lt;.
    ReplaceAllText(out, QStringLiteral("&"), QStringLiteral("&amp;"));
    ReplaceAllText(out, QStringLiteral("<"), QStringLiteral("&lt;"));
    ReplaceAllText(out, QStringLiteral(">"), QStringLiteral("&gt;"));
    // An empty text yields a non-breaking space, so a table cell is never written without content.
    return out.isEmpty() ? QStringLiteral("&nbsp;") : out;
}

// Accepts ASCII digits, commas at any place, one dot and a minus at the front: \"1,234.50\"
// passes, while \"1.2.3\" and \"12-\" do not. No digit is required, so an empty text passes as
// well.
bool IsNumberText(const QString& text) {
    const QString t = text.trimmed();
    int dots = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('-') && i == 0) continue;
        if (c == QLatin1Char('.')) {
            if (++dots > 1) return false;
            continue;
        }
        if (c == QLatin1Char(',') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) continue;
        return false;
    }
    return true;
}

GridHtmlTable::Range GridHtmlTable::mergedRange(int row, int col) const {
    for (const Range& m : merges)
        if (row >= m.row1 && row <= m.row2 && col >= m.col1 && col <= m.col2) return m;
    // A cell outside every merge is its own one-cell range, so callers handle merged and single
    // cells alike.
    return {row, col, row, col};
}

// Takes the snapshot that both the HTML export and writeGridXlsx read. Column data comes first,
// then rows and cells, and merged areas last; every list is sized from the grid's own counts, so
// row and column numbers index them directly.
GridHtmlTable gridHtmlTable(const FlexGrid& grid) {
    GridHtmlTable t;
    t.fixedRows = grid.FixedRows();
    t.fixedCols = grid.FixedCols();
    t.fontName = grid.font().family();
    const QPalette& p = grid.palette();
    t.backColor = toOleColor(p.color(QPalette::Base));
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    // The style hint returns the grid line colour packed in an int, hence the cast to QRgb.
    t.gridColor = toOleColor(QColor::fromRgba(
        static_cast<QRgb>(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid))));
    t.gridColorFixed = t.gridColor;
    t.backColorFixed = toOleColor(p.color(QPalette::Button));
    t.foreColorFixed = toOleColor(p.color(QPalette::ButtonText));

    const QAbstractItemModel* model = grid.model();
    // The first grid row stands in the header when there are fixed rows; the view holds the rest.
    const int headerRows = grid.FixedRows() > 0 && grid.Rows() > 0 ? 1 : 0;
    t.columns.resize(grid.Cols());
    for (int c = 0; c < grid.Cols(); ++c) {
        GridHtmlTable::Column& col = t.columns[c];
        col.width = grid.ColWidth(c);
        col.hidden = grid.ColHidden(c);
        // The model's first row stands for the whole column; if it names no alignment, the content
        // decides later.
        const QVariant align = model->data(model->index(0, c), Qt::TextAlignmentRole);
        col.alignment = align.isValid() ? codeOf(align.value<Qt::Alignment>()) : AlignGeneral;
        col.dataType = grid.colKind(c) == FlexGrid::CheckColumn ? DataTypeBoolean : DataTypeString;
    }
    t.rows.resize(grid.Rows());
    t.cells.assign(grid.Rows(), std::vector<GridHtmlTable::Cell>(grid.Cols()));
    for (int r = 0; r < grid.Rows(); ++r) {
        // With a header, grid row 1 is view row 0. rowHeight and the span calls take view rows,
        // whereas RowHidden, TextMatrix and indexOf take grid rows; mixing them shifts the result
        // by one row.
        const int viewRow = r - headerRows;
        if (viewRow >= 0) {
            t.rows[r].height = grid.rowHeight(viewRow);
            t.rows[r].hidden = grid.RowHidden(r);
        }
        for (int c = 0; c < grid.Cols(); ++c) {
            GridHtmlTable::Cell& cell = t.cells[r][c];
            const QModelIndex i = grid.indexOf(r, c);
            // Check columns keep the underlying value, since gridHtml turns it into a mark itself;
            // other cells below the header take the text as displayed, formatting included.
            const bool rawText = viewRow < 0 || grid.colKind(c) == FlexGrid::CheckColumn;
            cell.text = rawText ? grid.TextMatrix(r, c) : i.data(Qt::DisplayRole).toString();
            // The header row has no view cell to ask, so it keeps the default cell look and gets
            // the fixed colours in gridHtml.
            if (viewRow < 0) continue;
            if (const QVariant back = i.data(Qt::BackgroundRole); back.isValid())
                cell.backColor = toOleColor(back.value<QBrush>().color());
            // The model may supply the text colour either as a colour or as a brush, and both
            // forms are read.
            if (const QVariant fore = i.data(Qt::ForegroundRole); fore.isValid())
                cell.foreColor = toOleColor(fore.canConvert<QColor>() ? fore.value<QColor>()
                                                                      : fore.value<QBrush>().color());
            if (const QVariant font = i.data(Qt::FontRole); font.isValid()) {
                const QFont f = font.value<QFont>();
                cell.fontName = f.family();
                cell.bold = f.bold();
                cell.italic = f.italic();
                cell.underline = f.underline();
            }
        }
    }
    // Scanning row by row meets every span first at its top left cell.
    std::vector<std::vector<char>> covered(grid.Rows(), std::vector<char>(grid.Cols(), 0));
    for (int r = headerRows; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            if (covered[r][c]) continue;
            const int h = grid.rowSpan(r - headerRows, c), w = grid.columnSpan(r - headerRows, c);
            if (h <= 1 && w <= 1) continue;
            // The ends are inclusive and cut at the grid's edge: a span of 3 from row 2 in a grid
            // of 4 rows gives min(5, 4) - 1 = 3, so it covers rows 2 and 3. The cut also keeps the
            // marking loop inside the covered table.
            const GridHtmlTable::Range m{r, c, std::min(r + h, grid.Rows()) - 1,
                                         std::min(c + w, grid.Cols()) - 1};
            t.merges.push_back(m);
            for (int rr = m.row1; rr <= m.row2; ++rr)
                for (int cc = m.col1; cc <= m.col2; ++cc)
                    covered[rr][cc] = 1;
        }
    return t;
}

// Builds the page as a list of pieces joined with line breaks. Each visible row gives one TR, and
// each visible cell that no merge covers gives one TD whose attributes are collected first, so
// that tags and attributes without a value are left out.
QString gridHtml(const GridHtmlTable& t) {
    QStringList lines;
    lines << QStringLiteral(
        "<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;charset=utf-8\">"
        "\r\n<META NAME=\"Generator\" CONTENT=\"VSFlexGrid Pro\">\r\n<TITLE>VSFlexGrid Pro</TITLE>"
        "\r\n</HEAD>\r\n<BODY dir = rtl>\r\n\r\n");
    int allTwips = 0;
    for (const GridHtmlTable::Column& c : t.columns)
        allTwips += c.width;
    const double total = scaled(allTwips);
    lines << QStringLiteral("<FONT FACE=\"") + t.fontName + QStringLiteral("\" SIZE=1>") + kNewLine +
                 QStringLiteral("<TABLE BORDER CELLSPACING=0 CELLPADDING=2 VALIGN=CENTER BGCOLOR=") +
                 ColorToHtml(t.backColor) + QStringLiteral(" BORDERCOLOR=") + ColorToHtml(t.gridColor) +
                 QStringLiteral(" WIDTH=") + QString::number(static_cast<long long>(std::floor(total))) +
                 QLatin1Char('>') + kNewLine;

    // Lives outside the row loop because the rows after a subtotal keep its indent until the next
    // subtotal changes it.
    QString subtotalIndent;
    for (int r = 0; r < t.rowCount(); ++r) {
        const GridHtmlTable::Row& row = t.rows[r];
        // Skipped rows produce no markup at all, not even an empty TR.
        if (row.height == 0 || row.hidden) continue;
        lines << QStringLiteral("<TR>");
        for (int c = 0; c < t.colCount(); ++c) {
            const GridHtmlTable::Column& col = t.columns[c];
            if (col.width == 0 || col.hidden) continue;
            const GridHtmlTable::Range m = t.mergedRange(r, c);
            if (m.col1 < c || m.row1 < r) continue; // written with the cell that covers it
            const GridHtmlTable::Cell& cell = t.cells[r][c];
            // A cell is fixed when it lies in a heading row or a heading column; this chooses the
            // fallback colours below.
            const bool fixed = r < t.fixedRows || c < t.fixedCols;

            QString span;
            // The count includes the starting cell: a merge over columns 2 to 4 gives COLSPAN=3.
            if (c < m.col2) span += QStringLiteral(" COLSPAN=") + QString::number(m.col2 - c + 1);
            if (r < m.row2) span += QStringLiteral(" ROWSPAN=") + QString::number(m.row2 - r + 1);

            // A merged cell takes the widths of all its columns: two of 1500 twips in a table of
            // 6000 give 50%. The test on the total avoids a division by zero when all widths are
            // 0.
            int spanTwips = 0;
            for (int cc = m.col1; cc <= m.col2; ++cc)
                spanTwips += t.columns[cc].width;
            const QString width =
                QLatin1Char('"') + percent(total > 0 ? scaled(spanTwips) / total : 0) + QLatin1Char('"');

            QString text = cell.text;
            // In data rows a check column shows Y for a nonzero number such as 1, and nothing for
            // 0, an empty text or one that is not a number. Headings keep their text.
            if (col.dataType == DataTypeBoolean && r >= t.fixedRows) {
                Money value;
                text = Money::parse(text, value) && !value.isZero() ? QStringLiteral("Y") : QString();
            }
            // Kept before encoding, because the number test for the alignment would fail on an
            // encoded text such as &nbsp;.
            const QString shown = text;
            text = HtmlEncode(text);
            if (c == t.outlineCol && t.outlineBar > 0) {
                if (row.subtotal) {
                    subtotalIndent.clear();
                    for (int i = 0; i < row.outlineLevel; ++i)
                        subtotalIndent += QStringLiteral("&nbsp&nbsp&nbsp&nbsp");
                }
                // Added after the encoding, which would otherwise turn the ampersands of the
                // indent into visible text. A subtotal at level 2 puts eight spaces before itself
                // and before the rows that follow.
                text = subtotalIndent + text;
            }

            QString background;
            // The cell's own colour comes first, then the fixed colour; a plain data cell names
            // none and shows the table's background.
            if (cell.backColor != 0)
                background = QStringLiteral(" BGCOLOR=") + ColorToHtml(cell.backColor);
            else if (fixed)
                background = QStringLiteral(" BGCOLOR=") + ColorToHtml(t.backColorFixed);
            const QString border =
                fixed ? QStringLiteral(" BORDERCOLOR=") + ColorToHtml(t.gridColorFixed) : QString();

            QString font;
            // The face is written only where it differs from the one the whole table already
            // names.
            if (!cell.fontName.isEmpty() && cell.fontName != t.fontName)
                font += QStringLiteral(" FACE=\"") + cell.fontName + QLatin1Char('"');
            if (cell.foreColor != 0)
                font += QStringLiteral(" COLOR=") + ColorToHtml(cell.foreColor);
            else if (fixed)
                font += QStringLiteral(" COLOR=") + ColorToHtml(t.foreColorFixed);

            QString td = QStringLiteral("<TD WIDTH=") + width + background +
                         alignmentAttributes(col.alignment, col.dataType, shown) + border + span +
                         QLatin1Char('>');
            if (!font.isEmpty()) td += QStringLiteral("<FONT") + font + QLatin1Char('>');
            if (cell.bold) td += QStringLiteral("<B>");
            if (cell.italic) td += QStringLiteral("<I>");
            if (cell.underline) td += QStringLiteral("<U>");
            td += text;
            if (cell.bold) td += QStringLiteral("</B>");
            if (cell.italic) td += QStringLiteral("</I>");
            if (cell.underline) td += QStringLiteral("</U>");
            if (!font.isEmpty()) td += QStringLiteral("</FONT>");
            td += QStringLiteral("</TD>");
            lines << td;
        }
        lines << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</TABLE>") + kNewLine + kNewLine + QStringLiteral("</BODY>") + kNewLine +
                 QStringLiteral("</HTML>") + kNewLine + kNewLine;
    return lines.join(kNewLine) + kNewLine;
}

bool SaveGridAsHtml(const FlexGrid& grid, const QString& path) {
    // QSaveFile writes beside the target and replaces it on commit, so a failed export leaves an
    // existing file untouched. commit also returns false after a failed write, which is why the
    // result of write is not checked separately.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(gridHtml(gridHtmlTable(grid)).toUtf8());
    return file.commit();
}
