/*
 * Reads the start arguments in two ways: as words at any run of blanks or tabs, and as pieces at
 * single blanks.
 */
#include "core/CommandLine.h"

#include "core/Program.h"

#include <QCoreApplication>

CommandLine ParseCommandLine(const QString& text, int slots) {
    CommandLine c;
    c.words = QStringList(slots);
    QString current;
    bool inWord = false;
    auto finish = [&] {
        // count was raised when the word began, so its index is count - 1. With five slots a sixth
        // word makes count 6 but is not stored.
        if (c.count <= slots && c.count > 0) c.words[c.count - 1] = current;
        current.clear();
        inWord = false;
    };
    for (QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) {
            if (inWord) finish();
            continue;
        }
        if (!inWord) {
            inWord = true;
            ++c.count;
        }
        current += ch;
    }
    if (inWord) finish();
    return c;
}

QString CompanyNoFromCommandLine(const QString& text) {
    // Empty pieces are kept, so two blanks in a row shift the third piece.
    const QStringList pieces = text.trimmed().split(QLatin1Char(' '));
    if (pieces.size() < 3) return QString();
    QString plain;
    installationCipher().decrypt(pieces[2], plain);
    return plain;
}

QString ProgramCommandLine() {
    QStringList args = QCoreApplication::arguments();
    // The first argument is the program itself.
    if (!args.isEmpty()) args.removeFirst();
    return args.join(QLatin1Char(' '));
}
