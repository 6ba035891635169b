#include "vouchers/viewer/ViewerSave.h"

#include "platform/CConnection.h"
#include "vouchers/editor/VoucherRows.h"
#include "vouchers/viewer/ViewerRules.h"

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

SaveOutcome ViewerSave::save(const SaveHead& head, const QList<SaveRow>& rows, const QStringList& deleted) {
    const QList<SaveRow> sent = viewer::rowsToSend(rows, head.masterId);
    PaymentOrders orders(m_conn);
    for (int i = 0; i < sent.size(); ++i) {
        const SaveRow& r = sent[i];
        if (r.value(Changed) != QLatin1String("1") || r.value(Agent).trimmed().isEmpty()) continue;
        const QString number = viewer::payOrderNumber(r.value(PayOrder));
        if (number.isEmpty()) continue;
        const auto code = orders.payCode(number);
        if (!code) {
            SaveOutcome o;
            o.status = SaveOutcome::Failed;
            o.message = m_conn.FirstErrorText();
            o.title = QStringLiteral("اخطار");
            return o;
        }
        if (!*code && unknownPaymentOrder) unknownPaymentOrder(i + 1);
    }
    SaveHead h = head;
    h.add = false; // the viewer shows stored vouchers only
    VoucherSave saver(m_conn, m_user);
    saver.progress = progress;
    return saver.save(h, sent, deleted);
}

} // namespace vouchers
