/*
 * Runs the data views against real databases, once per engine: browsing, editing, transactions,
 * access rights, master and detail, joins, filters, the read-only viewer and printing. The fixture
 * makes a database and a window of empty panes for each test, and a test builds its views over
 * them, drives them through controls or grid, then reads the tables back through the same
 * connection. The user number, filter manager and report callbacks live in the shared Template
 * instance, which TearDown terminates before the window goes.
 */
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/dataview/CFilterManager.h"
#include "platform/dataview/CViewer.h"
#include "platform/dataview/frmFilter.h"
#include "platform/dataview/Template.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestSession.h"

#include "platform/dataview/CReportCtrl.h"
#include "platform/dataview/CXInterface.h"
#include "platform/report/rptPublic.h"
#include <cstdio>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QWidget>

namespace {

// A small chart: groups, accounts under a group, an audit table the handlers write to.
class DataViewTest : public EngineTest {
protected:
    // Builds the database first and the widgets after it. The ASSERT macros leave only this
    // function, which is why the base class's outcome has to be tested by hand before the server
    // is used.
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        server->createDatabase(QStringLiteral("Acc1"), server::DatabaseKind::Accounting);
        conn = std::make_unique<CConnection>(server->serverText(), QStringLiteral("Acc1"), server->user(),
                                             QString());
        ASSERT_TRUE(conn->OpenConnection()) << conn->FirstErrorText().toStdString();
        // Grp comes first because Acc refers to it. Two constraints serve later tests: UNIQUE
        // makes the database refuse a second account 1001, and REFERENCES makes it refuse to
        // delete a group that still has accounts.
        serverSession(*conn).execAll({
            QStringLiteral(
                "CREATE TABLE Grp (Uniqueid {ID}, Code VARCHAR(10) NOT NULL UNIQUE, Name VARCHAR(50))"),
            QStringLiteral("CREATE TABLE Acc (Uniqueid {ID}, GroupId BIGINT REFERENCES Grp, "
                           "Code VARCHAR(10) NOT NULL UNIQUE, Name VARCHAR(50), Status INTEGER DEFAULT 1)"),
            QStringLiteral("CREATE TABLE Audit (Id {ID}, Action VARCHAR(10), Code VARCHAR(10))"),
        });
        for (const auto& [code, name] : {std::pair{"10", "دارايي"}, std::pair{"20", "بدهي"}})
            ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Grp (Code, Name) VALUES (?, ?)"),
                                      {QString::fromUtf8(code), QString::fromUtf8(name)}));
        // The account's code is built from its group's: '10' || '01' gives 1001. Its group key is
        // selected rather than assumed, and Status falls to its default of 1.
        ASSERT_TRUE(conn->Execute(
            QStringLiteral("INSERT INTO Acc (GroupId, Code, Name) SELECT Uniqueid, Code || '01', "
                           "'cash' FROM Grp WHERE Code = '10'")));
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("frmDemo"));
        grid = new QWidget(window.get());
        details = new QWidget(window.get());
        commands = new QWidget(window.get());
        nav = new QWidget(window.get());
        txtCode = new QLineEdit(details);
        txtName = new QLineEdit(details);
        cmbGroup = new DataCombo(details);
        // Saved filters are stored under this number; the filter test looks for UserID = 7.
        Template::instance().setUserID(7);
    }
    void TearDown() override {
        // Template is terminated while the window and the connection still exist; only then are
        // the panes destroyed.
        Template::instance().Terminate();
        window.reset();
    }

    // The account window: a details pane with code, name and the group combo.
    std::unique_ptr<CDataView> accountView(int access = 15) {
        auto v = std::make_unique<CDataView>(*conn);
        v->Init(grid, details, commands, nav, 95);
        v->setTableName(QStringLiteral("Acc"));
        // Bit 1 allows adding, 2 editing and 4 deleting, so the default of 15 allows all three.
        v->setAccessRight(access);
        // The order of these calls is the order of the grid's columns. Column 0 is the fixed one,
        // so Uniqueid is 1, GroupId 2, Code 3, Name 4, FullCode 5 and Status 6; the tests use
        // these numbers, and a field put in between shifts them.
        v->Fields().Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
        // The stored value is the group's key, but what is shown is text built from the group row
        // it points to: key of group 10 becomes "10 - دارايي".
        v->Fields().Add(QStringLiteral("GroupId->{Code + ' - ' + Name} as GroupId"), cmbGroup,
                        CField::Hidden);
        v->Fields().Add(QStringLiteral("Code"), txtCode, CField::Shown)->setCaption(QStringLiteral("كد"));
        v->Fields().Add(QStringLiteral("Name"), txtName, CField::Shown);
        // Joins the code of the group and that of the account: "10" and "1001" give "101001". It
        // has no control, as there is no single column to write it to.
        v->Fields().Add(QStringLiteral("{Grp.Code + Acc.Code} as FullCode"), nullptr, CField::Shown);
        v->Fields().Add(QStringLiteral("Status"), nullptr, CField::Hidden)->setDefaultValue(1);
        v->Fields().Item(QStringLiteral("GroupId"))->RefreshList(2, 0);
        return v;
    }

    // A result without a value reads as 0, since an empty QVariant converts to 0.
    int count(const QString& sql) { return conn->Scalar(sql).toInt(); }
    // Keys are handed out by the database, so tests look them up by the group's code instead of
    // writing numbers down.
    QVariant groupId(const char* code) {
        return conn->Scalar(QStringLiteral("SELECT Uniqueid FROM Grp WHERE Code = ?"),
                            {QString::fromUtf8(code)});
    }

    // The connection is declared before the window and so outlives it. Views are locals of the
    // tests and are gone before TearDown, while their panes and connection are still there.
    std::unique_ptr<CConnection> conn;
    std::unique_ptr<QWidget> window;
    // Qt's parent links make the window the owner of these widgets. The pointers are set in SetUp
    // and must not be used once TearDown has reset the window.
    QWidget *grid = nullptr, *details = nullptr, *commands = nullptr, *nav = nullptr;
    QLineEdit *txtCode = nullptr, *txtName = nullptr;
    DataCombo* cmbGroup = nullptr;
};

