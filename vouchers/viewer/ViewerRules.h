#pragma once

#include "vouchers/voucher/VoucherRow.h"
#include "vouchers/voucher/VoucherRows.h"
#include "vouchers/widgets/VoucherListNavigation.h"

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// What the voucher viewer decides where it differs from the editor: its Enter order, who may save
// on navigation, where the navigation buttons go, which rows the save sends and how.
namespace vouchers::viewer {

// The viewer's Enter order: from the subsidiary it skips the cost centre (detail, else the
// description), and from an amount it tests only that amount; the rest as the editor.
rows::EnterMove enterMove(const rows::EnterCells& row, int col);

// The viewer saves on navigation only for a user who may both add and change vouchers.
inline bool maySave(bool addRight, bool editRight) {
    return addRight && editRight;
}

using Move = VoucherListNavigation::Move;

// The rows as the save sends them: a row that carries another voucher's id (pasted from it) is
// sent as a new row of this voucher, never as a change of the other voucher's row.
QList<VoucherRow> rowsToSend(QList<VoucherRow> rows, qint64 masterId);

// Whether a removed row's id is queued for deletion: stored rows of this voucher only.
bool queuesDeletion(const QStringList& row, qint64 masterId);

// The payment-order number a row refers to; empty when it refers to none (a stored row without
// an order holds "0").
QString payOrderNumber(const QString& cell);

// Rows (1-based) whose follow-up number is missing although the subsidiary asks for one, among
// the rows the save would send.
QList<int> missingFollowUps(const QList<VoucherRow>& rows);

} // namespace vouchers::viewer
