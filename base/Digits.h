#pragma once

#include <QChar>
#include <QString>

// Digits typed on a Persian keyboard (۰-۹) or in Arabic-Indic form (٠-٩) stand for the same
// numbers as ASCII digits: amounts, codes and numbers are read through these.

// The ASCII digit of a decimal digit in any of the three forms, or the character itself.
QChar asciiDigit(QChar c);
// Whether `c` is a decimal digit in one of the three forms.
bool isAnyDigit(QChar c);
// The text with every digit of the three forms written in ASCII.
QString withAsciiDigits(const QString& text);
