#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

namespace server {

// Rows read into memory, with column names matched without regard to letter case.
struct RowSet {
    QStringList columns;
    QList<QVariantList> rows;

    int columnIndex(const QString& name) const;
    int rowCount() const { return static_cast<int>(rows.size()); }
    int columnCount() const { return static_cast<int>(columns.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;
    // The named money columns (integer counts of ten-thousandths as stored) become Money values,
    // which every reader of amounts takes as they are; absent names are skipped.
    void readAsMoney(const QStringList& moneyColumns);
};

} // namespace server
