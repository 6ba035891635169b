#include "chart/pickers/frmDlgCoding.h"
#include "chart/pickers/frmDlgDetail.h"
#include "core/widgets/JalaliDateControl.h"
#include "notes/window/frmDocInsert.h"
#include "notes/window/frmDocInsert_1.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "tests/notes/NoteWindowFixture.h"

#include <QAction>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// The two earlier note windows over the note window's heads: 10102 takes its details from the bank
// group at both levels and, in these windows, only those within its detail-code ranges.
class EarlierNoteWindowsTest : public NoteWindowFixture {
protected:
    void SetUp() override {
        NoteWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        db->Execute(QStringLiteral("UPDATE AccDetails SET AccDetailSub = 1, SubStatus = 1 WHERE ACC_DET_CODE "
                                   "IN ('0001', '0002')"));
        db->Execute(QStringLiteral("UPDATE AgentDetailsGroup SET DetailsGroup2 = DetailsGroup1 WHERE "
                                   "DetailsGroup1 = (SELECT Uniqueid FROM AccDetailsGroup WHERE "
                                   "ACC_DET_GROUP_CODE = '1')"));
        // The ranges are read as text: a code with a leading zero is another subsidiary.
        for (const auto& [agent, from, to] :
             {std::tuple{" 10102 ", "0001", "0001"}, std::tuple{"010102", "0002", "0002"},
              std::tuple{"10201", "0101", "0102"}})
            db->Execute(
                QStringLiteral("INSERT INTO AgentDetail (Agentcode, FromDetailCode, ToDetailCode, Userid) "
                               "VALUES (?, ?, ?, 1)"),
                {QString::fromLatin1(agent), QString::fromLatin1(from), QString::fromLatin1(to)});
    }

