/*
 * Moves voucher rows between grids as plain text. copyText turns a block of shown cells into
 * tab-separated lines; pasteText splits such text again, passes each cell through the grid's
 * stored() and the amount or length rule of its column, and reports for each line which columns it
 * wrote. Both reach the grid only through RowGrid, which FlexRowGrid maps onto a FlexGrid.
 * settleRowIds is a separate pass over the data rows that blanks the ids a row may not keep.
 */
#include "vouchers/voucher/RowPaste.h"

#include "base/Digits.h"

#include "platform/grid/FlexGrid.h"
#include "vouchers/voucher/VoucherRows.h"

#include <QItemSelectionModel>
#include <QSet>

namespace vouchers::paste {

using namespace rows;

namespace {

// CRLF must become LF before the lone CRs are turned, or each CRLF would count as two line ends
// and put a blank line between rows. One empty piece at the end is dropped, so a text ending in a
// line break gains no extra row and an empty text gives no lines. An empty line in the middle
// stays, as a line with one empty cell.
QList<QStringList> lines(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList ls = t.split(QLatin1Char('\n'));
    if (!ls.isEmpty() && ls.last().isEmpty()) ls.removeLast();
    QList<QStringList> out;
    for (const QString& l : ls)
        out << l.split(QLatin1Char('\t'));
    return out;
}

} // namespace

int FlexRowGrid::rows() const {
    return m_g.Rows();
}
int FlexRowGrid::cols() const {
    return m_g.Cols();
}
int FlexRowGrid::fixedRows() const {
    return m_g.FixedRows();
}
int FlexRowGrid::fixedCols() const {
    return m_g.FixedCols();
}
bool FlexRowGrid::colHidden(int col) const {
    return m_g.ColHidden(col);
}
QString FlexRowGrid::cell(int row, int col) const {
    return m_g.TextMatrix(row, col);
}
QString FlexRowGrid::shown(int row, int col) const {
    const QString text = m_g.TextMatrix(row, col);
    if (m_g.colKind(col) == FlexGrid::ComboColumn) {
        for (const ComboItem& i : m_g.ColComboList(col))
            if (i.key == text) return i.text;
        return text;
    }
    return m_g.ColFormat(col).isEmpty() ? text : formatGridNumber(text, m_g.ColFormat(col));
}
void FlexRowGrid::setCell(int row, int col, const QString& text) {
    if (m_g.TextMatrix(row, col) != text) m_g.setTextMatrix(row, col, text);
}
void FlexRowGrid::appendRow() {
    m_g.setRows(m_g.Rows() + 1);
}
QString FlexRowGrid::stored(int col, const QString& shown) const {
    if (m_g.colKind(col) != FlexGrid::ComboColumn) return shown;
    const QString t = shown.trimmed();
    if (t.isEmpty()) return QString();
    const QList<ComboItem> items = m_g.ColComboList(col);
    // The whole list is searched by name before any code is tried, so a text that is one item's
    // name and another's code is taken as the name.
    for (const ComboItem& i : items)
        if (i.text.trimmed() == t) return i.key;
    for (const ComboItem& i : items)
        if (i.key == t) return i.key;
    return QString();
}

Block selection(const FlexGrid& g) {
    // The selected cells and the current one, whichever way the selection was drawn.
    Block b{g.Row(), g.Col(), g.Row(), g.Col()};
    // The block starts as the current cell alone, so with nothing selected it is that one cell.
    // Rows are converted from model to grid numbering before they are compared.
    for (const QModelIndex& i : g.selectionModel()->selectedIndexes()) {
        const int r = g.gridRow(i);
        b.row1 = std::min(b.row1, r);
        b.row2 = std::max(b.row2, r);
        b.col1 = std::min(b.col1, i.column());
        b.col2 = std::max(b.col2, i.column());
    }
    return b;
}

bool pasteColumn(const RowGrid& g, int col) {
    return col >= g.fixedCols() && col < g.cols() && col <= FollowNo && col != User && !g.colHidden(col);
}

QString copyText(const RowGrid& g, const Block& b) {
    QStringList out;
    for (int r = std::max(b.row1, g.fixedRows()); r <= b.row2 && r < g.rows(); ++r) {
        QStringList cells;
        for (int c = std::max(b.col1, g.fixedCols()); c <= b.col2 && c < g.cols(); ++c)
            if (!g.colHidden(c)) cells << g.shown(r, c);
        out << cells.join(QLatin1Char('\t'));
    }
    return out.join(QLatin1Char('\r'));
}

QList<PastedRow> pasteText(RowGrid& g, int row, int col, const QString& text) {
    QList<PastedRow> out;
    const QList<QStringList> ls = lines(text);
    if (ls.isEmpty()) return out;
    QList<int> all, targets;
    for (int c = g.fixedCols(); c < g.cols(); ++c) {
        if (!pasteColumn(g, c)) continue;
        all << c;
        if (c >= col) targets << c;
    }
    auto write = [&g](int r, int c, const QString& cell, PastedRow& p) {
        QString value = g.stored(c, cell);
        if (c == Agent || c == Detail || c == Cost) value = withAsciiDigits(value);
        // A pasted text takes no more than the cell editor lets a user type (amounts are judged
        // as amounts, codes by the chart).
        const int limit = maxLength(c);
        if (isAmountColumn(c)) {
            const std::optional<Money> m = readAmountCell(value);
            if (!m) p.refusedAmounts << notAnAmountMessage() + QStringLiteral(": ") + value.trimmed();
            value = m ? m->toString() : QString();
        } else if (limit > 0 && c != Agent && c != Detail && c != Cost) {
            value = value.left(limit);
        }
        g.setCell(r, c, value);
        // Recorded for a refused amount too: its cell was emptied, so wrote() answers true for it.
        p.cols << c;
    };
    int r = std::max(row, g.fixedRows());
    for (const QStringList& cells : ls) {
        while (r >= g.rows())
            g.appendRow();
        PastedRow p;
        p.row = r;
        if (cells.size() == g.cols()) {
            for (int c = 0; c < g.cols(); ++c)
                if (pasteColumn(g, c)) write(r, c, cells[c], p);
        } else {
            // A whole row of the one form lands in its own columns wherever the paste starts.
            const QList<int>& to = cells.size() == all.size() ? all : targets;
            // With five paste columns and `col` on the third, a line of five cells fills all five,
            // a line of two fills the third and fourth and leaves the fifth as it was, and a line
            // of four loses its last cell.
            for (int i = 0; i < cells.size() && i < to.size(); ++i)
                write(r, to[i], cells[i], p);
        }
        out << p;
        ++r;
    }
    return out;
}

void settleRowIds(RowGrid& g, qint64 masterId) {
    QSet<qint64> seen;
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        const QString idText = g.cell(r, RowId);
        if (idText.trimmed().isEmpty()) continue;
        const qint64 id = cellId(idText);
        const bool ours = masterId > 0 && cellId(g.cell(r, MasterId)) == masterId;
        // The topmost row with an id keeps it. With a masterId of 0 no row counts as ours, so
        // every id is blanked.
        if (id > 0 && ours && !seen.contains(id)) {
            seen.insert(id);
            continue;
        }
        g.setCell(r, RowId, QString());
    }
}

} // namespace vouchers::paste
