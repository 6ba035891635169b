/*
 * Prints stored vouchers and checks the report each viewer ends up holding: the layout name, the
 * SQL source behind it and the texts of its printed controls. A test logs in, sets preferences,
 * queues answers for the message boxes and then calls a print function, which returns the opened
 * viewer, or null when nothing is printed. Preferences, recorded boxes, the row filter and the
 * access rights last longer than one print, so a test sets or clears them before the print that
 * depends on them. The two vouchers saved in SetUp are the data most expectations are traced to.
 */
#include "core/report/ReportSetup.h"
#include "core/services/SNumber.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportViewer.h"
#include "tests/support/QtPrinters.h"
#include "tests/vouchers/VoucherWindowFixture.h"
#include "vouchers/filters/VoucherCondition.h"
#include "vouchers/prints/VoucherPrintQuery.h"
#include "vouchers/prints/VoucherPrintRules.h"
#include "vouchers/prints/VoucherPrints.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vouchers;
using namespace vouchers::prints;

namespace {

// The demo company logged in through the login window, with vouchers of the administrator (1) and
// the accountant (2) saved the way the editor saves them.
class VoucherPrintTest : public VoucherWindowFixture {
protected:
    void SetUp() override {
        // A bad sort setting is reported once per value, so the memory of reported values is
        // cleared before the test and again after it. Otherwise a value refused in one test could
        // stay silent in the next, and the expected box would be missing.
        forgetOrderWarning();
        VoucherWindowFixture::SetUp();
        // An ASSERT or a skip inside the base SetUp leaves only that function, so the result has
        // to be tested here. Going on would save vouchers on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        allowVoucherType({1});
        // Both vouchers balance and list the debit row first. Their amounts and owners differ, so
        // a printed 12,500,000 or 2,500 tells which voucher a row came from, and a list holding
        // both shows that it is not limited to one owner.
        salary = voucher(
            1, QStringLiteral("050915"),
            {{QStringLiteral("6010101--0101"), 12500000, 0}, {QStringLiteral("10102-0001-"), 0, 12500000}});
        small = voucher(2, QStringLiteral("050916"),
                        {{QStringLiteral("10101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2500}});
        // HasFailure counts EXPECT failures as well as fatal ones, so a test does not start on
        // vouchers that were only partly saved.
        ASSERT_FALSE(HasFailure());
    }

    void TearDown() override {
        VoucherWindowFixture::TearDown();
        forgetOrderWarning();
    }

    // The financial year is fixed at 1405, which is why the dates passed in start with 05: 050915
    // is day 15 of month 9 in that year.
    VoucherDbTest::Saved voucher(qint64 owner, const QString& date, const QList<VoucherDbTest::Row>& rows) {
        return storeVoucher(owner, 1405, date, rows);
    }

    VoucherDbTest::Saved salary, small;
};

TEST_P(VoucherPrintTest, SanadRepTypeChoosesTheLayoutAndDocreportAsksTheSortQuestionFirst) {
    logIn(1);
    struct Case {
        const char* what;
        bool present;
        QVariant value;
        const char* layout;
    };
    // Only a missing, NULL or blank setting and the value 2 lead to rptMDocIns; any other value
    // tried, even 3, leads to docreport. The missing and NULL cases are kept apart because one has
    // no stored preference and the other has one without a value.
    const Case cases[] = {
        {"missing", false, QVariant(), "rptMDocIns"},
        {"NULL", true, QVariant(QMetaType(QMetaType::QString)), "rptMDocIns"},
        {"blank", true, QStringLiteral("  "), "rptMDocIns"},
        {"2", true, QStringLiteral("2"), "rptMDocIns"},
        {"1", true, QStringLiteral("1"), "docreport"},
        {"0", true, QStringLiteral("0"), "docreport"},
        {"3", true, QStringLiteral("3"), "docreport"},
    };
    for (const Case& c : cases) {
        setPreference(QStringLiteral("SanadRepType"), c.value, c.present);
        // The list of shown boxes grows across prints, so it is emptied here to let the count
        // below speak for this case alone.
        boxes->script().shown.clear();
        report::ReportViewer* v = printVoucher(salary.number, QStringLiteral("050915"));
        ASSERT_NE(v, nullptr) << c.what << " " << boxTexts().join(" | ").toStdString();
        EXPECT_EQ(v->report().name, QString::fromLatin1(c.layout)) << c.what;
        const bool doc = v->report().name == QLatin1String("docreport");
        // This has to be fatal: the block below takes the first box, which does not exist when the
        // question was not asked.
        ASSERT_EQ(boxes->shown().size(), doc ? 1 : 0) << c.what;
        if (doc) {
            const mb::Request& q = boxes->shown().first();
            EXPECT_EQ(q.text, kSortQuestion);
            EXPECT_EQ(q.title, QStringLiteral("پرسش"));
            EXPECT_EQ(q.style, mb::Question + mb::YesNo);
        }
        // Either layout prints the voucher's two rows.
        EXPECT_EQ(printed(v, doc ? QStringLiteral("Field29") : QStringLiteral("FldDESCRIPTION")).size(), 2)
            << c.what;
        EXPECT_EQ(v->pageCount(), 1) << c.what;
    }
    // A blank number prints nothing and asks nothing.
    boxes->script().shown.clear();
    EXPECT_EQ(printVoucher(QStringLiteral(" "), QStringLiteral("050915")), nullptr);
    EXPECT_TRUE(boxes->shown().isEmpty());
}

// The same voucher is printed twice with opposite answers, and row order, row numbers and the
// report's Tag are compared. The answer is queued before each print because the question comes up
// while the report is being prepared.
TEST_P(VoucherPrintTest, TheSortAnswerOrdersAndNumbersTheRows) {
    logIn(1);
    setPreference(QStringLiteral("SanadRepType"), QStringLiteral("1"));
    // Rows entered credit first: Yes keeps that order and the stored numbers, No puts the debit
    // row first and numbers the rows as they print.
    const auto credited = voucher(1, QStringLiteral("050917"),
                                  {{QStringLiteral("40101--"), 0, 700}, {QStringLiteral("10101--"), 700, 0}});
    boxes->answer(mb::Yes);
    report::ReportViewer* yes = printVoucher(credited.number, QStringLiteral("050917"));
    ASSERT_NE(yes, nullptr) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(yes->report().Tag, QStringLiteral("1"));
    EXPECT_EQ(printed(yes, "Field28"), QStringList({"1", "2"}));
    // The credit row was entered first, so its 700 has to lead the credit column when the entered
    // order is kept.
    EXPECT_EQ(printed(yes, "Field12").first(), "700");
    EXPECT_EQ(printed(yes, "cap"), QStringList({QStringLiteral(" تا سند ") + credited.number}));

    boxes->answer(mb::No);
    report::ReportViewer* no = printVoucher(credited.number, QStringLiteral("050917"));
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->report().Tag, QStringLiteral("0"));
    // The debit row is stored as number 2 and now prints first. Stored numbers would read 2, 1
    // here, so 1, 2 shows that the rows were counted again while printing.
    EXPECT_EQ(printed(no, "Field28"), QStringList({"1", "2"}));
    EXPECT_EQ(printed(no, "Field10").first(), "700");
    // The main code is the front part of the subsidiary code: 10101 prints as 101 and 40101 as
    // 401. With the debit row first, 101 leads.
    EXPECT_EQ(printed(no, "Field1"), QStringList({"101", "401"}));
    // The issuer's name under the first caption.
    ASSERT_EQ(printed(no, "usname").size(), 1);
    EXPECT_FALSE(printed(no, "usname").first().isEmpty());
}

TEST_P(VoucherPrintTest, SortSettingIsUsedOnlyWhenItNamesColumnsOfTheView) {
    logIn(1);
    struct Case {
        const char* what;
        bool present;
        QString value;
        QString orderBy; // empty: no ORDER BY
        bool told;
    };
    // The order of the cases matters. The fifth repeats the refused text of the fourth and expects
    // no box, while the sixth brings a new bad value and expects one again, so it is the value
    // that is remembered and not just the fact that a box was shown. In the accepted case the
    // clause comes back as ACC_DOC_ROW DESC although the setting was typed in small letters, so it
    // is not the raw setting text.
    const Case cases[] = {
        {"missing", false, QString(), QString(), false},
        {"blank", true, QStringLiteral("   "), QString(), false},
        {"columns", true, QStringLiteral("acc_doc_row desc, temp_no"),
         QStringLiteral("ACC_DOC_ROW DESC, temp_no"), false},
        {"statement text", true, QStringLiteral("ACC_DOC_ROW; DELETE FROM AccountMaster"), QString(), true},
        {"the same again, told once", true, QStringLiteral("ACC_DOC_ROW; DELETE FROM AccountMaster"),
         QString(), false},
        {"another bad value", true, QStringLiteral("no_such_column"), QString(), true},
    };
    for (const Case& c : cases) {
        setPreference(QStringLiteral("rptMDocInsOrder"), c.value, c.present);
        boxes->script().shown.clear();
        report::ReportViewer* v = printVoucher(salary.number, QStringLiteral("050915"));
        ASSERT_NE(v, nullptr) << c.what;
        const QString source = v->report().DataControl1()->Source;
        if (c.orderBy.isEmpty())
            EXPECT_FALSE(source.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive)) << c.what;
        else
            EXPECT_TRUE(source.endsWith(QStringLiteral(" ORDER BY ") + c.orderBy)) << source.toStdString();
        // A refused setting costs only the sorting: the box is shown at most once and the voucher
        // still prints both rows without ORDER BY.
        EXPECT_EQ(boxTexts(), c.told ? QStringList{kOrderRefused} : QStringList()) << c.what;
        EXPECT_EQ(printed(v, "FldDESCRIPTION").size(), 2) << c.what;
    }
    // Both vouchers from SetUp are still there, so the DELETE inside the setting never reached the
    // database.
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT COUNT(*) FROM AccountMaster")).toInt(), 2);
    // Descending by row number, as the setting said.
    setPreference(QStringLiteral("rptMDocInsOrder"), QStringLiteral("ACC_DOC_ROW DESC"));
    report::ReportViewer* v = printVoucher(salary.number, QStringLiteral("050915"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(printed(v, "FldAmntJ"), QStringList({"12,500,000", "12,500,000"}));
    // Both amounts are equal and cannot show the order, so the main codes do: 10102 is the second
    // stored row and comes first when sorted downwards.
    EXPECT_EQ(printed(v, "FldACC_MAIN_CODE"), QStringList({"101", "601"}));
}

// Both settings are given values that would change an ordinary print, one choosing docreport and
// the other causing a refusal box. The viewer's print must ignore them: fixed layout, fixed ORDER
// BY and no box.
TEST_P(VoucherPrintTest, TheViewersPrintKeepsItsLayoutAndOrder) {
    logIn(1);
    setPreference(QStringLiteral("SanadRepType"), QStringLiteral("1"));
    setPreference(QStringLiteral("rptMDocInsOrder"), QStringLiteral("no_such_column"));
    report::ReportViewer* v = printViewedVoucher(salary.number, QStringLiteral("050915"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->report().name, QStringLiteral("rptMDocIns"));
    EXPECT_TRUE(v->report().DataControl1()->Source.endsWith(
        QStringLiteral(" ORDER BY temp_no, ACC_DOC_ROW, ACC_MAIN_CODE, agent, CostCode, ACC_DET_CODE")));
    EXPECT_TRUE(boxes->shown().isEmpty());
    EXPECT_EQ(printed(v, "FldACC_MAIN_CODE"), QStringList({"601", "101"}));
    // A voucher of another date prints nothing but the empty form.
    report::ReportViewer* none = printViewedVoucher(salary.number, QStringLiteral("050916"));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(printed(none, "FldDESCRIPTION").isEmpty());
}

// Walks through the ways to choose vouchers for one print: by mark, by date range, by explicit ids
// and by range plus row filter. The preference is switched between the steps because what an empty
// selection means depends on the layout.
TEST_P(VoucherPrintTest, ListPrintsTheMarkedVouchersOrItsFilter) {
    logIn(1);
    const ListedVoucher marked{small.id.toLongLong(), small.number, QStringLiteral("2"), QString()};
    // rptMDocIns: the marked vouchers only; nothing at all without a mark.
    report::ReportViewer* one = printVouchers({marked}, QStringLiteral("050101"), QStringLiteral("051230"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(printed(one, "Field19"), QStringList({small.number}));
    EXPECT_EQ(printVouchers({}, QStringLiteral("050101"), QStringLiteral("051230")), nullptr);
    EXPECT_TRUE(boxes->shown().isEmpty());

    // docreport without a mark: the list's range, every owner's for the administrator.
    setPreference(QStringLiteral("SanadRepType"), QStringLiteral("1"));
    boxes->answer(mb::Yes);
    report::ReportViewer* all = printVouchers({}, QStringLiteral("050101"), QStringLiteral("051230"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(printed(all, "Field54"), QStringList({salary.number, small.number}));
    // There is one caption per voucher and both are empty, unlike the print of a single voucher,
    // where the caption carries the number.
    EXPECT_EQ(printed(all, "cap"), QStringList({"", ""}));
    // The browsing list's print: docreport whatever the setting says.
    setPreference(QStringLiteral("SanadRepType"), QStringLiteral("2"));
    boxes->script().shown.clear();
    boxes->answer(mb::Yes);
    report::ReportViewer* browsed = printVouchersAsDocreport({small.id.toLongLong()});
    ASSERT_NE(browsed, nullptr);
    EXPECT_EQ(browsed->report().name, QStringLiteral("docreport"));
    EXPECT_EQ(printed(browsed, "Field54"), QStringList({small.number}));
    EXPECT_EQ(boxTexts(), QStringList({kSortQuestion}));
    // An empty selection opens an empty report.
    boxes->answer(mb::Yes);
    // With the setting still at 2, printVouchers without a mark returned null; this function opens
    // a report with no rows for an empty list instead.
    report::ReportViewer* empty = printVouchersAsDocreport({});
    ASSERT_NE(empty, nullptr) << boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(printed(empty, "Field29").isEmpty());
    // The layout goes back to docreport because only there does an unmarked print fall back to the
    // date range, which the filter then narrows.
    setPreference(QStringLiteral("SanadRepType"), QStringLiteral("1"));
    // ... and the row filter of the list.
    gDocFilterSql.add({FilterColumn::RowDebit, FilterOp::Equal, 2500});
    boxes->answer(mb::Yes);
    report::ReportViewer* filtered = printVouchers({}, QStringLiteral("050101"), QStringLiteral("051230"));
    ASSERT_NE(filtered, nullptr);
    EXPECT_EQ(printed(filtered, "Field54"), QStringList({small.number}));
    // The filter works on rows and not on whole vouchers: the debit of 2,500 matches, while the
    // credit row of the same voucher has a debit of zero and is left out.
    EXPECT_EQ(printed(filtered, "Field29").size(), 1);
}

// Builds a rights table in memory, one enabled row per name with the other permissions at zero.
// The values have to stay in the order of the column names.
Recordset rightsRows(const QStringList& keys) {
    server::RowSet r;
    r.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
    for (const QString& k : keys)
        r.rows << QVariantList{k, 1, 0, 0, 0, 0};
    return Recordset(r);
}

TEST_P(VoucherPrintTest, VoucherListPrintShowsTheColumnsTheRightsAllow) {
    logIn(1);
    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 31 WHERE Uniqueid = ?"), {salary.id});
    struct Case {
        QStringList rights;
        bool description, times;
    };
    // The fullest set of rights comes first, so a right that wrongly survived RefreshAccess would
    // show up in the later cases as a column that should be gone.
    const Case cases[] = {{{"Col4", "Col1011"}, true, true},
                          {{"Col4"}, true, false},
                          {{"Col1011"}, false, true},
                          {{}, false, false}};
    // The rights of a user outside the super user, who holds every right.
    gIsSuperUser = false;
    for (const Case& c : cases) {
        RefreshAccess(rightsRows(QStringList{"mnu22"} + c.rights));
        report::ReportViewer* v = printVoucherList({}, QStringLiteral("050101"), QStringLiteral("051230"));
        ASSERT_NE(v, nullptr) << boxTexts().join(" | ").toStdString();
        EXPECT_EQ(v->report().name, QStringLiteral("rptAccList"));
        EXPECT_EQ(printed(v, "Field1"), QStringList({"1", "2"}));
        // Only the first voucher was given a permanent number above, so the second prints an empty
        // text and still takes its place in the list.
        EXPECT_EQ(printed(v, "Field16"), QStringList({"31", ""}));
        EXPECT_EQ(printed(v, "Field15"), QStringList({"12,500,000", "2,500"}));
        EXPECT_EQ(printed(v, "Field2").size(), c.description ? 2 : 0) << c.rights.join(",").toStdString();
        EXPECT_EQ(printed(v, "Field6").size(), c.times ? 2 : 0) << c.rights.join(",").toStdString();
        // The pattern is tried only when the column is printed, since taking the first text of an
        // empty list is not allowed.
        if (c.times) {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d  \\d\\d:\\d\\d$"))
                            .match(printed(v, "Field6").first())
                            .hasMatch())
                << printed(v, "Field6").first().toStdString();
        }
    }
    // Only the marked ones when there are any.
    const ListedVoucher marked{small.id.toLongLong(), small.number, QStringLiteral("2"), QString()};
    report::ReportViewer* v = printVoucherList({marked}, QStringLiteral("050101"), QStringLiteral("051230"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(printed(v, "Field14"), QStringList({small.number}));
}

// Compares the column list used to check the sort setting with the columns the statement really
// returns, in the same order and without regard to case. A column added to the view has to be
// added to repDocInsColumns too, or this fails. The rows themselves are not read.
TEST_P(VoucherPrintTest, TheSortSettingKnowsTheColumnsOfTheStatement) {
    logIn(1);
    Recordset rs = gMainConn->OpenRecordset(VoucherPrintQuery::mDocInsForIds({0}, QString()).sql, {0});
    ASSERT_TRUE(rs.isValid()) << gMainConn->FirstErrorText().toStdString();
    QStringList names;
    for (int c = 0; c < rs.FieldCount(); ++c)
        names << rs.FieldName(c).toLower();
    QStringList known;
    for (const QString& c : repDocInsColumns())
        known << c.toLower();
    EXPECT_EQ(names, known);
}

TEST_P(VoucherPrintTest, AnErrorIsShownAndOpensNoWindow) {
    logIn(1);
    db->Execute(QStringLiteral("DROP VIEW vw_RepDocIns"));
    // Counted before the print, so that the comparison below notices a window that was opened and
    // left empty after the query failed.
    const int windows = int(window->mdiArea()->subWindowList().size());
    EXPECT_EQ(printVoucher(salary.number, QStringLiteral("050915")), nullptr);
    EXPECT_EQ(int(window->mdiArea()->subWindowList().size()), windows);
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown().first().style, mb::OKOnly);
    EXPECT_FALSE(boxes->shown().first().text.isEmpty());
}

TEST_P(VoucherPrintTest, DemoVoucherAsPdf) {
    logIn(1);
    gCompanyTitle = QStringLiteral("شركت نمونه بازرگاني");
    setPreference(QStringLiteral("SanadSign1"), QStringLiteral(": تهيه كننده سند"));
    setPreference(QStringLiteral("SanadSign2"), QStringLiteral(": مدير امور مالي"));
    setPreference(QStringLiteral("SanadSign3"), QStringLiteral(": مدير عامل"));
    setPreference(QStringLiteral("rptMDocInsOrder"), QStringLiteral("BedBesOrder, ACC_DOC_ROW"));
    // DAFTAR_VOUCHER_PDF_DIR keeps the files for a look at them; otherwise they go with the test.
    QTemporaryDir temporary;
    QString dir = qEnvironmentVariable("DAFTAR_VOUCHER_PDF_DIR");
    if (dir.isEmpty()) dir = temporary.path();
    QDir().mkpath(dir);
    // The engine name is part of the file name because the test runs once per engine, and the runs
    // would otherwise overwrite each other's files in a shared directory.
    const QString engine = server::engineName(GetParam());
    for (const char* type : {"2", "1"}) {
        setPreference(QStringLiteral("SanadRepType"), QString::fromLatin1(type));
        // The answer is queued for both layouts, although only docreport asks for it.
        boxes->answer(mb::No);
        report::ReportViewer* v = printVoucher(salary.number, QStringLiteral("050915"));
        ASSERT_NE(v, nullptr) << boxTexts().join(" | ").toStdString();
        const QString file = dir + QStringLiteral("/%1-%2.pdf").arg(v->report().name, engine);
        // A file kept from an earlier run would satisfy the size check even if this export wrote
        // nothing.
        QFile::remove(file);
        // Exported through the report tools' handler and its file dialog.
        const ReportFileChooser previous =
            installReportFileChooser([&](const QString&, const QString&, bool) { return file; });
        HandleReportToolClick(v->report(), {report::Tool::Added, QStringLiteral("PDF")});
        // The chooser holds a reference to the file name of this pass, so the previous one has to
        // be put back before that name goes out of scope.
        installReportFileChooser(previous);
        EXPECT_GT(QFile(file).size(), 1000) << file.toStdString();
    }
    // The expected words come from the same converter, so this checks that the voucher's total of
    // 12,500,000 reaches the label, not how the number is worded.
    SNumber words;
    words.setNNumber(Money::fromRials(12500000));
    boxes->answer(mb::No);
    setPreference(QStringLiteral("SanadRepType"), QStringLiteral("1"));
    report::ReportViewer* v = printVoucher(salary.number, QStringLiteral("050915"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(printed(v, "Label53"), QStringList({words.ConvText() + QStringLiteral(" ريال ")}));
}

DAFTAR_ENGINES(VoucherPrintTest);

} // namespace