// Takes one view through its whole cycle, each step starting from the row the step before left
// current: add 2001, rename it, abandon a second change, then delete it.
TEST_P(DataViewTest, AddEditDeleteAndAbortReachTheTable) {
    // Message boxes are answered from this script and recorded in it, so no step waits for a user.
    mb::ScopedScript boxes;
    auto v = accountView();
    ASSERT_TRUE(v->Refresh(false, false));
    ASSERT_EQ(v->DataRows(), 1);
    // The boxes of text columns take what their columns hold.
    EXPECT_EQ(txtCode->maxLength(), 10);
    EXPECT_EQ(txtName->maxLength(), 50);
    FlexGrid* g = v->Grid();
    // One fixed column, then the fields in order, each keyed by its name.
    EXPECT_EQ(g->ColKey(3), QStringLiteral("Code"));
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("كد"));
    EXPECT_TRUE(g->ColHidden(1));
    // The lookup shows the referenced text; the computed column joins two texts on both engines.
    EXPECT_EQ(v->Fields().Item(QStringLiteral("GroupId"))->Text(), QStringLiteral("10 - دارايي"));
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("101001"));
    EXPECT_EQ(cmbGroup->currentText(), QStringLiteral("10 - دارايي"));

    ASSERT_TRUE(v->AddNew());
    EXPECT_EQ(v->State(), CDataView::stAdding);
    txtCode->setText(QStringLiteral("2001"));
    txtName->setText(QStringLiteral("loan"));
    // The combo is set by the group's key, the value that is stored, and not by the text it shows.
    cmbGroup->setBoundText(groupId("20").toString());
    ASSERT_TRUE(v->Save()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(v->State(), CDataView::stBrowse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Acc WHERE Code = '2001' AND Status = 1")), 1);
    EXPECT_EQ(v->DataRows(), 2);
    // The joined text was never typed: "20" and "2001" give "202001" only if the row was read back
    // with its group after saving.
    EXPECT_EQ(v->Fields().Item(QStringLiteral("FullCode"))->Value().toString(), QStringLiteral("202001"));
    // After a save the new row is the current one, which the edits below rely on.
    EXPECT_EQ(v->CurrentKey(), conn->Scalar(QStringLiteral("SELECT Uniqueid FROM Acc WHERE Code = '2001'")));

    ASSERT_TRUE(v->Edit());
    txtName->setText(QStringLiteral("bank loan"));
    ASSERT_TRUE(v->Save());
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Name FROM Acc WHERE Code = '2001'")).toString(),
              QStringLiteral("bank loan"));

    ASSERT_TRUE(v->Edit());
    txtName->setText(QStringLiteral("thrown away"));
    ASSERT_TRUE(v->Abort());
    // Abort puts the stored text back into the box, not merely the state back to browsing.
    EXPECT_EQ(txtName->text(), QStringLiteral("bank loan"));

    // Deletion asks first: "No" keeps the row, "Yes" removes it.
    boxes.answer(mb::No);
    EXPECT_FALSE(v->Delete());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Acc")), 2);
    // An answer is laid down before the call that asks, because the question comes up inside
    // Delete.
    boxes.answer(mb::Yes);
    ASSERT_TRUE(v->Delete());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Acc")), 1);
    EXPECT_EQ(v->DataRows(), 1);
}

