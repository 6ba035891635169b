#include "base/Money.h"
#include "core/widgets/JalaliDateControl.h"
#include "notes/window/frmSelDocDlgT.h"
#include "platform/grid/FlexGrid.h"
#include "tests/notes/NoteWindowFixture.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

namespace {

// The rows of a note on the edit tab of the note window, over the demo company's chart: 10101
// takes nothing more, 10102 a bank detail (group 1), 50101 a cost centre within 02..02, the 601
// accounts a centre within 0101..03.
class NoteRowsTest : public NoteWindowFixture {
protected:
    // The window of this user on the head, its rows shown.
    frmDocInsert_* openRows(int user, const QVariant& head) {
        frmDocInsert_* w = openFor(user);
        if (!w) return nullptr;
        for (int r = w->vsFlxM->FixedRows(); r < w->vsFlxM->Rows(); ++r)
            if (w->vsFlxM->TextMatrix(r, 2) == head.toString()) w->vsFlxM->setRow(r);
        w->SSTab1->setCurrentIndex(1);
        settle();
        EXPECT_NE(w->rowsView(), nullptr);
        return w;
    }
    static CField* field(frmDocInsert_& w, const char* name) {
        return w.rowsView()->Fields().Item(QString::fromLatin1(name));
    }
    static void set(frmDocInsert_& w, const char* name, const QVariant& value) {
        CField* f = field(w, name);
        ASSERT_NE(f, nullptr) << name;
        f->setValue(value);
    }
    // The subsidiary typed into its cell, as the grid reports an edit.
    static void typeAgent(frmDocInsert_& w, const QString& code) {
        set(w, "LedgerCode", code);
        Q_EMIT w.vsFlx->AfterEdit(w.vsFlx->Row(), field(w, "LedgerCode")->gridCol());
    }
    static QStringList choices(frmDocInsert_& w, const char* name) {
        QStringList texts;
        for (const ComboItem& i : field(w, name)->choices())
            texts << i.text.trimmed();
        texts.sort();
        return texts;
    }
    qint64 detailId(const char* code) {
        return db
            ->Scalar(QStringLiteral("SELECT Uniqueid FROM AccDetails WHERE ACC_DET_CODE = ?"),
                     {QString::fromLatin1(code)})
            .toLongLong();
    }
    int rowsOf(const QVariant& head) {
        return count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {head});
    }
};

