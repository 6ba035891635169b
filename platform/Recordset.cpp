/*
 * Moves a cursor over rows in memory, either over all of them or over a filtered list of row
 * indexes. m_pos counts within the current view, and sourceRow turns it into an index into m_rows.
 * Values set with setField wait in m_pending, where Fields sees them first, until Update passes
 * them to the writer and then stores them in the row.
 */
#include "platform/Recordset.h"

Recordset::Recordset(server::RowSet rows) : m_rows(std::move(rows)), m_valid(true) {}

int Recordset::RecordCount() const { return m_filtered ? static_cast<int>(m_view.size()) : m_rows.rowCount(); }

void Recordset::MoveFirst() { m_pos = 0; }
void Recordset::MoveNext() {
    // Stops one past the last row, where EOF_ is true: with 3 rows the position ends at 3.
    // MovePrevious likewise stops at -1, where BOF is true.
    if (m_pos < RecordCount()) ++m_pos;
}
void Recordset::MoveLast() { m_pos = RecordCount() > 0 ? RecordCount() - 1 : 0; }
void Recordset::MovePrevious() {
    if (m_pos >= 0) --m_pos;
}

int Recordset::sourceRow() const {
    // setAbsolutePosition takes any number, so the range is checked here, and -1 stands for no
    // current row.
    if (m_pos < 0 || m_pos >= RecordCount()) return -1;
    return m_filtered ? m_view[m_pos] : m_pos;
}

QVariant Recordset::Fields(const QString& name) const {
    const int c = m_rows.columnIndex(name);
    if (c < 0) return {};
    return Fields(c);
}

QVariant Recordset::Fields(int column) const {
    if (m_pending.contains(column)) return m_pending.value(column);
    return m_rows.value(sourceRow(), column);
}

void Recordset::Filter(const QString& column, const QVariant& value) {
    m_view.clear();
    m_filtered = true;
    const int c = m_rows.columnIndex(column);
    // Scans all rows, so a new filter replaces the former one instead of narrowing it. An unknown
    // column leaves the view empty.
    for (int r = 0; c >= 0 && r < m_rows.rowCount(); ++r) {
        const QVariant v = m_rows.value(r, c);
        // One text side is enough for a text comparison, so the number 5 matches "5".
        const bool equal = (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString)
                               ? v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0
                               : v == value;
        if (equal) m_view << r;
    }
    m_pos = 0;
}

void Recordset::ClearFilter() {
    m_filtered = false;
    m_view.clear();
    m_pos = 0;
}

QList<QVariantList> Recordset::GetRows() const {
    QList<QVariantList> cols(m_rows.columnCount());
    for (int i = 0; i < RecordCount(); ++i) {
        const int r = m_filtered ? m_view[i] : i;
        for (int c = 0; c < m_rows.columnCount(); ++c) cols[c] << m_rows.value(r, c);
    }
    return cols;
}

void Recordset::makeUpdatable(QStringList keyColumns, Writer writer) {
    m_keyColumns = std::move(keyColumns);
    m_writer = std::move(writer);
}

void Recordset::setField(const QString& name, const QVariant& value) {
    const int c = m_rows.columnIndex(name);
    if (c >= 0) m_pending.insert(c, value);
}

bool Recordset::Update() {
    const int r = sourceRow();
    if (!m_writer || r < 0) return false;
    QVariantList key;
    // The key comes from the stored row, not from the pending values, so a changed key column
    // still finds the row under its old key.
    for (const QString& k : m_keyColumns) key << m_rows.value(r, k);
    QVariantMap changes;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) changes.insert(m_rows.columns[it.key()], it.value());
    // When the writer refuses, the pending values stay and the row keeps its old ones, so Update
    // can be called again. With nothing pending the writer isn't called and the result is true.
    if (!changes.isEmpty() && !m_writer(changes, key)) return false;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) m_rows.rows[r][it.key()] = it.value();
    m_pending.clear();
    return true;
}
