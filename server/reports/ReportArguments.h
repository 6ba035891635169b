#pragma once

#include <QList>
#include <QString>

// Arguments of the report procedures as the windows send them, read or refused with a message.
namespace server {

// `length` ASCII digits after trimming, else a DbError with `refusal`.
QString reportDigits(const QString& text, int length, const QString& refusal);
// The excluded voucher type ids of a comma list, "-1" for none; an empty element (a type whose
// setting is missing) names no type, anything else not an integer is refused.
QList<int> reportExcludedTypes(const QString& text);

} // namespace server
