/*
 * Reads and writes single values by going through the lines of the whole file on each call;
 * nothing is cached between calls. Both functions share the line splitter and the section test, so
 * they agree on what a header is. A write changes or adds one line, keeps other lines with their
 * comments and order, and replaces the file in one step.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

QStringList readLines(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// Blanks around and inside the brackets don't count: " [ Main ] " gives the name "Main".
bool isSection(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

} // namespace

QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& defaultValue) {
    bool inSection = false;
    for (const QString& line : readLines(file)) {
        QString name;
        if (isSection(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.trimmed().startsWith(QLatin1Char(';'))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        // The first match wins, and only the first '=' splits the line, so "a=b=c" gives "b=c" for
        // key "a".
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return line.mid(eq + 1).trimmed().left(4095);
    }
    return defaultValue;
}

bool WriteIniString(const QString& file, const QString& section, const QString& key, const QString& value) {
    QStringList lines = readLines(file);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    // sectionStart stays -1 until the section is found. insertAt follows the last line in it that
    // isn't blank, so a new key lands before the blank lines ahead of the next header: with "[A]",
    // "x=1", "", "[B]" it goes in at index 2.
    qsizetype sectionStart = -1, insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            if (sectionStart >= 0) break;
            if (name.compare(section, Qt::CaseInsensitive) == 0) sectionStart = insertAt = i + 1;
            continue;
        }
        if (sectionStart < 0) continue;
        if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (eq >= 0 && lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            lines[i] = key + QLatin1Char('=') + value;
            // -2 marks the value as replaced in place, which keeps the insert below from adding
            // the key a second time.
            insertAt = -2;
            break;
        }
    }
    if (sectionStart < 0) {
        if (!lines.isEmpty()) lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + value;
    } else if (insertAt >= 0) {
        lines.insert(insertAt, key + QLatin1Char('=') + value);
    }
    // QSaveFile writes to a temporary file and puts it in place of the old one on commit, so a
    // failed write leaves the old file as it was.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return f.commit();
}
