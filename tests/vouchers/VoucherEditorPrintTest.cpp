/*
 * Prints from the voucher editor with the Report button and with Ctrl+P, then inspects the preview
 * windows that open. Each test logs in, reaches the editor through the voucher list and sets
 * SanadRepType before printing. The first test runs a table of settings against one stored voucher
 * and compares layout, printed number and message boxes. The second expects a voucher without a
 * number to open neither a preview nor a box.
 */
#include "tests/vouchers/VoucherEditorCommandsFixture.h"

#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "vouchers/prints/VoucherPrintRules.h"
#include "vouchers/prints/VoucherPrints.h"


using namespace vouchers;
using namespace vouchers::rows;

namespace {

// The editor's print: Report and Ctrl+P outside the rows grid preview the voucher shown.
class VoucherEditorPrintTest : public EditorCommandsTest {
protected:
    void SetUp() override {
        EditorCommandsTest::SetUp();
        // Reset before and after each test, so a remembered order warning cannot carry over into
        // another test's boxes.
        prints::forgetOrderWarning();
    }
    void TearDown() override {
        prints::forgetOrderWarning();
        EditorCommandsTest::TearDown();
    }
};

TEST_P(VoucherEditorPrintTest, SavedVoucherIsPreviewedInTheLayoutTheSettingsChoose) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    stored(yy() + QStringLiteral("0104"), 700); // another voucher, not printed
    const VoucherDbTest::Saved v = stored(yy() + QStringLiteral("0105"));
    frmAccountDetail* e = editStored(*list, v);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->temp_doc_no->text(), v.number);
    EXPECT_TRUE(e->Report->isEnabled());

    struct Case {
        const char* what;
        bool present;
        const char* sanadRepType;
        bool byButton;
        const char* layout;
        const char* numberField; // the temporary number printed
        bool asked;              // the sort question of docreport
    };
    // A missing setting and "2" both give rptMDocIns without a question; "1" gives docreport,
    // which asks about sorting first.
    const Case cases[] = {
        {"no setting, Ctrl+P", false, "", false, "rptMDocIns", "Field19", false},
        {"2, the button", true, "2", true, "rptMDocIns", "Field19", false},
        {"1, Ctrl+P", true, "1", false, "docreport", "Field54", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPreference(QStringLiteral("SanadRepType"), QString::fromLatin1(c.sanadRepType), c.present);
        // Boxes accumulate across cases, and the comparison below expects exactly this case's
        // list.
        boxes->script().shown.clear();
        if (c.asked) boxes->answer(mb::Yes);
        e->Description->setFocus();
        if (c.byButton)
            QTest::mouseClick(e->Report, Qt::LeftButton);
        else
            press(Qt::Key_P, Qt::ControlModifier);
        const QList<report::ReportViewer*> opened = previews();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first()->report().name, QString::fromLatin1(c.layout));
        EXPECT_EQ(printed(opened.first(), QString::fromLatin1(c.numberField)), QStringList{v.number});
        EXPECT_EQ(boxTexts(), c.asked ? QStringList{prints::kSortQuestion} : QStringList());
        // A preview left open would be counted in the next case, where exactly one is expected.
        closePreviews();
    }

    // In the rows grid Ctrl+P is not the print.
    e->Description->setFocus();
    tabIntoGrid(*e);
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(previews().isEmpty());
}

TEST_P(VoucherEditorPrintTest, NewVoucherPrintsNothing) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    // Gives the list a voucher, so printing that one instead of the new one would show up as a
    // preview.
    stored(yy() + QStringLiteral("0105"));
    // With "1" a print that went ahead would also ask the sort question, so the box check covers
    // it too.
    setPreference(QStringLiteral("SanadRepType"), QStringLiteral("1"));
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->temp_doc_no->text().isEmpty());
    boxes->script().shown.clear();
    e->Description->setFocus();
    press(Qt::Key_P, Qt::ControlModifier);
    QTest::mouseClick(e->Report, Qt::LeftButton);
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

DAFTAR_ENGINES(VoucherEditorPrintTest);

} // namespace
