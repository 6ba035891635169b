/*
 * Sets layout direction, name and font for the whole process; the font starts as a copy, so its
 * other attributes carry over.
 */
#include "core/Application.h"

#include <QApplication>
#include <QFont>

void applyApplicationStyle(QApplication& app) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setApplicationName(QStringLiteral("daftar"));
    QFont font = app.font();
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(10);
    QApplication::setFont(font);
}
