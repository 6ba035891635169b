/*
 * Checks the small services shared by the forms: centring and styling, help pages, keyboard
 * layout, input clean-up, file names and the date helpers of the template wrappers. Most tests
 * call a function on a table of inputs and compare the results. The form host and the keyboard
 * switch are process-wide settings, so the tests that replace them also put them back before they
 * end.
 */
#include "core/services/FormServices.h"
#include "core/services/TemplateWrappers.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTableView>
#include "platform/grid/FlexGrid.h"
#include <QTemporaryDir>


namespace {

// An icon with a real pixmap has a cache key of its own, and copies share that key. Comparing keys
// therefore proves that a window got this very icon.
QIcon redIcon() {
    QPixmap p(16, 16);
    p.fill(Qt::red);
    return QIcon(p);
}

} // namespace

// The position is half the space left over: (1000 - 400) / 2 = 300 across and (800 - 300) / 2 =
// 250 down. A form wider than the area gets a negative position, (1000 - 1200) / 2 = -100, and is
// not moved back to 0.
TEST(FormServices, CentresInTheInnerAreaEvenWhenTooLarge) {
    struct Case {
        QSize form;
        QPoint at;
    } cases[] = {{{400, 300}, {300, 250}}, {{1200, 300}, {-100, 250}}, {{1000, 900}, {0, -50}}};
    const QIcon icon = redIcon();
    for (const Case& c : cases) {
        QWidget form;
        form.resize(c.form);
        CenterAndStyleForm(&form, QSize(1000, 800), icon);
        EXPECT_EQ(form.pos(), c.at) << c.form.width();
        EXPECT_EQ(form.windowIcon().cacheKey(), icon.cacheKey());
    }
}

TEST(FormServices, CentresTheSubWindowOfAnMdiChild) {
    QMdiArea area;
    area.resize(1000, 800);
    // Created with new because the sub-window becomes its parent, and the MDI area that of the
    // sub-window. Both are deleted with the area.
    auto* form = new QWidget;
    form->resize(400, 300);
    QMdiSubWindow* sub = area.addSubWindow(form);
    // Given a size other than the form's, so the expected position shows that the sub-window is
    // what gets measured and moved, not the form inside it.
    sub->resize(420, 330);
    const QIcon icon = redIcon();
    CenterAndStyleForm(form, area.viewport()->size(), icon);
    EXPECT_EQ(sub->pos(),
              QPoint((area.viewport()->width() - 420) / 2, (area.viewport()->height() - 330) / 2));
    EXPECT_EQ(sub->windowIcon().cacheKey(), icon.cacheKey());
}

// Without an explicit size and icon, CenterAndStyleForm() asks the registered host for both. The
// position comes from its area: (600 - 200) / 2 = 200 and (400 - 100) / 2 = 150.
TEST(FormServices, UsesTheRegisteredHost) {
    struct Host : FormHost {
        QSize innerAreaSize() const override { return {600, 400}; }
        QIcon mainWindowIcon() const override { return icon; }
        QIcon icon = redIcon();
    } host;
    setFormHost(&host);
    QWidget form;
    form.resize(200, 100);
    CenterAndStyleForm(&form);
    // The host is a local variable registered by address. It must be unregistered before it goes
    // out of scope, or later calls would use a dangling pointer.
    setFormHost(nullptr);
    EXPECT_EQ(form.pos(), QPoint(200, 150));
    EXPECT_EQ(form.windowIcon().cacheKey(), host.icon.cacheKey());
}