// Handlers of CommandClick run before the view's own write and inside its transaction, so their
// audit rows must share its fate. The save is tried three times: cancelled by the handler, refused
// by the database, then stored.
TEST_P(DataViewTest, SaveAndDeleteCommitOrRollBackWithTheHandlersWrites) {
    mb::ScopedScript boxes;
    auto v = accountView();
    ASSERT_TRUE(v->Refresh());
    bool cancelSave = true;
    // Two logs of the commands: those announced beforehand and those that were carried out.
    QList<int> before, after;
    QObject::connect(v.get(), &CDataView::CommandClick, [&](int command, bool& cancel) {
        before << command;
        if (command == CDataView::cmdSave || command == CDataView::cmdDelete) {
            // The write goes through the view's own connection, which is what puts it in the same
            // transaction. State 1 is adding here. The Code field already holds what was typed
            // when the handler runs, so the audit row gets 1002 before Acc has it.
            conn->Execute(QStringLiteral("INSERT INTO Audit (Action, Code) VALUES (?, ?)"),
                          {command == CDataView::cmdSave ? (v->State() == 1 ? "INSERT" : "UPDATE") : "DELETE",
                           v->Fields().Item(QStringLiteral("Code"))->Value()});
            // The refusal comes after the audit row has been inserted, so cancelling has to undo a
            // write already made.
            if (command == CDataView::cmdSave) cancel = cancelSave;
        }
    });
    QObject::connect(v.get(), &CDataView::AfterCommandClick, [&](int command) { after << command; });

    ASSERT_TRUE(v->AddNew());
    txtCode->setText(QStringLiteral("1002"));
    // A cancelled save stores neither the row nor the audit row, and stays in adding.
    EXPECT_FALSE(v->Save());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Acc WHERE Code = '1002'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Audit")), 0);
    EXPECT_EQ(v->State(), CDataView::stAdding);
    EXPECT_EQ(txtCode->text(), QStringLiteral("1002"));

    // A refusal of the database (a duplicate code) rolls the audit row back and keeps the typing.
    cancelSave = false;
    txtCode->setText(QStringLiteral("1001"));
    EXPECT_FALSE(v->Save());
    // One box in all: the database's refusal is reported, while the handler's own cancellation
    // before it was silent.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("اخطار"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Audit")), 0);
    EXPECT_EQ(v->State(), CDataView::stAdding);
    EXPECT_EQ(txtCode->text(), QStringLiteral("1001"));

    txtCode->setText(QStringLiteral("1002"));
    ASSERT_TRUE(v->Save());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Audit WHERE Action = 'INSERT' AND Code = '1002'")),
              1);
    // The three saves are all announced, but only the stored one reaches AfterCommandClick, so
    // work that relies on a finished save belongs in that signal.
    EXPECT_EQ(before,
              (QList<int>{CDataView::cmdNew, CDataView::cmdSave, CDataView::cmdSave, CDataView::cmdSave}));
    EXPECT_EQ(after, (QList<int>{CDataView::cmdNew, CDataView::cmdSave}));

    // A delete the database refuses (a detail row points at the group) rolls its audit row back.
    auto groups = std::make_unique<CDataView>(*conn);
    QWidget pane;
    groups->Init(&pane, nullptr, nullptr, nullptr, 15);
    groups->setTableName(QStringLiteral("Grp"));
    groups->setEditInGrid(true);
    groups->Fields().Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    groups->Fields().Add(QStringLiteral("Code"), QStringLiteral("TextBox"), CField::Shown);
    QObject::connect(groups.get(), &CDataView::CommandClick, [&](int command, bool&) {
        if (command == CDataView::cmdDelete)
            conn->Execute(QStringLiteral("INSERT INTO Audit (Action, Code) VALUES ('DELETE', 'g')"));
    });
    ASSERT_TRUE(groups->Refresh());
    // The question is answered with "Yes" so that the refusal below can come only from the
    // database.
    boxes.answer(mb::Yes);
    // The current row is group 10, which accounts 1001 and 1002 point at. The foreign key refuses
    // the delete, and the handler's audit row has to vanish with it.
    EXPECT_FALSE(groups->Delete());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Audit WHERE Code = 'g'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Grp")), 2);
}