    template <class W> W* open(int user, const QVariant& current = QVariant()) {
        logIn(user);
        auto* w = new W(window.get());
        w->setWindowFlag(Qt::Window);
        w->load();
        w->JalaliDateControl1->setText(QStringLiteral("050101"));
        w->JalaliDateControl2->setText(QStringLiteral("051229"));
        w->cmdRefresh->click();
        for (int r = w->vsFlxM->FixedRows(); r < w->vsFlxM->Rows(); ++r)
            if (w->vsFlxM->TextMatrix(r, 2) == current.toString()) w->vsFlxM->setRow(r);
        settle();
        EXPECT_EQ(boxTexts(), QStringList());
        boxes->script().shown.clear();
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

// Archived heads are listed with the others; a head or row command on a head that may not be
// changed does not start, without a word.
TEST_P(EarlierNoteWindowsTest, ArchivedHeadsAreListedAndForbiddenCommandsRefusedSilently) {
    for (int form = 0; form < 2; ++form) {
        // One window at a time: a login replaces the connection the windows read.
        frmDocInsert_* w = form == 0 ? static_cast<frmDocInsert_*>(open<frmDocInsert>(2, own2))
                                     : static_cast<frmDocInsert_*>(open<frmDocInsert_1>(2, own2));
        SCOPED_TRACE(w->objectName().toStdString());
        ASSERT_NE(w->rowsView(), nullptr);
        const QStringList ids = listed(*w);
        EXPECT_TRUE(ids.contains(id(archived)));
        EXPECT_TRUE(ids.contains(id(own2)));
        EXPECT_FALSE(ids.contains(id(own1)));
        EXPECT_TRUE(w->mHeadEditable);
        w->mHeadEditable = false;
        EXPECT_FALSE(w->headView()->Edit());
        EXPECT_FALSE(w->rowsView()->AddNew());
        EXPECT_FALSE(w->rowsView()->Edit());
        EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
        delete w;
        settle();
    }
}

// The rows grid of the first window opens no picker by Ctrl+Enter; the buttons of the code cells
// do, and want the subsidiary first.
TEST_P(EarlierNoteWindowsTest, FirstWindowPicksByCellButtonsOnly) {
    frmDocInsert* w = open<frmDocInsert>(2, own2);
    ASSERT_NE(w->rowsView(), nullptr);
    QStringList opened;
    modal = [&](QDialog& d) {
        opened << d.metaObject()->className();
        return 0;
    };
    ASSERT_TRUE(w->rowsView()->AddNew()) << boxTexts().join(" | ").toStdString();
    for (const char* name : {"LedgerCode", "ACC_DET_CODE", "ACC_DET_CODE2", "CntrCode"}) {
        int key = Qt::Key_Return;
        Q_EMIT w->vsFlx->KeyDownEdit(w->vsFlx->Row(), field(*w, name)->gridCol(), key, Qt::ControlModifier);
        w->vsFlx->setCol(field(*w, name)->gridCol());
        key = Qt::Key_Return;
        Q_EMIT w->vsFlx->KeyDown(key, Qt::ControlModifier);
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();

    const QString agentFirst = QStringLiteral("ابتدا حساب معين را وارد كنيد");
    for (int col : {6, 9, 12}) {
        boxes->script().shown.clear();
        w->CellButtonClick(w->vsFlx->Row(), col);
        EXPECT_EQ(boxTexts(), QStringList{agentFirst}) << col;
    }
    EXPECT_TRUE(opened.isEmpty());

    // The button in the cell of column 3 opens the account picker.
    w->vsFlx->setCurrentIndex(w->vsFlx->indexOf(w->vsFlx->Row(), 3));
    ASSERT_TRUE(w->vsFlx->EditCell());
    ASSERT_NE(w->vsFlx->editorWidget(), nullptr);
    auto* button = w->vsFlx->editorWidget()->findChild<QAction*>(QStringLiteral("cellButton"));
    ASSERT_NE(button, nullptr);
    button->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmDlgCoding")});
    QTest::keyClick(w->vsFlx->editorWidget(), Qt::Key_Escape);
    settle();

    // Out of editing the buttons do nothing.
    w->rowsView()->Abort();
    ASSERT_EQ(w->rowsView()->State(), CDataView::stBrowse);
    EXPECT_FALSE(w->vsFlx->isEditing());
    opened.clear();
    w->CellButtonClick(w->vsFlx->FixedRows(), 3);
    EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
}

// The first window has no head panel: a head is changed in its grid and saved through the server.
TEST_P(EarlierNoteWindowsTest, FirstWindowEditsHeadsInTheirGrid) {
    frmDocInsert* w = open<frmDocInsert>(2, own2);
    EXPECT_EQ(w->SSTab1, nullptr);
    EXPECT_EQ(w->txtDescription, nullptr);
    EXPECT_TRUE(w->headView()->EditInGrid());
    CField* description = w->headView()->Fields().Item(QStringLiteral("Description"));
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(w->vsFlxM->cellEditable(w->vsFlxM->Row(), description->gridCol()));
    CField* number = w->headView()->Fields().Item(QStringLiteral("ACC_DOC_TEMP_NO"));
    EXPECT_FALSE(w->vsFlxM->cellEditable(w->vsFlxM->Row(), number->gridCol()));
    ASSERT_TRUE(w->headView()->Edit()) << boxTexts().join(" | ").toStdString();
    description->setValue(QStringLiteral("شرح تازه"));
    ASSERT_TRUE(w->headView()->Save()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT Description FROM AccountMaster WHERE Uniqueid = ?"), {own2})
                  .toString(),
              QStringLiteral("شرح تازه"));
}

// Details at either level are those within the subsidiary's ranges (its code compared as text),
// in the lists, in the picker and in the row's save.
TEST_P(EarlierNoteWindowsTest, DetailsOfBothLevelsFollowTheSubsidiarysRanges) {
    frmDocInsert* w = open<frmDocInsert>(2, own2);
    ASSERT_NE(w->rowsView(), nullptr);
    ASSERT_TRUE(w->rowsView()->AddNew());
    set(*w, "LedgerCode", QStringLiteral("10102"));
    Q_EMIT w->vsFlx->AfterEdit(w->vsFlx->Row(), field(*w, "LedgerCode")->gridCol());
    EXPECT_EQ(choices(*w, "ACC_DET_CODE"), QStringList{QStringLiteral("0001")});
    EXPECT_EQ(choices(*w, "ACC_DET_CODE2"), QStringList{QStringLiteral("0001")});

    QList<PickerCondition::Term> asked;
    bool second = false;
    modal = [&](QDialog& d) {
        if (auto* picker = qobject_cast<frmDlgDetail*>(&d)) {
            asked = picker->strWhere.terms();
            second = picker->blnSub;
        }
        return 0;
    };
    w->CellButtonClick(w->vsFlx->Row(), 9);
    EXPECT_TRUE(second);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].column, QStringLiteral("ACC_DET_CODE"));
    EXPECT_EQ(asked[0].values, (QVariantList{QStringLiteral("0001"), QStringLiteral("0001")}));

    const int before = rowsOf(own2);
    set(*w, "ACC_DET_CODE", detailId("0001"));
    set(*w, "ACC_DET_CODE2", detailId("0002"));
    set(*w, "Debit_Amount", QStringLiteral("10"));
    boxes->script().shown.clear();
    EXPECT_FALSE(w->rowsView()->Save());
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("كد تفصيلي با حساب معين ارتباط ندارد")});
    EXPECT_EQ(rowsOf(own2), before);

    // A detail without a subsidiary is refused before the ranges are asked.
    boxes->script().shown.clear();
    EXPECT_FALSE(w->CheckDetailLink(QString(), QString::number(detailId("0001"))));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("معين مربوط به تفصيلي معرفي نشده است")});
}

