/*
 * Overloads that GoogleTest finds by argument-dependent lookup, which is why the Qt ones stand in
 * Qt's namespace.
 */
#pragma once

#include "base/Money.h"

#include <ostream>
#include <QString>
#include <QVariant>

// Readable Qt values in test failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QVariant& v, std::ostream* os) {
    // Money is unwrapped by hand, since QVariant::toString() gives no text for a custom type
    // without a converter.
    const QString text =
        v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString() : v.toString();
    *os << "QVariant(" << v.typeName() << ", " << text.toStdString() << ')';
}
QT_END_NAMESPACE

inline void PrintTo(const Money& m, std::ostream* os) {
    *os << m.toString().toStdString();
}
