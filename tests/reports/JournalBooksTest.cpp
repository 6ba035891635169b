#include "reports/journal/JournalBooks.h"
#include "base/Money.h"
#include "core/LoginState.h"
#include "core/services/SNumber.h"
#include "reports/journal/dockolrpt.h"
#include "reports/journal/rooznamerpt.h"
#include "tests/reports/ReportVoucherFixture.h"
#include "tests/support/LayoutRows.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace report;
using reports::JournalPeriod;

namespace {

class JournalBooksTest : public ReportVoucherTest {
protected:
    Recordset rows(const reports::Statement& s) {
        Recordset r = reports::openReportRows(*conn, s, reports::journalAmountColumns());
        EXPECT_TRUE(r.isValid()) << conn->FirstErrorText().toStdString();
        return r;
    }
    // "key code deb/credit" per line.
    static QStringList lines(const Recordset& r) {
        QStringList out;
        for (int i = 0; i < r.rows().rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3 %4/%5")
                       .arg(r.rows().value(i, "ACC_DOC_TEMP_NO").toString(),
                            r.rows().value(i, "row").toString(),
                            r.rows().value(i, "ACC_MAIN_CODE").toString(),
                            QString::number(Money::fromColumn(r.rows().value(i, "deb")).units()),
                            QString::number(Money::fromColumn(r.rows().value(i, "credit")).units()));
        return out;
    }
};

// A row carrying both amounts (written straight into the rows, as converted data may hold it)
// shows its debit and its credit; a row of neither stands as 0 in both parts; a voucher without
// rows still has its description line; a final number stands for its voucher in the summary.
// Notes, other years and dates outside the period are left out.
TEST_P(JournalBooksTest, EveryAmountOfThePeriodStandsInBothBooks) {
    gFiscalYear = 1404;
    voucher({"040105", "2", 7, 0, 5, QStringLiteral("  خريد  ")},
            {{"10101", 10000, 0}, {"10102", 0, 0}, {"30101", 2500, 12500}});
    voucher({"040105", "10", {}, 0, 5, QStringLiteral("خالي")}, {});
    voucher({"040106", "3", {}, 1}, {{"10101", 1, 0}, {"30101", 0, 1}});
    voucher({"040301", "4"}, {{"10101", 1, 0}, {"30101", 0, 1}});
    voucher({"030105", "5"}, {{"10101", 1, 0}, {"30101", 0, 1}});
    const JournalPeriod period{QStringLiteral("040101"), QStringLiteral("040230"), 1404};

    const Recordset journal = rows(reports::journalStatement(period));
    EXPECT_EQ(lines(journal), (QStringList{"2 1 101 10000/0", "2 1 301 2500/0", "2 2 101 0/0",
                                           "2 2 301 0/12500", "2 3   0/0", "10 3   0/0"}));
    EXPECT_EQ(journal.rows().value(4, "ACC_MAIN_DESC").toString(), "خريد");
    EXPECT_EQ(journal.rows().value(0, "ACC_DOC_NO").toInt(), 7);

    const Recordset summary = rows(reports::summaryStatement(period));
    EXPECT_EQ(lines(summary), (QStringList{"7 A101 101 10000/0", "7 A301 301 2500/0", "7 B101 101 0/0",
                                           "7 B301 301 0/12500", "7 CCC   0/0", "10 CCC   0/0"}));

    // Without both dates, the whole year.
    const Recordset year =
        rows(reports::journalStatement({QStringLiteral("040101"), QStringLiteral("000000"), 1404}));
    EXPECT_EQ(year.rows().rowCount(), 9);
}

DAFTAR_ENGINES(JournalBooksTest);

const QStringList kJournalColumns = {"row",    "ACC_MAIN_CODE",   "ACC_MAIN_DESC", "deb",
                                     "credit", "ACC_DOC_TEMP_NO", "ISSUE_DATE",    "ACC_DOC_NO"};

QVariantMap journalLine(const QString& key, const QString& number, qint64 debit, qint64 credit,
                        const QVariant& finalNo = {}) {
    return {{"row", key},
            {"ACC_MAIN_CODE", key == "3" || key == "CCC" ? " " : "101"},
            {"ACC_MAIN_DESC", "موجودي نقد"},
            {"deb", Money::fromRials(debit).toVariant()},
            {"credit", Money::fromRials(credit).toVariant()},
            {"ACC_DOC_TEMP_NO", number},
            {"ISSUE_DATE", "040105"},
            {"ACC_DOC_NO", finalNo}};
}

QString inWords(qint64 rials) {
    SNumber w;
    w.setNNumber(Money::fromRials(rials));
    return w.ConvText() + " ريال ";
}

using JournalLayoutTest = LayoutTest;

// The journal carries each page's sums to the next, shows the final number where there is one and
// no date on description lines, and ends with the credit total in words on the last page only.
TEST_F(JournalLayoutTest, JournalCarriesPagesAndEndsWithTheCreditTotalInWords) {
    layouts::rooznamerpt r;
    QList<QVariantMap> rows;
    for (int v = 1; v <= 40; ++v)
        rows << journalLine("1", QString::number(v), 1000, 0, v == 1 ? QVariant(71) : QVariant())
             << journalLine("2", QString::number(v), 0, 1000) << journalLine("3", QString::number(v), 0, 0);
    r.DataControl1()->Recordset = rowsOf(kJournalColumns, rows);
    ASSERT_TRUE(r.run()) << r.lastError().toStdString();
    const ReportDocument& doc = *r.Pages;
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(texts(doc.pages[0], "Field28").first(), "71");
    // Description lines have no date.
    EXPECT_EQ(texts(doc, "Field23").filter(QStringLiteral("04/01/05")).size(), 80);
    EXPECT_TRUE(texts(doc.pages[0], "Field60").isEmpty());
    EXPECT_EQ(texts(doc.pages[1], "Field60"), QStringList{"نقل از صفحه قبل"});
    EXPECT_EQ(texts(doc.pages[1], "Field58"), texts(doc.pages[0], "Field78"));
    EXPECT_EQ(texts(doc.pages.back(), "Field78"), QStringList{"40,000"});
    EXPECT_EQ(texts(doc.pages.back(), "Field79"), QStringList{"40,000"});
    int words = 0;
    for (const Page& p : doc.pages)
        for (const PlacedItem& i : p.items)
            if (i.text == inWords(40000)) ++words;
    EXPECT_EQ(words, 1);
    QStringList last;
    for (const PlacedItem& i : doc.pages.back().items)
        last << i.text;
    EXPECT_TRUE(last.contains(inWords(40000)));
}

// Each voucher of the summary starts its own page, carries only its own sums and shows its total
// in words on the page where it ends.
TEST_F(JournalLayoutTest, SummaryPutsEachVoucherOnPagesOfItsOwn) {
    layouts::dockolrpt r;
    QList<QVariantMap> rows;
    for (int i = 0; i < 60; ++i)
        rows << journalLine(QStringLiteral("A%1").arg(100 + i), "5", 100, 0);
    rows << journalLine("B301", "5", 0, 6000) << journalLine("CCC", "5", 0, 0);
    rows << journalLine("A101", "6", 70, 0) << journalLine("B301", "6", 0, 70)
         << journalLine("CCC", "6", 0, 0);
    r.DataControl1()->Recordset = rowsOf(kJournalColumns, rows);
    ASSERT_TRUE(r.run()) << r.lastError().toStdString();
    const ReportDocument& doc = *r.Pages;
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(texts(doc.pages[0], "Field93"), QStringList{"5"});
    EXPECT_EQ(texts(doc.pages[1], "Field93"), QStringList{"5"});
    EXPECT_EQ(texts(doc.pages[2], "Field93"), QStringList{"6"});
    EXPECT_TRUE(texts(doc.pages[0], "Label53").isEmpty());
    EXPECT_EQ(texts(doc.pages[1], "Label53"), QStringList{inWords(6000)});
    EXPECT_EQ(texts(doc.pages[1], "Field78"), QStringList{"6,000"});
    EXPECT_EQ(texts(doc.pages[2], "Field78"), QStringList{"70"});
    EXPECT_EQ(texts(doc.pages[2], "Label53"), QStringList{inWords(70)});
    EXPECT_EQ(texts(doc.pages[2], "pagel"), QStringList{"............دفتر روزنامه"});
    ASSERT_EQ(doc.bookmarks.size(), 2u);
    EXPECT_EQ(doc.bookmarks[1].text, "6");
}

} // namespace
