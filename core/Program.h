#pragma once

#include "platform/Cipher.h"

#include <QDate>
#include <QString>
#include <functional>

// The program's own place and configuration.
struct ProgramConfig {
    QString folder;  // the program folder, with a trailing separator
    QString exeName; // the executable's name without extension (and without a final "exe")
    QString startInfo() const { return folder + QStringLiteral("StartInfo.ini"); }
};

ProgramConfig& programConfig();
// The executable's base name as the configuration section and file names use it: the extension
// is dropped, and a final "exe" of the name itself (any case) is cut too.
QString ExeBaseName(const QString& fileName);

// The installation's cipher, with the key file named by StartInfo.ini (key "KeyFile"); false with
// a reason when the key cannot be read.
bool LoadInstallationKey(QString* error);
const Cipher& installationCipher();

// The PC date at start-up and its Jalali form (style 0) with its parts.
struct WorkDate {
    QDate date;
    QString shamsi;
    qint16 year = 0, month = 0, day = 0;
};
extern WorkDate gWorkDate;
extern QDate gLoginDate;
void SetWorkDate(const QDate& date);

// The program version as "major.minor.revision".
QString ProgramVersion();

// Ends the program at once (a test installs its own handler to see it happen).
void EndProgram(int code = 0);
void setEndProgramHandler(std::function<void(int)> handler);
