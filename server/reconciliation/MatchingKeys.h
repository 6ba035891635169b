#pragma once

#include <QString>

// The matching keys of the item matching: a debit item and the credit item that settles it get the
// same key, either from the tracking number and date or from the description without the words
// that differ between the two sides.
namespace server::matching {

// Every run of digits without its leading zeros ("0" stays "0"), Persian and Arabic-Indic digits
// written as ASCII, ی and ک folded to ي and ك.
QString RemoveZero(const QString& text);

// The tracking number as a whole number (a missing one is 0), "-", the trimmed tracking date; a
// number that is not a whole number keys as its trimmed text.
QString trackingKey(const QString& number, const QString& date);

// The description through RemoveZero, without the words of its side, trimmed.
QString descriptionKey(const QString& description, bool debit);

} // namespace server::matching
