#pragma once

#include "platform/dataview/DataViewSql.h"
#include "platform/grid/FlexGrid.h"

#include <memory>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <vector>

class CDataView;

// The values of one row by column name (any case), as FillDetailsWithData hands them over.
class DataRecord {
public:
    QVariant Fields(const QString& name) const { return m_values.value(name.toLower()); }
    bool hasField(const QString& name) const { return m_values.contains(name.toLower()); }
    void set(const QString& name, const QVariant& value) { m_values.insert(name.toLower(), value); }
    bool isEmpty() const { return m_values.isEmpty(); }
    // The (lower-case) names of the row's fields.
    QStringList names() const { return m_values.keys(); }

private:
    QHash<QString, QVariant> m_values;
};

// One field of a data view: a column, a lookup through a foreign key, a computed column or a
// column of a joined view, with its editor (a control of the details pane, or one the view
// creates from a type name) and its flag (0 shown, 1 hidden, 2 date).
class CField : public QObject {
    Q_OBJECT
public:
    enum Flag { Shown = 0, Hidden = 1, Date = 2 };

    const dataview::FieldSpec& spec() const { return m_spec; }
    QString Name() const { return m_spec.name(); }
    QString Caption() const { return m_caption.isEmpty() ? Name() : m_caption; }
    void setCaption(const QString& caption);
    // The row's value: for a lookup the key it stores; while adding or editing, what is typed.
    QVariant Value() const;
    void setValue(const QVariant& value);
    // What the field shows: for a lookup the referenced text.
    QString Text() const;
    QVariant DefaultValue() const { return m_default; }
    void setDefaultValue(const QVariant& value) { m_default = value; }
    // A condition on the referenced rows that the choice list shows (program text), its values bound.
    QString LookupFilter() const { return m_lookupFilter; }
    void setLookupFilter(const QString& condition, const QVariantList& binds = {}) {
        m_lookupFilter = condition;
        m_lookupBinds = binds;
    }
    // Reloads the choice list of a lookup field; the arguments of the callers' notation change nothing.
    bool RefreshList(int = 2, int = 0);
    QList<ComboItem> choices() const { return m_choices; }
    QString Format() const { return m_format; }
    void setFormat(const QString& format);
    QWidget* Control() const { return m_control; }
    // On a frame of option buttons: false gives the values 0, 1, 2 by the buttons' order, true
    // the chosen button's "Tag" property.
    bool OptionFlag() const { return m_optionFlag; }
    void setOptionFlag(bool on) { m_optionFlag = on; }
    int flag() const { return m_flag; }
    // An amount: the column keeps the count of ten-thousandths of a rial, the view shows and takes
    // the amount's text, and a text that is no amount is refused at the save.
    bool isAmount() const { return m_amount; }
    void setAmount(bool on) { m_amount = on; }
    bool isHidden() const { return m_flag == Hidden; }
    bool isDate() const { return m_flag == Date; }
    QString editorType() const { return m_editorType; }
    // The captions of an option frame ("Frame(a,b)": the values 0, 1, ... by the captions' order);
    // empty for any other editor.
    QStringList frameCaptions() const;
    // A text box that shows the column and never takes a value ("TextBox<Disabled>").
    bool isDisabled() const;
    // Whether the field is a column of the view's table (what a save writes).
    bool isStored() const {
        return m_spec.kind == dataview::FieldKind::Column || m_spec.kind == dataview::FieldKind::Lookup;
    }
    bool isLookup() const { return m_spec.kind == dataview::FieldKind::Lookup; }
    int gridCol() const { return m_gridCol; }

private:
    friend class CDataView;
    friend class CFields;
    CField(CDataView* view, const dataview::FieldSpec& spec, QWidget* control, const QString& editorType,
           int flag);

    CDataView* m_view;
    dataview::FieldSpec m_spec;
    QPointer<QWidget> m_control;
    QString m_editorType;
    int m_flag;
    QString m_caption;
    QVariant m_default;
    bool m_amount = false;
    QString m_lookupFilter;
    QVariantList m_lookupBinds;
    QString m_format;
    bool m_optionFlag = false;
    // Resolved when the view builds its statement.
    QString m_valueSql;
    QString m_textSql;
    QString m_listSql;
    int m_valueCol = -1;
    int m_textCol = -1;
    int m_gridCol = -1;
    QList<ComboItem> m_choices;
};

// The fields of a data view, in the order they were added (the grid's column order).
class CFields {
public:
    explicit CFields(CDataView* view) : m_view(view) {}
    // A specification that is none of the known forms gives no field and an error the view reports.
    CField* Add(const QString& spec, QWidget* control = nullptr, int flag = 0);
    CField* Add(const QString& spec, const QString& editorType, int flag = 0);
    // By name, else by the table column a lookup stores; nullptr when there is none.
    CField* Item(const QString& name) const;
    CField* Item(int index) const;
    int Count() const { return static_cast<int>(m_fields.size()); }
    QStringList errors() const { return m_errors; }

private:
    friend class CDataView;
    CField* add(const QString& spec, QWidget* control, const QString& editorType, int flag);
    CDataView* m_view;
    std::vector<std::unique_ptr<CField>> m_fields;
    QStringList m_errors;
};
