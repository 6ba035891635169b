#include "chart/pickers/frmMDscDlg.h"
#include "tests/support/TestSession.h"
#include "tests/vouchers/VoucherEditorCommandsFixture.h"
#include "tools/Admin.h"

#include <QCheckBox>
#include <QPointer>

using namespace vouchers::rows;

namespace {

// The demo company, logged in through the login window, with the voucher list open and the
// editor reached from it only by keys.
class VoucherEditorWindowTest : public EditorCommandsTest {
protected:
    void SetUp() override {
        EditorCommandsTest::SetUp();
        modal = [this](QDialog& d) {
            if (auto* picker = qobject_cast<frmMDscDlg*>(&d)) {
                picker->SelectedDsc = pickedDescription;
                return 1;
            }
            return 0;
        };
    }

    struct Cell {
        int row, col;
        bool operator==(const Cell&) const = default;
    };
    static Cell at(const frmAccountDetail& e) { return {e.MSHFlexGrid1->Row(), e.MSHFlexGrid1->Col()}; }

    // Types the four rows of the scenario and checks that Enter walks the cells each row needs.
    void enterFourRows(frmAccountDetail& e) {
        // Cash: no detail, no centre: code, description, debit, next row.
        type(QStringLiteral("10101"));
        press(Qt::Key_Return);
        EXPECT_EQ(at(e), (Cell{1, Desc}));
        press(Qt::Key_Return);
        EXPECT_EQ(at(e), (Cell{1, Debit}));
        type(QStringLiteral("1000"));
        press(Qt::Key_Return);
        EXPECT_EQ(at(e), (Cell{2, Agent}));
        // Receivables take a detail and follow-up: code, detail, description, debit, follow-up
        // date and number, next row.
        type(QStringLiteral("10201"));
        press(Qt::Key_Return);
        EXPECT_EQ(at(e), (Cell{2, Detail}));
        type(QStringLiteral("0101"));
        press(Qt::Key_Return);
        EXPECT_EQ(at(e), (Cell{2, Desc}));
        press(Qt::Key_Return);
        type(QStringLiteral("500"));
        press(Qt::Key_Return);
        EXPECT_EQ(at(e), (Cell{2, FollowDate}));
        press(Qt::Key_Return);
        EXPECT_EQ(at(e), (Cell{2, FollowNo}));
        press(Qt::Key_Return);
        EXPECT_EQ(at(e), (Cell{3, Agent}));
        // Capital and buildings on the credit side: an empty debit moves on to the credit.
        for (const char* code : {"40101", "20101"}) {
            const int row = e.MSHFlexGrid1->Row();
            type(QString::fromLatin1(code));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            EXPECT_EQ(at(e), (Cell{row, Debit}));
            press(Qt::Key_Return);
            EXPECT_EQ(at(e), (Cell{row, Credit}));
            type(QString::fromLatin1(code) == QLatin1String("40101") ? QStringLiteral("1200")
                                                                     : QStringLiteral("300"));
            press(Qt::Key_Return);
            EXPECT_EQ(at(e), (Cell{row + 1, Agent}));
        }
    }

