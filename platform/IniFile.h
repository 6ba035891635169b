#pragma once

#include <QString>

// INI files as the configuration uses them: [section] headers and key=value lines, section and key
// names matched without regard to case, ';' comment lines. Values are taken as they stand
// (trimmed), at most 4095 characters.
QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& defaultValue);
// Sets one value, creating the file or section when missing; false when the file cannot be written.
bool WriteIniString(const QString& file, const QString& section, const QString& key, const QString& value);
