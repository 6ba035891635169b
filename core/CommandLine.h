#pragma once

#include <QString>
#include <QStringList>

// The words of the command line: 1 user id, 2 password token, 3 company number (encrypted),
// 4 not used, 5 server address.
struct CommandLine {
    QStringList words; // as many slots as asked for, empty when not given
    int count = 0;     // every word on the line, also those past the slots
};

// Splits the text after the program's name at blanks and tabs into `slots` words.
CommandLine ParseCommandLine(const QString& text, int slots = 5);
// The third piece of the line split at single blanks, decrypted, when there is one (else empty):
// the company the login offers locations of.
QString CompanyNoFromCommandLine(const QString& text);
// The program's own arguments joined as one line.
QString ProgramCommandLine();
