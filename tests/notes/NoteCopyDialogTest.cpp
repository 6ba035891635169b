#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "notes/window/frmSelDocDlgT.h"
#include "tests/notes/NoteWindowFixture.h"
#include "vouchers/copy/CopyRange.h"

#include <memory>
#include <QApplication>
#include <QPushButton>

namespace {

// The note window's copy dialog over the heads of the note window's fixture: user 2 sees his own
// heads and user 3's, of type 1.
class NoteCopyDialogTest : public NoteWindowFixture {
protected:
    // The dialog of the user over the fixture's dates, its heads read.
    std::unique_ptr<frmSelDocDlgT> openFor(int user) {
        logIn(user);
        auto d = std::make_unique<frmSelDocDlgT>();
        const vouchers::DateRange first = vouchers::defaultCopyRange(gFiscalYear, GetTodayShamsi(QString()));
        EXPECT_EQ(d->JalaliDateControl1->text(), first.from);
        EXPECT_EQ(d->JalaliDateControl2->text(), first.to);
        d->JalaliDateControl1->setText(QStringLiteral("050101"));
        d->JalaliDateControl2->setText(QStringLiteral("051229"));
        d->cmdRefresh->click();
        return d;
    }
    static QStringList column(CDataView* view, const char* name) {
        QStringList out;
        FlexGrid* g = view->Grid();
        const int col = g->ColIndex(QString::fromLatin1(name));
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            out << g->TextMatrix(r, col);
        return out;
    }
    // Makes the head current in the list; its rows follow.
    static void choose(frmSelDocDlgT& d, const QVariant& head) {
        FlexGrid* g = d.headView()->Grid();
        const int col = g->ColIndex(QStringLiteral("Uniqueid"));
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, col) == head.toString()) g->setRow(r);
        QApplication::processEvents();
        ASSERT_EQ(d.headView()->CurrentKey().toString(), head.toString());
    }
    // A head's rows in row order: number, subsidiary code, debit, credit, user.
    QStringList rowsOf(const QVariant& head) {
        QStringList out;
        Recordset r = db->OpenRecordset(QStringLiteral("SELECT ACC_DOC_ROW, LedgerCode, Debit_Amount, "
                                                       "Credit_Amount, userid FROM AccountDetail WHERE "
                                                       "masterid = ? ORDER BY ACC_DOC_ROW, Uniqueid"),
                                        {head});
        for (; !r.EOF_(); r.MoveNext())
            out << QStringLiteral("%1 %2 %3/%4 u%5")
                       .arg(r.Fields(0).toString(), r.Fields(1).toString(),
                            Money::fromColumn(r.Fields(2)).toString(),
                            Money::fromColumn(r.Fields(3)).toString(), r.Fields(4).toString());
        return out;
    }
    int noteOf(const QVariant& head) {
        return count(QStringLiteral("SELECT Note FROM AccountMaster WHERE Uniqueid = ?"), {head});
    }
    QStringList boxTitles() const {
        QStringList t;
        for (const mb::Request& r : boxes->shown())
            t << r.title;
        return t;
    }
};

