/*
 * Keeps the program's folder and name, its installation key, the work date and the way it ends.
 * The executable's base name is the section looked up in the start-info file, so renaming the
 * program changes which settings it finds.
 */
#include "core/Program.h"

#include "core/LoginState.h"
#include "core/services/TemplateWrappers.h"
#include "platform/IniFile.h"
#include "platform/dataview/Template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>

ProgramConfig& programConfig() {
    // Computed once, on the first call, which must come after the QCoreApplication object exists.
    // Callers get a reference to this one object.
    static ProgramConfig c = [] {
        ProgramConfig p;
        p.folder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
        p.exeName = ExeBaseName(QCoreApplication::applicationFilePath());
        return p;
    }();
    return c;
}

QString ExeBaseName(const QString& fileName) {
    QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) name.truncate(dot);
    // Also drops a trailing "exe" left without its dot: "Ledgerexe.exe" becomes "Ledgerexe" and
    // then "Ledger". A name that is just "exe" is kept, so the result does not become empty.
    if (name.size() > 3 && name.endsWith(QLatin1String("exe"), Qt::CaseInsensitive)) name.chop(3);
    return name;
}

const Cipher& installationCipher() { return Template::instance().cipher(); }

bool LoadInstallationKey(QString* error) {
    const ProgramConfig& p = programConfig();
    const QString keyFile = ReadIniString(p.startInfo(), p.exeName, QStringLiteral("KeyFile"), QString());
    if (keyFile.isEmpty()) {
        if (error) *error = QStringLiteral("No KeyFile in %1").arg(p.startInfo());
        return false;
    }
    Cipher cipher;
    // A relative name is taken from the program's folder, an absolute one as it stands. Template
    // is changed only after the key has loaded, so a failure leaves its earlier cipher in place.
    if (!cipher.loadKeyFile(QDir(p.folder).absoluteFilePath(keyFile), error)) return false;
    Template::instance().setStartInfoFile(p.startInfo());
    Template::instance().setCipher(cipher);
    return true;
}

WorkDate gWorkDate;
QDate gLoginDate;

void SetWorkDate(const QDate& date) {
    gWorkDate.date = date;
    gWorkDate.shamsi = TemplateDateToShamsi(date, 0);
    // The parts are cut from the text just stored, so they agree with it; set the date through
    // this function, not field by field.
    gWorkDate.year = TemplateShamsiYear(gWorkDate.shamsi);
    gWorkDate.month = TemplateShamsiMonth(gWorkDate.shamsi);
    gWorkDate.day = TemplateShamsiDay(gWorkDate.shamsi);
}

QString ProgramVersion() {
    return QStringLiteral("%1.%2.%3").arg(DAFTAR_VERSION_MAJOR).arg(DAFTAR_VERSION_MINOR).arg(DAFTAR_VERSION_PATCH);
}

namespace {
std::function<void(int)>& endHandler() {
    static std::function<void(int)> h;
    return h;
}
} // namespace

void setEndProgramHandler(std::function<void(int)> handler) { endHandler() = std::move(handler); }

// With a handler installed this returns, so callers must leave their own work afterwards.
// Otherwise std::exit ends the process without unwinding the callers' local objects.
void EndProgram(int code) {
    if (endHandler()) {
        endHandler()(code);
        return;
    }
    // The connections go while the database drivers still exist.
    ResetLoginState();
    std::exit(code);
}
