#include "reports/legal/LegalBooks.h"
#include "base/Money.h"
#include "core/LoginState.h"
#include "reports/legal/Journalrpt1.h"
#include "reports/legal/Journalrpt2.h"
#include "tests/reports/ReportVoucherFixture.h"
#include "tests/support/LayoutRows.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

const QStringList kColumns = {"DocNo", "DocDate", "Code", "DSC", "Debit", "Credit", "ACC_KIND"};

QVariantMap line(const QString& code, int kind, qint64 debitRials, qint64 creditRials,
                 const QString& no = "1") {
    return {{"DocNo", no},
            {"DocDate", "860105"},
            {"Code", code},
            {"DSC", QStringLiteral("حساب ") + code},
            {"Debit", Money::fromRials(debitRials).toVariant()},
            {"Credit", Money::fromRials(creditRials).toVariant()},
            {"ACC_KIND", kind}};
}

class LegalBookLayoutTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        gFiscalYear = 1386;
    }
};

// The ledger's balance runs by the account's nature from 0 for each account: a debit-natured
// account with more credit prints in parentheses, a credit-natured one rises with its credits,
// another nature stays 0; the account's closing balance is its last running one.
TEST_F(LegalBookLayoutTest, LedgerBalanceRunsByNatureAndStartsAgainPerAccount) {
    layouts::Journalrpt2 r;
    r.DataControl1()->Recordset =
        rowsOf(kColumns, {line("101", 0, 100, 0), line("101", 0, 0, 250, "2"), line("201", 1, 0, 300),
                          line("201", 1, 50, 0, "2"), line("301", 2, 40, 0), line("401", 7, 999, 0)});
    ASSERT_TRUE(r.run()) << r.lastError().toStdString();
    const ReportDocument& doc = *r.Pages;
    EXPECT_EQ(texts(doc, "fldRem"), (QStringList{"100", "(150)", "300", "250", "40", ""}));
    EXPECT_EQ(texts(doc, "fldTRem"), (QStringList{"(150)", "250", "40", "0"}));
    EXPECT_EQ(texts(doc, "fldTDebit"), (QStringList{"100", "50", "40", "999"}));
    EXPECT_EQ(texts(doc, "fldTCredit"), (QStringList{"250", "300", "0", "0"}));
    // Run again, the balance starts from 0 again.
    ASSERT_TRUE(r.run());
    EXPECT_EQ(texts(*r.Pages, "fldRem").first(), "100");
}

// An account over a page break shows its headings again on the next page.
TEST_F(LegalBookLayoutTest, LedgerAccountOverAPageBreakRepeatsItsHeadings) {
    layouts::Journalrpt2 r;
    QList<QVariantMap> rows;
    for (int i = 1; i <= 80; ++i)
        rows << line("101", 0, 1, 0, QString::number(i));
    r.DataControl1()->Recordset = rowsOf(kColumns, rows);
    ASSERT_TRUE(r.run());
    const ReportDocument& doc = *r.Pages;
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(texts(doc.pages[1], "fldCode"), QStringList{"101"});
    EXPECT_EQ(texts(doc.pages[0], "pagel"), QStringList{"1 صفحه "});
    EXPECT_EQ(texts(doc, "fldRem").last(), "80");
}

// The journal's last page totals the whole year's lines.
TEST_F(LegalBookLayoutTest, JournalFooterTotalsTheWholeYear) {
    layouts::Journalrpt1 r;
    QList<QVariantMap> rows;
    for (int i = 1; i <= 60; ++i)
        rows << line("101", 0, 1000, 0, QString::number(i)) << line("301", 1, 0, 1000, QString::number(i));
    r.DataControl1()->Recordset = rowsOf(kColumns, rows);
    ASSERT_TRUE(r.run());
    const ReportDocument& doc = *r.Pages;
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(texts(doc, "fldTDebit"), QStringList{"60,000"});
    EXPECT_EQ(texts(doc, "fldTCredit"), QStringList{"60,000"});
    EXPECT_TRUE(texts(doc.pages[0], "fldTDebit").isEmpty());
}

class LegalBooksDbTest : public ReportVoucherTest {
protected:
    Recordset book(int index) {
        const reports::Statement s =
            reports::legalBookStatement(reports::legalBooks().at(index), gFiscalYear);
        Recordset r = reports::openReportRows(*conn, s, {QStringLiteral("Debit"), QStringLiteral("Credit")});
        EXPECT_TRUE(r.isValid()) << conn->FirstErrorText().toStdString();
        return r;
    }
};

// The year 1386 takes the dates beginning "86" and no note; each voucher gives one line per
// general account with its exact sums; numbers order by value, the final number standing for a
// finalised voucher.
TEST_P(LegalBooksDbTest, BooksHoldTheYearsVouchersPerGeneralAccount) {
    gFiscalYear = 1386;
    const qint64 big = 9007199254740993LL; // a double loses the last unit
    voucher({"860105", "10"}, {{"10101", big, 0}, {"10102", 5, 0}, {"30101", 0, big + 5}});
    voucher({"860106", "2", 7}, {{"10101", 0, 30}, {"30101", 30, 0}});
    voucher({"860107", "3", {}, 1}, {{"10101", 1, 0}, {"30101", 0, 1}});
    voucher({"850107", "4"}, {{"10101", 1, 0}, {"30101", 0, 1}});
    voucher({"040107", "5"}, {{"10101", 1, 0}, {"30101", 0, 1}});

    const Recordset journal = book(1);
    EXPECT_EQ(column(journal, "DocNo"), (QStringList{"7", "7", "10", "10"}));
    EXPECT_EQ(column(journal, "Code"), (QStringList{"101", "301", "101", "301"}));
    EXPECT_EQ(Money::fromColumn(journal.rows().value(2, "Debit")).units(), big + 5);
    EXPECT_EQ(Money::fromColumn(journal.rows().value(3, "Credit")).units(), big + 5);
    EXPECT_EQ(journal.rows().value(0, "ACC_KIND").toInt(), 0);

    const Recordset ledger = book(0);
    EXPECT_EQ(column(ledger, "Code"), (QStringList{"101", "101", "301", "301"}));
    EXPECT_EQ(column(ledger, "DocNo"), (QStringList{"7", "10", "7", "10"}));
    EXPECT_EQ(column(ledger, "DSC").first(), "موجودي نقد");
}

DAFTAR_ENGINES(LegalBooksDbTest);

} // namespace
