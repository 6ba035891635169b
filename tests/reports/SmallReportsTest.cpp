#include "base/Money.h"
#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/MessageBox.h"
#include "platform/report/ReportViewer.h"
#include "reports/costs/frmBahaSetup.h"
#include "reports/counts/rptCount.h"
#include "reports/duedates/DueDates.h"
#include "reports/duedates/frmRptPay.h"
#include "reports/journal/frmCompare.h"
#include "reports/legal/frmRepJournal.h"
#include "tests/reports/ReportVoucherFixture.h"
#include "tests/support/LayoutRows.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <map>
#include <QComboBox>
#include <tuple>

using namespace report;

namespace {

class SmallReportsTest : public ReportVoucherTest {
protected:
    void SetUp() override {
        ReportVoucherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        becomeMainConnection();
    }
    void match(qint64 debitRow, qint64 creditRow, qint64 amount) {
        add(QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) VALUES (?, ?, ?)"),
            {debitRow, creditRow, amount});
    }
    Recordset dueDates(const QString& from, const QString& to) {
        Recordset r = reports::openReportRows(*conn, reports::dueDatesStatement(from, to, gFiscalYear),
                                              reports::dueDatesAmountColumns());
        EXPECT_TRUE(r.isValid()) << conn->FirstErrorText().toStdString();
        return r;
    }
};

// A cheque of 10,000,000 matched by 4,000,000 in two matches is listed once with its full amount;
// matched by 10,000,000 it is settled. Rows without a follow-up date, of another year or of another
// subsystem, and those outside the period are never listed; a row without a second-level detail
// account is.
TEST_P(SmallReportsTest, DueDatesListTheRowsNotYetSettled) {
    const qint64 m = 10000; // a rial in ten-thousandths
    const qint64 open = voucher({"040105", "1"}, {{"10102", 10000000 * m, 0, "040210", "0001"},
                                                  {"30101", 0, 10000000 * m, "040215"}});
    const qint64 paid = voucher({"040106", "2"}, {{"30101", 10000000 * m, 0}, {"10101", 0, 10000000 * m}});
    match(rowId(open, 1), rowId(paid, 2), 3000000 * m);
    match(rowId(open, 1), rowId(paid, 2), 1000000 * m);
    match(rowId(paid, 1), rowId(open, 2), 10000000 * m);
    voucher({"040107", "3"}, {{"10101", 5 * m, 0, "000000"}, {"30101", 0, 5 * m}});
    voucher({"030107", "4"}, {{"10101", 5 * m, 0, "040211"}, {"30101", 0, 5 * m}});
    voucher({"040108", "5", {}, 0, 2}, {{"10101", 5 * m, 0, "040212"}, {"30101", 0, 5 * m}});
    voucher({"040109", "6"}, {{"10101", 5 * m, 0, "040301"}, {"30101", 0, 5 * m}});

    const Recordset r = dueDates(QStringLiteral("040201"), QStringLiteral("040230"));
    ASSERT_EQ(r.rows().rowCount(), 1);
    EXPECT_EQ(Money::fromColumn(r.rows().value(0, "Debit_Amount")).units(), 10000000 * m);
    EXPECT_EQ(Money::fromColumn(r.rows().value(0, "Expr2")).units(), 4000000 * m);
    EXPECT_EQ(r.rows().value(0, "gcode").toString(), "10102");
    EXPECT_EQ(r.rows().value(0, "ACC_DET_CODE").toString(), "0001");
    EXPECT_EQ(r.rows().value(0, "ACC_AGENT_DESC").toString(), "بانك");
    // With the dates left empty nothing is listed.
    EXPECT_EQ(dueDates(QStringLiteral("000000"), QStringLiteral("000000")).rows().rowCount(), 0);
    EXPECT_EQ(reports::dueDatesPeriodCaption("040201", "040230"), "از تاريخ 04/02/01تا تاريخ 04/02/30");
}

// The counts of the year and those of every year, each group together with its sum; another
// year's vouchers are not counted, the first and last numbers are by value.
TEST_P(SmallReportsTest, CountsAreGroupedByType) {
    voucher({"040105", "2", 1}, {{"10101", 1, 0}, {"30101", 0, 1}});
    voucher({"040210", "10"}, {{"10101", 1, 0}, {"30101", 0, 1}});
    voucher({"040301", "9", {}, 1}, {{"10101", 1, 0}, {"30101", 0, 1}});
    voucher({"030301", "50"}, {{"10101", 1, 0}, {"30101", 0, 1}});
    layouts::rptCount r;
    ASSERT_TRUE(r.run()) << r.lastError().toStdString();
    const ReportDocument& doc = *r.Pages;
    EXPECT_EQ(texts(doc, "fldType"), (QStringList{"اسناد", "كدينگ"}));
    // Within its group a kind comes where the view puts it.
    const QStringList names = texts(doc, "fldName"), counts = texts(doc, "fldCount"),
                      first = texts(doc, "fldMinDocNo"), last = texts(doc, "fldMaxDocNo");
    ASSERT_EQ(names.size(), 6);
    ASSERT_EQ(counts.size(), 6);
    std::map<QString, QString> byName;
    for (int i = 0; i < 6; ++i)
        byName[names[i]] = counts[i];
    EXPECT_EQ(byName, (std::map<QString, QString>{{"اسناد موقت", "2"},
                                                  {"اسناد قطعي", "1"},
                                                  {"يادداشتها", "1"},
                                                  {"حسابهاي كل", "2"},
                                                  {"حسابهاي معين", "4"},
                                                  {"حسابهاي تفصيلي", "3"}}));
    for (const QString& kind :
         {QStringLiteral("اسناد موقت"), QStringLiteral("اسناد قطعي"), QStringLiteral("يادداشتها")})
        EXPECT_LT(names.indexOf(kind), 3) << kind.toStdString();
    const int temp = names.indexOf(QStringLiteral("اسناد موقت"));
    ASSERT_GE(temp, 0);
    EXPECT_EQ(first.value(temp), "2");
    EXPECT_EQ(last.value(temp), "10");
    EXPECT_EQ(texts(doc, "fldTotal"), (QStringList{"4", "9"}));
    EXPECT_EQ(texts(doc, "Label12"), QStringList{"شركت نمونه"});
}

