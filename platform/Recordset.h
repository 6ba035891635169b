#pragma once

#include "server/api/RowSet.h"

#include <functional>
#include <QString>
#include <QVariant>

// Rows held in memory with a cursor, as the windows read lists: fields by name (any case), BOF/EOF,
// a filter on one column, and GetRows. An updatable recordset (from CConnection::OpenForUpdate)
// writes changed fields of the current row back with Update.
class Recordset {
public:
    Recordset() = default;
    explicit Recordset(server::RowSet rows);

    bool isValid() const { return m_valid; }
    int RecordCount() const;
    bool BOF() const { return m_pos < 0 || RecordCount() == 0; }
    bool EOF_() const { return m_pos >= RecordCount(); }
    bool atEnd() const { return EOF_(); }
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    void MovePrevious();
    int AbsolutePosition() const { return m_pos; }
    void setAbsolutePosition(int pos) { m_pos = pos; }

    QVariant Fields(const QString& name) const;
    QVariant Fields(int column) const;
    int FieldCount() const { return m_rows.columnCount(); }
    QString FieldName(int column) const { return m_rows.columns.value(column); }
    bool hasField(const QString& name) const { return m_rows.columnIndex(name) >= 0; }

    // Keeps only the rows whose column equals the value (texts compared without regard to case);
    // ClearFilter shows every row again. Both move to the first row.
    void Filter(const QString& column, const QVariant& value);
    void ClearFilter();

    // Every row of the current view, columns first: [column][row] as the grids take them.
    QList<QVariantList> GetRows() const;
    const server::RowSet& rows() const { return m_rows; }

    // Updatable recordsets only.
    void setField(const QString& name, const QVariant& value);
    bool Update();
    using Writer = std::function<bool(const QVariantMap& changes, const QVariantList& key)>;
    void makeUpdatable(QStringList keyColumns, Writer writer);

private:
    int sourceRow() const;
    server::RowSet m_rows;
    QList<int> m_view; // row indexes shown; empty with m_filtered false = all rows
    bool m_filtered = false;
    int m_pos = 0;
    bool m_valid = false;
    QStringList m_keyColumns;
    Writer m_writer;
    QHash<int, QVariant> m_pending;
};
