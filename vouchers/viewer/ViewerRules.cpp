/*
 * Holds stateless rules for a note's rows: where Enter moves, which rows keep their stored id or
 * count as deletions, and which lack a follow-up number.
 */
#include "vouchers/viewer/ViewerRules.h"

namespace vouchers::viewer {

using namespace rows;

EnterMove enterMove(const EnterCells& r, int col) {
    const bool hasAgent = !r.agent.isEmpty();
    auto to = [](int c) { return EnterMove{EnterMove::ToColumn, c}; };
    switch (col) {
    case Agent:
        return !hasAgent || flagOn(r.hasDetail) ? to(Detail) : to(Desc);
    case Debit:
    case Credit: {
        const QString& own = col == Debit ? r.debit : r.credit;
        if (!hasAgent || !positiveAmount(own)) return EnterMove{EnterMove::NextVisible, -1};
        // The order decides when several flags are on: with currency and follow-up both set, Enter
        // goes to Currency.
        if (flagOn(r.hasCurrency)) return to(Currency);
        if (flagOn(r.hasFollowUp)) return to(FollowDate);
        if (flagOn(r.hasQuantity)) return to(DebitQty);
        return EnterMove{EnterMove::NextRow, -1};
    }
    default:
        return rows::enterMove(r, col);
    }
}

QList<VoucherRow> rowsToSend(QList<VoucherRow> rows, qint64 masterId) {
    // A row of another note loses its id: with masterId 7, row 12 of note 5 goes out with id 0.
    for (VoucherRow& r : rows)
        if (r.rowId > 0 && r.masterId != masterId) r.rowId = 0;
    return rows;
}

bool queuesDeletion(const QStringList& row, qint64 masterId) {
    return cellId(row.value(RowId)) > 0 && cellId(row.value(MasterId)) == masterId;
}

QString payOrderNumber(const QString& cell) {
    const QString t = cell.trimmed();
    return t == QLatin1String("0") ? QString() : t;
}

QList<int> missingFollowUps(const QList<VoucherRow>& rows) {
    QList<int> out;
    for (int i = 0; i < rows.size(); ++i) {
        const VoucherRow& r = rows[i];
        if (!r.hasAgent()) continue;
        // Positions count from 1 and include the rows skipped above, so they match the list passed
        // in.
        if (flagOn(r.hasFollowUp) && r.followNo.trimmed().isEmpty()) out << i + 1;
    }
    return out;
}

} // namespace vouchers::viewer
