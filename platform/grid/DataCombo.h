#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QVariant>

class CConnection;
namespace server {
struct RowSet;
}

// A list bound to rows: each item shows the list field and carries the bound column's value.
// BoundText is the bound value of the chosen item (empty when none is chosen); setting a value
// that no item carries chooses nothing.
class DataCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString BoundText READ BoundText WRITE setBoundText NOTIFY boundTextChanged USER true)
public:
    explicit DataCombo(QWidget* parent = nullptr);

    QString BoundColumn;
    QString ListField;

    QString BoundText() const;
    void setBoundText(const QString& value);
    QVariant boundValue() const;
    // Replaces the items by the rows' list field and bound column.
    void fill(const server::RowSet& rows);

Q_SIGNALS:
    void boundTextChanged(const QString& value);
};

// The same binding on a list that shows every item at once.
class DataList : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString BoundText READ BoundText WRITE setBoundText NOTIFY boundTextChanged USER true)
public:
    explicit DataList(QWidget* parent = nullptr);

    QString BoundColumn;
    QString ListField;

    QString BoundText() const;
    void setBoundText(const QString& value);
    void fill(const server::RowSet& rows);

Q_SIGNALS:
    void boundTextChanged(const QString& value);
};

// Fills a combo or list from a query on the connection (values bound); false on a database error,
// which the connection keeps.
bool FillDataCombo(CConnection& connection, DataCombo* combo, const QString& sql, const QString& boundColumn,
                   const QString& listField, const QVariantList& binds = {});
bool FillDataList(CConnection& connection, DataList* list, const QString& sql, const QString& boundColumn,
                  const QString& listField, const QVariantList& binds = {});
