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
        if (!hasAgent || leadingValue(own) <= 0) return EnterMove{EnterMove::NextVisible, -1};
        if (flagOn(r.hasCurrency)) return to(Currency);
        if (flagOn(r.hasFollowUp)) return to(FollowDate);
        if (flagOn(r.hasQuantity)) return to(DebitQty);
        return EnterMove{EnterMove::NextRow, -1};
    }
    default:
        return rows::enterMove(r, col);
    }
}

std::optional<int> navigationTarget(Move move, int firstRow, int lastRow, int currentRow) {
    if (lastRow < firstRow) return std::nullopt;
    switch (move) {
    case Move::First:
        return firstRow;
    case Move::Last:
        return lastRow;
    case Move::Next:
        if (currentRow >= lastRow) return std::nullopt;
        return std::max(currentRow + 1, firstRow);
    case Move::Previous:
        if (currentRow <= firstRow) return std::nullopt;
        return std::min(currentRow - 1, lastRow);
    }
    return std::nullopt;
}

namespace {
qint64 idIn(const QStringList& row, int col) {
    return qint64(leadingValue(row.value(col)));
}
} // namespace

QList<QStringList> rowsToSend(QList<QStringList> rows, qint64 masterId) {
    for (QStringList& r : rows) {
        while (r.size() < kColumns)
            r << QString();
        if (idIn(r, RowId) > 0 && idIn(r, MasterId) != masterId) r[RowId].clear();
    }
    return rows;
}

bool queuesDeletion(const QStringList& row, qint64 masterId) {
    return idIn(row, RowId) > 0 && idIn(row, MasterId) == masterId;
}

QString payOrderNumber(const QString& cell) {
    const QString t = cell.trimmed();
    return t == QLatin1String("0") ? QString() : t;
}

QList<int> missingFollowUps(const QList<QStringList>& rows) {
    QList<int> out;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows[i];
        if (r.value(Agent).trimmed().isEmpty()) continue;
        if (flagOn(r.value(HasFollowUp)) && r.value(FollowNo).trimmed().isEmpty()) out << i + 1;
    }
    return out;
}

} // namespace vouchers::viewer