    // A balanced voucher stored the way the editor stores it, by its owner.
    VoucherDbTest::Saved stored(qint64 owner, const QString& date) {
        return storeVoucher(owner, 1405, date,
                            {{QStringLiteral("10101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2500}});
    }
    int vouchersStored() { return count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster")); }

    QString pickedDescription;
};

// Keys of a Persian keyboard and Arabic-Indic digits: each arrives with its own character.
void typeDigits(const QString& text) {
    for (QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
        QApplication::processEvents();
    }
}

TEST_P(VoucherEditorWindowTest, AmountsTypedInPersianOrArabicIndicDigitsAreTheSameAmounts) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    typeDate(*e, yy() + QStringLiteral("0315"));
    tabIntoGrid(*e);
    FlexGrid* g = e->MSHFlexGrid1;
    for (const QString& digits : {QStringLiteral("۱۲۵۰"), QStringLiteral("١٢٥٠")}) {
        const int row = g->Row();
        type(QStringLiteral("10101"));
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        if (row == 2) press(Qt::Key_Return); // the second row's credit
        typeDigits(digits);
        press(Qt::Key_Return);
        EXPECT_EQ(at(*e), (Cell{row + 1, Agent}));
    }
    EXPECT_EQ(g->TextMatrix(1, Debit), QStringLiteral("1250"));
    EXPECT_EQ(g->TextMatrix(2, Credit), QStringLiteral("1250"));
    EXPECT_EQ(e->majorlbl->text(), QStringLiteral("1,250"));
    EXPECT_EQ(e->minorlbl->text(), QStringLiteral("1,250"));
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    press(Qt::Key_Tab);
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_TRUE(boxTexts().first().contains(QStringLiteral("صادر شد"))) << boxTexts().first().toStdString();
    EXPECT_EQ(
        Money::fromColumn(db->Scalar(
            QStringLiteral("SELECT SUM(Debit_Amount) FROM AccountDetail WHERE masterid = ?"), {e->MasterID})),
        Money::fromRials(1250));
}

// Enter after the credit of the grid's last row appends a row and goes on in it: no other row is
// marked changed, and the next code typed lands in the new row.
TEST_P(VoucherEditorWindowTest, EnterAtTheEndOfTheLastRowGoesOnInTheAppendedRow) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    typeDate(*e, yy() + QStringLiteral("0315"));
    tabIntoGrid(*e);
    FlexGrid* g = e->MSHFlexGrid1;
    const int last = g->Rows() - 1;
    g->setRow(last);
    g->setCol(Agent);
    type(QStringLiteral("10101"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return); // an empty debit moves on to the credit
    type(QStringLiteral("500"));
    press(Qt::Key_Return);
    ASSERT_EQ(g->Rows(), last + 2);
    EXPECT_EQ(at(*e), (Cell{last + 1, Agent}));
    QList<int> changed;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, Changed) == QLatin1String("1")) changed << r;
    EXPECT_EQ(changed, (QList<int>{last, last + 1}));
    type(QStringLiteral("10101"));
    press(Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(last + 1, Agent), QStringLiteral("10101"));
    EXPECT_EQ(g->TextMatrix(2, Agent), QString());
}

// A second-level subsidiary is typed whole into its cell (the cell is as long as the location's
// codes) and saved with its cost centre.
TEST_P(VoucherEditorWindowTest, SecondLevelSubsidiaryIsTypedWhole) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    typeDate(*e, yy() + QStringLiteral("0315"));
    tabIntoGrid(*e);
    FlexGrid* g = e->MSHFlexGrid1;
    type(QStringLiteral("6010101"));
    press(Qt::Key_Return);
    EXPECT_EQ(at(*e), (Cell{1, Cost}));
    type(QStringLiteral("0101"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type(QStringLiteral("2500"));
    press(Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, Agent), QStringLiteral("6010101"));
    type(QStringLiteral("10101"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type(QStringLiteral("2500"));
    press(Qt::Key_Return);
    ASSERT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    press(Qt::Key_Tab);
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_TRUE(boxTexts().first().contains(QStringLiteral("صادر شد"))) << boxTexts().first().toStdString();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT COUNT(*) FROM doc WHERE MASTERID = ? AND AgentCode = "
                                        "'6010101' AND CostCode = '0101'"),
                         {e->MasterID})
                  .toInt(),
              1);
}

// From the head's last boxes Tab and Enter go straight into the rows grid.
TEST_P(VoucherEditorWindowTest, TabAndEnterGoFromTheHeadIntoTheGrid) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        e->Description->setFocus(Qt::TabFocusReason);
        press(key);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(e->Note));
        press(key);
        EXPECT_EQ(QApplication::focusWidget(), e->MSHFlexGrid1);
    }
}

// Boxes that take the focus while they are open and give it back as they close, as real ones do.
class FocusTakingBoxes : public mb::Service {
public:
    int show(const mb::Request& request, QWidget*) override {
        shown << request.text;
        QPointer<QWidget> before = QApplication::focusWidget();
        QWidget box;
        auto* button = new QLineEdit(&box);
        box.show();
        box.activateWindow();
        button->setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents();
        box.hide();
        if (before) {
            before->window()->activateWindow();
            before->setFocus(Qt::ActiveWindowFocusReason);
        }
        QApplication::processEvents();
        return request.defaultAnswer();
    }
    QStringList shown;
};

// A date of another year is refused with its word; the date typed again after it is taken whole.
TEST_P(VoucherEditorWindowTest, ADateRetypedAfterTheOtherYearWordIsTakenWhole) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    auto* real = new FocusTakingBoxes;
    std::unique_ptr<mb::Service> scripted = mb::install(std::unique_ptr<mb::Service>(real));
    const QString otherYear = QString::number((yy().toInt() + 99) % 100).rightJustified(2, QLatin1Char('0'));
    typeDate(*e, otherYear + QStringLiteral("0315"));
    ASSERT_EQ(real->shown, QStringList{QStringLiteral("تاريخ سند با سال سيستم مغاير است")});
    EXPECT_EQ(QApplication::focusWidget(), e->DocDate->dateEntry()->box(ShamsiD::DayBox));
    type(QStringLiteral("15") + QStringLiteral("03") + yy());
    press(Qt::Key_Tab);
    EXPECT_EQ(e->DocDate->text(), yy() + QStringLiteral("0315"));
    EXPECT_EQ(real->shown.size(), 1) << real->shown.join(" | ").toStdString();
    mb::install(std::move(scripted));
}