// Each right is checked on its button, and adding also on the method, since code can call AddNew
// without the button.
TEST_P(DataViewTest, AccessBitsDisableTheirCommands) {
    struct Case {
        int access;
        bool add, edit, del;
    };
    // In the last case 2 gives editing, and 8 opens none of the three commands looked at here.
    for (const Case& c : {Case{15, true, true, true}, Case{1, true, false, false},
                          Case{4, false, false, true}, Case{2 | 8, false, true, false}}) {
        SCOPED_TRACE(c.access);
        auto v = accountView(c.access);
        ASSERT_TRUE(v->Refresh());
        EXPECT_EQ(v->commandButton(QStringLiteral("New"))->isEnabled(), c.add);
        EXPECT_EQ(v->commandButton(QStringLiteral("Edit"))->isEnabled(), c.edit);
        EXPECT_EQ(v->commandButton(QStringLiteral("Delete"))->isEnabled(), c.del);
        EXPECT_EQ(v->AddNew(), c.add);
        // Where adding was allowed the view is now in adding, so it is taken back to browsing
        // before Save is looked at.
        v->Abort();
        // Save is disabled while browsing, whatever the rights are.
        EXPECT_FALSE(v->commandButton(QStringLiteral("Save"))->isEnabled());
        // The next pass builds a new view on the same panes, so this one finishes with them first.
        v->Done();
    }
}

// Works on a view edited in its grid. Two rows are needed, one to change and one to move to.
TEST_P(DataViewTest, LeavingAChangedRowAsksAndRefreshKeepsTheRow) {
    mb::ScopedScript boxes;
    ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Acc (GroupId, Code, Name) VALUES (?, '2001', 'b')"),
                              {groupId("20")}));
    auto v = std::make_unique<CDataView>(*conn);
    // Without a details pane there are no boxes, so the cells themselves are the editors; the
    // fields below name a TextBox instead of passing a widget.
    v->Init(grid, nullptr, commands, nav, 95);
    v->setTableName(QStringLiteral("Acc"));
    v->setEditInGrid(true);
    v->setAccessRight(15);
    v->Fields().Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    v->Fields().Add(QStringLiteral("Code"), QStringLiteral("TextBox"), CField::Shown);
    v->Fields().Add(QStringLiteral("Name"), QStringLiteral("TextBox"), CField::Shown);
    ASSERT_TRUE(v->Refresh());
    FlexGrid* g = v->Grid();
    // Row 0 is the heading, so row 2 is the second account, 2001.
    g->setRow(2);
    const QVariant second = v->CurrentKey();
    ASSERT_TRUE(v->Refresh());
    // Refresh reads the rows anew but returns to the same key instead of jumping to the first row.
    EXPECT_EQ(v->CurrentKey(), second);

    // Typing in the grid starts editing; moving away asks, and "Yes" saves.
    g->setCol(3);
    // Column 3 is Name here: the fixed column, Uniqueid and Code come before it.
    ASSERT_TRUE(g->EditCell());
    EXPECT_EQ(v->State(), CDataView::stEditing);
    g->setEditText(QStringLiteral("changed"));
    // Must precede setRow, which asks the question before it returns.
    boxes.answer(mb::Yes);
    g->setRow(1); // closes the editor, then leaves the row
    EXPECT_EQ(v->State(), CDataView::stBrowse);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("اطلاعات تغيير كرده مي خواهيد ذخيره كنيد؟"));
    // The text went to the row that was left, 2001, and not to the row moved to.
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Name FROM Acc WHERE Code = '2001'")).toString(),
              QStringLiteral("changed"));
}

