#include "chart/chain/frmRelations.h"
#include "core/widgets/ShamsiD.h"
#include "platform/grid/DataCombo.h"
#include "server/Procedures.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSession.h"
#include "tests/vouchers/VoucherBrowseFixture.h"
#include "vouchers/voucher/VoucherRows.h"
#include "vouchers/widgets/adjust.h"
#include "vouchers/widgets/Frmerrn.h"

#include <QCheckBox>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace vouchers;
using namespace vouchers::rows;

namespace {

const QString kSaveQuestion = QStringLiteral("اطلاعات تغيير كرده مي خواهيد ذخيره كنيد؟");
const QString kNotEditable = QStringLiteral("اين سند قابل ويرايش نمي باشد");
const QString kDateRefused = QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد");

// Stands in for a server procedure while it lives: records the arguments of every call (from
// position 1), then runs the procedure itself.
class ProcedureSpy {
public:
    explicit ProcedureSpy(const QString& name) : m_original(*server::procedures().find(name)) {
        server::ProcedureDef spy = m_original;
        spy.body = [this](server::ProcCall& c) {
            QVariantList args;
            for (int i = 1; i <= m_original.params.size(); ++i)
                args << c.arg(i);
            calls << args;
            return m_original.body(c);
        };
        server::addProcedure(std::move(spy));
    }
    ~ProcedureSpy() { server::addProcedure(m_original); }
    ProcedureSpy(const ProcedureSpy&) = delete;
    ProcedureSpy& operator=(const ProcedureSpy&) = delete;

    // Argument `position` of every call.
    QVariantList at(int position) const {
        QVariantList out;
        for (const QVariantList& c : calls)
            out << c.value(position - 1);
        return out;
    }
    QList<QVariantList> calls;

private:
    server::ProcedureDef m_original;
};

QList<int> ints(const QVariantList& values) {
    QList<int> out;
    for (const QVariant& v : values)
        out << v.toInt();
    return out;
}

class VoucherViewerWindowTest : public VoucherBrowseWindowFixture {
protected:
    // The viewer's grid keys act on the grid with the focus.
    void gridKey(frmAccountdetailv& v, int row, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        v.MSHFlexGrid1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), v.MSHFlexGrid1);
        if (row > 0) v.MSHFlexGrid1->setRow(row);
        press(key, mods);
    }
    int rowsOf(const QVariant& id) {
        return count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {id});
    }
    int updates() {
        return count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'UPDATE'"));
    }
    // Id, row number, debit, credit and description of each stored row of a voucher.
    QList<QVariantList> storedRows(const QVariant& id) {
        return db
            ->OpenRecordset(QStringLiteral("SELECT Uniqueid, ACC_DOC_ROW, Debit_Amount, Credit_Amount, "
                                           "Description FROM AccountDetail WHERE masterid = ? ORDER BY "
                                           "ACC_DOC_ROW"),
                            {id})
            .rows()
            .rows;
    }
    static QStringList agents(const frmAccountdetailv& v) {
        QStringList out;
        for (int r = v.MSHFlexGrid1->FixedRows(); r < v.MSHFlexGrid1->Rows(); ++r)
            out << v.MSHFlexGrid1->TextMatrix(r, Agent);
        return out;
    }
    // The accountants' rights on the general-description window's key: add and edit, or none.
    void grantDescriptions(bool granted) {
        CConnection common(server->serverText(), QStringLiteral("Common"), server->user(), QString());
        ASSERT_TRUE(common.OpenConnection());
        const QString group = QStringLiteral("حسابداران");
        const QString ofGroup =
            QStringLiteral("GroupID IN (SELECT GroupID FROM UserGroups WHERE GroupName = ?)");
        ASSERT_TRUE(common.Execute(
            QStringLiteral("DELETE FROM GroupAccess WHERE Name = 'mnu11' AND ") + ofGroup, {group}));
        if (!granted) return;
        ASSERT_TRUE(
            common.Execute(QStringLiteral("INSERT INTO GroupAccess (GroupID, SystemLocationSN, Name, "
                                          "Enabled, Ins, Upd, Del) SELECT GroupID, SystemLocationSN, "
                                          "'mnu11', 1, 1, 1, 0 FROM GroupAccess WHERE Name = 'mnu22' AND ") +
                               ofGroup,
                           {group}))
            << common.FirstErrorText().toStdString();
    }
};

