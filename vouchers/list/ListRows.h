#pragma once

// What the voucher list and the older note list do alike with their rows: the first page read into
// the grid, the listed row and the selection as the editors and the batches take them.

#include "vouchers/list/VoucherBatch.h"
#include "vouchers/list/VoucherListQuery.h"
#include "vouchers/widgets/VoucherListNavigation.h"

#include <functional>
#include <optional>
#include <QList>

class FlexGrid;

namespace vouchers::listparts {

// The list's first page into the grid, the rest read as the grid reaches it; `layOut` lays the
// columns out before the grid is drawn, whose columns then fit their contents but the description.
// The number of rows, or nothing after the error's box.
std::optional<int> fillListGrid(FlexGrid& grid, const VoucherListRequest& request,
                                const std::function<void()>& layOut);

// The list's data row `row` (1 for the first); the reviewer only where the list has its column.
ListedRow listedRowAt(const FlexGrid& grid, int row, bool reviewerColumn);
// The selected rows, top down.
QList<ListedVoucher> selectedListed(const FlexGrid& grid, bool reviewerColumn);
// The row of this temporary number made current, read up to it when the list `shown` holds it.
bool makeListedRowCurrent(FlexGrid& grid, const VoucherListRequest& shown, const QString& tempNo);

} // namespace vouchers::listparts
