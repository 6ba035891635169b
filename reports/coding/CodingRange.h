#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// The range a coding list is printed for, from the two lists of its tab.
namespace reports {

// One side of the range as its list stands: the shown text (empty when nothing is chosen) and
// the code it yields.
struct RangeEnd {
    QString shown;
    QVariant code;
};

// What a print adds to its layout's statement: the condition (empty for the whole level) with
// its bound codes, and the caption of the range field.
struct CodingRange {
    QString condition;
    QVariantList binds;
    QString caption;
};

// `column` is the code expression of the layout's level; it is the program's own text, never the
// user's. The codes are compared as text: every code that sorts between the bounds is taken,
// whatever its length. The caption is the from-words and shown text, the to-words and shown text,
// each only for a chosen side, then a carriage return.
CodingRange codingRange(const QString& column, const QString& fromWords, const QString& toWords,
                        const RangeEnd& from, const RangeEnd& to);

} // namespace reports
