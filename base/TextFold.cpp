/*
 * Folds U+06CC and U+0649 to U+064A, and U+06A9 to U+0643, once in memory and once as nested SQL
 * REPLACE calls; both mappings must change together or typed and stored text stop matching.
 */
#include "base/TextFold.h"

QString FoldPersian(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c == QChar(0x06CC) || c == QChar(0x0649)) // Persian yeh, alef maksura
            c = QChar(0x064A);
        else if (c == QChar(0x06A9)) // keheh
            c = QChar(0x0643);
    }
    return out;
}

QString FoldPersianSql(const QString& column) {
    return QStringLiteral("REPLACE(REPLACE(REPLACE(%1, '%2', '%3'), '%4', '%3'), '%5', '%6')")
        .arg(column, QChar(0x06CC), QChar(0x064A), QChar(0x0649), QChar(0x06A9), QChar(0x0643));
}