// The head is locked and every box is filled from the voucher shown, a NULL description and a
// NULL final number included; the rows come in row order with their totals; nothing counts as
// changed, so moving on asks nothing.
TEST_P(VoucherViewerWindowTest, LoadShowsTheVoucherAndNothingOfThePreviousOne) {
    const VoucherDbTest::Saved a = stored(1, QStringLiteral("050105"),
                                          {{QStringLiteral("10101--"), 2500, 0},
                                           {QStringLiteral("40101--"), 0, 1500},
                                           {QStringLiteral("20101--"), 0, 1000}});
    const VoucherDbTest::Saved b = stored(2, QStringLiteral("050106"));
    db->Execute(
        QStringLiteral("UPDATE AccountMaster SET Description = 'اجاره', ACC_DOC_NO = 4 WHERE Uniqueid = ?"),
        {a.id});
    db->Execute(QStringLiteral("UPDATE AccountMaster SET Description = NULL WHERE Uniqueid = ?"), {b.id});
    // Stored in another order than they were written.
    db->Execute(QStringLiteral("UPDATE AccountDetail SET ACC_DOC_ROW = 4 - ACC_DOC_ROW WHERE masterid = ?"),
                {a.id});

    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    frmAccountdetailv* v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("اطلاعات سند"));
    for (QWidget* w : std::initializer_list<QWidget*>{v->temp_doc_no, v->Text2, v->Description, v->Note,
                                                      v->typecombo, v->Issueman, v->Syscombo, v->Text1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(v->DocDate->dateEntry()->Locked());
    EXPECT_EQ(v->Description->toPlainText(), QStringLiteral("اجاره"));
    EXPECT_EQ(v->Text2->text(), QStringLiteral("4"));
    EXPECT_EQ(v->DocDate->text(), QStringLiteral("050105"));
    EXPECT_EQ(v->Issueman->BoundText(), QStringLiteral("1"));
    EXPECT_EQ(agents(*v), (QStringList{"20101", "40101", "10101"}));
    EXPECT_EQ(v->Text1->text(), QStringLiteral("3"));
    EXPECT_EQ(v->majorlbl->text(), QStringLiteral("2,500"));
    EXPECT_EQ(v->minorlbl->text(), QStringLiteral("2,500"));
    EXPECT_FALSE(v->HasUnsavedChanges());
    // Typing into a cell changes nothing.
    v->MSHFlexGrid1->setFocus();
    v->MSHFlexGrid1->setRow(1);
    v->MSHFlexGrid1->setCol(Desc);
    press(Qt::Key_X);
    EXPECT_FALSE(v->MSHFlexGrid1->isEditing());
    EXPECT_FALSE(v->HasUnsavedChanges());
    // A row without detail or centre says so in the frame.
    EXPECT_EQ(v->DetailLabel->text(), QStringLiteral(" حساب تفصيلي : ندارد"));

    v->cmdNext->click();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(v->MasterID, b.id.toLongLong());
    EXPECT_EQ(v->lblStatus->text(), QStringLiteral("سند 2"));
    EXPECT_EQ(v->Description->toPlainText(), QString());
    EXPECT_EQ(v->Text2->text(), QString());
    EXPECT_EQ(v->Issueman->BoundText(), QStringLiteral("2"));
    EXPECT_EQ(agents(*v), (QStringList{"10101", "40101"}));
}

// The optional columns follow the column setting at every load; before the column dialog has been
// used the setting is empty and all of them are shown.
TEST_P(VoucherViewerWindowTest, ColumnSettingHidesOptionalColumnsAtLoad) {
    const VoucherDbTest::Saved a = stored(1, QStringLiteral("050105"));
    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    const QList<int> optional{Currency, CurrencyAmount, DebitQty, CreditQty, FollowDate, FollowNo};
    const QList<QPair<QString, QList<int>>> cases{
        {QString(), {}},
        {QStringLiteral("10111"), {DebitQty, CreditQty}},
        {QStringLiteral("11110"), {FollowNo}},
        {QStringLiteral("00000"), {Currency, CurrencyAmount, DebitQty, CreditQty, FollowDate, FollowNo}},
    };
    for (const auto& [setting, hidden] : cases) {
        SCOPED_TRACE(setting.toStdString());
        gDetailColumnSetting = setting;
        frmAccountdetailv* v = view(*browse, a.id);
        ASSERT_NE(v, nullptr);
        for (int col : optional)
            EXPECT_EQ(v->MSHFlexGrid1->ColHidden(col), hidden.contains(col)) << col;
        EXPECT_TRUE(v->MSHFlexGrid1->ColHidden(PayOrder));
    }
}

// Vouchers the server may not change: the save asked for on navigation is refused with the
// message, nothing of it is written, and the viewer stays on the voucher with its changes.
TEST_P(VoucherViewerWindowTest, RefusedSaveShowsWhyAndStaysOnTheVoucher) {
    // The accountant's own final and reviewed vouchers, the third user's ungranted one, and his own
    // plain one under a blocking date and then in a closed year.
    const VoucherDbTest::Saved final2 = stored(2, QStringLiteral("050104"));
    const VoucherDbTest::Saved reviewed = stored(2, QStringLiteral("050105"));
    const VoucherDbTest::Saved foreign = stored(3, QStringLiteral("050107"));
    const VoucherDbTest::Saved plain = stored(2, QStringLiteral("050108"));
    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 9 WHERE Uniqueid = ?"), {final2.id});
    db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1, IN_date = '050110' WHERE Uniqueid = ?"),
                {reviewed.id});
    struct Case {
        const char* what;
        VoucherDbTest::Saved voucher;
        QString setUp;
        QString message;
    };
    const QList<Case> cases{
        {"final", final2, QString(), kNotEditable},
        {"reviewed", reviewed, QString(), kNotEditable},
        {"another user's, not granted", foreign, QString(), kNotEditable},
        {"before the blocking date", plain,
         QStringLiteral(
             "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue) VALUES ('blockdate', '050201')"),
         kDateRefused},
        {"closed year", plain, QStringLiteral("UPDATE FinantialYear SET YearOff = 1 WHERE YearValue = 1405"),
         kDateRefused},
    };
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->Execute(QStringLiteral("DELETE FROM Preferences WHERE PreferenceKey = 'blockdate'"));
        if (!c.setUp.isEmpty()) {
            ASSERT_TRUE(db->Execute(c.setUp)) << db->FirstErrorText().toStdString();
        }
        boxes->script().shown.clear();
        frmAccountdetailv* v = view(*browse, c.voucher.id);
        ASSERT_NE(v, nullptr);
        const QString rowIds = v->MSHFlexGrid1->TextMatrix(1, RowId) + v->MSHFlexGrid1->TextMatrix(2, RowId);
        // A blank row inserted below the first renumbers, and so marks, the stored second row.
        gridKey(*v, 1, Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_EQ(v->MSHFlexGrid1->DataRows(), 3);
        ASSERT_TRUE(v->HasUnsavedChanges());

        boxes->answer(mb::Yes);
        v->cmdNext->click();
        EXPECT_EQ(boxTexts(), (QStringList{kSaveQuestion, c.message}));
        EXPECT_EQ(v->MasterID, c.voucher.id.toLongLong());
        EXPECT_EQ(browse->mastergrid->Row(), rowOf(*browse, c.voucher.id));
        EXPECT_EQ(v->MSHFlexGrid1->DataRows(), 3);
        EXPECT_TRUE(v->HasUnsavedChanges());
        EXPECT_EQ(rowIds, v->MSHFlexGrid1->TextMatrix(1, RowId) + v->MSHFlexGrid1->TextMatrix(3, RowId));
        EXPECT_EQ(v->windowTitle(), QStringLiteral("اطلاعات سند"));
        EXPECT_EQ(
            count(QStringLiteral("SELECT editenum FROM AccountMaster WHERE Uniqueid = ?"), {c.voucher.id}),
            0);
        EXPECT_EQ(count(QStringLiteral("SELECT MAX(ACC_DOC_ROW) FROM AccountDetail WHERE masterid = ?"),
                        {c.voucher.id}),
                  2);
        EXPECT_EQ(updates(), 0);
    }
}

