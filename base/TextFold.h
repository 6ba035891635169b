#pragma once

#include <QString>

// Persian keyboards type ی and ک where the stored texts hold ي and ك; every comparison of typed
// text with stored text folds both sides through here, so either form finds the other.
QString FoldPersian(const QString& text);
// The same folding as an SQL expression over `column`, which both engines accept.
QString FoldPersianSql(const QString& column);
