/*
 * Wraps a ShamsiD entry in a single text property, translating its blank date to "000000" and
 * back.
 */
#include "core/widgets/JalaliDateControl.h"

#include "core/widgets/ShamsiD.h"

#include <QHBoxLayout>

JalaliDateControl::JalaliDateControl(QWidget* parent) : QWidget(parent), m_entry(new ShamsiD(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_entry);
    setFocusProxy(m_entry);
    setFocusPolicy(m_entry->focusPolicy());
}

QString JalaliDateControl::text() const {
    // Digits still being typed are not in DateString until the focus leaves the entry.
    const QString date = m_entry->DateString();
    return date.trimmed().isEmpty() ? kNoDate : date;
}

void JalaliDateControl::setText(const QString& date) {
    // Six blanks give each of the three boxes its two blanks.
    m_entry->setDateString(date.isEmpty() || date == kNoDate ? QStringLiteral("      ") : date);
}

QSize JalaliDateControl::sizeHint() const {
    return m_entry->sizeHint();
}

// A layout short of room must not squeeze the three boxes out of sight.
QSize JalaliDateControl::minimumSizeHint() const {
    return m_entry->sizeHint();
}
