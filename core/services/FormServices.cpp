/*
 * Helper functions shared by the program's windows: placing and styling them, finding their help
 * page, switching the keyboard layout, and small text and system look-ups. Styling runs from the
 * one-argument CenterAndStyleForm, which asks the registered host for size and icon, through the
 * three-argument form to ApplyFormFonts. Help runs from a window name through HelpTopicOf to a
 * topic, which ShowHelpTopic resolves to a file and opens. The host pointer and the keyboard
 * switch are process-wide and can be replaced at run time.
 */
#include "core/services/FormServices.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QUrl>
#include <QWidget>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// Not owned and not deleted here; the host has to be cleared with setFormHost(nullptr) before it
// is destroyed, or later calls would use a dangling pointer.
FormHost* gFormHost = nullptr;

// The program's grid class takes the grid colours, found by its class name as the
// windows' other grids keep their own.
bool isGrid(const QWidget* w) {
    // Walking up the base classes makes subclasses of the grid count as grids too.
    for (const QMetaObject* mo = w->metaObject(); mo; mo = mo->superClass())
        if (QLatin1String(mo->className()).compare(QLatin1String("FlexGrid"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Stands in until a real switch is installed, which lets the callers skip a null check.
class NoKeyboardLayoutSwitch : public KeyboardLayoutSwitch {
public:
    void activateLayout(const QString&) override {}
};

// Returns a reference to the owning pointer itself, so installKeyboardLayoutSwitch can swap its
// content.
std::unique_ptr<KeyboardLayoutSwitch>& keyboardSwitch() {
    static std::unique_ptr<KeyboardLayoutSwitch> s = std::make_unique<NoKeyboardLayoutSwitch>();
    return s;
}

} // namespace

void setFormHost(FormHost* host) {
    gFormHost = host;
}
FormHost* formHost() {
    return gFormHost;
}

void CenterAndStyleForm(QWidget* form, const QSize& innerArea, const QIcon& icon) {
    if (!form) return;
    // Inside an MDI area the sub-window carries the position, so it is moved instead of the form;
    // any other form is its own frame.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!frame) frame = form;
    // Uses the frame's size at the time of the call, so size the window first. A 400 by 300 frame
    // in a 1000 by 700 area lands at (300, 200); one 1200 wide gets x = -100.
    frame->move((innerArea.width() - frame->width()) / 2, (innerArea.height() - frame->height()) / 2);
    ApplyFormFonts(form, QStringLiteral("Tahoma"));
    form->setWindowIcon(icon);
    if (frame != form) frame->setWindowIcon(icon);
}

void CenterAndStyleForm(QWidget* form) {
    if (gFormHost) {
        CenterAndStyleForm(form, gFormHost->innerAreaSize(), gFormHost->mainWindowIcon());
    } else if (form) {
        ApplyFormFonts(form, QStringLiteral("Tahoma"));
    }
}

void ApplyFormFonts(QWidget* form, const QString& fontName) {
    if (!form) return;
    // Starting from the form's current font changes the family but keeps size and weight.
    QFont font = form->font();
    // Tahoma alone has no Persian glyphs here.
    font.setFamilies({fontName, QStringLiteral("Noto Sans Arabic")});
    form->setFont(font);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!isGrid(w)) continue;
        // Changing a copy of the grid's palette leaves its other colours as they were.
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::AlternateBase, QColor::fromRgb(kGridAlternateRowColor));
        w->setPalette(p);
        // The alternate colour shows only with this option on. The grid was matched by class name
        // alone, so the cast checks that it really is an item view.
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) view->setAlternatingRowColors(true);
    }
}

void ClsManiFest::ChangeCtlContainer(QWidget*, bool) {}
void ClsManiFest::ChangeCtlContainer_DataView(QWidget*) {}

ClsManiFest& gManiFest() {
    static ClsManiFest instance;
    return instance;
}

QString HelpFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Help");
}

QString HelpTopicFile(const QString& topic, const QString& folder) {
    if (topic.isEmpty()) return QString();
    QString relative = topic;
    // Topics are written with backslashes, which are ordinary file name characters on Linux;
    // "Html\Asnad.htm" has to become "Html/Asnad.htm" to be found.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo file(QDir(folder).filePath(relative));
    return file.isFile() ? file.absoluteFilePath() : QString();
}