// Removing stored rows and moving on asks; Cancel keeps everything, Yes deletes the rows, updates
// the head as the current user and moves on; a later No moves on without writing.
TEST_P(VoucherViewerWindowTest, SaveOnNavigationWritesTheChangesThenMovesOn) {
    const VoucherDbTest::Saved a = stored(2, QStringLiteral("050105"),
                                          {{QStringLiteral("10101--"), 1000, 0},
                                           {QStringLiteral("40101--"), 0, 1000},
                                           {QStringLiteral("10101--"), 500, 0},
                                           {QStringLiteral("40101--"), 0, 500}});
    const VoucherDbTest::Saved b = stored(2, QStringLiteral("050106"));
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    frmAccountdetailv* v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    const QString third = v->MSHFlexGrid1->TextMatrix(3, RowId);
    gridKey(*v, 4, Qt::Key_Delete, Qt::ControlModifier);
    gridKey(*v, 3, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(v->DeletedRowsID->count(), 2);
    EXPECT_TRUE(v->DataChanged);
    EXPECT_EQ(v->majorlbl->text(), QStringLiteral("1,000"));

    boxes->answer(mb::Cancel);
    v->cmdLast->click();
    EXPECT_EQ(boxTexts(), QStringList{kSaveQuestion});
    EXPECT_EQ(v->MasterID, a.id.toLongLong());
    EXPECT_EQ(v->MSHFlexGrid1->DataRows(), 2);
    EXPECT_EQ(rowsOf(a.id), 4);

    boxes->answer(mb::Yes);
    v->cmdNext->click();
    ASSERT_EQ(boxes->shown().size(), 3) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(boxTexts().at(2), QStringLiteral(" سند موقت  ") + a.number + QStringLiteral(" ذخيره شد "));
    EXPECT_EQ(rowsOf(a.id), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE Uniqueid = ?"), {third}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT editenum FROM AccountMaster WHERE Uniqueid = ?"), {a.id}), 1);
    EXPECT_EQ(updates(), 1);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("يادداشت"));
    EXPECT_EQ(v->MasterID, b.id.toLongLong());
    EXPECT_EQ(v->lblStatus->text(), QStringLiteral("سند 2"));
    EXPECT_EQ(v->DeletedRowsID->count(), 0);

    gridKey(*v, 2, Qt::Key_Delete, Qt::ControlModifier);
    boxes->answer(mb::No);
    v->cmdFirst->click();
    EXPECT_EQ(boxes->shown().size(), 4);
    EXPECT_EQ(v->MasterID, a.id.toLongLong());
    EXPECT_EQ(rowsOf(b.id), 2);
}

