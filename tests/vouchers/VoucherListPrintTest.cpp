/*
 * Drives the voucher list window as a user would and inspects the report previews it opens. Each
 * case marks rows in the grid, triggers a print by mouse or keyboard, then reads the preview's
 * report name and printed fields. Message boxes are scripted: an expected question needs its
 * answer queued before the print starts, and the texts shown are checked afterwards. Since every
 * case expects exactly one open preview, it has to close its own before the next begins.
 */
#include "tests/support/QtPrinters.h"
#include "tests/vouchers/VoucherWindowFixture.h"
#include "vouchers/list/VoucherListQuery.h"
#include "vouchers/prints/VoucherPrintRules.h"
#include "vouchers/prints/VoucherPrints.h"

#include <algorithm>
#include <QItemSelectionModel>

using namespace vouchers;

namespace {

// The voucher list's two prints: CmdDocPrint (and Ctrl+P) previews the marked vouchers in the
// layout SanadRepType chooses, PrintReport previews rptAccList with the list's rows. Three
// vouchers of the administrator in the list's range.
class VoucherListPrintTest : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The state of this warning outlives a single test, so it is reset both before and after
        // each one.
        prints::forgetOrderWarning();
        allowVoucherType({1});
        // Gives the dates 050104 to 050106 of year 1405, each voucher balanced at 2500.
        for (const char* day : {"0104", "0105", "0106"})
            vouchers << storeVoucher(
                1, 1405, QStringLiteral("05") + QString::fromLatin1(day),
                {{QStringLiteral("10101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2500}});
    }
    void TearDown() override {
        // Previews are closed before the base fixture takes down what they were opened from.
        closePreviews();
        prints::forgetOrderWarning();
        VoucherWindowFixture::TearDown();
    }

    // A fatal failure inside logIn() ends only that function, so it is turned into a null here,
    // and callers must assert on the result before using the window.
    frmAccountMaster* loginAndOpen() {
        logIn(1);
        return HasFatalFailure() ? nullptr : openYearList();
    }

    // Marks the list rows of these vouchers (none: no mark).
    static void mark(frmAccountMaster& list, const QList<VoucherDbTest::Saved>& marked) {
        FlexGrid* g = list.mastergrid;
        // Each select below adds to the selection, so marks of an earlier case would otherwise
        // remain. With an empty list this call alone leaves nothing marked.
        g->clearSelection();
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            for (const auto& v : marked)
                if (g->TextMatrix(r, ColId) == v.id.toString())
                    g->selectionModel()->select(g->indexOf(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The column's texts in the order the grid shows them, header left out.
    static QStringList listed(const frmAccountMaster& list, int col) {
        QStringList out;
        for (int r = list.mastergrid->FixedRows(); r < list.mastergrid->Rows(); ++r)
            out << list.mastergrid->TextMatrix(r, col);
        return out;
    }

    // In the order stored, so index 0 is the voucher of 050104; the cases refer to vouchers by
    // this index.
    QList<VoucherDbTest::Saved> vouchers;
};

TEST_P(VoucherListPrintTest, MarkedVoucherIsPreviewedInTheLayoutTheSettingChooses) {
    frmAccountMaster* list = loginAndOpen();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(listed(*list, ColTempNo).size(), 3);
    // The middle one of three, so a print that took the first or last row instead of the marked
    // one would show.
    const VoucherDbTest::Saved& v = vouchers[1];

    struct Case {
        const char* what;
        bool present;
        const char* sanadRepType;
        bool byButton;
        const char* layout;
        const char* numberField; // the temporary number printed
        bool asked;              // the sort question of docreport
    };
    const Case cases[] = {
        {"no setting, Ctrl+P", false, "", false, "rptMDocIns", "Field19", false},
        {"2, the button", true, "2", true, "rptMDocIns", "Field19", false},
        {"1, Ctrl+P", true, "1", false, "docreport", "Field54", true},
        {"1, the button", true, "1", true, "docreport", "Field54", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With present false the setting is absent altogether, which is a different case from one
        // stored with an empty value.
        setPreference(QStringLiteral("SanadRepType"), QString::fromLatin1(c.sanadRepType), c.present);
        // Leaves only this case's boxes for the comparison at the end.
        boxes->script().shown.clear();
        // Queued only for docreport, the layout that asks.
        if (c.asked) boxes->answer(mb::Yes);
        // The key press depends on keyboard focus, which the previous case's preview may have
        // taken.
        list->mastergrid->setFocus();
        mark(*list, {v});
        if (c.byButton)
            QTest::mouseClick(list->CmdDocPrint, Qt::LeftButton);
        else
            press(Qt::Key_P, Qt::ControlModifier);
        const QList<report::ReportViewer*> opened = previews();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first()->report().name, QString::fromLatin1(c.layout));
        // A single number shows that the unmarked vouchers were left out.
        EXPECT_EQ(printed(opened.first(), QString::fromLatin1(c.numberField)), QStringList{v.number});
        EXPECT_EQ(boxTexts(), c.asked ? QStringList{prints::kSortQuestion} : QStringList());
        closePreviews();
    }
}

TEST_P(VoucherListPrintTest, ListPrintPreviewsTheListsRows) {
    frmAccountMaster* list = loginAndOpen();
    ASSERT_NE(list, nullptr);
    const QStringList all = listed(*list, ColTempNo);
    ASSERT_EQ(all.size(), 3);

    struct Case {
        const char* what;
        QList<int> marked; // indexes into the stored vouchers
    };
    // Indexes 0 and 2 leave a gap, so a print of the range between the marks would wrongly bring
    // in voucher 1.
    const Case cases[] = {
        {"no mark: every row of the list", {}},
        {"two marked", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<VoucherDbTest::Saved> marked;
        QStringList expected;
        for (int i : c.marked)
            marked << vouchers[i];
        // With no mark, all three numbers are expected; with marks, just the numbers of the marked
        // vouchers.
        for (const QString& no : all)
            if (c.marked.isEmpty() ||
                std::any_of(marked.begin(), marked.end(),
                            [&](const VoucherDbTest::Saved& s) { return s.number == no; }))
                expected << no;
        boxes->script().shown.clear();
        mark(*list, marked);
        QTest::mouseClick(list->PrintReport, Qt::LeftButton);
        const QList<report::ReportViewer*> opened = previews();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.first()->report().name, QStringLiteral("rptAccList"));
        QStringList got = printed(opened.first(), QStringLiteral("Field14"));
        // Both sides are sorted, so this compares which vouchers are printed and how often, not
        // their order.
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
        // The list print is expected to ask nothing, so no answer is queued for it.
        EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
        closePreviews();
    }
}

DAFTAR_ENGINES(VoucherListPrintTest);

} // namespace