// The print takes the head in hand, whatever is marked; with no head it prints nothing.
TEST_P(EarlierNoteWindowsTest, PrintShowsTheCurrentVoucherOnly) {
    frmDocInsert* w = open<frmDocInsert>(2, note2);
    ASSERT_EQ(w->CmdDocPrint[1], nullptr);
    mark(*w, {own2, note2, granted3});
    w->CmdDocPrint[0]->click();
    const QList<report::ReportViewer*> opened = previews();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->report().name, QStringLiteral("rptMDocIns"));
    EXPECT_EQ(printedNumbers(opened.first()), QStringList{numberOf(note2)});
    closePreviews();
    w->JalaliDateControl1->setText(QStringLiteral("051201"));
    w->cmdRefresh->click();
    EXPECT_TRUE(boxTexts().isEmpty());
    w->CmdDocPrint[0]->click();
    EXPECT_TRUE(previews().isEmpty());
}

// A reviewed head may still be changed as far as the window goes: the server refuses the change with
// its message, and the window refuses a row's save.
TEST_P(EarlierNoteWindowsTest, AReviewedHeadsChangesAreRefused) {
    db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1, IN_date = '050115' WHERE Uniqueid = ?"),
                {own2});
    frmDocInsert_1* w = open<frmDocInsert_1>(2, own2);
    ASSERT_NE(w->rowsView(), nullptr);
    EXPECT_TRUE(w->mHeadEditable);
    ASSERT_TRUE(w->headView()->Edit()) << boxTexts().join(" | ").toStdString();
    w->txtDescription->setText(QStringLiteral("شرح تازه"));
    EXPECT_FALSE(w->headView()->Save());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_FALSE(boxTexts().first().isEmpty());
    EXPECT_NE(db->Scalar(QStringLiteral("SELECT Description FROM AccountMaster WHERE Uniqueid = ?"), {own2})
                  .toString(),
              QStringLiteral("شرح تازه"));
    w->headView()->Abort();

    const int before = rowsOf(own2);
    boxes->script().shown.clear();
    ASSERT_TRUE(w->rowsView()->AddNew()) << boxTexts().join(" | ").toStdString();
    set(*w, "LedgerCode", QStringLiteral("10101"));
    set(*w, "Debit_Amount", QStringLiteral("10"));
    EXPECT_FALSE(w->rowsView()->Save());
    EXPECT_EQ(boxTexts(),
              QStringList{QStringLiteral("اين سند در وضعيت بررسي شده قرار دارد و نمي توان آنرا تغيير داد")});
    EXPECT_EQ(rowsOf(own2), before);
}