// Without add and edit on the voucher list the viewer neither asks nor saves: it just moves on.
TEST_P(VoucherViewerWindowTest, UserWithoutAddAndEditNavigatesWithoutAQuestion) {
    revokeVoucherEdit();
    const VoucherDbTest::Saved a = stored(2, QStringLiteral("050105"));
    const VoucherDbTest::Saved b = stored(2, QStringLiteral("050106"));
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    ASSERT_TRUE(HasAccessRight(QStringLiteral("mnu22"), rights::Add));
    ASSERT_FALSE(HasAccessRight(QStringLiteral("mnu22"), rights::Edit));
    frmAccountdetailv* v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    gridKey(*v, 2, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_TRUE(v->HasUnsavedChanges());
    v->cmdNext->click();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(v->MasterID, b.id.toLongLong());
    EXPECT_EQ(rowsOf(a.id), 2);
    EXPECT_EQ(updates(), 0);
}

// The browsing list is read a page at a time: the viewer's moves over it reach its last voucher
// and step back from there.
TEST_P(VoucherViewerWindowTest, MovesReachTheBrowsingListsRowsBeyondItsFirstPage) {
    const SmallListPages pages(2);
    QList<VoucherDbTest::Saved> five;
    for (int day = 1; day <= 5; ++day)
        five << stored(day % 2 ? 1 : 2, QStringLiteral("05020") + QString::number(day));
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    FlexGrid* g = browse->mastergrid;
    showTwoRows(*g);
    browse->Refresh_c->click();
    ASSERT_EQ(g->DataRows(), 5);
    ASSERT_EQ(g->LoadedRows(), 3);
    g->setFocus();
    press(Qt::Key_E, Qt::ControlModifier);
    frmAccountdetailv* v = frmAccountdetailv::instance();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->MasterID, five[0].id.toLongLong());

    v->cmdLast->click();
    EXPECT_EQ(v->MasterID, five[4].id.toLongLong());
    EXPECT_EQ(v->lblStatus->text(), QStringLiteral("سند 5"));
    v->cmdPrevious->click();
    EXPECT_EQ(v->MasterID, five[3].id.toLongLong());
    EXPECT_EQ(g->Row(), 4);
}

// A row that came from another voucher with that voucher's ids is stored as a new row of this
// one; the other voucher's row stays as it was.
TEST_P(VoucherViewerWindowTest, RowOfAnotherVoucherIsInsertedAsNew) {
    const VoucherDbTest::Saved a = stored(1, QStringLiteral("050105"));
    const VoucherDbTest::Saved other = stored(1, QStringLiteral("050106"));
    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    // The other voucher's two rows, as a paste brings them.
    frmAccountdetailv* v = view(*browse, other.id);
    ASSERT_NE(v, nullptr);
    const QStringList first = v->MSHFlexGrid1->RowTexts(1), second = v->MSHFlexGrid1->RowTexts(2);
    v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    gridKey(*v, 2, Qt::Key_Insert, Qt::ControlModifier);
    gridKey(*v, 3, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(v->MSHFlexGrid1->DataRows(), 4);
    for (int r : {3, 4}) {
        QStringList cells = r == 3 ? first : second;
        cells[Counter] = QString::number(r);
        cells[Changed] = QStringLiteral("1");
        v->MSHFlexGrid1->setRowTexts(r, cells);
    }
    boxes->answer(mb::Yes);
    v->cmdNext->click();
    ASSERT_EQ(boxes->shown().size(), 2) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(boxTexts().at(1), QStringLiteral(" سند موقت  ") + a.number + QStringLiteral(" ذخيره شد "));
    EXPECT_EQ(rowsOf(a.id), 4);
    EXPECT_EQ(rowsOf(other.id), 2);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE Uniqueid IN (?, ?) AND masterid = ?"),
              {first.value(RowId), second.value(RowId), other.id}),
        2);
}

