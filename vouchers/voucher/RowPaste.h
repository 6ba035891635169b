#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FlexGrid;

// Copy and paste of voucher rows between the rows grids (the editor, the viewer, the copy
// window). Every one of them copies the same form, and a paste takes from it only what a user
// could have typed: the row ids, voucher ids and flags of the grid stay the target's own.
namespace vouchers::paste {

// A rows grid in its own coordinates (header row and fixed columns included).
class RowGrid {
public:
    virtual ~RowGrid() = default;
    virtual int rows() const = 0;
    virtual int cols() const = 0;
    virtual int fixedRows() const = 0;
    virtual int fixedCols() const = 0;
    virtual bool colHidden(int col) const = 0;
    virtual QString cell(int row, int col) const = 0;
    // The cell as it is shown: a currency by its name, an amount grouped.
    virtual QString shown(int row, int col) const = 0;
    virtual void setCell(int row, int col, const QString& text) = 0;
    virtual void appendRow() = 0;
    // What a cell of the column stores for a shown text: a currency's code for its name (or its
    // code), empty for a currency the list does not hold; other columns the text itself.
    virtual QString stored(int col, const QString& shown) const = 0;
};

// FlexGrid as a RowGrid.
class FlexRowGrid : public RowGrid {
public:
    explicit FlexRowGrid(FlexGrid& grid) : m_g(grid) {}
    int rows() const override;
    int cols() const override;
    int fixedRows() const override;
    int fixedCols() const override;
    bool colHidden(int col) const override;
    QString cell(int row, int col) const override;
    QString shown(int row, int col) const override;
    void setCell(int row, int col, const QString& text) override;
    void appendRow() override;
    QString stored(int col, const QString& shown) const override;

private:
    FlexGrid& m_g;
};

struct Block {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
};
// The grid's selection, corners in order.
Block selection(const FlexGrid& g);

// The columns a paste writes: shown, not fixed, typed by users (the codes to the follow-up number).
bool pasteColumn(const RowGrid& g, int col);

// The one form: the block's data rows top down, of each the cells of its shown columns that are
// not fixed, as they are shown; TAB between cells, CR between rows.
QString copyText(const RowGrid& g, const Block& block);

struct PastedRow {
    int row = 0;
    QList<int> cols; // the columns written
    // Pasted texts that are no amounts (more than four decimals, beyond the money range, not
    // wholly an amount): their cells are left empty and each is named here.
    QStringList refusedAmounts;
    bool wrote(int col) const { return cols.contains(col); }
};

// Writes a copied text from `row` down, appending rows where the grid ends. A line of as many
// cells as the grid has columns (a whole grid row with its hidden cells) is taken column by
// column, and a line of as many cells as there are paste columns (a whole row of the one form) fills
// them all; any other line fills the paste columns from `col` on (from the first one when `col` is
// fixed), and what is left over is dropped. Amounts are stored as plain amounts, currencies by code.
QList<PastedRow> pasteText(RowGrid& g, int row, int col, const QString& text);

// A row keeps its id only as a stored row of this voucher, and only once: any other row (a new
// voucher's, a row holding another voucher's id, a second row with the same id) is new.
void settleRowIds(RowGrid& g, qint64 masterId);

} // namespace vouchers::paste