TEST_P(DataViewTest, DetailViewFollowsTheMasterRowAndTakesItsKey) {
    auto master = std::make_unique<CDataView>(*conn);
    QWidget masterPane, detailPane;
    master->Init(&masterPane, nullptr, nullptr, nullptr, 15);
    master->setTableName(QStringLiteral("Grp"));
    master->Fields().Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    master->Fields().Add(QStringLiteral("Code"), nullptr, CField::Shown);
    auto detail = std::make_unique<CDataView>(*conn);
    detail->Init(&detailPane, nullptr, nullptr, nullptr, 15);
    detail->setTableName(QStringLiteral("Acc"));
    detail->setEditInGrid(true);
    detail->setAccessRight(15);
    // The detail's own condition has to hold together with the link to the master row, not in
    // place of it.
    detail->setSQLWhere(QStringLiteral("Acc.Status = 1"));
    detail->Fields().Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
    detail->Fields().Add(QStringLiteral("Code"), QStringLiteral("TextBox"), CField::Shown);
    // No field of the detail shows GroupId; the link alone decides which accounts are listed and
    // which group a new one gets.
    detail->setParentView(master.get());
    // The master is filled first, because the detail's rows depend on the master's current row.
    ASSERT_TRUE(master->Refresh());
    ASSERT_TRUE(detail->Refresh());
    EXPECT_EQ(detail->DataRows(), 1); // group 10 has one account

    // Moving in the master reloads the detail; no Refresh is called on it.
    master->Grid()->setRow(2);
    EXPECT_EQ(detail->DataRows(), 0); // group 20 has none
    ASSERT_TRUE(detail->AddNew());
    // With no box to type in, the value is set on the field itself.
    detail->Fields().Item(QStringLiteral("Code"))->setValue(QStringLiteral("2009"));
    ASSERT_TRUE(detail->Save());
    // GroupId was never set by hand, so it can only have come from the master's current row, group
    // 20.
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT GroupId FROM Acc WHERE Code = '2009'")).toLongLong(),
              groupId("20").toLongLong());
    master->Grid()->setRow(1);
    // Still one row: account 2009 went to group 20, so it does not appear under group 10.
    EXPECT_EQ(detail->DataRows(), 1);
    EXPECT_EQ(detail->Grid()->TextMatrix(1, 2), QStringLiteral("1001"));
}

// A join's own condition narrows the joined rows, not the view's: every group stays listed once,
// and the join's values come before the view's condition's.
TEST_P(DataViewTest, BoundJoinConditionKeepsEveryRowOfTheTable) {
    // Group 10 now has the accounts 1001, 1002 and 1003. A left join without a condition of its
    // own would list the group three times.
    for (const char* code : {"1002", "1003"})
        ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Acc (GroupId, Code, Name) SELECT Uniqueid, ?, "
                                                 "'bank' FROM Grp WHERE Code = '10'"),
                                  {QString::fromLatin1(code)}));
    struct Case {
        const char* account;
        const char* shownFor10;
    };
    // Account 2001 does not exist, so no group finds a partner and the joined column stays empty,
    // yet both groups must still be listed.
    for (const Case& c : {Case{"1002", "1002"}, Case{"2001", ""}}) {
        SCOPED_TRACE(c.account);
        CDataView v(*conn);
        QWidget pane;
        v.Init(&pane, nullptr, nullptr, nullptr, 15);
        v.setTableName(QStringLiteral("Grp"));
        // The condition belongs to the join. Placed among the view's conditions it would drop
        // group 20, whose Acc.Code is null, and leave one row instead of two.
        v.AddBoundJoin(QStringLiteral("Grp"), CDataView::LeftJoin, QStringLiteral("Acc"),
                       QStringLiteral("Uniqueid"), QStringLiteral("GroupId"), QStringLiteral("Acc.Code = ?"),
                       {QString::fromLatin1(c.account)});
        // In the statement the join stands before WHERE, so its value is bound first: 1002, then
        // 30. The other way round would look for account 30, and the first case would show an
        // empty cell instead of 1002.
        v.setSQLWhere(QStringLiteral("Grp.Code <> ?"), {QStringLiteral("30")});
        // Fixes the rows for the checks below: group 10 is row 1 and group 20 is row 2.
        v.setSQLOrderBy(QStringLiteral("Grp.Code"));
        v.Fields().Add(QStringLiteral("Uniqueid"), nullptr, CField::Hidden);
        v.Fields().Add(QStringLiteral("Code"), nullptr, CField::Shown);
        v.Fields().Add(QStringLiteral("Acc.Code as AccCode"), nullptr, CField::Shown);
        ASSERT_TRUE(v.Refresh()) << conn->FirstErrorText().toStdString();
        ASSERT_EQ(v.DataRows(), 2);
        EXPECT_EQ(v.Grid()->TextMatrix(1, 3), QString::fromLatin1(c.shownFor10));
        EXPECT_EQ(v.Grid()->TextMatrix(2, 3), QString());
    }
}

