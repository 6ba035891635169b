#pragma once

#include "platform/grid/FlexGrid.h"
#include "vouchers/voucher/VoucherRules.h"

#include <optional>
#include <QList>
#include <QStringList>

// The rows grid's layout and the operations the editor runs on it, on a FlexGrid.
namespace vouchers::grid {

// Lays out the 28 columns (headers, widths, alignments, formats, colours, hidden columns), numbers
// the rows present, gives column 10 its currency list and applies the column setting. Rows and
// their contents stay.
void blankGrid(FlexGrid& g, const QString& columnSetting, const QList<ComboItem>& currencies);
// Shows or hides the optional columns by the setting.
void applyColumnSetting(FlexGrid& g, const QString& columnSetting);
// 1, 2, 3 … in column 0 of the data rows.
void renumberRows(FlexGrid& g);
// Every data row, read from its cells.
QList<VoucherRow> dataRows(const FlexGrid& g);
// The rows a save sends: those marked changed that name a subsidiary, each with its grid row.
QList<VoucherRow> rowsToSave(const FlexGrid& g);
Totals sumColumns(const FlexGrid& g);
// The data row whose counter is the number typed (rounded to the nearest whole), or nothing for
// a text that is no number, 0, negative or beyond the last row.
std::optional<int> rowOfNumber(const FlexGrid& g, const QString& typed);
// Exchanges two columns' texts in every data row.
void swapColumns(FlexGrid& g, int a, int b);

} // namespace vouchers::grid
