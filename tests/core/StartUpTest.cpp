/*
 * Checks what the program settles before a window opens: its name taken from the executable path,
 * the words of its command line, settings in an ini file and the work date. The command line and
 * ini tests work on strings and a temporary directory, so they need no installed program. The work
 * date test sets the global gWorkDate and leaves it set.
 */
#include "core/CommandLine.h"
#include "core/Program.h"
#include "platform/IniFile.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Directory and extension go first, then a trailing "exe" in either case: "accexe" gives "acc",
// "AccEXE.bin" gives "Acc". A name that is nothing but "exe" stays, as cutting it would leave no
// name.
TEST(StartUp, ExecutableBaseName) {
    struct Case {
        const char* file;
        const char* name;
    } cases[] = {
        {"/opt/daftar/daftar", "daftar"}, {"C:/acc/Daftar.exe", "Daftar"}, {"/x/accexe", "acc"},
        {"/x/AccEXE.bin", "Acc"},         {"/x/exe", "exe"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExeBaseName(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
}

// Runs of blanks and tabs separate words here. The count covers the whole line while the list has
// a fixed length of five: seven words give count 7 and the first five, two words are padded with
// three empty strings.
TEST(StartUp, CommandLineWords) {
    struct Case {
        const char* line;
        int count;
        QStringList words;
    } cases[] = {
        {"", 0, {"", "", "", "", ""}},
        {"12 tok", 2, {"12", "tok", "", "", ""}},
        {"  12\t\ttok  ", 2, {"12", "tok", "", "", ""}},
        {"1  2 3 4 5 6 7", 7, {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        const CommandLine cl = ParseCommandLine(QString::fromUtf8(c.line), 5);
        EXPECT_EQ(cl.count, c.count) << c.line;
        EXPECT_EQ(cl.words, c.words) << c.line;
    }
    // The company word is the third piece of the line split at single blanks: two blanks count an
    // empty piece, so no company is read from "1  2 x".
    EXPECT_EQ(CompanyNoFromCommandLine(QStringLiteral("1  2 x")), QString());
    EXPECT_EQ(CompanyNoFromCommandLine(QStringLiteral("1 2")), QString());
}

TEST(StartUp, IniValues) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("StartInfo.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Section and key differ in case from the names asked for, the value has blanks around it, and
    // another section holds the same key first.
    f.write("; comment\n[other]\nServerIP=wrong\n[Daftar]\nserverip = /data/acc \nEmpty=\n");
    f.close();
    EXPECT_EQ(ReadIniString(file, QStringLiteral("daftar"), QStringLiteral("ServerIP"), QStringLiteral("d")),
              QStringLiteral("/data/acc"));
    // A key present without a value reads as empty; the default is for a missing key or file.
    EXPECT_EQ(ReadIniString(file, QStringLiteral("daftar"), QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(ReadIniString(file, QStringLiteral("daftar"), QStringLiteral("Missing"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ReadIniString(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("daftar"), QStringLiteral("x"),
                            QStringLiteral("d")),
              QStringLiteral("d"));
    // The key stands in the file as "serverip": the write must replace that entry, or the read
    // below would still find the old path.
    ASSERT_TRUE(WriteIniString(file, QStringLiteral("daftar"), QStringLiteral("ServerIP"), QStringLiteral("pg:db")));
    ASSERT_TRUE(WriteIniString(file, QStringLiteral("daftar"), QStringLiteral("KeyFile"), QStringLiteral("k")));
    EXPECT_EQ(ReadIniString(file, QStringLiteral("daftar"), QStringLiteral("ServerIP"), QString()), QStringLiteral("pg:db"));
    EXPECT_EQ(ReadIniString(file, QStringLiteral("daftar"), QStringLiteral("KeyFile"), QString()), QStringLiteral("k"));
    EXPECT_EQ(ReadIniString(file, QStringLiteral("other"), QStringLiteral("ServerIP"), QString()), QStringLiteral("wrong"));
}

TEST(StartUp, WorkDate) {
    // 1405 begins on 21 March 2026. Its first six months have 186 days and the next three 90, so
    // 21 December, day 276, is the 30th of month 9.
    SetWorkDate(QDate(2026, 12, 21));
    EXPECT_EQ(gWorkDate.year, 1405);
    EXPECT_EQ(gWorkDate.month, 9);
    EXPECT_EQ(gWorkDate.day, 30);
}
