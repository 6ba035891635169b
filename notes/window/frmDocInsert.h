#pragma once

#include "notes/window/frmDocInsert_.h"

// An earlier form of the note window on one surface: heads edited in the head grid, the rows'
// account pickers opened by buttons in the code cells of the rows grid.
class frmDocInsert : public frmDocInsert_ {
    Q_OBJECT
public:
    explicit frmDocInsert(QWidget* parent = nullptr);

    // The picker of the cell's column (3 subsidiary, 6 and 9 the two detail levels, 12 cost
    // centre) while a row is added or edited.
    void CellButtonClick(int row, int col);

protected:
    void rowsViewBuilt() override;

private:
    // The rows-grid columns whose cells carry a picker's button.
    static constexpr int kSubsidiaryCol = 3, kDetail1Col = 6, kDetail2Col = 9, kCostCol = 12;
    bool rowInEdit() const;
};