TEST_P(NoteRowsTest, TheSubsidiaryDecidesTheDetailAndCentreListsAndANewOneClearsTheirCodes) {
    frmDocInsert_* w = openRows(2, own2);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->rowsView()->AddNew()) << boxTexts().join(" | ").toStdString();
    // No subsidiary yet: nothing to choose.
    for (const char* list : {"ACC_DET_CODE", "ACC_DET_CODE2", "CntrCode"})
        EXPECT_TRUE(choices(*w, list).isEmpty()) << list;

    typeAgent(*w, QStringLiteral("10102"));
    EXPECT_EQ(choices(*w, "ACC_DET_CODE"), (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
    EXPECT_TRUE(choices(*w, "CntrCode").isEmpty()); // banks take no centre
    set(*w, "ACC_DET_CODE", detailId("0001"));

    typeAgent(*w, QStringLiteral("50101"));
    EXPECT_TRUE(field(*w, "ACC_DET_CODE")->Value().toString().isEmpty());
    EXPECT_TRUE(choices(*w, "ACC_DET_CODE").isEmpty());
    EXPECT_EQ(choices(*w, "CntrCode"), QStringList{QStringLiteral("02")});
    set(*w, "CntrCode", QStringLiteral("02"));

    typeAgent(*w, QStringLiteral("60102"));
    EXPECT_TRUE(field(*w, "CntrCode")->Value().toString().isEmpty());
    EXPECT_EQ(choices(*w, "CntrCode"), (QStringList{QStringLiteral("0101"), QStringLiteral("0102"),
                                                    QStringLiteral("02"), QStringLiteral("03")}));

    typeAgent(*w, QString());
    for (const char* list : {"ACC_DET_CODE", "ACC_DET_CODE2", "CntrCode"})
        EXPECT_TRUE(choices(*w, list).isEmpty()) << list;
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// Each check refuses with its words; the row stays as typed and nothing is written.
TEST_P(NoteRowsTest, RowChecksRefuseWithTheirMessageAndKeepTheRow) {
    frmDocInsert_* w = openRows(2, own2);
    ASSERT_NE(w, nullptr);
    const int before = rowsOf(own2);
    struct Case {
        const char* what;
        const char* agent;
        const char* detail1;
        const char* detail2;
        const char* cost;
        const char* debit;
        QString message;
    };
    const Case cases[] = {
        {"no subsidiary", "", "", "", "", "10", QStringLiteral("حساب معين وارد نشده است")},
        {"an unknown subsidiary", "99999", "", "", "", "10", QStringLiteral("حساب معين نادرست است")},
        {"a second detail without a first", "10102", "", "0002", "", "10",
         QStringLiteral(" حساب تفصيلي1 وارد نشده است ")},
        {"no detail where one is needed", "10102", "", "", "", "10",
         QStringLiteral(" حساب تفصيلي وارد نشده است ")},
        {"a detail of another group", "10102", "0101", "", "", "10",
         QStringLiteral("كد تفصيلي با حساب معين ارتباط ندارد")},
        {"no centre where one is needed", "50101", "", "", "", "10",
         QStringLiteral("مركز ارزش وارد نشده است")},
        {"both amounts zero", "10101", "", "", "", "0",
         QStringLiteral(" بدهكار و بستانكار هر دو صفر هستند ")},
        {"an amount that is no amount", "10101", "", "", "", "12a", notAnAmountMessage()},
    };
    ASSERT_TRUE(w->rowsView()->AddNew());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->script().shown.clear();
        typeAgent(*w, QString::fromLatin1(c.agent));
        for (const auto& [name, code] :
             {std::pair{"ACC_DET_CODE", c.detail1}, std::pair{"ACC_DET_CODE2", c.detail2}})
            set(*w, name, *code ? QVariant(detailId(code)) : QVariant());
        set(*w, "CntrCode", QString::fromLatin1(c.cost));
        set(*w, "Debit_Amount", QString::fromLatin1(c.debit));
        set(*w, "Description", QStringLiteral("رديف تازه"));
        EXPECT_FALSE(w->rowsView()->Save());
        EXPECT_EQ(boxTexts(), QStringList{c.message});
        EXPECT_EQ(w->rowsView()->State(), CDataView::stAdding);
        EXPECT_EQ(field(*w, "Debit_Amount")->Value().toString(), QString::fromLatin1(c.debit));
        EXPECT_EQ(rowsOf(own2), before);
    }
}

// A row saved on a head that had left the note state makes it a note again, in the row's own
// transaction, and the head shows it; the totals take the new row.
TEST_P(NoteRowsTest, ASavedRowMakesItsHeadANoteAgain) {
    frmDocInsert_* w = openRows(2, own2);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->chkNote->isChecked());
    const int before = rowsOf(own2);
    ASSERT_TRUE(w->rowsView()->AddNew());
    EXPECT_EQ(field(*w, "ACC_DOC_ROW")->Value().toInt(), before + 1);
    typeAgent(*w, QStringLiteral("10102"));
    set(*w, "ACC_DET_CODE", detailId("0002"));
    set(*w, "Debit_Amount", QStringLiteral("1,250.5"));
    set(*w, "Description", QStringLiteral("واريز"));
    ASSERT_TRUE(w->rowsView()->Save()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(rowsOf(own2), before + 1);
    Recordset r = db->OpenRecordset(
        QStringLiteral(
            "SELECT d.ACC_DOC_ROW, d.Debit_Amount, d.Credit_Amount, d.ACC_AGENT_CODE, a.ACC_AGENT_CODE, "
            "m.Note FROM AccountDetail d JOIN AccAgents a ON a.Uniqueid = d.ACC_AGENT_CODE JOIN "
            "AccountMaster m ON m.Uniqueid = d.masterid WHERE d.masterid = ? AND d.Description = ?"),
        {own2, QStringLiteral("واريز")});
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.Fields(0).toInt(), before + 1);
    EXPECT_EQ(Money::fromColumn(r.Fields(1)), *Money::read(QStringLiteral("1250.5")));
    EXPECT_EQ(Money::fromColumn(r.Fields(2)), Money());
    EXPECT_EQ(r.Fields(4).toString(), QStringLiteral("02"));
    EXPECT_EQ(r.Fields(5).toInt(), 1);
    EXPECT_TRUE(w->chkNote->isChecked());
    EXPECT_EQ(w->majorlbl->text(), QStringLiteral("3,751"));
    EXPECT_EQ(w->lblRem->text(), QStringLiteral("1250.5"));
    // The grid shows the amount as typed, grouped.
    EXPECT_EQ(w->vsFlx->TextMatrix(w->vsFlx->Row(), field(*w, "Debit_Amount")->gridCol()),
              QStringLiteral("1,250.5"));
}