// The viewer's own keys: G goes to a row by its index, F4 exchanges the amounts and marks the row,
// Enter from a subsidiary that takes no detail lands on the description.
TEST_P(VoucherViewerWindowTest, GridKeys) {
    const VoucherDbTest::Saved a = stored(1, QStringLiteral("050105"),
                                          {{QStringLiteral("10101--"), 1000, 0},
                                           {QStringLiteral("40101--"), 0, 1000},
                                           {QStringLiteral("10101--"), 500, 0},
                                           {QStringLiteral("40101--"), 0, 500}});
    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    frmAccountdetailv* v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    FlexGrid* g = v->MSHFlexGrid1;
    setModalRunner([](QDialog& d) {
        auto* input = qobject_cast<QInputDialog*>(&d);
        if (!input) return 0;
        EXPECT_EQ(input->windowTitle(), QStringLiteral("حركت به خط"));
        input->setTextValue(QStringLiteral("3"));
        return int(QDialog::Accepted);
    });
    gridKey(*v, 1, Qt::Key_G);
    EXPECT_EQ(g->Row(), 3);

    gridKey(*v, 3, Qt::Key_F4);
    EXPECT_EQ(g->TextMatrix(3, Credit), QStringLiteral("500"));
    EXPECT_EQ(g->TextMatrix(3, Changed), QStringLiteral("1"));
    EXPECT_EQ(g->CellBackColor(3, Counter), QColor(192, 192, 255));
    EXPECT_EQ(v->minorlbl->text(), QStringLiteral("2,000"));

    g->setCol(Agent);
    gridKey(*v, 2, Qt::Key_Return);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), Desc);
    EXPECT_EQ(g->CellBackColor(2, Desc), QColor(255, 224, 192));
}

// A row naming a payment order that the payment orders do not hold is announced and still saved;
// a known order passes without a word.
TEST_P(VoucherViewerWindowTest, UnknownPaymentOrderIsAnnouncedAndTheRowStillSent) {
    // The payment orders come from the treasury's view; one known order stands in for it here.
    ASSERT_TRUE(db->Execute(QStringLiteral("DROP VIEW viewCorpPayments")))
        << db->FirstErrorText().toStdString();
    ASSERT_TRUE(
        db->Execute(QStringLiteral("CREATE VIEW viewCorpPayments AS SELECT CAST('77' AS VARCHAR(20)) AS "
                                   "Paynumber, CAST('5' AS VARCHAR(20)) AS Paycode")))
        << db->FirstErrorText().toStdString();
    const VoucherDbTest::Saved a = stored(2, QStringLiteral("050105"));
    const VoucherDbTest::Saved b = stored(2, QStringLiteral("050106"));
    frmAccountMasterV1* browse = openBrowse(2);
    ASSERT_NE(browse, nullptr);
    frmAccountdetailv* v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    // As a paste brings them: the first row names a known order, the second an unknown one.
    v->MSHFlexGrid1->setTextMatrix(1, PayOrder, QStringLiteral("77"));
    v->MSHFlexGrid1->setTextMatrix(2, PayOrder, QStringLiteral("78"));
    v->MSHFlexGrid1->setTextMatrix(2, Desc, QStringLiteral("x"));
    boxes->answer(mb::Yes);
    v->cmdNext->click();
    EXPECT_EQ(boxTexts(),
              (QStringList{kSaveQuestion, QStringLiteral("چنين برگه درخواست صدور چكي وجود ندارد."),
                           QStringLiteral(" سند موقت  ") + a.number + QStringLiteral(" ذخيره شد ")}));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ? AND Description = 'x'"),
              {a.id}),
        1);
    EXPECT_EQ(v->MasterID, b.id.toLongLong());
}

