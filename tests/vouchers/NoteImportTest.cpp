/*
 * Passes small note files, built as bytes, through readNoteFile and checks what comes back: the
 * note's date, its rows, the numbered errors and the wrong-year mark. The reading tests need no
 * database, since the year and the code lengths come in with the rules. The engine test at the end
 * covers where such errors are kept, with two connections to one database resetting, adding and
 * reading in turn.
 */
#include "vouchers/viewer/NoteImport.h"
#include "core/services/DosText.h"
#include "platform/CConnection.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

using namespace vouchers::import;

namespace {

// The year is 1405, so dates must begin with 05. A short detail code is padded to 5 digits, and 9
// is the length of both detail levels together.
ReadRules rules(bool windowsText = true) {
    return {1405, 5, 9, windowsText};
}

// A line of the file's form, fields 1 to 8 with the closing ",".
QByteArray line(const QByteArray& date, const QByteArray& agent, const QByteArray& detail,
                const QByteArray& cost, const QByteArray& description, const QByteArray& debit,
                const QByteArray& credit) {
    // The first field is a filler that the tests never look at. An empty cost gives a line such as
    // x,050101,10101,0,,a,1,0, with the two commas side by side.
    return "x," + date + "," + agent + "," + detail + "," + cost + "," + description + "," + debit + "," +
           credit + ",\r\n";
}

TEST(NoteImportRead, FieldsGoToTheirCellsAsTheRulesSay) {
    struct Case {
        const char* what;
        QByteArray detail;
        QString expected;
    };
    const QList<Case> cases{
        {"a detail of value 0 is blanks", "000", QStringLiteral("     ")},
        {"an empty detail is blanks", "", QStringLiteral("     ")},
        {"three digits at length 5", " 123 ", QStringLiteral("00123")},
        {"a whole detail of both levels", "000120001", QStringLiteral("000120001")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The other fields are the same for every case and carry their own rules: the agent
        // 0010101 loses its leading zeros, the cost is trimmed but keeps its zero, and the empty
        // credit is read as 0.
        const ImportedNote n =
            readNoteFile(line("050312", "0010101", c.detail, " 01 ", " شرح ", "1500", ""), rules());
        ASSERT_EQ(n.rows.size(), 1);
        EXPECT_TRUE(n.errors.isEmpty()) << n.errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(n.date, QStringLiteral("050312"));
        EXPECT_EQ(n.rows[0].agent, QStringLiteral("10101"));
        EXPECT_EQ(n.rows[0].detail, c.expected);
        EXPECT_EQ(n.rows[0].cost, QStringLiteral("01"));
        EXPECT_EQ(n.rows[0].debit, QStringLiteral("1500"));
        EXPECT_EQ(n.rows[0].credit, QStringLiteral("0"));
    }
}

TEST(NoteImportRead, DescriptionInEitherCodePage) {
    // Windows-1256 as it stands: alef, lam.
    const ImportedNote windows =
        readNoteFile(line("050101", "10101", "0", "", "\xC7\xE1 12", "1", "0"), rules(true));
    ASSERT_EQ(windows.rows.size(), 1);
    EXPECT_EQ(windows.rows[0].description, QStringLiteral("ال 12"));
    // DOS text is stored as shown: reversed, its run of digits kept in order.
    const QByteArray dos = "cba 1405";
    // The code page's own digits are read in codes and amounts alike.
    const ImportedNote fromDos = readNoteFile(
        line("\x80\x85\x80\x81\x80\x81", "10101", "0", "", dos, "\x81\x85\x80\x80", "0"), rules(false));
    ASSERT_EQ(fromDos.rows.size(), 1);
    EXPECT_EQ(fromDos.date, QStringLiteral("050101"));
    EXPECT_EQ(fromDos.rows[0].debit, QStringLiteral("1500"));
    // Reversing "cba 1405" alone would give "5041 abc"; the digit run is turned back, which leaves
    // "1405 abc".
    EXPECT_EQ(fromDos.rows[0].description, QStringLiteral("1405 abc"));
    EXPECT_EQ(fromDos.rows[0].description, DosToWinText(dos));
}

TEST(NoteImportRead, RefusedLinesAndAmountsAreNamedInOrder) {
    const QByteArray file = line("050101", "10101", "0", "", "a", "2500", "0") + "x,050101,10101,0,a,\r\n" +
                            line("050102", "10101", "1234567890", "", "b", "12.34567", "0") +
                            line("050103", "40101", "0", "", "c", "0", "2500") +
                            line("050104", "40101", "0", "", "d", "12abc", "99999999999999999999");
    const ImportedNote n = readNoteFile(file, rules());
    ASSERT_EQ(n.rows.size(), 4);
    EXPECT_EQ(n.errors, (QStringList{QStringLiteral("سطر 2: تعداد فيلدهاي سطر كمتر از هشت است"),
                                     QStringLiteral("سطر 3: كد تفصيلي از طول مجاز بيشتر است"),
                                     QStringLiteral("سطر 3: مبلغ بدهكار نادرست است"),
                                     QStringLiteral("سطر 5: مبلغ بدهكار نادرست است"),
                                     QStringLiteral("سطر 5: مبلغ بستانكار نادرست است")}));
    // A refused field leaves its cell empty.
    EXPECT_TRUE(n.rows[1].detail.isEmpty());
    EXPECT_TRUE(n.rows[1].debit.isEmpty());
    EXPECT_EQ(n.rows[2].credit, QStringLiteral("2500"));
    EXPECT_TRUE(n.rows[3].debit.isEmpty());
    EXPECT_TRUE(n.rows[3].credit.isEmpty());
}

TEST(NoteImportRead, AnotherYearStopsTheReadingKeepingTheRowsBefore) {
    const QByteArray file = line("050101", "10101", "0", "", "a", "1", "0") +
                            line("040101", "10101", "0", "", "b", "1", "0") +
                            line("050102", "10101", "0", "", "c", "1", "0");
    // The second line's date begins with 04. The third line is of the right year again but is not
    // read, because the reading has already stopped.
    const ImportedNote n = readNoteFile(file, rules());
    EXPECT_TRUE(n.wrongYear);
    ASSERT_EQ(n.rows.size(), 1);
    EXPECT_EQ(n.rows[0].description, QStringLiteral("a"));
}

TEST(NoteImportRead, EmptyFileAndALineWithoutACommaEndTheNote) {
    EXPECT_TRUE(readNoteFile(QByteArray(), rules()).rows.isEmpty());
    // A line with no comma at all ends the note, and what follows it is not read. This differs
    // from a line with too few fields, which is reported and passed over.
    const ImportedNote n = readNoteFile(line("050101", "10101", "0", "", "a", "1", "0") + "end\r\n" +
                                            line("050102", "10101", "0", "", "b", "1", "0"),
                                        rules());
    EXPECT_EQ(n.rows.size(), 1);
    EXPECT_FALSE(n.wrongYear);
}

// Each client's import keeps its errors in a table of its own connection, emptied by its next one.
class ImportErrorsTest : public EngineTest {};

TEST_P(ImportErrorsTest, TwoConnectionsImportingAtOnceSeeOnlyTheirOwnErrors) {
    server->createDatabase(QStringLiteral("Acc1"), server::DatabaseKind::Accounting);
    CConnection a(server->serverText(), QStringLiteral("Acc1"), server->user(), QString());
    CConnection b(server->serverText(), QStringLiteral("Acc1"), server->user(), QString());
    ASSERT_TRUE(a.OpenConnection());
    ASSERT_TRUE(b.OpenConnection());
    // Both objects work on the same database, so a table shared between the connections would mix
    // their messages. The adds below alternate for the same reason.
    ImportErrors ea(a), eb(b);
    ASSERT_TRUE(ea.reset());
    ASSERT_TRUE(eb.reset());
    ASSERT_TRUE(ea.add(QStringList{QStringLiteral("دوم"), QStringLiteral("اول")}));
    ASSERT_TRUE(eb.add(QStringLiteral("ديگري")));
    ASSERT_TRUE(ea.add(QStringLiteral("سوم")));
    // Messages come back in the order they were added. The first two are added against their
    // alphabetical order, so a sorted result would fail.
    EXPECT_EQ(ea.messages(),
              (QStringList{QStringLiteral("دوم"), QStringLiteral("اول"), QStringLiteral("سوم")}));
    EXPECT_EQ(eb.messages(), (QStringList{QStringLiteral("ديگري")}));
    ASSERT_TRUE(ea.reset());
    EXPECT_TRUE(ea.messages().isEmpty());
    EXPECT_EQ(eb.messages(), (QStringList{QStringLiteral("ديگري")}));
}

DAFTAR_ENGINES(ImportErrorsTest);

} // namespace