// A saved filter is found again only under the user who saved it and the view it was saved for, so
// each of the two is changed in turn while the other stays.
TEST_P(DataViewTest, SavedFiltersBelongToOneUserAndOneView) {
    auto v = accountView();
    ASSERT_TRUE(v->Refresh());
    auto other = std::make_unique<CDataView>(*conn);
    QWidget otherPane;
    otherPane.setObjectName(QStringLiteral("frmOther"));
    other->Init(&otherPane, nullptr, nullptr, nullptr, 15);
    other->setTableName(QStringLiteral("Acc"));
    other->Fields().Add(QStringLiteral("Code"), nullptr, CField::Shown);
    // Both views list Acc, so the table alone cannot tell them apart; their ids must.
    ASSERT_NE(v->id(), other->id());

    CFilterManager& manager = Template::instance().FilterManager();
    // The one filter manager serves every view in turn. Its form works for the view set last, and
    // load has to be called after a change of view or user.
    manager.setDataView(v.get());
    frmFilter* form = manager.FilterForm();
    form->load();
    // addFilter stores the conditions held in the clip, in their serialized form, under the name
    // typed in the box.
    manager.setFilterClip(
        dataview::serializeFilter({{QStringLiteral("Name"), QStringLiteral("="), QStringLiteral("cash")}}));
    // The spaces around the name are dropped before it is stored.
    form->findChild<QLineEdit*>(QStringLiteral("txtFilterName"))->setText(QStringLiteral("  cash only "));
    form->addFilter();
    EXPECT_EQ(conn->Scalar(QStringLiteral("SELECT Name FROM tFilterName WHERE UserID = 7 AND DataViewID = ?"),
                           {v->id()})
                  .toString(),
              QStringLiteral("cash only"));
    // A nameless filter is not saved.
    form->findChild<QLineEdit*>(QStringLiteral("txtFilterName"))->setText(QStringLiteral("  "));
    form->addFilter();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tFilterName")), 1);

    form->load();
    EXPECT_EQ(form->savedFilters()->DataRows(), 1);
    // Same user, other view: the saved filter must not be offered here.
    manager.setDataView(other.get());
    form->load();
    EXPECT_EQ(form->savedFilters()->DataRows(), 0);
    // Same view again, but user 8: still nothing.
    Template::instance().setUserID(8);
    manager.setDataView(v.get());
    form->load();
    EXPECT_EQ(form->savedFilters()->DataRows(), 0);

    // Picked again by its owner, the filter comes back into the panel.
    Template::instance().setUserID(7);
    form->load();
    // The clip is emptied first, so the condition found in the panel can only have come from the
    // saved row.
    manager.setFilterClip(QString());
    form->pickRow(1);
    ASSERT_EQ(manager.FilterPanel()->conditions().size(), 1);
    EXPECT_EQ(manager.FilterPanel()->conditions()[0].value, QStringLiteral("cash"));
    manager.ApplyFilter();
    EXPECT_EQ(v->DataRows(), 1);
}

// A saved filter the view cannot apply is named in a Persian message, and the list stays as it
// was, under the filter applied before it.
TEST_P(DataViewTest, SavedFilterThatCannotBeAppliedLeavesTheListAsItWas) {
    mb::ScopedScript boxes;
    // With a second account named bank, the filter for cash shows one row of two, so a list that
    // lost its filter would be noticed.
    ASSERT_TRUE(conn->Execute(
        QStringLiteral("INSERT INTO Acc (GroupId, Code, Name) VALUES (?, '1002', 'bank')"), {groupId("10")}));
    auto v = accountView();
    ASSERT_TRUE(v->Refresh());
    CFilterManager& manager = Template::instance().FilterManager();
    manager.setDataView(v.get());
    frmFilter* form = manager.FilterForm();
    form->load();
    const QList<dataview::FilterCondition> cash{
        {QStringLiteral("Name"), QStringLiteral("="), QStringLiteral("cash")}};
    manager.FilterPanel()->setConditions(cash);
    manager.ApplyFilter();
    // The filter that works raises no message, which makes the boxes counted below those of the
    // failing ones.
    ASSERT_TRUE(boxes.shown().isEmpty());
    ASSERT_EQ(v->DataRows(), 1);

    struct Case {
        const char* column;
        const char* op;
        const char* value;
        const char* why;
    };
    // Each case fails for its own reason: a column the view does not have, an operator it does not
    // accept and, on PostgreSQL, a value that does not fit the column's type.
    QList<Case> cases{{"Branch", "=", "1", "ستون «Branch» در اين فهرست نيست"},
                      {"Name", "LIKE", "c%", "عملگر «LIKE» پذيرفته نيست"}};
    // SQLite compares a text with a number as unequal; PostgreSQL refuses the comparison.
    if (GetParam() == server::Engine::PostgreSQL)
        cases.append({"Status", "=", "يك", "مقداري از آن با نوع ستونش جور نيست"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The record of boxes is emptied so that each case can expect exactly one.
        boxes.script().shown.clear();
        manager.FilterPanel()->setConditions(
            {{QString::fromUtf8(c.column), QString::fromUtf8(c.op), QString::fromUtf8(c.value)}});
        // The name in this box is the one the message quotes.
        form->findChild<QLineEdit*>(QStringLiteral("txtFilterName"))->setText(QStringLiteral("حسابهاي فعال"));
        manager.ApplyFilter();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("فيلتر «حسابهاي فعال» قابل اعمال نيست: ") + QString::fromUtf8(c.why));
        // The conditions themselves must be the earlier ones too: rows that merely stayed on
        // screen would change at the next Refresh.
        EXPECT_EQ(v->filterConditions(), cash);
        EXPECT_EQ(v->DataRows(), 1);
        EXPECT_EQ(v->Grid()->TextMatrix(1, 4), QStringLiteral("cash"));
    }
}