// F7 adds the row's description to the general descriptions, private to the user, only for a user
// whom the description window lets save one; F8 opens that window and comes back to the
// description cell.
TEST_P(VoucherViewerWindowTest, GeneralDescriptionKeys) {
    struct Case {
        const char* what;
        bool granted;
    };
    for (const Case c : {Case{"without the description rights", false}, Case{"with them", true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        grantDescriptions(c.granted);
        const VoucherDbTest::Saved a = stored(2, QStringLiteral("050105"));
        db->Execute(QStringLiteral("UPDATE AccountDetail SET Description = 'حمل بار' WHERE masterid = ?"),
                    {a.id});
        frmAccountMasterV1* browse = openBrowse(2);
        ASSERT_NE(browse, nullptr);
        frmAccountdetailv* v = view(*browse, a.id);
        ASSERT_NE(v, nullptr);
        gridKey(*v, 1, Qt::Key_F7);
        const int stored =
            count(QStringLiteral("SELECT COUNT(*) FROM GeneralDescription WHERE Descript = ? AND "
                                 "UserID = 2 AND PublicDesc = 0"),
                  {QStringLiteral("حمل بار")});
        if (c.granted) {
            EXPECT_EQ(stored, 1);
            EXPECT_EQ(boxTexts(),
                      QStringList{QStringLiteral("متن 'حمل بار' به فهرست شرح هاي عمومي اضافه شد.")});
        } else {
            EXPECT_EQ(stored, 0);
            EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
        }
        v->MSHFlexGrid1->setCol(Debit);
        gridKey(*v, 2, Qt::Key_F8);
        EXPECT_EQ(modalsShown, QStringList{QStringLiteral("frmGeneralDescription")});
        EXPECT_EQ(QApplication::focusWidget(), v->MSHFlexGrid1);
        EXPECT_EQ(v->MSHFlexGrid1->Col(), Desc);
        EXPECT_FALSE(v->HasUnsavedChanges());
    }
}

// Rows copied in the viewer with Ctrl+C from another voucher, or a made-up whole grid line that
// carries the other voucher's ids and cleared flags, pasted into blank rows of this voucher: they
// are new rows, checked against the chart (flags and descriptions set again), and the save on
// navigation stores them in this voucher, leaving the other one as it was.
TEST_P(VoucherViewerWindowTest, PastedRowsOfAnotherVoucherAreSavedAsNewRows) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool madeUp;
    };
    const QList<Case> cases{{"copied, Ctrl+V", Qt::Key_V, Qt::ControlModifier, false},
                            {"made up, Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, true}};
    frmAccountMasterV1* browse = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VoucherDbTest::Saved a = stored(2, QStringLiteral("050105"));
        const VoucherDbTest::Saved other = stored(2, QStringLiteral("050106"));
        if (!browse) {
            browse = openBrowse(2);
            ASSERT_NE(browse, nullptr);
        } else {
            browse->Refresh_c->click();
        }
        const QList<QVariantList> otherBefore = storedRows(other.id);

        frmAccountdetailv* v = view(*browse, other.id);
        ASSERT_NE(v, nullptr);
        FlexGrid* g = v->MSHFlexGrid1;
        QApplication::clipboard()->clear();
        if (c.madeUp) {
            QStringList lines;
            for (int r = g->FixedRows(); r < g->Rows(); ++r) {
                QStringList cells = g->RowTexts(r);
                for (int f = HasDetail; f <= HasQuantity; ++f)
                    cells[f] = QStringLiteral("0");
                cells[Changed] = QStringLiteral("1");
                lines << cells.join(QLatin1Char('\t'));
            }
            QApplication::clipboard()->setText(lines.join(QLatin1Char('\r')));
        } else {
            g->setFocus();
            g->select(g->FixedRows(), 0, g->Rows() - 1, g->Cols() - 1);
            press(Qt::Key_C, Qt::ControlModifier);
            ASSERT_FALSE(QApplication::clipboard()->text().isEmpty());
        }

        v = view(*browse, a.id);
        ASSERT_NE(v, nullptr);
        // Two blank rows above the second (Ctrl+Q copies nothing, unlike Ctrl+Insert).
        gridKey(*v, 2, Qt::Key_Q, Qt::ControlModifier);
        gridKey(*v, 2, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(g->DataRows(), 4);
        g->setCol(Agent);
        press(c.key, c.mods);
        ASSERT_EQ(g->DataRows(), 4);
        EXPECT_EQ(g->TextMatrix(4, Counter), QStringLiteral("4"));
        for (int r : {2, 3}) {
            SCOPED_TRACE(r);
            EXPECT_EQ(g->TextMatrix(r, RowId), QString());
            EXPECT_EQ(g->TextMatrix(r, Changed), QStringLiteral("1"));
            EXPECT_EQ(g->CellBackColor(r, Counter), QColor(255, 192, 255));
            EXPECT_FALSE(g->TextMatrix(r, AgentDesc).isEmpty());
        }
        EXPECT_EQ(g->TextMatrix(2, Agent), QStringLiteral("10101"));
        EXPECT_EQ(g->TextMatrix(3, Credit), QStringLiteral("2500"));
        // The flags come from the chart again, as for the stored rows of the same subsidiaries.
        for (int f = HasDetail; f <= HasQuantity; ++f) {
            EXPECT_EQ(g->TextMatrix(2, f), g->TextMatrix(1, f)) << f;
            EXPECT_EQ(g->TextMatrix(3, f), g->TextMatrix(4, f)) << f;
        }
        EXPECT_EQ(v->majorlbl->text(), QStringLiteral("5,000"));
        EXPECT_EQ(Frmerrn::instance(), nullptr);

        boxes->script().shown.clear();
        boxes->answer(mb::Yes);
        v->cmdNext->click();
        ASSERT_EQ(boxes->shown().size(), 2) << boxTexts().join(" | ").toStdString();
        EXPECT_EQ(boxTexts().at(1), QStringLiteral(" سند موقت  ") + a.number + QStringLiteral(" ذخيره شد "));
        EXPECT_NE(v->MasterID, a.id.toLongLong());
        EXPECT_EQ(rowsOf(a.id), 4);
        EXPECT_EQ(
            count(QStringLiteral("SELECT SUM(Credit_Amount) FROM AccountDetail WHERE masterid = ?"), {a.id}),
            5000 * Money::kScale);
        EXPECT_EQ(storedRows(other.id), otherBefore);
    }
}

// Each row the viewer's save sends carries its payment order's code in the last position (5 for
// the known order, -1 with the message for an unknown one, 0 for none), stored and new rows alike;
// the head's update names the current user in position 5. The server takes no notice of these
// positions, so the procedures are watched as they are called.
TEST_P(VoucherViewerWindowTest, PaymentCodesAndTheCurrentUserReachTheProcedures) {
    ASSERT_TRUE(db->Execute(QStringLiteral("DROP VIEW viewCorpPayments")))
        << db->FirstErrorText().toStdString();
    ASSERT_TRUE(
        db->Execute(QStringLiteral("CREATE VIEW viewCorpPayments AS SELECT CAST('77' AS VARCHAR(20)) AS "
                                   "Paynumber, CAST('5' AS VARCHAR(20)) AS Paycode")))
        << db->FirstErrorText().toStdString();
    // The accountant's voucher, saved by the administrator.
    const VoucherDbTest::Saved a = stored(2, QStringLiteral("050105"),
                                          {{QStringLiteral("10101--"), 1000, 0},
                                           {QStringLiteral("40101--"), 0, 1000},
                                           {QStringLiteral("10101--"), 500, 0},
                                           {QStringLiteral("40101--"), 0, 500}});
    stored(2, QStringLiteral("050106"));
    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    frmAccountdetailv* v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    FlexGrid* g = v->MSHFlexGrid1;
    g->setTextMatrix(1, PayOrder, QStringLiteral("77"));
    g->setTextMatrix(2, PayOrder, QStringLiteral("78"));
    g->setTextMatrix(3, Desc, QStringLiteral("بي دستور"));
    // Two new rows, copies of the first two (Ctrl+D remembers a row, Ctrl+R copies it as new).
    gridKey(*v, 1, Qt::Key_D, Qt::ControlModifier);
    gridKey(*v, 4, Qt::Key_Insert, Qt::ControlModifier);
    gridKey(*v, 5, Qt::Key_R, Qt::ControlModifier);
    gridKey(*v, 2, Qt::Key_D, Qt::ControlModifier);
    gridKey(*v, 5, Qt::Key_Insert, Qt::ControlModifier);
    gridKey(*v, 6, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(g->DataRows(), 6);
    ASSERT_TRUE(g->TextMatrix(6, RowId).isEmpty());

    ProcedureSpy head(QStringLiteral("Update_AccountMaster"));
    ProcedureSpy updates(QStringLiteral("UPdate_AccountDetail1"));
    ProcedureSpy inserts(QStringLiteral("Insert_accountDetail1"));
    boxes->answer(mb::Yes);
    v->cmdNext->click();
    const QString unknown = QStringLiteral("چنين برگه درخواست صدور چكي وجود ندارد.");
    EXPECT_EQ(boxTexts(),
              (QStringList{kSaveQuestion, unknown, unknown,
                           QStringLiteral(" سند موقت  ") + a.number + QStringLiteral(" ذخيره شد ")}));
    ASSERT_EQ(head.calls.size(), 1);
    EXPECT_EQ(head.at(5).first().toInt(), 1);
    EXPECT_EQ(head.at(3).first().toInt(), 2);
    EXPECT_EQ(ints(updates.at(15)), (QList<int>{5, -1, 0}));
    EXPECT_EQ(ints(inserts.at(17)), (QList<int>{5, -1}));
    EXPECT_EQ(rowsOf(a.id), 6);
}

// Report prints the voucher shown in rptMDocIns, whatever the settings name; Ctrl+P outside the grid
// does the same; without a temporary number nothing is printed.
TEST_P(VoucherViewerWindowTest, ReportPrintsTheVoucherInRptMDocIns) {
    db->Execute(QStringLiteral(
        "INSERT INTO Preferences (PreferenceKey, PrefVarCharValue) VALUES ('SanadRepType', '1')"));
    const VoucherDbTest::Saved a = stored(1, QStringLiteral("050105"));
    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    frmAccountdetailv* v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Report->isEnabled());
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+P" : "Report");
        if (byKey) {
            v->cmdNext->setFocus();
            press(Qt::Key_P, Qt::ControlModifier);
        } else {
            v->Report->click();
        }
        EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
        report::ReportViewer* p = preview();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->report().name, QStringLiteral("rptMDocIns"));
        EXPECT_EQ(printed(p, QStringLiteral("Field19")), QStringList{a.number});
        closePreviews();
    }
    v->temp_doc_no->clear();
    v->Report->click();
    EXPECT_EQ(preview(), nullptr);
}

