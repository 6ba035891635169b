#pragma once

#include <memory>
#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

class QLineEdit;
class QWidget;

// ---- Window style ---------------------------------------------------------------------------

// What the main window offers the windows it holds; it registers itself with setFormHost.
class FormHost {
public:
    virtual ~FormHost() = default;
    // The size of the inner (MDI) area the windows are centred in.
    virtual QSize innerAreaSize() const = 0;
    virtual QIcon mainWindowIcon() const = 0;
};

// nullptr removes the host.
void setFormHost(FormHost* host);
FormHost* formHost();

// Centres the window in the inner area (a window larger than the area overflows to the left and
// top), gives it the program's fonts and grid colours and the main window's icon. A window
// inside a QMdiSubWindow moves and takes the icon with its sub-window.
void CenterAndStyleForm(QWidget* form, const QSize& innerArea, const QIcon& icon);
// The same with the registered host; without one the window is only styled.
void CenterAndStyleForm(QWidget* form);

// The window's font family becomes fontName, with a Persian fallback; controls that set their
// own font keep it. Grids of the VSFlexGrid kind get a white background and the alternate rows
// kGridAlternateRowColor.
void ApplyFormFonts(QWidget* form, const QString& fontName);
inline constexpr QRgb kGridAlternateRowColor = 0xFFE6EEFB; // red 230, green 238, blue 251

// The frame repair for option buttons that the Windows visual styles needed; Qt draws option
// buttons inside group boxes correctly, so both calls do nothing.
class ClsManiFest {
public:
    void ChangeCtlContainer(QWidget* aForm, bool HaveBorderStyle);
    void ChangeCtlContainer_DataView(QWidget* aForm);
};
ClsManiFest& gManiFest();

// ---- Help -------------------------------------------------------------------------------------

// The help pages' folder: "Help" in the program folder.
QString HelpFolder();
// The file of a topic ("Html\\Asnad.htm") under folder; empty when it is not there.
QString HelpTopicFile(const QString& topic, const QString& folder = HelpFolder());
// Opens the topic's page; does nothing when the help pages are not installed. True when opened.
bool ShowHelpTopic(const QString& topic);
// The topic of a window's F1, by the window's name; empty for a window without help.
QString HelpTopicOf(const QString& windowName);

// ---- Keyboard layout ------------------------------------------------------------------------

inline constexpr char kPersianKeyboardLayout[] = "00000429";
inline constexpr char kEnglishKeyboardLayout[] = "00000409";

// Switches the input language of the data-entry windows. On Linux the layout belongs to the
// desktop session (XKB or the input method) and a program cannot switch it reliably, so the
// installed switch does nothing and the user switches as usual.
class KeyboardLayoutSwitch {
public:
    virtual ~KeyboardLayoutSwitch() = default;
    virtual void activateLayout(const QString& layoutId) = 0;
};
// Installs a switch; returns the previous one.
std::unique_ptr<KeyboardLayoutSwitch> installKeyboardLayoutSwitch(std::unique_ptr<KeyboardLayoutSwitch> s);
void SetPersianKeyboard();
void SetEnglishKeyboard();

// ---- Keys and text --------------------------------------------------------------------------

// True for "0" to "9" and Backspace; callers cancel the key otherwise.
bool IsDigitKey(int keyAscii);
// Trims text in place; returns the trimmed text without its non-digits (empty stays empty).
QString DigitsOnly(QString& text);
void SelectAllText(QLineEdit* textBox);
// "A B" (two decimal numbers, the row version as a grid shows it) as the 8-byte row version:
// B in bytes 0-3 and A in bytes 4-7, most significant byte first.
QByteArray TimestampTextToBytes(const QString& text);

// ---- System look-ups ------------------------------------------------------------------------

// The logon name of the user running the program.
QString GetWindowsUserName();
// The running executable's file name without folder.
QString GetExeFileName();
// The part after the last path separator (the whole text without one); empties path.
QString StripPath(QString& path);
// Called at start-up; the program leaves the regional settings alone.
void ApplyRegionalSettings();