TEST_P(VoucherEditorWindowTest, NewVoucherByKeysIsSavedReopenedEditedAndDeleted) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    // The presets of a new voucher.
    EXPECT_TRUE(e->AddFlag);
    EXPECT_EQ(e->MasterID, 0);
    EXPECT_EQ(e->Syscombo->BoundText(), QStringLiteral("5"));
    EXPECT_EQ(e->Issueman->BoundText(), QStringLiteral("1"));
    EXPECT_EQ(e->MSHFlexGrid1->DataRows(), kDesignRows - 1);

    typeDate(*e, yy() + QStringLiteral("0315"));
    EXPECT_EQ(e->DocDate->text(), yy() + QStringLiteral("0315"));
    // Alt+D in the description appends the standard description chosen.
    pickedDescription = QStringLiteral("بابت حقوق");
    e->Description->setFocus();
    press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(e->Description->text(), QStringLiteral("بابت حقوق"));
    e->typecombo->setFocus();
    press(Qt::Key_Home);
    for (int i = 0; i < e->typecombo->count() && e->typecombo->BoundText() != QLatin1String("1"); ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(e->typecombo->BoundText(), QStringLiteral("1"));
    tabIntoGrid(*e);
    EXPECT_EQ(at(*e), (Cell{1, Agent}));
    enterFourRows(*e);
    EXPECT_EQ(e->majorlbl->text(), QStringLiteral("1,500"));
    EXPECT_EQ(e->minorlbl->text(), QStringLiteral("1,500"));
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    // Changed rows never stored carry the new-row colour; the current cell its own.
    EXPECT_EQ(e->MSHFlexGrid1->CellBackColor(1, Counter), QColor(255, 192, 255));
    EXPECT_EQ(e->MSHFlexGrid1->CellBackColor(5, Agent), QColor(255, 224, 192));

    press(Qt::Key_Tab); // out of the grid
    EXPECT_FALSE(e->MSHFlexGrid1->CellBackColor(5, Agent).isValid());
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(boxes->shown().size(), 1);
    const QString number = e->temp_doc_no->text();
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(boxTexts().first(), QStringLiteral(" سند موقت  ") + number + QStringLiteral(" صادر شد "));
    EXPECT_FALSE(e->AddFlag);
    const qint64 id = e->MasterID;
    EXPECT_GT(id, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {id}), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'INSERT'")), 1);

    // Closed and reopened from the list: the rows in their order.
    press(Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(frmAccountDetail::instance(), nullptr);
    list->mastergrid->setRow(list->mastergrid->FixedRows());
    e = fromList(*list, Qt::Key_E);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->MasterID, id);
    FlexGrid* g = e->MSHFlexGrid1;
    ASSERT_EQ(g->DataRows(), 4);
    QStringList codes;
    for (int r = 1; r <= 4; ++r)
        codes << g->TextMatrix(r, Agent) + QLatin1Char('/') + g->TextMatrix(r, Detail);
    EXPECT_EQ(codes, (QStringList{"10101/", "10201/0101", "40101/", "20101/"}));
    EXPECT_EQ(e->Description->text(), QStringLiteral("بابت حقوق"));
    EXPECT_EQ(e->temp_doc_no->text(), number);
    EXPECT_FALSE(e->HasUnsavedChanges());
    EXPECT_FALSE(g->CellBackColor(1, Counter).isValid());

    // One row edited: the debit of row 1 and the credit of row 3 change together.
    tabIntoGrid(*e);
    g->setRow(1);
    g->setCol(Debit);
    type(QStringLiteral("2000"));
    press(Qt::Key_Return);
    g->setRow(3);
    g->setCol(Credit);
    type(QStringLiteral("2200"));
    press(Qt::Key_Return);
    EXPECT_EQ(g->TextMatrix(1, Changed), QStringLiteral("1"));
    EXPECT_EQ(g->TextMatrix(3, Changed), QStringLiteral("1"));
    EXPECT_EQ(g->CellBackColor(1, Counter), QColor(192, 192, 255));
    // Enter from row 1 entered row 2, which marks it as the next-row step does.
    EXPECT_EQ(g->TextMatrix(2, Changed), QStringLiteral("1"));
    EXPECT_EQ(e->majorlbl->text(), QStringLiteral("2,500"));
    EXPECT_EQ(e->minorlbl->text(), QStringLiteral("2,500"));
    EXPECT_TRUE(e->HasUnsavedChanges());
    press(Qt::Key_Tab);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(boxTexts().last(), QStringLiteral(" سند موقت  ") + number + QStringLiteral(" ذخيره شد "));
    EXPECT_EQ(Money::fromColumn(db->Scalar(
                  QStringLiteral("SELECT SUM(Debit_Amount) FROM AccountDetail WHERE masterid = ?"), {id})),
              Money::fromRials(2500));

    // Deleted: asked, written with its audit row, and the editor closes.
    boxes->answer(mb::Yes);
    e->Delete_c->click();
    settle();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Uniqueid = ?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'DELETE'")), 1);
    EXPECT_EQ(frmAccountDetail::instance(), nullptr);
}