// Notes leave the note state by the server's check: balanced in whole rials.
TEST_P(EarlierNoteWindowsTest, NotesLeaveTheNoteStateByTheServersCheck) {
    const QVariant fractional = head(2, QStringLiteral("050111"));
    db->Execute(
        QStringLiteral("UPDATE AccountDetail SET Debit_Amount = CASE WHEN Debit_Amount > 0 THEN "
                       "10005000 ELSE 0 END, Credit_Amount = CASE WHEN Credit_Amount > 0 THEN 10005000 "
                       "ELSE 0 END WHERE masterid = ?"),
        {fractional});
    db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid = ?"), {fractional});
    frmDocInsert_1* w = open<frmDocInsert_1>(1, note2);
    mark(*w, {note2, fractional});
    w->cmdChangeStatus->click();
    auto note = [&](const QVariant& head) {
        return db->Scalar(QStringLiteral("SELECT Note FROM AccountMaster WHERE Uniqueid = ?"), {head})
            .toInt();
    };
    EXPECT_EQ(note(note2), 0);
    EXPECT_EQ(note(fractional), 1);
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts().first().contains(numberOf(fractional)));
}

// After a row's save the next row shown finds its own codes in the lists, though they had been
// narrowed for the subsidiary of the row saved.
TEST_P(EarlierNoteWindowsTest, SecondWindowShowsAnotherSubsidiarysCodesAfterARowSave) {
    const QVariant mixed =
        storeVoucher(2, 1405, QStringLiteral("050113"),
                     {{QStringLiteral("10201-0101-"), 700, 0}, {QStringLiteral("10101--"), 0, 700}})
            .id.toString()
            .toLongLong();
    frmDocInsert_1* w = open<frmDocInsert_1>(2, mixed);
    ASSERT_NE(w->rowsView(), nullptr);
    ASSERT_EQ(w->headView()->CurrentKey().toString(), mixed.toString());
    FlexGrid* rows = w->vsFlx;
    ASSERT_EQ(rows->DataRows(), 2);
    // The panel edits, the grid shows.
    EXPECT_FALSE(w->rowsView()->EditInGrid());

    ASSERT_TRUE(w->rowsView()->AddNew()) << boxTexts().join(" | ").toStdString();
    set(*w, "LedgerCode", QStringLiteral("10102"));
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(w->cmbDet1, &in);
    EXPECT_EQ(choices(*w, "ACC_DET_CODE"), QStringList{QStringLiteral("0001")});
    set(*w, "ACC_DET_CODE", detailId("0001"));
    set(*w, "Debit_Amount", QStringLiteral("10"));
    ASSERT_TRUE(w->rowsView()->Save()) << boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(w->mResetRowLists);

    rows->setRow(rows->FixedRows());
    settle();
    EXPECT_FALSE(w->mResetRowLists);
    EXPECT_EQ(field(*w, "LedgerCode")->Value().toString().trimmed(), QStringLiteral("10201"));
    EXPECT_EQ(w->cmbDet1->BoundText(), QString::number(detailId("0101")));
    EXPECT_FALSE(w->txtTafsili1->text().isEmpty());
}

// The general account's description follows the subsidiary's text while it is that short.
TEST_P(EarlierNoteWindowsTest, SecondWindowLooksUpTheGeneralAccountAsTheSubsidiaryIsTyped) {
    frmDocInsert_1* w = open<frmDocInsert_1>(2, own2);
    const QString main = w->GetMainAccountDesc(QStringLiteral("101"));
    ASSERT_FALSE(main.isEmpty());
    EXPECT_EQ(w->GetMainAccountDesc(QStringLiteral("999")), QString());
    EXPECT_FALSE(w->GetSubsidiaryDesc(QStringLiteral("10101")).isEmpty());
    EXPECT_EQ(w->GetSubsidiaryDesc(QStringLiteral("10199")), QString());
    const struct {
        const char* typed;
        QString kol;
    } steps[] = {{"1", QString()}, {"10", QString()}, {"101", main},
                 {"1010", main},   {"10", QString()}, {"", QString()}};
    for (const auto& s : steps) {
        w->cmbAgent->setEditText(QString::fromLatin1(s.typed));
        EXPECT_EQ(w->txtKol->text(), s.kol) << s.typed;
        EXPECT_TRUE(w->txtMoin->text().isEmpty()) << s.typed;
    }
    // A double click opens the current head's rows on the second tab.
    w->SSTab1->setCurrentIndex(0);
    Q_EMIT w->vsFlxM->DblClick();
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(w->rowsView()->State(), CDataView::stEditing);
}

DAFTAR_ENGINES(EarlierNoteWindowsTest);

} // namespace
