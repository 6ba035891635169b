/*
 * Connects the voucher list query to the grid: it fills the grid with a first page plus a feed for
 * the rest, and reads rows back from the cells by column for the editors and batches.
 */
#include "vouchers/list/ListRows.h"

#include "core/LoginState.h"
#include "platform/CConnection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/widgets/ListWidgets.h"

#include <QItemSelectionModel>

namespace vouchers::listparts {

std::optional<int> fillListGrid(FlexGrid& grid, const VoucherListRequest& r,
                                const std::function<void()>& layOut) {
    FirstPage page;
    // The feed keeps this function and calls it after fillListGrid() has returned, so the request
    // is captured by value and the connection is checked at each read.
    const auto read = [r](const ListSlice& slice, QList<QStringList>& rows, ListKey& last) {
        return gMainConn && VoucherListQuery(*gMainConn).fetch(r, slice, rows, last);
    };
    const auto count = [r](int& vouchers) {
        return gMainConn && VoucherListQuery(*gMainConn).count(r, vouchers);
    };
    if (!gMainConn || !readFirstPage(read, count, ColCounter, page)) {
        TemplateMsgBox(gMainConn ? gMainConn->FirstErrorText() : QString(), mb::OKOnly,
                       QStringLiteral("خطا"));
        return std::nullopt;
    }
    const int rows = page.count;
    grid.setRedraw(false);
    grid.setDataRows(std::move(page.rows), page.count, std::move(page.rest));
    layOut();
    grid.setRedraw(true);
    grid.resizeColumnsToContents();
    // Has to follow the fit to contents, which would otherwise replace this width.
    grid.setColWidth(ColDescription, 3000);
    return rows;
}

// With one fixed row, row 1 is grid row 1. A missing cell gives id 0 or an empty text, while the
// two flags are true for anything but "0".
ListedRow listedRowAt(const FlexGrid& grid, int row, bool reviewerColumn) {
    const QStringList cells = grid.RowTexts(grid.FixedRows() + row - 1);
    return ListedRow{cells.value(ColId).toLongLong(),
                     cells.value(ColCounter),
                     cells.value(ColTempNo),
                     reviewerColumn ? cells.value(ColReviewer) : QString(),
                     cells.value(ColSubsystemEditable) != QLatin1String("0"),
                     cells.value(ColAccess) != QLatin1String("0")};
}

QList<ListedVoucher> selectedListed(const FlexGrid& grid, bool reviewerColumn) {
    QList<ListedVoucher> out;
    const QItemSelectionModel* sel = grid.selectionModel();
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        // Only rows selected across their whole width count; the index translates the grid row to
        // the model's row.
        if (!sel || !sel->isRowSelected(grid.indexOf(r, 0).row(), QModelIndex())) continue;
        out.append({grid.TextMatrix(r, ColId).toLongLong(), grid.TextMatrix(r, ColTempNo),
                    grid.TextMatrix(r, ColCounter),
                    reviewerColumn ? grid.TextMatrix(r, ColReviewer) : QString()});
    }
    return out;
}

bool makeListedRowCurrent(FlexGrid& grid, const VoucherListRequest& shown, const QString& tempNo) {
    // A failed query answers the same as a list that lacks the number.
    return makeListRowCurrent(grid, ColTempNo, tempNo, [&] {
        bool held = false;
        return gMainConn && VoucherListQuery(*gMainConn).holds(shown, tempNo.trimmed(), held) && held;
    });
}

} // namespace vouchers::listparts
