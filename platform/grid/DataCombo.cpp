/*
 * Fills a combo box and a list box from the rows of a query and lets callers read or choose an
 * item by its bound value instead of its position. The query functions name the two columns first
 * and then hand over the rows; fill() turns them into items that carry the value as item data, and
 * puts the earlier choice back when its value is still there.
 */
#include "platform/grid/DataCombo.h"

#include "platform/CConnection.h"
#include "server/api/RowSet.h"

namespace {

// Rows as (shown text, bound value), in the rows' order.
QList<QPair<QString, QVariant>> boundItems(const server::RowSet& rows, const QString& bound,
                                           const QString& list) {
    // A column that the rows do not have gives no items at all. With no list column named, the
    // bound value itself is shown.
    const int b = rows.columnIndex(bound);
    const int l = list.isEmpty() ? b : rows.columnIndex(list);
    QList<QPair<QString, QVariant>> out;
    if (b < 0 || l < 0) return out;
    out.reserve(rows.rowCount());
    for (const QVariantList& r : rows.rows)
        out.append({r.value(l).toString(), r.value(b)});
    return out;
}

} // namespace

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT boundTextChanged(BoundText()); });
}

QString DataCombo::BoundText() const {
    return currentIndex() < 0 ? QString() : currentData().toString();
}

QVariant DataCombo::boundValue() const {
    return currentIndex() < 0 ? QVariant() : currentData();
}

// Values are compared as text, so a number 5 is found by "5", and the first match wins. An empty
// text chooses nothing, even if an item carries an empty value.
void DataCombo::setBoundText(const QString& value) {
    int found = -1;
    if (!value.isEmpty())
        for (int i = 0; i < count() && found < 0; ++i)
            if (itemData(i).toString() == value) found = i;
    setCurrentIndex(found);
}

void DataCombo::fill(const server::RowSet& rows) {
    // No signal leaves while the items are replaced, so listeners are not told even when the old
    // choice is gone afterwards.
    const QSignalBlocker block(this);
    const QString keep = BoundText();
    clear();
    for (const auto& [text, value] : boundItems(rows, BoundColumn, ListField))
        addItem(text, value);
    // The first item added to an empty combo becomes current by itself; this call undoes that when
    // nothing was chosen before.
    setBoundText(keep);
}

DataList::DataList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::currentRowChanged, this, [this] { Q_EMIT boundTextChanged(BoundText()); });
}

QString DataList::BoundText() const {
    const QListWidgetItem* i = currentItem();
    return i ? i->data(Qt::UserRole).toString() : QString();
}

// Same matching as in the combo; row -1 clears the choice.
void DataList::setBoundText(const QString& value) {
    for (int i = 0; i < count(); ++i)
        if (!value.isEmpty() && item(i)->data(Qt::UserRole).toString() == value) {
            setCurrentRow(i);
            return;
        }
    setCurrentRow(-1);
}

void DataList::fill(const server::RowSet& rows) {
    const QSignalBlocker block(this);
    const QString keep = BoundText();
    clear();
    for (const auto& [text, value] : boundItems(rows, BoundColumn, ListField)) {
        auto* item = new QListWidgetItem(text, this);
        item->setData(Qt::UserRole, value);
    }
    setBoundText(keep);
}

// On a failed query the combo keeps its old items and columns. The columns are set before fill(),
// which reads them.
bool FillDataCombo(CConnection& connection, DataCombo* combo, const QString& sql, const QString& boundColumn,
                   const QString& listField, const QVariantList& binds) {
    const Recordset rs = connection.OpenRecordset(sql, binds);
    if (!rs.isValid()) return false;
    combo->BoundColumn = boundColumn;
    combo->ListField = listField;
    combo->fill(rs.rows());
    return true;
}

bool FillDataList(CConnection& connection, DataList* list, const QString& sql, const QString& boundColumn,
                  const QString& listField, const QVariantList& binds) {
    const Recordset rs = connection.OpenRecordset(sql, binds);
    if (!rs.isValid()) return false;
    list->BoundColumn = boundColumn;
    list->ListField = listField;
    list->fill(rs.rows());
    return true;
}
