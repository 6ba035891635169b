#pragma once

#include <QByteArray>
#include <QString>

// Text typed under DOS in the Iran System code page: visual order (right-to-left text stored
// as shown on screen, left to right) with separate codes for the joining forms of each letter.

// The byte order reversed, runs of digits (ASCII or the code page's Persian digits 0x80-0x89)
// kept in their order; leading blanks are dropped first.
QByteArray ReverseVisualText(const QByteArray& text);

// One DOS code as Unicode text. pendingBlank carries, from one code to the next, that the last
// letter was in a word-ending form: a following Persian code then gets a blank in front.
QString DosCharToWin(unsigned char code, bool& pendingBlank);

// One piece of DOS text in logical order. Each call starts with no blank pending, so nothing
// carries from one converted field into the next.
QString DosToWinText(const QByteArray& text);

// Text stored in the Windows-1256 code page as Unicode, byte for byte.
QString Cp1256ToText(const QByteArray& text);

// Drops control characters, and an escape sequence up to the next blank or control character.
QByteArray StripPrinterCodes(const QByteArray& text);