// Values typed into a filter are bound and never become part of the statement, whatever quotes
// they hold.
TEST_P(DataViewTest, FilterValuesAreDataNotSql) {
    ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Acc (GroupId, Code, Name) VALUES (?, '1003', ?)"),
                              {groupId("10"), QStringLiteral("O'Brien' OR '1'='1")}));
    auto v = accountView();
    ASSERT_TRUE(v->Refresh());
    ASSERT_EQ(v->DataRows(), 2);
    struct Case {
        const char* column;
        const char* op;
        const char* value;
        int rows;
    };
    // Spliced into the SQL, x' OR '1'='1 would match both rows; as a value it matches none. "%" is
    // looked for as a character, so it finds 0 rows and not 2. For GroupId the shown text is
    // compared, not the key, so "10 -" finds both accounts.
    for (const Case& c : {Case{"Name", "=", "O'Brien' OR '1'='1", 1}, Case{"Name", "=", "x' OR '1'='1", 0},
                          Case{"Name", "contains", "'1'='1", 1}, Case{"Name", "contains", "%", 0},
                          Case{"GroupId", "begins", "10 -", 2}, Case{"Code", "<>", "1001", 1}}) {
        SCOPED_TRACE(c.value);
        v->setFilterConditions(
            {{QString::fromUtf8(c.column), QString::fromUtf8(c.op), QString::fromUtf8(c.value)}});
        ASSERT_TRUE(v->Refresh());
        EXPECT_EQ(v->DataRows(), c.rows);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Acc")), 2);
}

TEST_P(DataViewTest, ViewerShowsAStatementsRows) {
    CViewer viewer(*conn);
    QWidget pane;
    // A viewer gets a finished statement instead of a table and fields, and its columns come from
    // the result.
    viewer.Init(&pane, nullptr);
    viewer.setSQLSelect(QStringLiteral("SELECT Code, Name FROM Grp"));
    viewer.setSQLWhere(QStringLiteral("Code <> ?"), {QStringLiteral("10")});
    int gridProps = 0;
    // A handler adjusts the grid in this signal; one Refresh must raise it once, or its work would
    // be repeated.
    QObject::connect(&viewer, &CViewer::GetGridProperties, [&] { ++gridProps; });
    ASSERT_TRUE(viewer.Refresh());
    EXPECT_EQ(gridProps, 1);
    ASSERT_EQ(viewer.DataRows(), 1);
    // Column 0 is fixed and Code is 1, so Name is 2.
    EXPECT_EQ(viewer.Grid()->ColIndex(QStringLiteral("Name")), 2); // PostgreSQL reports names in lower case
    // Field names are matched without regard to case.
    EXPECT_EQ(viewer.currentRecord().Fields(QStringLiteral("NAME")).toString(), QStringLiteral("بدهي"));
}