// Notes, reviewed, final and archived heads are listed alike: the user's own and granted ones of
// his types, every head for the administrator group; a date box without a date reads nothing.
TEST_P(NoteCopyDialogTest, ListsTheHeadsTheUserSeesWhateverTheirState) {
    db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_IN = 1, IN_date = '050111' WHERE Uniqueid = ?"),
                {own2});
    db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = 1 WHERE Uniqueid = ?"), {granted3});
    struct Case {
        int user;
        QStringList heads;
    };
    const Case cases[] = {
        {2, {id(own2), id(granted3), id(archived), id(note2)}},
        {1, {id(own2), id(own2OtherType), id(granted3), id(own1), id(archived), id(note2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        auto d = openFor(c.user);
        EXPECT_EQ(column(d->headView(), "Uniqueid"), c.heads);
        EXPECT_EQ(column(d->headView(), "Note").value(c.heads.indexOf(id(note2))), QStringLiteral("1"));
        d->JalaliDateControl1->setText(QString());
        d->JalaliDateControl2->setText(QStringLiteral("050101"));
        d->cmdRefresh->click();
        EXPECT_EQ(column(d->headView(), "Uniqueid"), c.heads);
        d->JalaliDateControl1->setText(QStringLiteral("050107"));
        d->cmdRefresh->click();
        EXPECT_EQ(column(d->headView(), "Uniqueid"), QStringList());
    }
    EXPECT_EQ(boxTexts(), QStringList());
}

// The chosen head's rows go to the end of the target in their order, with new numbers and the
// user as theirs, and the target becomes a note; the dialog closes.
TEST_P(NoteCopyDialogTest, CopyAppendsTheChosenHeadsRowsAndMakesTheTargetANote) {
    db->Execute(QStringLiteral("UPDATE AccountDetail SET ACC_DOC_ROW = 3 - ACC_DOC_ROW WHERE masterid = ?"),
                {granted3});
    auto d = openFor(2);
    choose(*d, granted3);
    EXPECT_EQ(column(d->rowView(), "LedgerCode"),
              (QStringList{QStringLiteral("40101"), QStringLiteral("10101")}));
    auto agentName = [&](const char* code) {
        return db
            ->Scalar(QStringLiteral("SELECT AGENT_DESC FROM vw_AgentFull WHERE ACC_AGENT_CODE = ?"),
                     {QString::fromLatin1(code)})
            .toString();
    };
    EXPECT_EQ(column(d->rowView(), "AgentDesc"), (QStringList{agentName("40101"), agentName("10101")}));
    EXPECT_EQ(column(d->rowView(), "Debit_Amount"),
              (QStringList{QStringLiteral("0"), QStringLiteral("2,500")}));
    const QStringList before = rowsOf(own2);
    ASSERT_EQ(noteOf(own2), 0);
    d->strMasterID = id(own2);
    d->cmdCopy->click();
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const QStringList copied{QStringLiteral("3 40101 0/2500 u2"), QStringLiteral("4 10101 2500/0 u2")};
    EXPECT_EQ(rowsOf(own2), before + copied);
    EXPECT_EQ(noteOf(own2), 1);
}

// Without a row to copy the dialog says so; without a target it does nothing; either way it stays
// open and writes nothing.
TEST_P(NoteCopyDialogTest, NothingToCopyOrNoTargetWritesNothing) {
    db->Execute(QStringLiteral("DELETE FROM AccountDetail WHERE masterid = ?"), {granted3});
    auto d = openFor(2);
    d->show();
    const int rows = count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail"));
    struct Case {
        QVariant source;
        QString target;
        QStringList boxes;
    };
    const Case cases[] = {
        {granted3, id(own2), {QStringLiteral("اطلاعاتي براي كپي كردن وجود ندارد")}},
        {note2, QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toString().toStdString());
        boxes->script().shown.clear();
        choose(*d, c.source);
        d->strMasterID = c.target;
        d->cmdCopy->click();
        EXPECT_EQ(boxTexts(), c.boxes);
        if (!c.boxes.isEmpty()) {
            EXPECT_EQ(boxTitles(), QStringList{QStringLiteral("اخطار")});
            EXPECT_EQ(boxes->shown().value(0).buttons(), int(mb::OKOnly));
        }
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail")), rows);
        EXPECT_EQ(noteOf(own2), 0);
    }
}

// A row the server refuses part-way undoes the rows copied before it: the target stays exactly as
// it was and the refusal is told.
TEST_P(NoteCopyDialogTest, ACopyThatFailsPartWayLeavesTheTargetAsItWas) {
    // The source's third row posts to a subsidiary deactivated since.
    db->Execute(
        QStringLiteral("UPDATE AccountDetail SET ACC_DOC_ROW = 3 WHERE masterid = ? AND ACC_DOC_ROW = 2"),
        {granted3});
    db->Execute(
        QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, ACC_AGENT_CODE, "
                       "Description, Debit_Amount, Credit_Amount, LedgerCode, userid) SELECT masterid, 2, "
                       "ACC_MAIN_CODE, ACC_AGENT_CODE, Description, Debit_Amount, Credit_Amount, "
                       "LedgerCode, userid FROM AccountDetail WHERE masterid = ? AND ACC_DOC_ROW = 1"),
        {granted3});
    db->Execute(QStringLiteral("UPDATE AccAgents SET Status = 0 WHERE Uniqueid = (SELECT ACC_AGENT_CODE FROM "
                               "AccountDetail WHERE masterid = ? AND ACC_DOC_ROW = 3)"),
                {granted3});
    auto d = openFor(2);
    d->show();
    choose(*d, granted3);
    ASSERT_EQ(d->rowView()->DataRows(), 3);
    const QStringList before = rowsOf(own2);
    d->strMasterID = id(own2);
    d->cmdCopy->click();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("در رديف 3 حساب معين نادرست است")});
    EXPECT_EQ(boxTitles(), QStringList{QStringLiteral("خطا")});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(rowsOf(own2), before);
    EXPECT_EQ(noteOf(own2), 0);
    EXPECT_EQ(gMainConn->TransactionDepth(), 0);
}

TEST_P(NoteCopyDialogTest, EscapeClosesWithoutWriting) {
    auto d = openFor(2);
    d->strMasterID = id(own2);
    d->show();
    choose(*d, granted3);
    const int rows = count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail"));
    QTest::keyClick(d.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail")), rows);
    EXPECT_EQ(boxTexts(), QStringList());
}

DAFTAR_ENGINES(NoteCopyDialogTest);

} // namespace
