/*
 * Reads cells of a result by position or by column name, giving an invalid QVariant where the row
 * or column is absent, and turns amount columns into Money values in place.
 */
#include "server/api/RowSet.h"

#include "base/Money.h"

namespace server {

int RowSet::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant RowSet::value(int row, int column) const {
    if (row < 0 || row >= rows.size()) return {};
    return rows[row].value(column);
}

QVariant RowSet::value(int row, const QString& column) const {
    // An unknown name arrives as -1, which QList::value() answers with an empty QVariant.
    return value(row, columnIndex(column));
}

void RowSet::readAsMoney(const QStringList& moneyColumns) {
    QList<int> at;
    for (const QString& c : moneyColumns)
        if (const int i = columnIndex(c); i >= 0) at << i;
    for (QVariantList& r : rows)
        for (int i : at)
            if (i < r.size() && !r[i].isNull()) r[i] = Money::fromColumn(r[i]).toVariant();
}

} // namespace server
