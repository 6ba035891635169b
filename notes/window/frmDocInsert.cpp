/*
 * Sets up the earlier form: it hands fixed options to the base class and hooks the rows grid so
 * that its code cells open account pickers. rowsViewBuilt needs the grid to exist already. Both
 * handlers go through rowInEdit first, so while the rows view browses no cell opens for editing
 * and no picker appears.
 */
#include "notes/window/frmDocInsert.h"

#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"

#include <QPushButton>

namespace {

frmDocInsert_::Form firstForm() {
    frmDocInsert_::Form f;
    f.name = "frmDocInsert";
    f.earlier = true;
    f.tabs = false;
    f.headsInGrid = true;
    f.pickerColumns = true;
    f.rowOption = 143;
    return f;
}

} // namespace

frmDocInsert::frmDocInsert(QWidget* parent) : frmDocInsert_(firstForm(), parent) {
    cmdUpDown[0]->setText(QStringLiteral("Up"));
    cmdUpDown[1]->setText(QStringLiteral("Down"));
}

bool frmDocInsert::rowInEdit() const {
    // A rows view not built yet counts as not in edit.
    return rowsView() && rowsView()->State() != CDataView::stBrowse;
}

void frmDocInsert::rowsViewBuilt() {
    connect(vsFlx, &FlexGrid::BeforeEdit, this, [this](int, int col, bool& cancel) {
        // Cancelling here keeps the grid from opening an editor on a row that is only being
        // browsed.
        if (!rowInEdit()) {
            cancel = true;
            return;
        }
        for (int c : {kSubsidiaryCol, kDetail1Col, kDetail2Col, kCostCol})
            if (col == c) vsFlx->setComboList(QStringLiteral("..."));
    });
    connect(vsFlx, &FlexGrid::CellButtonClick, this, &frmDocInsert::CellButtonClick);
}

void frmDocInsert::CellButtonClick(int, int col) {
    if (!rowInEdit()) return;
    switch (col) {
    case kSubsidiaryCol:
        openPicker(QStringLiteral("LedgerCode"));
        break;
    case kDetail1Col:
        openPicker(QStringLiteral("ACC_DET_CODE"));
        break;
    case kDetail2Col:
        openPicker(QStringLiteral("ACC_DET_CODE2"));
        break;
    case kCostCol:
        openPicker(QStringLiteral("CntrCode"));
        break;
    default:
        break;
    }
}