// Each refusal shows its message and writes nothing.
TEST_P(VoucherEditorWindowTest, RefusedVoucherShowsWhyAndWritesNothing) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;

    // A date of another year is cleared as soon as the date box is left.
    const QString lastYear = QString::number((gFiscalYear - 1) % 100).rightJustified(2, QLatin1Char('0'));
    typeDate(*e, lastYear + QStringLiteral("0315"));
    EXPECT_EQ(e->DocDate->text(), JalaliDateControl::kNoDate);
    ASSERT_EQ(boxTexts(), (QStringList{QStringLiteral("تاريخ سند با سال سيستم مغاير است")}));
    typeDate(*e, yy() + QStringLiteral("0315"));
    tabIntoGrid(*e);

    // A subsidiary that does not exist keeps its cell open.
    type(QStringLiteral("99999"));
    press(Qt::Key_Return);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("حساب معين نادرست است"));
    EXPECT_TRUE(g->isEditing());
    EXPECT_EQ(g->TextMatrix(1, Agent), QString());
    press(Qt::Key_Escape);

    // A detail account of another group than the subsidiary takes.
    type(QStringLiteral("10201"));
    press(Qt::Key_Return);
    ASSERT_EQ(at(*e), (Cell{1, Detail}));
    type(QStringLiteral("0001"));
    press(Qt::Key_Return);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("حساب تفصيلي با اين حساب معين ارتباط ندارد"));
    EXPECT_EQ(g->TextMatrix(1, Detail), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("0101"));
    press(Qt::Key_Return);
    ASSERT_EQ(at(*e), (Cell{1, Desc}));

    // Debit 1000 against credit 900 is not balanced.
    press(Qt::Key_Return);
    type(QStringLiteral("1000"));
    press(Qt::Key_Return);
    press(Qt::Key_Return); // follow-up date
    press(Qt::Key_Return); // follow-up number
    ASSERT_EQ(at(*e), (Cell{2, Agent}));
    type(QStringLiteral("40101"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type(QStringLiteral("900"));
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("سند تراز نيست "));
    EXPECT_TRUE(e->AddFlag);
    EXPECT_EQ(e->temp_doc_no->text(), QString());
    EXPECT_EQ(vouchersStored(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'INSERT'")), 0);
}

// A second client saved the voucher meanwhile: the save is refused and nothing of it is written.
TEST_P(VoucherEditorWindowTest, StaleRowVersionRefusesTheSave) {
    const VoucherDbTest::Saved v = stored(1, QStringLiteral("050105"));
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = editStored(*list, v);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->MasterID, v.id.toLongLong());
    {
        auto other = open();
        VoucherDbTest::logIn(*other, 1, kAdminGroupName);
        serverSession(*other).info().fiscalYear = 1405;
        ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE AccountMaster SET Description = 'other', "
                                                  "TimeStamp = TimeStamp + 1 WHERE Uniqueid = ?"),
                                   {v.id}));
    }
    tabIntoGrid(*e);
    e->MSHFlexGrid1->setRow(1);
    e->MSHFlexGrid1->setCol(Desc);
    type(QStringLiteral("x"));
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("اين سند توسط شخص ديگري ويرايش شده است "));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT Description FROM AccountMaster WHERE Uniqueid = ?"), {v.id})
                  .toString(),
              QStringLiteral("other"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ? AND "
                                   "Description = 'x'"),
                    {v.id}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'UPDATE'")), 0);
    // The failed save leaves the window as it was: still the stored voucher, still changed.
    EXPECT_EQ(e->MasterID, v.id.toLongLong());
    EXPECT_TRUE(e->HasUnsavedChanges());
}