// A date that names no real day is told and nothing is printed, in each window that asks for dates.
TEST_P(SmallReportsTest, ADateOfNoDayIsToldAndNothingIsPrinted) {
    mb::ScopedScript boxes;
    frmCompare compare;
    compare.JalaliDateControl1->setText(QStringLiteral("041231"));
    EXPECT_EQ(compare.printJournal(), nullptr);
    EXPECT_EQ(compare.printSummary(), nullptr);
    frmRptPay pay;
    pay.JalaliDateControl1->setText(QStringLiteral("040101"));
    pay.JalaliDateControl2->setText(QStringLiteral("041399"));
    EXPECT_EQ(pay.print(), nullptr);
    ASSERT_EQ(boxes.shown().size(), 3);
    for (const auto& b : boxes.shown())
        EXPECT_EQ(b.text, "تاريخ نادرست است");
}

// The cost-of-goods window keeps its two boxes: no date (or none of a real day), and a date of
// another year; a date of the year shows the layout over the empty work table.
TEST_P(SmallReportsTest, CostOfGoodsSoldChecksItsDate) {
    const std::tuple<QString, QString> cases[] = {
        {"000000", "تاريخ را وارد كنيد "},
        {"041231", "تاريخ را وارد كنيد "},
        {"030520", "تاريخ وارد شده در محدوده سال جاري انتخابي نيست"},
        {"840520", "تاريخ وارد شده در محدوده سال جاري انتخابي نيست"},
    };
    for (const auto& [date, message] : cases) {
        SCOPED_TRACE(date.toStdString());
        mb::ScopedScript boxes;
        frmBahaSetup w;
        w.JalaliDateControl1->setText(date);
        EXPECT_EQ(w.print(), nullptr);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().text, message);
        EXPECT_EQ(boxes.shown().first().title, "اخطار");
    }
    mb::ScopedScript boxes;
    frmBahaSetup w;
    w.JalaliDateControl1->setText(QStringLiteral("040520"));
    std::unique_ptr<ReportViewer> shown(w.print());
    ASSERT_NE(shown, nullptr) << gMainConn->FirstErrorText().toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(texts(*shown->report().Pages, "fldACC_DET_CODE"), QStringList{});
}

// The windows hand their layouts the rows and the titles: the legal book chosen (the general ledger
// when the window opens), the journal's period only when both dates are given, the due dates'
// period.
TEST_P(SmallReportsTest, WindowsHandTheirLayoutsRowsAndTitles) {
    voucher({"040105", "1"}, {{"10101", 10000, 0, "040110"}, {"30101", 0, 10000}});
    auto shownText = [](ReportViewer* v, const char* control) {
        EXPECT_NE(v, nullptr);
        if (!v) return QStringLiteral("<none>");
        const QStringList t = texts(*v->report().Pages, QString::fromLatin1(control));
        return t.isEmpty() ? QStringLiteral("<none>") : t.first();
    };
    frmRepJournal books;
    ASSERT_EQ(books.cmbType->count(), 2);
    EXPECT_EQ(books.cmbType->currentIndex(), 0);
    std::unique_ptr<ReportViewer> ledger(books.run());
    EXPECT_EQ(shownText(ledger.get(), "lblRep"), "گزارش دفتر قانوني كل");
    EXPECT_EQ(shownText(ledger.get(), "fldTRem"), "1");
    books.cmbType->setCurrentIndex(1);
    EXPECT_EQ(books.cmbType->currentText(), " روزنامه");
    std::unique_ptr<ReportViewer> journal(books.run());
    EXPECT_EQ(shownText(journal.get(), "lblRep"), "گزارش دفتر روزنامه قانوني");
    EXPECT_EQ(shownText(journal.get(), "fldTCredit"), "1");

    frmCompare compare;
    compare.JalaliDateControl1->setText(QStringLiteral("040101"));
    compare.JalaliDateControl2->setText(QStringLiteral("040230"));
    std::unique_ptr<ReportViewer> period(compare.printJournal());
    EXPECT_EQ(shownText(period.get(), "title"), " از تاريخ 04/01/01 تا تاريخ 04/02/30");
    compare.JalaliDateControl2->setText(QString());
    std::unique_ptr<ReportViewer> year(compare.printJournal());
    EXPECT_EQ(shownText(year.get(), "title"), "");
    EXPECT_EQ(shownText(year.get(), "Field79"), "1");

    frmRptPay pay;
    pay.JalaliDateControl1->setText(QStringLiteral("040101"));
    pay.JalaliDateControl2->setText(QStringLiteral("040131"));
    std::unique_ptr<ReportViewer> due(pay.print());
    EXPECT_EQ(shownText(due.get(), "cap"), "از تاريخ 04/01/01تا تاريخ 04/01/31");
    EXPECT_EQ(shownText(due.get(), "fldPaygiridate"), "04/01/10");
    EXPECT_EQ(shownText(due.get(), "Labelr"), "1");
}

DAFTAR_ENGINES(SmallReportsTest);

} // namespace
