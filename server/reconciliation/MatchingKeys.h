#pragma once

#include <QString>
#include <QStringList>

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

// The keys as SQL functions, so that the matching runs in one statement on the server:
// RemoveZero(text), daftar_tracking_key(number, date) and daftar_description_key(description,
// debit), debit a whole number (non-zero for a debit row). On SQLite the functions above are
// registered as they are; these statements create them on PostgreSQL, written from the same
// character tables and words.
QStringList postgresKeyFunctions();

} // namespace server::matching