// The administrator's voucher, which the accountant may only view: no save, no delete, and no
// question on closing.
TEST_P(VoucherEditorWindowTest, ReadOnlyVoucherOffersNoSaveOrDelete) {
    db->Execute(QStringLiteral(
        "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (2, 1, 0)"));
    const VoucherDbTest::Saved v = stored(1, QStringLiteral("050105"));
    frmAccountMaster* list = loginAndOpen(2);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = editStored(*list, v);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(gEditDocKey.isEmpty());
    EXPECT_TRUE(e->save_c->isHidden());
    EXPECT_TRUE(e->Delete_c->isHidden());
    e->Description->setFocus();
    QTest::keyClick(e->Description, Qt::Key_X);
    press(Qt::Key_S, Qt::ControlModifier);
    e->deleteVoucher();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    press(Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(frmAccountDetail::instance(), nullptr);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Uniqueid = ?"), {v.id}), 1);
}

// Add without edit on the voucher list: the editor opens for a new voucher but offers no save.
TEST_P(VoucherEditorWindowTest, UserWithoutAddAndEditSeesNoSave) {
    revokeVoucherEdit();
    if (HasFatalFailure()) return;
    frmAccountMaster* list = loginAndOpen(2);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(HasAccessRight(QStringLiteral("mnu22"), rights::Edit));
    frmAccountDetail* e = fromList(*list, Qt::Key_N);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->save_c->isHidden());
    typeDate(*e, yy() + QStringLiteral("0315"));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(vouchersStored(), 0);
}

// Ctrl+Delete queues a stored row; moving on asks to save, and No leaves the stored voucher as it
// was. The moves follow the list's rows and stop at its ends.
TEST_P(VoucherEditorWindowTest, RemovedRowIsQueuedAndNavigationFollowsTheList) {
    const VoucherDbTest::Saved a = stored(1, QStringLiteral("050105"));
    const VoucherDbTest::Saved b = stored(1, QStringLiteral("050106"));
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->mastergrid->DataRows(), 2);
    frmAccountDetail* e = editStored(*list, a);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;
    ASSERT_EQ(g->DataRows(), 2);
    const QString secondRowId = g->TextMatrix(2, RowId);
    tabIntoGrid(*e);
    g->setRow(2);
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->DataRows(), 1);
    ASSERT_EQ(e->DeletedRowsID->count(), 1);
    EXPECT_EQ(e->DeletedRowsID->itemText(0), secondRowId);
    EXPECT_TRUE(e->DataChanged);

    auto listId = [list] {
        return list->mastergrid->TextMatrix(list->mastergrid->Row(), vouchers::ColId).toLongLong();
    };
    boxes->answer(mb::No);
    e->cmdLast->click();
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("اطلاعات تغيير كرده مي خواهيد ذخيره كنيد؟")}));
    EXPECT_EQ(e->Listid, listId());
    EXPECT_EQ(list->mastergrid->Row(), 2);
    EXPECT_EQ(e->lblStatus->text(), QStringLiteral("سند 2"));
    EXPECT_TRUE(e->DeletedRowsID->count() == 0);
    const qint64 last = e->Listid;
    e->cmdNext->click(); // already on the last row
    EXPECT_EQ(e->Listid, last);
    e->cmdFirst->click();
    EXPECT_EQ(list->mastergrid->Row(), 1);
    EXPECT_EQ(e->Listid, listId());
    EXPECT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid IN (?, ?)"), {a.id, b.id}),
        4);
}

// In a closed year no cell opens for editing and delete does nothing.
TEST_P(VoucherEditorWindowTest, ClosedYearRefusesEditsAndDelete) {
    const VoucherDbTest::Saved v = stored(1, QStringLiteral("050105"));
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = editStored(*list, v);
    ASSERT_NE(e, nullptr);
    gYearClosed = true;
    tabIntoGrid(*e);
    e->MSHFlexGrid1->setRow(1);
    e->MSHFlexGrid1->setCol(Desc);
    type(QStringLiteral("x"));
    EXPECT_FALSE(e->MSHFlexGrid1->isEditing());
    EXPECT_FALSE(e->HasUnsavedChanges());
    e->deleteVoucher();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Uniqueid = ?"), {v.id}), 1);
    gYearClosed = false;
}

DAFTAR_ENGINES(VoucherEditorWindowTest);

} // namespace
