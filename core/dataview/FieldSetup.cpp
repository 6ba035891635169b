/*
 * Adds a data view field and sets its caption and default value in one call.
 */
#include "core/dataview/FieldSetup.h"

#include "platform/dataview/CFields.h"

namespace {

// Passes a null field through. An empty caption or invalid QVariant leaves that property
// untouched, while a valid default such as 0 is set.
CField* finish(CField* field, const QString& caption, const QVariant& defaultValue) {
    if (field && !caption.isEmpty()) field->setCaption(caption);
    if (field && defaultValue.isValid()) field->setDefaultValue(defaultValue);
    return field;
}

} // namespace

CField* addField(CFields& fields, const QString& spec, QWidget* editor, int flag, const QString& caption,
                 const QVariant& defaultValue) {
    return finish(fields.Add(spec, editor, flag), caption, defaultValue);
}

CField* addField(CFields& fields, const QString& spec, const QString& editorType, int flag,
                 const QString& caption, const QVariant& defaultValue) {
    return finish(fields.Add(spec, editorType, flag), caption, defaultValue);
}
