/*
 * Keeps a row's values both by lower-cased name and by position, builds statement text, and hands
 * out rows one by one from a recordset or from parts fetched by key. The field set must be
 * prepared with the source's columns before reading, because a source writes values by position.
 */
#include "platform/report/DataControl.h"

#include <algorithm>

namespace report {

void FieldSet::setColumns(const QStringList& names) {
    m_names.clear();
    m_index.clear();
    m_values.clear();
    for (const QString& n : names)
        set(n, QVariant());
}

QVariant FieldSet::value(const QString& name) const {
    const int i = indexOf(name);
    return i < 0 ? QVariant() : m_values.at(i);
}

// A new name takes the position after the last field: with two fields present it gets index 2. An
// existing name keeps its position and first spelling.
void FieldSet::set(const QString& name, const QVariant& value) {
    const QString key = name.toLower();
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        m_values[*it] = value;
        return;
    }
    m_index.insert(key, static_cast<int>(m_names.size()));
    m_names << name;
    m_values << value;
}

void FieldSet::clearValues() {
    for (QVariant& v : m_values)
        v = QVariant();
}

QString DataControl::composeSource(const QString& base, const QString& condition, const QString& orderBy) {
    QString sql = base;
    if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" where ") + condition;
    if (!orderBy.trimmed().isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

RecordsetSource::RecordsetSource(const ::Recordset& rows) : m_rows(rows) {
    m_rows.MoveFirst();
}

QStringList RecordsetSource::columns() const {
    QStringList names;
    for (int c = 0; c < m_rows.FieldCount(); ++c)
        names << m_rows.FieldName(c);
    return names;
}

bool RecordsetSource::next(FieldSet& fields) {
    if (m_rows.EOF_()) return false;
    for (int c = 0; c < m_rows.FieldCount(); ++c)
        fields.setAt(c, m_rows.Fields(c));
    m_rows.MoveNext();
    return true;
}

// A batch below 1 becomes 1, so each part takes at least one key while keys are left. The column
// names are kept apart because later parts replace m_rows.
BatchedSource::BatchedSource(QList<qint64> keys, int batch, Fetch fetch)
    : m_keys(std::move(keys)), m_batch(std::max(1, batch)), m_fetch(std::move(fetch)) {
    fetchNext();
    for (int c = 0; c < m_rows.FieldCount(); ++c)
        m_columns << m_rows.FieldName(c);
}

QStringList BatchedSource::columns() const {
    return m_columns;
}

bool BatchedSource::fetchNext() {
    const QList<qint64> part = m_keys.mid(m_at, m_batch);
    // An empty part is refused only after the first read, so an empty key list still reaches
    // m_fetch once. Five keys in batches of 2 give parts of 2, 2 and 1.
    if (part.isEmpty() && m_at > 0) return false;
    m_at += part.size();
    m_rows = m_fetch(part);
    m_rows.MoveFirst();
    return m_rows.isValid();
}

bool BatchedSource::next(FieldSet& fields) {
    // A part can hold no rows although keys remain, so this loops until a part has some.
    while (!m_rows.isValid() || m_rows.EOF_()) {
        if (!m_rows.isValid() || m_at >= m_keys.size() || !fetchNext()) return false;
    }
    for (int c = 0; c < m_rows.FieldCount(); ++c)
        fields.setAt(c, m_rows.Fields(c));
    m_rows.MoveNext();
    return true;
}

} // namespace report
