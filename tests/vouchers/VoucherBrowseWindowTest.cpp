#include "tests/support/QtPrinters.h"
#include "tests/vouchers/VoucherBrowseFixture.h"
#include "vouchers/list/frmAccountMaster.h"
#include "vouchers/list/VoucherListQuery.h"
#include "vouchers/prints/VoucherPrintRules.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>

using namespace vouchers;

namespace {

// Vouchers of the three owners, and the kinds the voucher list leaves out: a note, a voucher with a
// further approval mark, one with a final number.
class VoucherBrowseWindowTest : public VoucherBrowseWindowFixture {
protected:
    void SetUp() override {
        VoucherBrowseWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        own2 = stored(2, QStringLiteral("050105"));
        own1 = stored(1, QStringLiteral("050106"));
        own3 = stored(3, QStringLiteral("050107"));
        note = stored(1, QStringLiteral("050108"));
        db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid = ?"), {note.id});
        approved = stored(2, QStringLiteral("050109"));
        db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_AD = 1 WHERE Uniqueid = ?"), {approved.id});
        final3 = stored(3, QStringLiteral("050110"));
        db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 17 WHERE Uniqueid = ?"),
                    {final3.id});
    }

    static QStringList column(const FlexGrid& g, int col) {
        QStringList out;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            out << g.TextMatrix(r, col);
        return out;
    }
    static QString id(const VoucherDbTest::Saved& s) { return s.id.toString(); }
    static QStringList ids(const QList<qint64>& list) {
        QStringList out;
        for (qint64 i : list)
            out << QString::number(i);
        return out;
    }

    VoucherDbTest::Saved own2, own1, own3, note, approved, final3;
};

// The accountant's browsing list holds every owner's vouchers but the note, with the final number
// and the row counter, while his voucher list holds only his own and the granted ones.
TEST_P(VoucherBrowseWindowTest, ListsEveryUsersVouchersThatTheVoucherListHides) {
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(browse->windowTitle(), QStringLiteral("نمايش اسناد"));
    const FlexGrid& g = *browse->mastergrid;
    EXPECT_EQ(column(g, BrowseId), (QStringList{id(own2), id(own1), id(own3), id(approved), id(final3)}));
    EXPECT_EQ(column(g, BrowseCounter), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(g, BrowseFinalNo), (QStringList{"", "", "", "", "17"}));
    EXPECT_EQ(column(g, BrowseTempNo),
              (QStringList{own2.number, own1.number, own3.number, approved.number, final3.number}));
    EXPECT_EQ(g.TextMatrix(1, BrowseDebit), QStringLiteral("2500"));
    EXPECT_EQ(g.TextMatrix(1, BrowseRows), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(0, BrowseFinalNo), QStringLiteral("شماره سند"));
    EXPECT_TRUE(g.ColHidden(BrowseId));
    EXPECT_TRUE(g.ColHidden(BrowseAccess));
    EXPECT_TRUE(browse->Edit_c->isEnabled());
    EXPECT_TRUE(browse->PrintReport->isEnabled());
    EXPECT_TRUE(browse->CmdDocPrint->isEnabled());

    auto* list = qobject_cast<frmAccountMaster*>(window->openMenuWindow(QStringLiteral("mnu22")));
    ASSERT_NE(list, nullptr);
    list->JalaliDateControl1->setText(QStringLiteral("050101"));
    list->JalaliDateControl2->setText(QStringLiteral("051229"));
    list->Refresh_c->click();
    EXPECT_EQ(column(*list->mastergrid, ColId), (QStringList{id(own2), id(own1)}));
}

// An empty range says so once the window is open, and leaves only the filter usable.
TEST_P(VoucherBrowseWindowTest, EmptyRangeSaysSo) {
    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    browse->JalaliDateControl1->setText(QStringLiteral("051101"));
    browse->JalaliDateControl2->setText(QStringLiteral("051130"));
    browse->Refresh_c->click();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("اطلاعاتي براي نمايش وجود ندارد.")});
    EXPECT_EQ(browse->mastergrid->DataRows(), 0);
    EXPECT_FALSE(browse->Edit_c->isEnabled());
    EXPECT_FALSE(browse->PrintReport->isEnabled());
    EXPECT_FALSE(browse->CmdDocPrint->isEnabled());
    EXPECT_TRUE(browse->search_c->isEnabled());
}

// The filter is the voucher lists' own, named for this list; its head condition holds for one fill.
TEST_P(VoucherBrowseWindowTest, FilterNarrowsTheListForOneFill) {
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    driveFilter = [this](FrmFilter_& f) {
        f.TxtFSanad->setText(own3.number);
        f.TxtTSanad->setText(own3.number);
        f.CmdTaeed->click();
    };
    browse->mastergrid->setFocus();
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(filtersShown, QStringList{QStringLiteral("ACOUNTMASTERV1")});
    EXPECT_EQ(column(*browse->mastergrid, BrowseId), QStringList{id(own3)});
    EXPECT_TRUE(browse->Tag.isEmpty());
    browse->Refresh_c->click();
    EXPECT_EQ(browse->mastergrid->DataRows(), 5);
}

