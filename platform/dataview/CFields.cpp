/*
 * Gives a data view its fields: each one holds a parsed specification, its editor and, for a
 * lookup, its choice list, while the row's values stay in the view. Reading or writing a value is
 * passed on to the view, and a caption or format reaches the grid as soon as the field has a
 * column there. The list owns the fields and tells the view of each one added.
 */
#include "platform/dataview/CFields.h"

#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"

CField::CField(CDataView* view, const dataview::FieldSpec& spec, QWidget* control, const QString& editorType,
               int flag)
    : m_view(view), m_spec(spec), m_control(control), m_editorType(editorType), m_flag(flag) {}

void CField::setCaption(const QString& caption) {
    m_caption = caption;
    if (m_gridCol >= 0 && m_view->Grid()) m_view->Grid()->setTextMatrix(0, m_gridCol, Caption());
}

QVariant CField::Value() const {
    return m_view->fieldValue(this);
}

void CField::setValue(const QVariant& value) {
    m_view->setFieldValue(this, value);
}

QString CField::Text() const {
    return m_view->fieldText(this);
}

// The list statement exists only once the view has resolved its fields, hence that check first.
// The bound values go along only with a filter that is not blank, because their "?" stand in its
// text. When the query fails, the earlier choices stay.
bool CField::RefreshList(int, int) {
    if (!isLookup() || !m_view->ensureResolved()) return false;
    QString sql = m_listSql;
    if (!m_lookupFilter.trimmed().isEmpty())
        sql.replace(QStringLiteral("{where}"), QStringLiteral(" WHERE ") + m_lookupFilter);
    else
        sql.replace(QStringLiteral("{where}"), QString());
    const Recordset rs = m_view->connection().OpenRecordset(
        sql, m_lookupFilter.trimmed().isEmpty() ? QVariantList() : m_lookupBinds);
    if (!rs.isValid()) return false;
    m_choices.clear();
    for (const QVariantList& r : rs.rows().rows)
        m_choices << ComboItem{r.value(0).toString(), r.value(1).toString()};
    m_view->choicesChanged(this);
    return true;
}

void CField::setFormat(const QString& format) {
    m_format = format;
    if (m_gridCol >= 0 && m_view->Grid()) m_view->Grid()->setColFormat(m_gridCol, format);
}

QStringList CField::frameCaptions() const {
    const QString t = m_editorType.trimmed();
    if (!t.startsWith(QLatin1String("Frame("), Qt::CaseInsensitive) || !t.endsWith(QLatin1Char(')')))
        return {};
    QStringList out;
    // 6 is the length of "Frame(" and 7 adds the closing bracket: "Frame(a, b)" has 11 characters,
    // so 4 are taken, "a, b", giving "a" and "b".
    for (const QString& c : t.mid(6, t.size() - 7).split(QLatin1Char(',')))
        out << c.trimmed();
    return out;
}

bool CField::isDisabled() const {
    return m_editorType.trimmed().compare(QLatin1String("TextBox<Disabled>"), Qt::CaseInsensitive) == 0;
}

CField* CFields::add(const QString& spec, QWidget* control, const QString& editorType, int flag) {
    dataview::FieldSpec parsed;
    QString error;
    if (!dataview::parseFieldSpec(spec, parsed, &error)) {
        m_errors << error;
        return nullptr;
    }
    // The fields are held by pointer, so the address returned here stays good while the list
    // grows.
    m_fields.push_back(std::unique_ptr<CField>(new CField(m_view, parsed, control, editorType, flag)));
    m_view->fieldAdded(m_fields.back().get());
    return m_fields.back().get();
}

CField* CFields::Add(const QString& spec, QWidget* control, int flag) {
    return add(spec, control, QString(), flag);
}

CField* CFields::Add(const QString& spec, const QString& editorType, int flag) {
    return add(spec, nullptr, editorType, flag);
}

CField* CFields::Item(const QString& name) const {
    for (const auto& f : m_fields)
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    // A second pass, so that a field's own name wins over the stored column of a lookup.
    for (const auto& f : m_fields)
        if (f->isLookup() && f->spec().column.compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

CField* CFields::Item(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return m_fields[static_cast<size_t>(index)].get();
}
