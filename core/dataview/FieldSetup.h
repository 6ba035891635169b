#pragma once

#include <QString>
#include <QVariant>

class CField;
class CFields;
class QWidget;

// Adds a field to a data view with its caption and its default for a new row, each when given;
// the field, or null for a specification the view refuses.
CField* addField(CFields& fields, const QString& spec, QWidget* editor, int flag,
                 const QString& caption = QString(), const QVariant& defaultValue = QVariant());
CField* addField(CFields& fields, const QString& spec, const QString& editorType, int flag,
                 const QString& caption = QString(), const QVariant& defaultValue = QVariant());
