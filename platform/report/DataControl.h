#pragma once

#include "platform/Recordset.h"

#include <functional>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class CConnection;

namespace report {

// The data fields of one row as a layout sees them: found by name in any case. Sources fill the
// values by position; code adds fields by name.
class FieldSet {
public:
    void setColumns(const QStringList& names);
    const QStringList& columns() const { return m_names; }
    int indexOf(const QString& name) const { return m_index.value(name.toLower(), -1); }
    QVariant value(const QString& name) const;
    QVariant value(int index) const { return m_values.value(index); }
    // Sets a field, adding it when it is new.
    void set(const QString& name, const QVariant& value);
    void setAt(int index, const QVariant& value) { m_values[index] = value; }
    void clearValues();

private:
    QStringList m_names;
    QHash<QString, int> m_index; // lower-case name -> position
    QVariantList m_values;
};

// The data control of a layout (`DataControl1`): a statement with its bound values, run on the
// connection it is given, or a ready recordset handed over by a window.
class DataControl {
public:
    CConnection* Connection = nullptr;
    QString Source;
    QVariantList Binds;
    ::Recordset Recordset;

    // The statement a window composes: the base, " where " and the condition only when there is a
    // condition, then " ORDER BY " and the order when there is one.
    static QString composeSource(const QString& base, const QString& condition, const QString& orderBy);
};

// Where the rows of a run come from; rows are read one at a time.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QStringList columns() const = 0;
    // Fills `fields` (set up with columns()) with the next row; false at the end.
    virtual bool next(FieldSet& fields) = 0;
};

class RecordsetSource : public RowSource {
public:
    // The recordset's rows are shared, not copied; its own cursor is left where it stands.
    explicit RecordsetSource(const ::Recordset& rows);
    QStringList columns() const override;
    bool next(FieldSet& fields) override;

private:
    ::Recordset m_rows;
};

// Rows read a part at a time as the run reaches them, so that a long report's first page does not
// wait for its last row: `fetch` reads the rows of the next keys (at most `batch` of them) in their
// order; the first part is read at once, for the columns, even when there are no keys. An invalid
// recordset ends the rows.
class BatchedSource : public RowSource {
public:
    using Fetch = std::function<::Recordset(const QList<qint64>& keys)>;
    BatchedSource(QList<qint64> keys, int batch, Fetch fetch);
    QStringList columns() const override;
    bool next(FieldSet& fields) override;

private:
    bool fetchNext();

    QList<qint64> m_keys;
    qsizetype m_at = 0;
    int m_batch;
    Fetch m_fetch;
    ::Recordset m_rows;
    QStringList m_columns;
};

} // namespace report
