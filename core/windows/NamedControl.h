#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QString>
#include <type_traits>

// A control of a window under the name (and caption) its window gives it.
template <typename W>
W* named(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QAbstractButton, W>) w->setText(text);
    if constexpr (std::is_same_v<W, QGroupBox>) w->setTitle(text);
    return w;
}
