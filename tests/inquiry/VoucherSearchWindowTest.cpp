/*
 * Tests the voucher search at two levels. The first test calls the function that turns box texts
 * into filter terms directly, with no window or database. The others store vouchers, open the
 * search window through the main window's menu and click its buttons, then compare the grid, the
 * count label and the message boxes with what was stored. The order matters in them: rights are
 * granted before the login, vouchers are stored before the search, and the answer for a modal
 * dialog is set before the click that opens it.
 */
#include "base/Money.h"
#include "inquiry/InquiryWindows.h"
#include "inquiry/search/frmSearch.h"
#include "inquiry/search/VoucherSearchQuery.h"
#include "platform/grid/FlexGrid.h"
#include "tests/vouchers/VoucherEditorCommandsFixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

// The voucher search: the boxes read as the filters read amounts, the window's list, and the
// description correction with its audit row.

namespace {

using inquiry::SearchAsk;
using inquiry::SearchFields;
using inquiry::VoucherSearchQuery;
using server::FilterColumn;
using server::FilterOp;

TEST(VoucherSearchConditions, AmountsAndNumbersAreReadWholeOrRefused) {
    struct Case {
        QString typed;
        std::optional<qint64> rials; // nothing: refused
    } cases[] = {
        {QStringLiteral("1,500"), 1500},        {QStringLiteral("۱۵۰۰"), 1500},
        {QStringLiteral("١٥٠٠"), 1500},         {QStringLiteral("1,500x"), std::nullopt},
        {QStringLiteral("12.5"), std::nullopt}, // a voucher number is whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        SearchFields f;
        // The same text goes into an amount box and a number box, so each case checks both readers
        // at once.
        f.debit = c.typed;
        f.debitOp = QStringLiteral(">");
        f.toNo = c.typed;
        const SearchAsk ask = VoucherSearchQuery::conditions(f);
        if (!c.rials) {
            // One unreadable box refuses the whole ask: besides the error, no term is left that
            // could run as a wider search.
            EXPECT_FALSE(ask.ok());
            EXPECT_TRUE(ask.rows.isEmpty());
            continue;
        }
        ASSERT_TRUE(ask.ok()) << ask.error.toStdString();
        // Terms follow the order of the conditions, not the order the boxes were filled: the
        // voucher number is term 0 and the debit term 1, although the debit was set first.
        ASSERT_EQ(ask.rows.terms().size(), 2);
        EXPECT_EQ(ask.rows.terms()[0][0].value.toLongLong(), *c.rials);
        EXPECT_EQ(Money::fromVariant(ask.rows.terms()[1][0].value), Money::fromRials(*c.rials));
    }
    // Both row amounts are one term of two; an operator outside the list is refused.
    SearchFields both;
    both.debit = both.credit = QStringLiteral("1000");
    both.debitOp = both.creditOp = QStringLiteral(">");
    const SearchAsk ask = VoucherSearchQuery::conditions(both);
    ASSERT_EQ(ask.rows.terms().size(), 1);
    EXPECT_EQ(ask.rows.terms()[0].size(), 2);
    // The debit side is still valid here, so one bad operator is enough to refuse both amounts.
    both.creditOp = QStringLiteral("<>");
    EXPECT_FALSE(VoucherSearchQuery::conditions(both).ok());
    // Empty boxes and pickers without a date add nothing.
    SearchFields none;
    none.fromDate = QStringLiteral("000000");
    EXPECT_TRUE(VoucherSearchQuery::conditions(none).rows.isEmpty());
}

class VoucherSearchWindowTest : public EditorCommandsTest {
protected:
    void SetUp() override {
        EditorCommandsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        registerInquiryWindows();
    }
    void TearDown() override {
        // The window is closed and pending work settled while the base fixture still stands; the
        // base TearDown comes last.
        if (search) search->close();
        settle();
        EditorCommandsTest::TearDown();
    }
    // Gives the group the 'docdsc' right at the locations where it already holds 'mnu22'. An
    // INSERT from a SELECT also succeeds with no rows, so the tests confirm the grant later by
    // checking that DocDsc is visible.
    void grantDescription() {
        CConnection common(server->serverText(), QStringLiteral("Common"), server->user(), QString());
        ASSERT_TRUE(common.OpenConnection());
        ASSERT_TRUE(common.Execute(
            QStringLiteral(
                "INSERT INTO GroupAccess (GroupID, SystemLocationSN, Name, Enabled, Ins, Upd, Del) "
                "SELECT GroupID, SystemLocationSN, 'docdsc', 1, 1, 1, 0 FROM GroupAccess WHERE "
                "Name = 'mnu22' AND GroupID IN (SELECT GroupID FROM UserGroups WHERE GroupName = ?)"),
            {QStringLiteral("حسابداران")}))
            << common.FirstErrorText().toStdString();
    }
    // Returns null when the menu gives no window of this type. ASSERT macros need a void function,
    // so the check here is an EXPECT and each caller asserts the result itself.
    inquiry::frmSearch* openSearch() {
        search = qobject_cast<inquiry::frmSearch*>(window->openMenuWindow(QStringLiteral("docsearch")));
        EXPECT_NE(search, nullptr);
        return search;
    }
    // Reads one column from the first row below the fixed caption rows.
    QStringList column(int col) const {
        QStringList out;
        for (int r = search->VSFlexGrid1->FixedRows(); r < search->VSFlexGrid1->Rows(); ++r)
            out << search->VSFlexGrid1->TextMatrix(r, col);
        return out;
    }