// "Print vouchers" with nothing selected takes, for a user outside the administrators, only his own
// vouchers without a further approval mark, unlike the list itself; with rows selected, those rows.
TEST_P(VoucherBrowseWindowTest, AccountantPrintsHisOwnOrTheSelectedVouchers) {
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    browse->mastergrid->clearSelection();
    EXPECT_EQ(ids(browse->docPrintIds()), QStringList{id(own2)});
    browse->mastergrid->select(2, 0, 3, BrowseListColumns - 1);
    EXPECT_EQ(ids(browse->docPrintIds()), (QStringList{id(own1), id(own3)}));
}

TEST_P(VoucherBrowseWindowTest, AdministratorPrintsEveryUnapprovedVoucherOfTheRange) {
    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    browse->mastergrid->clearSelection();
    EXPECT_EQ(ids(browse->docPrintIds()), (QStringList{id(own2), id(own1), id(own3), id(final3)}));
}

// Ctrl+P prints the vouchers in docreport whatever the setting names, after the sort question: the
// accountant's own with nothing selected, else the selected ones.
TEST_P(VoucherBrowseWindowTest, PrintVouchersUsesDocreport) {
    db->Execute(QStringLiteral(
        "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue) VALUES ('SanadRepType', '2')"));
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    struct Case {
        const char* what;
        int from, to; // selected list rows, none when 0
        QStringList numbers;
    };
    const QList<Case> cases{{"nothing selected", 0, 0, {own2.number}},
                            {"two rows selected", 2, 3, {own1.number, own3.number}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->script().shown.clear();
        browse->mastergrid->clearSelection();
        if (c.from > 0) browse->mastergrid->select(c.from, 0, c.to, BrowseListColumns - 1);
        browse->mastergrid->setFocus();
        boxes->answer(mb::Yes);
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(boxTexts(), QStringList{prints::kSortQuestion});
        report::ReportViewer* v = preview();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->report().name, QStringLiteral("docreport"));
        EXPECT_EQ(printed(v, QStringLiteral("Field54")), c.numbers);
        closePreviews();
    }
}

// The list print holds what the browsing list holds: every owner's vouchers of the range but the
// note, another user's ungranted one and the approved one included, whatever the row filter says;
// only the selected ones when rows are selected.
TEST_P(VoucherBrowseWindowTest, PrintListHoldsEveryUsersVouchers) {
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    // A row filter set after the fill would leave nothing.
    gDocFilterSql.add({FilterColumn::RowDebit, FilterOp::Equal, 1});
    struct Case {
        const char* what;
        int from, to;
        QStringList numbers;
    };
    const QList<Case> cases{
        {"nothing selected", 0, 0, {own2.number, own1.number, own3.number, approved.number, final3.number}},
        {"two rows selected", 3, 5, {own3.number, approved.number, final3.number}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        browse->mastergrid->clearSelection();
        if (c.from > 0) browse->mastergrid->select(c.from, 0, c.to, BrowseListColumns - 1);
        browse->PrintReport->click();
        EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
        report::ReportViewer* v = preview();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->report().name, QStringLiteral("rptAccList"));
        EXPECT_EQ(printed(v, QStringLiteral("Field14")), c.numbers);
        EXPECT_EQ(printed(v, QStringLiteral("Field16")).last(), QStringLiteral("17"));
        EXPECT_EQ(printed(v, QStringLiteral("Field15")).first(), QStringLiteral("2,500"));
        closePreviews();
    }
}

// Ctrl+E opens the current voucher in the viewer with the list's counter; a second voucher reloads
// the same viewer.
TEST_P(VoucherBrowseWindowTest, ViewOpensTheOneViewer) {
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    frmAccountdetailv* v = view(*browse, own3.id);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->MasterID, own3.id.toLongLong());
    EXPECT_EQ(v->lblStatus->text(), QStringLiteral("سند 3"));
    EXPECT_EQ(v->temp_doc_no->text(), own3.number);
    frmAccountdetailv* again = view(*browse, final3.id);
    EXPECT_EQ(again, v);
    EXPECT_EQ(v->MasterID, final3.id.toLongLong());
    EXPECT_EQ(v->Text2->text(), QStringLiteral("17"));
    EXPECT_EQ(v->lblStatus->text(), QStringLiteral("سند 5"));
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
}

DAFTAR_ENGINES(VoucherBrowseWindowTest);

} // namespace