// Add without edit on the voucher list: a new row goes into the user's note, a change does not.
TEST_P(NoteRowsTest, AddWithoutEditSavesANewRowOnly) {
    revokeVoucherEdit();
    if (HasFatalFailure()) return;
    frmDocInsert_* w = openRows(2, note2);
    ASSERT_NE(w, nullptr);
    const int before = rowsOf(note2);
    ASSERT_TRUE(w->rowsView()->AddNew());
    typeAgent(*w, QStringLiteral("10101"));
    set(*w, "Credit_Amount", QStringLiteral("40"));
    ASSERT_TRUE(w->rowsView()->Save()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(rowsOf(note2), before + 1);
    EXPECT_FALSE(w->rowsView()->Edit());
}

// A reviewed head takes no row change: the deletion is refused and the row stays.
TEST_P(NoteRowsTest, ARowOfAReviewedHeadIsNotDeleted) {
    // The administrator, whose rights take deletions.
    frmDocInsert_* w = openRows(1, own2);
    ASSERT_NE(w, nullptr);
    db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1, IN_date = '050115' WHERE Uniqueid = ?"),
                {own2});
    const int before = rowsOf(own2);
    // The window still holds the head as it was before the review.
    boxes->answer(mb::Yes);
    EXPECT_FALSE(w->rowsView()->Delete());
    EXPECT_EQ(rowsOf(own2), before);
    EXPECT_EQ(w->rowsView()->DataRows(), before);
    EXPECT_EQ(boxTexts().value(1), QStringLiteral("اين سند قابل ويرايش نمي باشد"));
    // Read again, the head refuses the command at once.
    w->headView()->FetchCurRecord();
    boxes->script().shown.clear();
    boxes->answer(mb::Yes);
    EXPECT_FALSE(w->rowsView()->Delete());
    EXPECT_EQ(boxTexts().value(1), QStringLiteral("اين سند قابل ويرايش نمي باشد"));
    EXPECT_EQ(rowsOf(own2), before);
}

// The moves swap a row with its neighbour; the selection follows the row.
TEST_P(NoteRowsTest, MovesSwapARowWithItsNeighbour) {
    frmDocInsert_* w = openRows(2, own2);
    ASSERT_NE(w, nullptr);
    FlexGrid* g = w->vsFlx;
    const int agentCol = field(*w, "LedgerCode")->gridCol();
    auto agents = [&] {
        QStringList out;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            out << g->TextMatrix(r, agentCol);
        return out;
    };
    ASSERT_EQ(agents(), (QStringList{QStringLiteral("10101"), QStringLiteral("40101")}));
    g->setRow(2);
    w->cmdUpDown[0]->click();
    EXPECT_EQ(agents(), (QStringList{QStringLiteral("40101"), QStringLiteral("10101")}));
    EXPECT_EQ(g->Row(), 1);
    w->cmdUpDown[0]->click(); // the first row up: nothing moves, nothing is selected
    EXPECT_EQ(agents(), (QStringList{QStringLiteral("40101"), QStringLiteral("10101")}));
    g->setRow(2);
    w->cmdUpDown[1]->click(); // the last row down stays last
    EXPECT_EQ(agents(), (QStringList{QStringLiteral("40101"), QStringLiteral("10101")}));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
}

// Ctrl+L in a new row takes the description of the head's last saved row.
TEST_P(NoteRowsTest, CtrlLTakesTheDescriptionOfTheRowBefore) {
    db->Execute(QStringLiteral("UPDATE AccountDetail SET Description = 'آخرين شرح' WHERE Uniqueid = (SELECT "
                               "MAX(Uniqueid) FROM AccountDetail WHERE masterid = ?)"),
                {own2});
    frmDocInsert_* w = openRows(2, own2);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->rowsView()->AddNew());
    w->previousDescription();
    EXPECT_EQ(field(*w, "Description")->Value().toString(), QStringLiteral("آخرين شرح"));
}

// Alt+N copies another head's rows into the current one, which becomes a note again; on a head
// the user may not change it opens nothing.
TEST_P(NoteRowsTest, AltNCopiesAnotherHeadsRowsIntoTheCurrentOne) {
    frmDocInsert_* w = openRows(2, own2);
    ASSERT_NE(w, nullptr);
    const int before = rowsOf(own2);
    int opened = 0;
    modal = [&](QDialog& d) {
        auto* copy = qobject_cast<frmSelDocDlgT*>(&d);
        if (!copy) return 0;
        ++opened;
        EXPECT_EQ(copy->strMasterID, own2.toString());
        copy->JalaliDateControl1->setText(QStringLiteral("050101"));
        copy->JalaliDateControl2->setText(QStringLiteral("051229"));
        copy->refresh();
        FlexGrid* heads = copy->headView()->Grid();
        for (int r = heads->FixedRows(); r < heads->Rows(); ++r)
            if (copy->headView()->Grid()->TextMatrix(r, heads->ColIndex(QStringLiteral("Uniqueid"))) ==
                granted3.toString())
                heads->setRow(r);
        copy->copyRows();
        return 1;
    };
    w->SSTab1->setCurrentIndex(0);
    w->vsFlxM->setFocus();
    QTest::keyClick(w->vsFlxM, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rowsOf(own2), before + rowsOf(granted3));
    EXPECT_TRUE(w->chkNote->isChecked());
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();

    db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1 WHERE Uniqueid = ?"), {own2});
    w->headView()->FetchCurRecord();
    QTest::keyClick(w->vsFlxM, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(opened, 1);
}

DAFTAR_ENGINES(NoteRowsTest);

} // namespace
