/*
 * Checks three helpers of the data views without a database: the pictures put on command buttons,
 * the sealing of text with a key file, and the Shamsi calendar conversions. The last two go
 * through the single Template instance, so a setting made in one test stays for the next unless it
 * is put back.
 */
#include "platform/Cipher.h"
#include "platform/dataview/CXInterface.h"
#include "platform/dataview/Template.h"
#include "platform/IniFile.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

TEST(CommandPictures, CaptionsMoveToToolTipsExceptBatchCommands) {
    CXInterface callbacks;
    struct Case {
        const char* command;
        const char* cls;
        bool picture;
        bool keepsCaption;
    };
    // A picture needs both a known command and the right class: "Save" gets one as TCommand but
    // none as SSCommand.
    for (const Case& c : {Case{"Save", "TCommand", true, false}, Case{"BatchSave", "TCommand", true, true},
                          Case{"Next", "TCommand", true, false}, Case{"Save", "SSCommand", false, true},
                          Case{"Unknown", "TCommand", false, true}}) {
        SCOPED_TRACE(std::string(c.command) + " " + c.cls);
        QPushButton b(QStringLiteral("ذخيره"));
        b.setProperty("commandClass", QString::fromLatin1(c.cls));
        callbacks.SetCommandProperties(nullptr, &b, QString::fromLatin1(c.command), false);
        EXPECT_EQ(!b.icon().isNull(), c.picture);
        EXPECT_EQ(b.text().isEmpty(), !c.keepsCaption);
        if (c.picture) {
            EXPECT_EQ(b.toolTip(), QStringLiteral("ذخيره"));
        }
    }
    // The navigation pictures are those of a right-to-left window.
    EXPECT_EQ(CXInterface::iconResource(QStringLiteral("Next")), QStringLiteral("BACKOVER"));
    EXPECT_EQ(CXInterface::iconResource(QStringLiteral("First")), QStringLiteral("SkipTop2"));
}

TEST(TemplateCipher, SealsWithTheConfiguredKeyFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("StartInfo.ini"));
    Template& t = Template::instance();
    t.setStartInfoFile(ini);
    EXPECT_TRUE(t.Encrypt(QStringLiteral("secret")).isEmpty()); // no key file named: nothing is sealed
    ASSERT_TRUE(Cipher::generateKeyFile(QDir(dir.path()).filePath(QStringLiteral("daftar.key")), nullptr));
    ASSERT_TRUE(WriteIniString(ini, QStringLiteral("daftar"), QStringLiteral("KeyFile"),
                               QStringLiteral("daftar.key")));
    // The ini names the key by bare file name, so it must be found beside the ini. The path is set
    // again now that the entry exists.
    t.setStartInfoFile(ini);
    const QString sealed = t.Encrypt(QStringLiteral("گذرواژه"));
    EXPECT_FALSE(sealed.isEmpty());
    EXPECT_FALSE(sealed.contains(QStringLiteral("گذرواژه")));
    EXPECT_EQ(t.Decrypt(sealed), QStringLiteral("گذرواژه"));
    // Text that Encrypt did not produce yields an empty string.
    EXPECT_TRUE(t.Decrypt(QStringLiteral("bm90IHNlYWxlZA==")).isEmpty());
    // Template outlives the temporary directory, so the path is cleared.
    t.setStartInfoFile(QString());
}

TEST(TemplateDates, GoThroughTheCalendar) {
    const Template& t = Template::instance();
    EXPECT_EQ(t.DateToShamsi(QDate(2024, 3, 20)), QStringLiteral("1403/01/01"));
    // 1403 is a leap year, so its twelfth month has a day 30; the short year 3 becomes 1403.
    EXPECT_EQ(t.MakeShamsiDate(3, 12, 30), QStringLiteral("1403/12/30"));
    EXPECT_EQ(t.ShamsiYear(QStringLiteral("031230")), 1403);
    EXPECT_EQ(t.ShamsiMonth(QStringLiteral("1403/12/30")), 12);
    EXPECT_EQ(t.ShamsiDay(QStringLiteral("991105")), 5);
}

} // namespace