// Ctrl+Enter in the grid opens the account-chain dialog on the current row: the chosen codes land
// in the row, which is checked and marked changed, and the description cell becomes current with
// the focus back in the grid. The save on navigation stores the new subsidiary.
TEST_P(VoucherViewerWindowTest, CtrlEnterWritesTheChosenChainIntoTheRow) {
    const VoucherDbTest::Saved a =
        stored(1, QStringLiteral("050105"),
               {{QStringLiteral("40101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2500}});
    stored(1, QStringLiteral("050106"));
    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    frmAccountdetailv* v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    FlexGrid* g = v->MSHFlexGrid1;
    ChainCodes chosen;
    int dialogs = 0;
    setModalRunner([&](QDialog& d) {
        auto* chain = qobject_cast<frmRelations*>(&d);
        if (!chain) return 0;
        ++dialogs;
        d.show();
        QApplication::setActiveWindow(&d);
        // The first line of every list on the way, then OK.
        for (int step = 0; step < 7; ++step) {
            auto* list = qobject_cast<FlexGrid*>(d.focusWidget());
            if (!list || list->DataRows() == 0) break;
            QTest::keyClick(list, Qt::Key_Return);
        }
        chosen = chain->lists().codes();
        chain->ok_c->click();
        return d.result();
    });
    g->setCol(Debit);
    gridKey(*v, 1, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(dialogs, 1);
    ASSERT_FALSE(chosen.agent.isEmpty());
    ASSERT_NE(chosen.agent, QStringLiteral("40101"));
    EXPECT_EQ(g->TextMatrix(1, Agent), chosen.agent);
    EXPECT_EQ(g->TextMatrix(1, Detail), chosen.detail);
    EXPECT_EQ(g->TextMatrix(1, Cost), chosen.cost);
    EXPECT_EQ(g->TextMatrix(1, Changed), QStringLiteral("1"));
    EXPECT_FALSE(g->TextMatrix(1, AgentDesc).isEmpty());
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), Desc);
    // The grid has the focus back and the next key is not lost: Enter goes on to the debit.
    ASSERT_EQ(QApplication::focusWidget(), g);
    press(Qt::Key_Return);
    EXPECT_EQ(g->Col(), Debit);

    boxes->answer(mb::Yes);
    v->cmdNext->click();
    ASSERT_EQ(boxes->shown().size(), 2) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT LedgerCode FROM AccountDetail WHERE masterid = ? AND "
                                        "ACC_DOC_ROW = 1"),
                         {a.id})
                  .toString(),
              chosen.agent);
}

// adjust_c opens the column dialog on the viewer's grid; its choice hides the columns at once.
TEST_P(VoucherViewerWindowTest, ColumnDialogSetsTheViewersColumns) {
    const VoucherDbTest::Saved a = stored(1, QStringLiteral("050105"));
    frmAccountMasterV1* browse = openBrowse(1);
    ASSERT_NE(browse, nullptr);
    frmAccountdetailv* v = view(*browse, a.id);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->adjust_c->isEnabled());
    setModalRunner([](QDialog& d) {
        auto* dialog = qobject_cast<adjust*>(&d);
        if (!dialog) return 0;
        dialog->Check1->setChecked(false);
        dialog->ok_c->click();
        return d.result();
    });
    v->adjust_c->click();
    EXPECT_EQ(gDetailColumnSetting, QStringLiteral("01111"));
    EXPECT_TRUE(v->MSHFlexGrid1->ColHidden(Currency));
    EXPECT_TRUE(v->MSHFlexGrid1->ColHidden(CurrencyAmount));
    EXPECT_FALSE(v->MSHFlexGrid1->ColHidden(DebitQty));
}

DAFTAR_ENGINES(VoucherViewerWindowTest);

} // namespace
