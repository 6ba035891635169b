/*
 * Exports small reports to PDF, XLSX, RTF and plain text, then reads the files back to check their
 * words, amounts and order. Two builders supply reports that have already run: a Persian ledger,
 * and a list of amounts with many digits. Each test writes into its own temporary folder; PDF,
 * XLSX and one RTF test read the result through an external program, the others read the bytes
 * directly. Builders must run the report first, because the exporters work on its finished pages.
 */
#include "platform/report/ReportExport.h"
#include "platform/report/LayoutBuilder.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace report;

namespace {

// An external reader; a missing one skips the test unless DAFTAR_TEST_REQUIRE_TOOLS is set.
#define REQUIRE_TOOL(tool)                                                                                   \
    do {                                                                                                     \
        if (QStandardPaths::findExecutable(QStringLiteral(tool)).isEmpty()) {                                \
            if (qEnvironmentVariableIsSet("DAFTAR_TEST_REQUIRE_TOOLS"))                                      \
                FAIL() << tool << " is not installed";                                                       \
            GTEST_SKIP() << tool << " is not installed (Debian: see the test's comment)";                    \
        }                                                                                                    \
    } while (0)

// Returns what the program wrote to standard output. A program that cannot be started also ends as
// "<timeout>", since waitForFinished fails then too. The exit code is not looked at, so callers
// notice a failure by the text or file they then miss.
QString run(const QString& program, const QStringList& args, int timeoutMs = 120000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Serves rows of four fixed columns from memory. A row shorter than that yields null values for
// the rest, because value(c) does not fail past the end.
class RowsSource : public RowSource {
public:
    explicit RowsSource(QList<QVariantList> rows) : m_rows(std::move(rows)) {}
    QStringList columns() const override { return {"code", "name", "date", "amount"}; }
    bool next(FieldSet& f) override {
        if (m_at >= m_rows.size()) return false;
        for (int c = 0; c < 4; ++c)
            f.setAt(c, m_rows[m_at].value(c));
        ++m_at;
        return true;
    }

private:
    QList<QVariantList> m_rows;
    int m_at = 0;
};

// A small Persian ledger page: title, column headings, rows, total.
std::unique_ptr<Report> ledger() {
    auto r = std::make_unique<Report>();
    r->documentName = QStringLiteral("سيستم مالي");
    LayoutBuilder b(*r);
    b.printWidth(9000);
    auto ph = b.pageHeader(900);
    ph.label("Label2", 0, 0, 9000, 400, QStringLiteral("دفتر كل")).align(HAlign::Center).fontSize(12).bold();
    ph.label("h1", 7000, 500, 2000, 300, QStringLiteral("كد حساب"));
    ph.label("h2", 3500, 500, 3500, 300, QStringLiteral("شرح حساب"));
    ph.label("h3", 2000, 500, 1500, 300, QStringLiteral("تاريخ"));
    ph.label("h4", 0, 500, 2000, 300, QStringLiteral("بدهكار"));
    auto d = b.detail(300);
    d.field("code", 7000, 0, 2000, 300, "code");
    d.field("name", 3500, 0, 3500, 300, "name");
    // The mask puts slashes into the six stored digits: 030105 prints as 03/01/05.
    d.field("date", 2000, 0, 1500, 300, "date", "##/##/##").align(HAlign::Left);
    // The second part of the format is for negative amounts: -250000 prints as (250,000).
    d.field("amount", 0, 0, 2000, 300, "amount", "#,##0;(#,##0)").align(HAlign::Left);
    auto rf = b.reportFooter(300);
    rf.label("tl", 3500, 0, 3500, 300, QStringLiteral("جمع گزارش"));
    rf.field("total", 0, 0, 2000, 300, "amount", "#,##0;(#,##0)")
        .sum(SummaryScope::Report)
        .align(HAlign::Left);
    // The tests rely on these amounts adding up to 1500000 - 250000 + 42 = 1250042 in the report
    // footer.
    r->setRowSource(std::make_unique<RowsSource>(QList<QVariantList>{
        {"101", QStringLiteral("صندوق"), "030105", 1500000},
        {"102", QStringLiteral("بانك ملي"), "030106", -250000},
        {"201", QStringLiteral("حسابهاي پرداختني"), "030107", 42},
    }));
    // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded
    // here and the report is still returned.
    EXPECT_TRUE(r->run());
    return r;
}

// Amounts at the edge of what a double keeps: more than fifteen digits, and up to fifteen.
struct BigAmount {
    // Decimal amounts are given as strings, because a double literal could lose digits before the
    // report ever saw them.
    QVariant value;
    const char* shown;       // as the report shows it
    const char* sheetNumber; // the sheet's number, or nullptr when the sheet must hold the text
};
// The first two have 19 and 17 digits and must stay text; the last two have 14 and 15 and must
// become numbers.
const BigAmount kBigAmounts[] = {
    {QStringLiteral("922337203685477.5807"), "922,337,203,685,477.5807", nullptr},
    {QStringLiteral("-123456789012345.67"), "-123,456,789,012,345.67", nullptr},
    {qlonglong(14411518807587), "14,411,518,807,587", "14411518807587"},
    {QStringLiteral("123456789012.345"), "123,456,789,012.345", "123456789012.345"},
};

// Lays out one line per entry of kBigAmounts, in the same order, with codes counting up from 101.
// The text test depends on this when it pairs line i with code i + 101. Name and date are filled
// with empty strings only so that the amount lands in the fourth column of RowsSource.
std::unique_ptr<Report> bigAmounts() {
    auto r = std::make_unique<Report>();
    LayoutBuilder b(*r);
    b.printWidth(9000);
    auto d = b.detail(300);
    d.field("code", 7000, 0, 2000, 300, "code");
    d.field("amount", 0, 0, 2000, 300, "amount", "#,##0.####").align(HAlign::Left);
    QList<QVariantList> rows;
    for (const BigAmount& a : kBigAmounts)
        rows.append({QString::number(rows.size() + 101), QString(), QString(), a.value});
    r->setRowSource(std::make_unique<RowsSource>(rows));
    EXPECT_TRUE(r->run());
    return r;
}

class ReportExport : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so files of the same name do not meet, and
    // the folder is removed with the fixture.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// pdftotext: Debian poppler-utils.
TEST_F(ReportExport, PdfHoldsThePersianWordsInLogicalOrder) {
    // The skip returns from the function it stands in, so the macro belongs in the test body
    // itself, ahead of any work.
    REQUIRE_TOOL("pdftotext");
    auto r = ledger();
    const QString pdf = path("ledger.pdf");
    QString error;
    ASSERT_TRUE(exportPdf(*r->Pages, pdf, &error)) << error.toStdString();
    // The reader gives the shaped letters (presentation forms) and marks of direction: folded back to
    // plain letters, each word must read in its logical order.
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                       .normalized(QString::NormalizationForm_KC);
    // Direction marks are invisible but would split a word or number for contains(), so they go
    // before the search.
    text.remove(
        QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    // The negative amount is sought without its parentheses, so the check does not depend on where
    // the extracted text puts them.
    for (const char* word : {"دفتر كل", "صندوق", "بانك ملي", "حسابهاي پرداختني", "جمع گزارش", "1,500,000",
                             "250,000", "03/01/05", "1,250,042"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
}

// unzip: Debian unzip.
TEST_F(ReportExport, XlsxHoldsTheCellsOnARightToLeftSheet) {
    REQUIRE_TOOL("unzip");
    auto r = ledger();
    const QString xlsx = path("ledger.xlsx");
    ASSERT_TRUE(exportXlsx(*r->Pages, xlsx));
    // unzip -p writes the entry to standard output, which is what run() returns; nothing is
    // unpacked to disk.
    const QString sheet = run(QStringLiteral("unzip"),
                              {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString strings =
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    EXPECT_TRUE(sheet.contains(QStringLiteral("rightToLeft=\"1\""))) << sheet.toStdString();
    // Amounts are numbers, codes and names texts.
    for (const char* n : {"<v>1500000</v>", "<v>-250000</v>", "<v>1250042</v>"})
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(n))) << n;
    // Texts live in the shared string table and the sheet refers to them by index, so they are
    // looked for there. Finding 101 in it shows that the code was kept as text.
    for (const char* s : {"صندوق", "حسابهاي پرداختني", "101", "03/01/05", "دفتر كل"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s;
}

TEST_F(ReportExport, XlsxKeepsLongAmountsAsTextAndFitsTheirColumn) {
    REQUIRE_TOOL("unzip");
    auto r = bigAmounts();
    const QString xlsx = path("big.xlsx");
    ASSERT_TRUE(exportXlsx(*r->Pages, xlsx));
    const QString sheet = run(QStringLiteral("unzip"),
                              {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString strings =
        run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    qsizetype widest = 0;
    // Entries without a sheet number must stand in the string table exactly as shown, commas
    // included. Their opening digits must also not follow a <v>: the first ten characters of
    // 922,337,203,685,477.5807 leave 92233720 once the commas are removed. The longest shown text,
    // 24 characters here, becomes the least width accepted below.
    for (const BigAmount& a : kBigAmounts) {
        const QString shown = QString::fromLatin1(a.shown);
        widest = std::max(widest, shown.size());
        if (a.sheetNumber) {
            EXPECT_TRUE(sheet.contains(QStringLiteral("<v>%1</v>").arg(QLatin1String(a.sheetNumber))))
                << a.shown;
        } else {
            EXPECT_TRUE(strings.contains(QStringLiteral("<t>%1</t>").arg(shown))) << a.shown;
            // Not also as a number that lost its last digits.
            EXPECT_FALSE(sheet.contains(QStringLiteral("<v>") + shown.left(10).remove(QLatin1Char(','))))
                << a.shown;
        }
    }
    // The amounts stand in the sheet's second column (the first holds the codes).
    static const QRegularExpression col(
        QStringLiteral("<col min=\"(\\d+)\" max=\"(\\d+)\" width=\"([0-9.]+)\""));
    // One col element may cover a range, so the one whose min and max enclose column 2 is taken;
    // min 1 and max 3 would match. With none, the width stays 0 and the comparison fails.
    double width = 0;
    for (const QRegularExpressionMatch& m : col.globalMatch(sheet))
        if (m.captured(1).toInt() <= 2 && m.captured(2).toInt() >= 2) width = m.captured(3).toDouble();
    EXPECT_GE(width, widest) << sheet.toStdString();
}

TEST_F(ReportExport, TextAndRtfShowTheAmountsDigitForDigit) {
    auto r = bigAmounts();
    const QString txt = path("big.txt"), rtf = path("big.rtf");
    ASSERT_TRUE(exportText(*r->Pages, txt));
    ASSERT_TRUE(exportRtf(*r->Pages, rtf));
    QFile t(txt), f(rtf);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(t.readAll()).split(QLatin1Char('\n'));
    const QByteArray rtfBytes = f.readAll();
    // Guards the indexing below, which takes one line per amount from the top of the file.
    ASSERT_GE(lines.size(), qsizetype(std::size(kBigAmounts)));
    for (size_t i = 0; i < std::size(kBigAmounts); ++i) {
        const char* shown = kBigAmounts[i].shown;
        EXPECT_EQ(lines[i], QStringLiteral("%1\t%2").arg(i + 101).arg(QLatin1String(shown)));
        // The control word before the amount and the brace after it pin both ends, so an amount
        // with a digit cut off or added does not match.
        EXPECT_TRUE(rtfBytes.contains(QByteArray("\\fs16 ") + shown + "}")) << shown;
    }
}

// soffice: Debian libreoffice-writer-nogui.
TEST_F(ReportExport, RtfConvertsWithLibreOffice) {
    REQUIRE_TOOL("soffice");
    auto r = ledger();
    const QString rtf = path("ledger.rtf");
    ASSERT_TRUE(exportRtf(*r->Pages, rtf));
    // The profile is placed inside the test's folder, which keeps the conversion apart from the
    // user's own LibreOffice settings and running instance. The output takes the input's base
    // name, hence ledger.txt. The result of run() is dropped, as the presence of that file tells
    // whether the conversion worked.
    run(QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("lo"), QStringLiteral("--headless"),
         QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
         QStringLiteral("--outdir"), dir.path(), rtf});
    QFile txt(path("ledger.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly)) << "LibreOffice did not convert the file";
    const QString text = QString::fromUtf8(txt.readAll());
    for (const char* word : {"دفتر كل", "بانك ملي", "(250,000)", "1,250,042"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
}

TEST_F(ReportExport, TextHoldsTheRowsRightToLeft) {
    auto r = ledger();
    const QString name = path("ledger.txt");
    ASSERT_TRUE(exportText(*r->Pages, name));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("دفتر كل"));
    EXPECT_EQ(lines[1], QStringLiteral("كد حساب\tشرح حساب\tتاريخ\tبدهكار"));
    EXPECT_EQ(lines[3], QStringLiteral("102\tبانك ملي\t03/01/06\t(250,000)"));
    EXPECT_EQ(lines[5], QStringLiteral("جمع گزارش\t1,250,042"));
}

TEST_F(ReportExport, AFailedWriteLeavesNoFile) {
    auto r = ledger();
    const QString missingFolder = path("no/such/folder/out");
    // The four exporters share one signature, which lets the list hold them as plain function
    // pointers; default arguments do not apply through a pointer, so all three are passed. The
    // error string is new in each round, so a message from one exporter cannot satisfy the check
    // for the next.
    for (auto write : {&exportPdf, &exportXlsx, &exportRtf, &exportText}) {
        QString error;
        EXPECT_FALSE(write(*r->Pages, missingFolder, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(missingFolder));
    }
}

} // namespace