TEST(FormServices, FontsAndGridColours) {
    QWidget form;
    auto* label = new QLabel(&form);
    auto* ownFont = new QLabel(&form);
    QFont arial(QStringLiteral("Arial"), 11);
    // A font set on the widget itself wins over the one inherited from the form, so this label
    // must keep Arial.
    ownFont->setFont(arial);
    auto* flexGrid = new FlexGrid(&form);
    auto* otherGrid = new QTableView(&form);
    // Read before styling, to show afterwards that a grid of another class keeps its colours.
    const QColor otherBase = otherGrid->palette().color(QPalette::AlternateBase);

    CenterAndStyleForm(&form, QSize(800, 600), QIcon());

    // The order matters: Qt takes a character from the second family when the first is not
    // available or lacks it.
    const QStringList families{QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic")};
    EXPECT_EQ(form.font().families(), families);
    EXPECT_EQ(label->font().families(), families);
    EXPECT_EQ(ownFont->font().family(), QStringLiteral("Arial"));

    EXPECT_EQ(flexGrid->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(flexGrid->palette().color(QPalette::AlternateBase), QColor(230, 238, 251));
    EXPECT_TRUE(flexGrid->alternatingRowColors());
    EXPECT_EQ(otherGrid->palette().color(QPalette::AlternateBase), otherBase);
    EXPECT_FALSE(otherGrid->alternatingRowColors());
}

// Finding help takes two steps: form name to topic, then topic to a file below the help folder.
// Both give an empty string when there is no match.
TEST(FormServices, HelpTopics) {
    EXPECT_EQ(HelpTopicOf(QStringLiteral("frmAccountDetail")), QStringLiteral("Html\\Asnad.htm"));
    EXPECT_EQ(HelpTopicOf(QStringLiteral("frmShowCycle")), QStringLiteral("Html\\Review Hesab.htm"));
    EXPECT_EQ(HelpTopicOf(QStringLiteral("frmChoos")), QStringLiteral("Html\\Tree Chart of Hesab.htm"));
    EXPECT_EQ(HelpTopicOf(QStringLiteral("frmUnknown")), QString());

    QTemporaryDir help;
    ASSERT_TRUE(QDir(help.path()).mkpath(QStringLiteral("Html")));
    QFile page(help.filePath(QStringLiteral("Html/Re Tahlili.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    // Topics are written with a backslash, which has to become a folder separator to find the
    // page. The file may be empty, as it only has to exist.
    EXPECT_EQ(HelpTopicFile(QStringLiteral("Html\\Re Tahlili.htm"), help.path()),
              QFileInfo(page).absoluteFilePath());
    EXPECT_EQ(HelpTopicFile(QStringLiteral("Html\\Asnad.htm"), help.path()), QString());
    // Without installed help pages F1 does nothing.
    EXPECT_FALSE(ShowHelpTopic(QStringLiteral("Html\\No such topic.htm")));
}

TEST(FormServices, KeyboardSwitchGoesThroughTheInstalledSwitch) {
    struct Recorder : KeyboardLayoutSwitch {
        void activateLayout(const QString& id) override { layouts->append(id); }
        // Points to a list outside the recorder, because the recorder is handed over on
        // installation and is gone by the time the list is checked.
        QStringList* layouts;
    };
    QStringList layouts;
    auto recorder = std::make_unique<Recorder>();
    recorder->layouts = &layouts;
    // Installing returns the switch that was active before. It is kept so that it can be put back
    // below.
    auto previous = installKeyboardLayoutSwitch(std::move(recorder));
    SetPersianKeyboard();
    SetEnglishKeyboard();
    installKeyboardLayoutSwitch(std::move(previous));
    SetPersianKeyboard(); // the default switch, which does nothing
    // Two entries only: the call made after the default switch was restored must not reach the
    // recorder.
    EXPECT_EQ(layouts, (QStringList{QStringLiteral("00000429"), QStringLiteral("00000409")}));
}

TEST(FormServices, DigitKeysAndDigitsOnly) {
    // 8 is the control code for backspace, which an input filter has to let through.
    for (int key : {int('0'), int('5'), int('9'), 8})
        EXPECT_TRUE(IsDigitKey(key)) << key;
    // The slash and the colon are the direct neighbours of 0 and 9 in ASCII and catch a range
    // check that is off by one. 0x06F5 is the Persian digit five: only ASCII digits count.
    for (int key : {int('-'), int('.'), int('a'), int(' '), 13, int('/'), int(':'), 0x06F5})
        EXPECT_FALSE(IsDigitKey(key)) << key;

    // DigitsOnly() also changes its argument: the caller's text is trimmed, but keeps its other
    // characters. The text "  1,250 " returns 1250 and leaves 1,250 behind.
    struct Case {
        const char* typed;
        const char* result;
        const char* left; // what the caller's variable holds afterwards
    } cases[] = {
        {"  1,250 ", "1250", "1,250"}, {"   ", "", ""}, {"", "", ""}, {"ab", "", "ab"},
        {"12-3", "123", "12-3"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.typed);
        EXPECT_EQ(DigitsOnly(text), QString::fromUtf8(c.result)) << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.left)) << c.typed;
    }
}

// The text holds two unsigned 32-bit numbers, the low half first. The bytes come out high half
// first, each half with its highest byte in front. In the second case 16909060 is 01020304 and 258
// is 00000102.
TEST(FormServices, TimestampTextToBytes) {
    EXPECT_EQ(TimestampTextToBytes(QStringLiteral("1 2")), QByteArray::fromHex("0000000200000001"));
    EXPECT_EQ(TimestampTextToBytes(QStringLiteral("258 16909060")), QByteArray::fromHex("0102030400000102"));
    EXPECT_EQ(TimestampTextToBytes(QStringLiteral("4294967295 0")), QByteArray::fromHex("00000000ffffffff"));
}

TEST(FormServices, PathsAndNames) {
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {{"C:\\prog\\daftar.exe", "daftar.exe"},
                 {"/usr/bin/daftar", "daftar"},
                 {"daftar", "daftar"},
                 {"", ""}};
    for (const Case& c : cases) {
        QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(StripPath(path), QString::fromUtf8(c.name)) << c.path;
        // StripPath() empties the variable passed to it, so a caller that still needs the full
        // path must keep a copy.
        EXPECT_TRUE(path.isEmpty());
    }
    // This is the name of the test program itself, so renaming that program breaks the check.
    EXPECT_EQ(GetExeFileName(), QStringLiteral("test_core"));
    EXPECT_FALSE(GetWindowsUserName().isEmpty());
}

TEST(TemplateWrappers, DatesForTheWorkDateAndStatusBar) {
    EXPECT_EQ(TemplateDateToShamsi(QDate(2024, 3, 20)), QStringLiteral("1403/01/01"));
    // Format 3 puts the weekday before the date.
    EXPECT_EQ(TemplateDateToShamsi(QDate(2024, 3, 20), 3), QString::fromUtf8("چهارشنبه 1403/01/01"));
    // Dates are read with or without slashes, and parts may have a single digit. Two-digit years
    // fall in different centuries: 99 is 1399, while 00 and 04 are 1400 and 1404. Text that is no
    // date gives 0 for all three parts.
    struct Case {
        const char* text;
        int y, m, d;
    } cases[] = {{"1403/01/05", 1403, 1, 5}, {"99/12/30", 1399, 12, 30}, {"00/1/2", 1400, 1, 2},
                 {"14031229", 1403, 12, 29}, {"041229", 1404, 12, 29},   {"bad", 0, 0, 0}};
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(TemplateShamsiYear(t), c.y) << c.text;
        EXPECT_EQ(TemplateShamsiMonth(t), c.m) << c.text;
        EXPECT_EQ(TemplateShamsiDay(t), c.d) << c.text;
    }
}

