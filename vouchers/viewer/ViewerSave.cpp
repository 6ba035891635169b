/*
 * Saves the shown voucher through VoucherSave after adjusting the head for the window it comes
 * from. The rows pass through viewer::rowsToSend first; then the lastPosition callback asks
 * PaymentOrders for the code of the order a row names. The callback borrows the local
 * PaymentOrders, so it is valid only during save().
 */
#include "vouchers/viewer/ViewerSave.h"

#include "platform/CConnection.h"
#include "vouchers/viewer/ViewerRules.h"
#include "vouchers/voucher/VoucherRows.h"

namespace vouchers {

using namespace rows;

std::optional<std::optional<QString>> PaymentOrders::payCode(const QString& number) {
    m_conn.ClearErrors();
    Recordset r = m_conn.OpenRecordset(
        QStringLiteral("SELECT Paycode FROM viewCorpPayments WHERE Paynumber = ?"), {number});
    if (!r.isValid()) return std::nullopt;
    if (r.RecordCount() == 0) return std::optional<QString>();
    return std::optional<QString>(r.Fields(0).toString());
}

SaveOutcome ViewerSave::save(const SaveHead& head, const QList<SaveRow>& rows, const QStringList& deleted,
                             int gridRows) {
    SaveHead h = head;
    if (m_window == Window::Viewer) {
        h.add = false; // the viewer shows stored vouchers only
        h.updatingUser = m_user.userId;
    }
    VoucherSave saver(m_conn, m_user);
    saver.progress = progress;
    PaymentOrders orders(m_conn);
    // Each row's payment order is read inside the save, just before the row goes.
    saver.lastPosition = [this, &orders](int row, const SaveRow& cells) -> std::optional<qint16> {
        const QString number = viewer::payOrderNumber(cells.payOrder);
        if (number.isEmpty()) return qint16(0);
        const auto code = orders.payCode(number);
        if (!code) return std::nullopt;
        if (!*code) {
            if (unknownPaymentOrder) unknownPaymentOrder(row);
            return qint16(-1);
        }
        // Surrounding blanks are dropped, so " 3 " gives 3; a blank or non-numeric Paycode gives
        // 0, the same as a row without an order.
        return qint16(code->value().trimmed().toInt());
    };
    return saver.save(h, viewer::rowsToSend(rows, head.masterId), deleted, gridRows);
}

} // namespace vouchers
