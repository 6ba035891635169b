/*
 * Lays out the editor's rows grid and translates between its cells and VoucherRow values.
 * blankGrid sets up the columns, numbers the rows and applies the user's column setting; dataRows
 * and rowsToSave read rows back out, for the totals and for the save. The grid's cells are the
 * only store: nothing is cached here, so each call sees the texts as they stand.
 */
#include "vouchers/widgets/VoucherGrid.h"

#include "vouchers/voucher/VoucherRows.h"

namespace vouchers::grid {

using namespace rows;

// Columns that are not optional are skipped and keep the visibility blankGrid gave them. blankGrid
// calls this after its column loop, because that loop sets the hidden state of every column and
// would undo the setting.
void applyColumnSetting(FlexGrid& g, const QString& setting) {
    for (int col = 0; col < kColumns; ++col)
        if (isOptional(col)) g.setColHidden(col, !optionalShown(setting, col));
}

void blankGrid(FlexGrid& g, const QString& setting, const QList<ComboItem>& currencies) {
    g.setCols(kColumns);
    g.setFixedCols(kFixedCols);
    QStringList headers;
    for (int col = 0; col < kColumns; ++col) {
        const ColumnSpec& c = column(col);
        headers << c.header;
        g.setColAlignment(col, c.align);
        if (c.width > 0) g.setColWidth(col, c.width);
        g.setColHidden(col, c.hidden);
        g.setColFormat(col, c.amount ? QStringLiteral("#,##0") : QString());
    }
    if (g.Rows() > 0) g.setRowTexts(0, headers);
    g.setColForeColor(Debit, QColor(0, 0, 255));
    g.setColForeColor(Credit, QColor(255, 0, 0));
    g.setColComboList(Currency, currencies);
    renumberRows(g);
    applyColumnSetting(g, setting);
}

void renumberRows(FlexGrid& g) {
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const QString n = QString::number(r - g.FixedRows() + 1);
        // Cells that already hold the right number are not written again, so renumbering after a
        // deletion touches only the rows whose number changed.
        if (g.TextMatrix(r, Counter) != n) g.setTextMatrix(r, Counter, n);
    }
}

QList<VoucherRow> dataRows(const FlexGrid& g) {
    QList<VoucherRow> out;
    out.reserve(g.Rows());
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        out << VoucherRow::fromCells(g.RowTexts(r));
        out.back().gridRow = r - g.FixedRows() + 1;
    }
    return out;
}

// gridRow keeps the row's place in the grid, not in the result: if only data rows 1 and 4 qualify,
// the list has two entries with gridRow 1 and 4, so messages about a row can still name the one
// the user sees.
QList<VoucherRow> rowsToSave(const FlexGrid& g) {
    QList<VoucherRow> out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        // The change mark and the subsidiary decide before the whole row is read.
        if (g.TextMatrix(r, rows::Changed) != QLatin1String("1") ||
            g.TextMatrix(r, rows::Agent).trimmed().isEmpty())
            continue;
        out << VoucherRow::fromCells(g.RowTexts(r));
        out.back().gridRow = r - g.FixedRows() + 1;
    }
    return out;
}

Totals sumColumns(const FlexGrid& g) {
    return rowTotals(dataRows(g));
}

std::optional<int> rowOfNumber(const FlexGrid& g, const QString& typed) {
    const QString number = numericPrefix(typed);
    if (number.isEmpty() || number.startsWith(QLatin1Char('-'))) return std::nullopt;
    // A typed "2.6" goes to row 3.
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    // Only the first digit after the point decides the rounding: "2.49" stays 2, and "2." also
    // stays 2 because the empty text sorts before "5".
    const qint64 n = cellId(number) + (dot >= 0 && number.mid(dot + 1, 1) >= QLatin1String("5") ? 1 : 0);
    if (n < 1 || n > g.Rows() - 1) return std::nullopt;
    // The row is found by the text of its counter cell, not by position, so the grid must have
    // been numbered with renumberRows first.
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (g.TextMatrix(r, Counter).trimmed() == QString::number(n)) return r;
    return std::nullopt;
}

void swapColumns(FlexGrid& g, int a, int b) {
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        // Both texts are read before either is written, otherwise the first write would destroy
        // the value the second needs.
        const QString first = g.TextMatrix(r, a), second = g.TextMatrix(r, b);
        if (first == second) continue;
        g.setTextMatrix(r, a, second);
        g.setTextMatrix(r, b, first);
    }
}

} // namespace vouchers::grid
