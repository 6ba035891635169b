/*
 * Serves the data views from one shared object: it makes connections, views and viewers, writes
 * and reads solar dates, seals and opens secrets, and shows messages and reports. Dates pass
 * through the compact and slashed text forms of the calendar functions. The cipher and the filter
 * manager are made on first need and then kept, so a change of the start file or a call of
 * Terminate() decides when they are made anew.
 */
#include "platform/dataview/Template.h"

#include <QStringList>

#include "base/JalaliCalendar.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/dataview/CFilterManager.h"
#include "platform/dataview/CViewer.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/report/ReportViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The object is built on the first call, so callers in other static initialisers do not depend on
// the order of construction.
Template& Template::instance() {
    static Template t;
    return t;
}

// Defined here because the header only forward-declares CFilterManager, and building a unique_ptr
// member needs the complete type.
Template::Template() = default;

std::unique_ptr<CConnection> Template::NewConnection(const QString& server, const QString& database,
                                                     const QString& user, const QString& password,
                                                     const QString&) {
    return std::make_unique<CConnection>(server, database, user, password);
}

std::unique_ptr<CDataView> Template::NewDataView(CConnection& connection) {
    return std::make_unique<CDataView>(connection);
}

std::unique_ptr<CViewer> Template::NewViewer(CConnection& connection) {
    return std::make_unique<CViewer>(connection);
}

int Template::MsgBox(const QString& prompt, int buttons, const QString& title, QWidget* parent) {
    return TemplateMsgBox(prompt, buttons, title, parent);
}

// An invalid date gives an empty text. Otherwise the date goes through compact text: 20 March 2024
// is handed over as "20240320" and comes back as 1403/01/01.
QString Template::DateToShamsi(const QDate& date, int style) const {
    if (!date.isValid()) return QString();
    const QString shamsi =
        AddDateSlashes(GregorianToShamsi(date.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("LONG")));
    if (style != 3) return shamsi;
    return WeekdayName(ShamsiWeekday(SlashedDateToCompact(shamsi))) + QLatin1Char(' ') + shamsi;
}

// A year below 100 is widened first, then the parts are padded with zeros: 1403, 1, 5 gives
// "1403/01/05". Month and day are taken as given.
QString Template::MakeShamsiDate(int year, int month, int day, int style) const {
    const int y = year < 100 ? ShortYearToFull(year) : year;
    const QString text = QStringLiteral("%1/%2/%3")
                             .arg(y, 4, 10, QLatin1Char('0'))
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(day, 2, 10, QLatin1Char('0'));
    if (style != 3) return text;
    return WeekdayName(ShamsiWeekday(SlashedDateToCompact(text))) + QLatin1Char(' ') + text;
}

namespace {
// Gives the three parts of a slashed or compact date; y, m and d mean something only when it
// returns true. In the slashed form the parts must be numbers, but their ranges are not looked at.
bool readParts(const QString& text, int& y, int& m, int& d) {
    const QString t = text.trimmed();
    if (t.contains(QLatin1Char('/'))) {
        // "yyyy/m/d" or "yy/mm/dd": each part may be short; a two-digit year is in the sliding century.
        const QStringList parts = t.split(QLatin1Char('/'));
        if (parts.size() != 3) return false;
        bool okY = false, okM = false, okD = false;
        y = parts[0].trimmed().toInt(&okY);
        m = parts[1].trimmed().toInt(&okM);
        d = parts[2].trimmed().toInt(&okD);
        if (!okY || !okM || !okD) return false;
        // The length of the text decides, not the value: "03" is widened to a full year, while
        // "0003" stays year 3.
        if (parts[0].trimmed().size() <= 2) y = ShortYearToFull(y);
        return true;
    }
    try {
        ReadShamsiDate(t, y, m, d);
        return true;
    } catch (const DateFormatError&) {
        return false;
    }
}
} // namespace

// Zero stands for a text that could not be read, here and in the month and day below.
int Template::ShamsiYear(const QString& text) const {
    int y = 0, m = 0, d = 0;
    return readParts(text, y, m, d) ? y : 0;
}
int Template::ShamsiMonth(const QString& text) const {
    int y = 0, m = 0, d = 0;
    return readParts(text, y, m, d) ? m : 0;
}
int Template::ShamsiDay(const QString& text) const {
    int y = 0, m = 0, d = 0;
    return readParts(text, y, m, d) ? d : 0;
}

void Template::setStartInfoFile(const QString& path) {
    m_startInfo = path;
    // The old key is forgotten together with the mark of an earlier try; otherwise ensureCipher()
    // would not read the new file.
    m_cipher = Cipher();
    m_cipherTried = false;
}

// Loads the key on first use. One failed try is remembered, so later calls fail at once without
// reading the files again until setStartInfoFile() or setCipher() changes the state.
bool Template::ensureCipher() {
    if (m_cipher.isReady()) return true;
    if (m_cipherTried) return false;
    m_cipherTried = true;
    const QString ini =
        m_startInfo.isEmpty()
            ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("StartInfo.ini"))
            : m_startInfo;
    const QString keyFile =
        ReadIniString(ini, QStringLiteral("daftar"), QStringLiteral("KeyFile"), QString());
    if (keyFile.isEmpty()) return false;
    QString error;
    // An absolute name is kept as it is. The reason of a failure is not passed on; callers see
    // just an empty result.
    return m_cipher.loadKeyFile(QFileInfo(ini).dir().absoluteFilePath(keyFile), &error);
}

// An empty result means that no key could be loaded.
QString Template::Encrypt(const QString& plain) {
    return ensureCipher() ? m_cipher.encrypt(plain) : QString();
}

QString Template::Decrypt(const QString& sealed) {
    QString plain;
    if (!ensureCipher() || !m_cipher.decrypt(sealed, plain)) return QString();
    return plain;
}

void Template::ShowError(const QString& text, QWidget* parent) {
    TemplateMsgBox(text, mb::Exclamation, QStringLiteral("اخطار"), parent);
}

// After Terminate() the next call builds a new manager, so a reference must not be kept across it.
CFilterManager& Template::FilterManager() {
    if (!m_filterManager) m_filterManager = std::make_unique<CFilterManager>();
    return *m_filterManager;
}

// Ownership goes to the program's callback when one is set, else to a viewer window; a null report
// is ignored.
void Template::ShowReport(std::unique_ptr<report::Report> report) {
    if (!report) return;
    if (m_reportShower) {
        m_reportShower(std::move(report));
        return;
    }
    auto* viewer = new report::ReportViewer(std::move(report));
    // Nobody keeps a pointer to this window, so it has to free itself when closed.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->resize(900, 700);
    viewer->show();
    viewer->run();
}

// The user, the file names and the cipher stay as they are.
void Template::Terminate() {
    m_interface = nullptr;
    m_reportShower = nullptr;
    m_filterManager.reset();
}
