#include "server/RowSet.h"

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

QVariant RowSet::value(int row, const QString& column) const { return value(row, columnIndex(column)); }

} // namespace server