bool ShowHelpTopic(const QString& topic) {
    const QString file = HelpTopicFile(topic);
    return !file.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// The table lists windows per page for easy upkeep and is turned round once, on the first call,
// into a look-up by window: "frmShowCycle" gives "Html\Review Hesab.htm". Names match
// case-sensitively, and the entries mix "frm" and "Frm", so a new one must be spelled exactly as
// the window's name. If a window were listed twice, the later page would win. An unknown name
// gives an empty topic, for which ShowHelpTopic returns false.
QString HelpTopicOf(const QString& windowName) {
    static const QHash<QString, QString> topics = [] {
        const std::vector<std::pair<const char*, std::vector<const char*>>> table = {
            {"Asnad Closing Year.htm", {"frmCloseMasterexport"}},
            {"Asnad.htm", {"frmAccountMaster", "frmAccountDetail"}},
            {"ColeHesab.htm", {"frmAccMain"}},
            {"Confirmation Asnad.htm", {"frmExportFinaldoc"}},
            {"Connection Col with Markazearzesh.htm", {"frmMainCost"}},
            {"Connection Moein with Markazearzesh.htm", {"frmAgentCost"}},
            {"Connection Moein with Tafsili.htm", {"frmAgentDetail"}},
            {"Create Calendar.htm", {"frmMakeCalender"}},
            {"Create Mali Year.htm", {"frmYears"}},
            {"Dastresi be Asnad.htm", {"FrmDocAccess"}},
            {"Dastresi be Noe Sanad.htm", {"frmTypeAccess1"}},
            {"Definition Arz.htm", {"frmExchange"}},
            {"GroupHesab.htm", {"frmAccGroup"}},
            {"Information of Closing Hesab.htm", {"frmClosingYear"}},
            {"Locking Asnad.htm", {"frmBlockSanad"}},
            {"Markazearzesh1.htm", {"frmCostCenter"}},
            {"Markazearzesh2.htm", {"frmCostCenterSub"}},
            {"MoeinHesab1.htm", {"frmAccAgent"}},
            {"MoeinHesab2.htm", {"frmAccAgentSub"}},
            {"Notes.htm", {"frmDocInsert_"}},
            {"Re Calendar Mali.htm", {"FrmCalender"}},
            {"Re Codegozari.htm", {"frmCoding"}},
            {"Re Compare Mande Hesab.htm", {"frmRepAccRemCompare"}},
            {"Re DefinitionSpecialRe.htm", {"frmSrepDefinition1", "frmSrepDefinition"}},
            {"Re General System.htm", {"rptCount"}},
            {"Re Management.htm", {"frmAsnad"}},
            {"Re Moghayerat Mali.htm", {"FrmConflicts"}},
            {"Re Newspaper Book.htm", {"frmCompare"}},
            {"Re Notebook and Taraz.htm", {"frmDaftarkol"}},
            {"Re Search Asnad.htm", {"frmSearch"}},
            {"Re Show Asnad.htm", {"frmAccountMasterV1", "frmAccountdetailv"}},
            {"Re Special Re.htm", {"frmSpecialReport1", "frmSpecialReport"}},
            {"Re Tahlili.htm", {"frmGeneralReport"}},
            {"Review Hesab.htm", {"frmViewGeneral", "frmShowCycle"}},
            {"Sharhe Estandarde Sanad.htm", {"frmMasterDocDsc"}},
            {"Subsystem.htm", {"frmSubSystems"}},
            {"TafsiliHesab.htm", {"frmAccDetail"}},
            {"Transfer Hesab.htm", {"frmTrans"}},
            {"Tree Chart of Hesab.htm", {"frmChoos"}},
        };
        QHash<QString, QString> byWindow;
        for (const auto& [file, windows] : table)
            for (const char* w : windows)
                byWindow.insert(QLatin1String(w), QStringLiteral("Html\\") + QLatin1String(file));
        return byWindow;
    }();
    return topics.value(windowName);
}

std::unique_ptr<KeyboardLayoutSwitch> installKeyboardLayoutSwitch(std::unique_ptr<KeyboardLayoutSwitch> s) {
    // After the swap, s holds the previous switch, which is handed back to the caller. Passing
    // null reinstates the do-nothing switch, so the stored pointer is never left empty.
    std::swap(keyboardSwitch(), s);
    if (!keyboardSwitch()) keyboardSwitch() = std::make_unique<NoKeyboardLayoutSwitch>();
    return s;
}

void SetPersianKeyboard() {
    keyboardSwitch()->activateLayout(QLatin1String(kPersianKeyboardLayout));
}
void SetEnglishKeyboard() {
    keyboardSwitch()->activateLayout(QLatin1String(kEnglishKeyboardLayout));
}

bool IsDigitKey(int keyAscii) {
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8;
}

// Two results: " 12a3 " leaves "12a3" in the caller's text and returns "123". Only ASCII digits
// count; Persian digits are dropped.
QString DigitsOnly(QString& text) {
    text = text.trimmed();
    if (text.isEmpty()) return text;
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits;
}

void SelectAllText(QLineEdit* textBox) {
    if (textBox) textBox->selectAll();
}

// "1 258" gives the bytes 00 00 01 02 00 00 00 01, since 258 is 0x102 and the second number goes
// first. Without a blank the whole text is taken as the first number and bytes 0 to 3 stay zero.
QByteArray TimestampTextToBytes(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString a = blank < 0 ? text : text.left(blank);
    const QString b = blank < 0 ? QString() : text.mid(blank + 1);
    QByteArray bytes(8, '\0');
    const auto put = [&bytes](qsizetype at, const QString& number) {
        // Parsing in 64 bits accepts the full unsigned range as well as negative numbers, which
        // wrap: -1 becomes FF FF FF FF. Text that is not a number counts as 0.
        const auto v = static_cast<quint32>(number.trimmed().toLongLong());
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(0, b);
    put(4, a);
    return bytes;
}

QString GetWindowsUserName() {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    // A return value of 0 with a null result means that no entry exists, so both are tested. The
    // name points into the local buffer and must be copied before returning.
    if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

QString GetExeFileName() {
    // The file path is only available once the application object exists; before that the result
    // is empty.
    if (!QCoreApplication::instance()) return QString();
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString StripPath(QString& path) {
    // Either kind of slash counts, whichever comes last. With neither, cut is -1 and mid(0) takes
    // the whole text.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(cut + 1);
    path.clear();
    return name;
}

void ApplyRegionalSettings() {}