// Follows a print from the button to the laid-out page, then checks that the report no longer
// needs the view.
TEST_P(DataViewTest, PrintShowsThePreviewOfTheReportFormOverTheGridsRows) {
    auto view = accountView();
    ASSERT_TRUE(view->Refresh());
    CXInterface callbacks;
    Template::instance().SetInterface(&callbacks);
    std::unique_ptr<report::Report> shown;
    // Takes the place of the preview window: the report is handed over with its ownership, so it
    // stays here for inspection after the click.
    Template::instance().setReportShower([&](std::unique_ptr<report::Report> r) { shown = std::move(r); });
    view->commandButton(QStringLiteral("Print"))->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name, QStringLiteral("rptPublic"));
    EXPECT_EQ(shown->control(QStringLiteral("Label1"))->text, QStringLiteral("Acc"));
    // The items exist only once the report has run; before that there are no pages to look at.
    ASSERT_TRUE(shown->run());
    ASSERT_EQ(shown->Pages->pages.size(), 1u);
    // One heading and one field per shown column, as the grid shows them, the first column at the
    // right; hidden columns stay out.
    QMap<QString, QRect> at;
    QMap<QString, QString> text;
    for (const report::PlacedItem& i : shown->Pages->pages[0].items) {
        at.insert(i.name, i.rect);
        text.insert(i.name, i.text);
    }
    EXPECT_EQ(text.value(QStringLiteral("capCode")), QStringLiteral("كد"));
    EXPECT_EQ(text.value(QStringLiteral("fldCode")), QStringLiteral("1001"));
    EXPECT_EQ(text.value(QStringLiteral("fldFullCode")), QStringLiteral("101001"));
    // Right to left: the left edge of Code lies beyond the right edge of Name, so the two neither
    // overlap nor swap places.
    EXPECT_GT(at.value(QStringLiteral("fldCode")).left(), at.value(QStringLiteral("fldName")).right());
    EXPECT_GT(at.value(QStringLiteral("fldName")).left(), at.value(QStringLiteral("fldFullCode")).right());
    EXPECT_GT(at.value(QStringLiteral("capCode")).left(), at.value(QStringLiteral("capName")).right());
    EXPECT_FALSE(at.contains(QStringLiteral("fldStatus")));
    EXPECT_FALSE(at.contains(QStringLiteral("fldGroupId")));

    // The form keeps its controller: the view may go while the preview is open.
    view.reset();
    ASSERT_TRUE(shown->run());
    EXPECT_FALSE(shown->Pages->pages.empty());
}

// Not a test: loads 100,000 rows into a viewer and reports the time and the memory it took.
// Run with --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_LoadHundredThousandRows*'.
TEST_P(DataViewTest, DISABLED_LoadHundredThousandRows) {
    serverSession(*conn).execAll({QStringLiteral(
        "CREATE TABLE Big (Id INTEGER PRIMARY KEY, Code VARCHAR(10), Name VARCHAR(50), Amount {REAL})")});
    // One transaction holds the 100,000 inserts; a commit for each would make the preparation far
    // slower.
    ASSERT_TRUE(conn->BeginTrans());
    for (int i = 0; i < 100000; ++i)
        serverSession(*conn).exec(
            QStringLiteral("INSERT INTO Big (Id, Code, Name, Amount) VALUES (?, ?, ?, ?)"),
            {i + 1, QString::number(100000 + i), QStringLiteral("رديف %1").arg(i), i * 1.5});
    ASSERT_TRUE(conn->CommitTrans());
    // The second number in statm is the resident size in pages. It is turned into megabytes for
    // pages of 4096 bytes: 25,600 pages give 100. Where the file does not exist the result is 0.
    auto rss = [] {
        QFile f(QStringLiteral("/proc/self/statm"));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll()).split(QLatin1Char(' ')).value(1).toLongLong() * 4096 /
               (1024 * 1024);
    };
    // Taken after the inserts, so their memory does not count towards the viewer's.
    const qint64 before = rss();
    QElapsedTimer t;
    t.start();
    CViewer viewer(*conn);
    QWidget pane;
    pane.resize(800, 600);
    viewer.Init(&pane, nullptr);
    viewer.setSQLSelect(QStringLiteral("SELECT Id, Code, Name, Amount FROM Big"));
    ASSERT_TRUE(viewer.Refresh());
    // restart returns the time so far and starts from zero, so each figure covers only its own
    // step.
    const qint64 load = t.restart();
    // Shown only after loading, so the load time is free of painting; showing the pane falls into
    // the sort time.
    pane.show();
    viewer.Grid()->Sort(4, false);
    const qint64 sort = t.restart();
    viewer.Grid()->scrollToBottom();
    // Painting waits in the event queue; without this call the scroll figure would leave it out.
    QCoreApplication::processEvents();
    const qint64 scroll = t.elapsed();
    EXPECT_EQ(viewer.DataRows(), 100000);
    std::printf("[ bench    ] %s: load %lld ms, sort %lld ms, scroll %lld ms, memory +%lld MB\n",
                server::engineName(GetParam()).toUtf8().constData(), load, sort, scroll, rss() - before);
}

// A TEST_P body does not run until it is given parameters. This supplies the engines, and
// GetParam() returns the one in use.
DAFTAR_ENGINES(DataViewTest);

} // namespace