    // A QPointer turns null when the window is deleted, which keeps the check in TearDown valid if
    // the window has gone earlier.
    QPointer<inquiry::frmSearch> search;
};

TEST_P(VoucherSearchWindowTest, ListsTheRowsAndKeepsThemOnBadInput) {
    allowVoucherType({1, 2});
    logIn(2);
    storeVoucher(2, gFiscalYear, yy() + QStringLiteral("0105"),
                 {{QStringLiteral("10101--"), 1500, 0}, {QStringLiteral("40101--"), 0, 1500}});
    storeVoucher(2, gFiscalYear, yy() + QStringLiteral("0106"),
                 {{QStringLiteral("10101--"), 300, 0}, {QStringLiteral("40101--"), 0, 300}});
    inquiry::frmSearch* w = openSearch();
    ASSERT_NE(w, nullptr);
    // No grantDescription in this test, so the correction button stays hidden.
    EXPECT_TRUE(w->DocDsc->isHidden());
    w->cmdSearch->click();
    // Two vouchers of two rows each give 4.
    EXPECT_EQ(w->Label12->text(), QStringLiteral("4"));
    EXPECT_TRUE(w->VSFlexGrid1->ColHidden(inquiry::SearchRowKey));

    // Persian digits with a comma. The debits of the four rows are 1500, 0, 300 and 0, so one row
    // matches.
    w->TxtBed->setText(QStringLiteral("۱,۵۰۰"));
    w->cmdSearch->click();
    EXPECT_EQ(w->Label12->text(), QStringLiteral("1"));
    w->TxtBed->setText(QStringLiteral("1,500x"));
    w->cmdSearch->click();
    // The refused text brings one message box, while the label and the list keep the result of the
    // search before it.
    EXPECT_EQ(boxTexts().size(), 1);
    EXPECT_EQ(w->Label12->text(), QStringLiteral("1"));
    EXPECT_EQ(column(inquiry::SearchTempNo).size(), 1);
}

TEST_P(VoucherSearchWindowTest, AFinalVouchersRowIsCorrectedAndAudited) {
    allowVoucherType({1, 2});
    grantDescription();
    logIn(2);
    const VoucherDbTest::Saved v =
        storeVoucher(2, gFiscalYear, yy() + QStringLiteral("0105"),
                     {{QStringLiteral("10101--"), 1500, 0}, {QStringLiteral("40101--"), 0, 1500}});
    ASSERT_TRUE(
        db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 7 WHERE Uniqueid = ?"), {v.id}));
    inquiry::frmSearch* w = openSearch();
    ASSERT_NE(w, nullptr);
    // isVisible is true only once the window itself is shown; isHidden, used in the test above,
    // needs no show.
    w->show();
    ASSERT_TRUE(w->DocDsc->isVisible());
    w->cmdSearch->click();
    ASSERT_EQ(w->VSFlexGrid1->DataRows(), 2);
    // The correction works on the grid's current row, so a data row is selected before the click.
    w->VSFlexGrid1->setRow(w->VSFlexGrid1->FixedRows());
    const qint64 key = w->VSFlexGrid1->TextMatrix(w->VSFlexGrid1->Row(), inquiry::SearchRowKey).toLongLong();
    // The returned number is the dialog's result; 0 rejects any dialog other than the expected
    // input box.
    modal = [](QDialog& d) {
        auto* in = qobject_cast<QInputDialog*>(&d);
        if (!in) return 0;
        EXPECT_EQ(in->labelText(), QStringLiteral("شرح رديف را وارد كنيد "));
        in->setTextValue(QStringLiteral("  اصلاح شده "));
        return int(QDialog::Accepted);
    };
    w->DocDsc->click();
    // The cell keeps the text as typed, spaces included, while the database holds it trimmed.
    EXPECT_EQ(w->VSFlexGrid1->TextMatrix(w->VSFlexGrid1->Row(), inquiry::SearchDescription),
              QStringLiteral("  اصلاح شده "));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT Description FROM AccountDetail WHERE Uniqueid = ?"), {key})
                  .toString(),
              QStringLiteral("اصلاح شده"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'UPDATE'")), 1);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
}

// A correction the server refuses (the right taken away meanwhile) is told, and neither the stored
// text nor the cell changes.
TEST_P(VoucherSearchWindowTest, ARefusedCorrectionChangesNothing) {
    allowVoucherType({1, 2});
    grantDescription();
    logIn(2);
    storeVoucher(2, gFiscalYear, yy() + QStringLiteral("0105"),
                 {{QStringLiteral("10101--"), 1500, 0}, {QStringLiteral("40101--"), 0, 1500}});
    inquiry::frmSearch* w = openSearch();
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(w->DocDsc->isVisible());
    w->cmdSearch->click();
    ASSERT_EQ(w->VSFlexGrid1->DataRows(), 2);
    const int row = w->VSFlexGrid1->FixedRows();
    w->VSFlexGrid1->setRow(row);
    const qint64 key = w->VSFlexGrid1->TextMatrix(row, inquiry::SearchRowKey).toLongLong();
    const QString before = w->VSFlexGrid1->TextMatrix(row, inquiry::SearchDescription);
    // The right is removed from the live session after the button became visible, so the click
    // still gets through and the refusal comes from the server side.
    serverSession(*gMainConn).info().rights.remove(QStringLiteral("docdsc"));
    modal = [](QDialog& d) {
        auto* in = qobject_cast<QInputDialog*>(&d);
        if (!in) return 0;
        EXPECT_EQ(in->labelText(), QStringLiteral("شرح رديف را وارد كنيد "));
        in->setTextValue(QStringLiteral("تازه"));
        return int(QDialog::Accepted);
    };
    w->DocDsc->click();
    EXPECT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(w->VSFlexGrid1->TextMatrix(row, inquiry::SearchDescription), before);
    EXPECT_NE(db->Scalar(QStringLiteral("SELECT Description FROM AccountDetail WHERE Uniqueid = ?"), {key})
                  .toString(),
              QStringLiteral("تازه"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'UPDATE'")), 0);
}

// The export writes the data rows alone to the file chosen in the main window's dialog; a cancel
// writes nothing.
TEST_P(VoucherSearchWindowTest, TheExportWritesTheDataRowsToTheFileChosen) {
    // An .xlsx file is a zip archive, and unzip reads its parts. With the environment variable
    // set, a missing tool fails the test instead of skipping it.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        if (qEnvironmentVariableIsSet("DAFTAR_TEST_REQUIRE_TOOLS")) FAIL() << "unzip is not installed";
        GTEST_SKIP() << "unzip is not installed";
    }
    allowVoucherType({1, 2});
    logIn(2);
    storeVoucher(2, gFiscalYear, yy() + QStringLiteral("0105"),
                 {{QStringLiteral("10101--"), 1500, 0}, {QStringLiteral("40101--"), 0, 1500}});
    inquiry::frmSearch* w = openSearch();
    ASSERT_NE(w, nullptr);
    w->cmdSearch->click();
    ASSERT_EQ(w->VSFlexGrid1->DataRows(), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rows.xlsx"));
    QString answer;
    // The answer is captured by reference: empty, it cancels the dialog on the first click; filled
    // in later, it picks the file on the second.
    modal = [&](QDialog& d) {
        auto* f = qobject_cast<QFileDialog*>(&d);
        if (!f || answer.isEmpty()) return 0;
        f->selectFile(answer);
        return int(QDialog::Accepted);
    };
    w->CmsExport->click();
    EXPECT_FALSE(QFileInfo::exists(file));
    answer = file;
    w->CmsExport->click();
    ASSERT_TRUE(QFileInfo::exists(file)) << boxTexts().join(QLatin1Char('|')).toStdString();
    // With -p, unzip writes the named part to standard output.
    const auto member = [&](const char* name) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(name)});
        unzip.waitForFinished(60000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    // Two data rows from the first line on; no caption among the texts.
    EXPECT_TRUE(member("xl/worksheets/sheet1.xml").contains(QStringLiteral("<dimension ref=\"A1:O2\"/>")));
    // A caption line would have made the range A1:O3 and put this heading among the shared
    // strings.
    EXPECT_FALSE(member("xl/sharedStrings.xml").contains(QStringLiteral("تاريخ سند")));
}

// TEST_P cases run only when their fixture is instantiated; the plain conditions test does not
// depend on this.
DAFTAR_ENGINES(VoucherSearchWindowTest);

} // namespace
