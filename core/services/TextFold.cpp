/*
 * Replaces Persian letter forms with their Arabic counterparts one for one, so length and
 * character positions stay unchanged.
 */
#include "core/services/TextFold.h"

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
