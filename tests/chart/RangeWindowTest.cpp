/*
 * Drives the range windows as a user does, with clicks and typed cells, and then reads the tables
 * to see what was stored. SetUp seeds a small chart and fills the login globals, and TearDown
 * clears them again so that no test inherits them. A test opens a window of one kind, enters a row
 * through enter(), and finds any refusal among the recorded message boxes. The checks cover the
 * filled bounds, the audit entry, the state after a refusal and the rights behind the add button.
 */
#include "chart/ranges/RangeWindow.h"
#include "core/LoginState.h"
#include "core/Rights.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "tests/server/ChartFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The range windows on a logged-in session: G 1, M 2, L1 2, L2 2, D1 4, D2 3, C1 2, C2 3.
class RangeWindowTest : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Comes before the assignments below, which it would otherwise undo.
        ResetLoginState();
        lengths = {1, 2, 2, 2, 4, 3, 2, 3};
        gMainConn = connect();
        // The first test looks for this number in the Userid column of the saved row.
        gUserID = 7;
        gIsSuperUser = true;
        gIdColumnHidden = 1;
        // A window is constructed from its kind alone, so the code lengths are also put into the
        // globals. These eight values repeat lengths above; change both together, or the seeded
        // codes and the windows no longer agree.
        gGroupCodeLen = 1;
        gMainCodeLen = 2;
        gLedger1CodeLen = 2;
        gLedger2CodeLen = 2;
        gDetail1CodeLen = 4;
        gDetail2CodeLen = 3;
        gCost1CodeLen = 2;
        gCost2CodeLen = 3;
        group(QStringLiteral("1"), QStringLiteral("دارايي"));
        agent(mainAccount(QStringLiteral("101"), QStringLiteral("جاري")), QStringLiteral("01"),
              QStringLiteral("صندوق"));
        cost(QStringLiteral("07"), QStringLiteral("اداري"));
        cost(QStringLiteral("70"), QStringLiteral("فروش"));
        costSub(cost(QStringLiteral("08"), QStringLiteral("توليد"), 1), QStringLiteral("001"),
                QStringLiteral("سالن"));
    }
    // Also drops the rights that the last test loads with RefreshAccess.
    void TearDown() override {
        ClearAccess();
        ResetLoginState();
    }

    // The returned pointer owns the window. Deletion on close is turned off because a closed
    // window would otherwise delete itself and then be deleted a second time by the pointer.
    std::unique_ptr<RangeWindow> open(RangeWindow::Kind kind) {
        auto w = std::make_unique<RangeWindow>(kind);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->load();
        w->show();
        return w;
    }
    // A click on a disabled button would simply do nothing, so the state is asserted first. A
    // failed assertion leaves only this helper, and the calling test goes on.
    static void click(QWidget* w, const char* button) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Finds the column by field name, opens the cell's editor and types into that, so the text
    // takes the same way into the row as a user's. It needs a row that may be edited; otherwise
    // EditCell fails and the helper stops.
    static void typeCell(CDataView* v, const char* field, const QString& text) {
        FlexGrid* g = v->Grid();
        const int col = g->ColIndex(QString::fromLatin1(field));
        ASSERT_GE(col, 0) << field;
        g->setCol(col);
        ASSERT_TRUE(g->EditCell()) << field;
        auto* e = qobject_cast<QLineEdit*>(g->editorWidget());
        ASSERT_NE(e, nullptr);
        e->clear();
        // Persian letters have no key code, so they travel as the key's text.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &press);
        }
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents(); // the editor closes once the key's events are through
    }
    // Adds a row through the grid and saves it.
    void enter(RangeWindow* w, const QStringList& fields, const QStringList& values) {
        // Values are matched to fields by position, so there must be at least as many values as
        // fields.
        click(w, "cmdNew");
        for (int i = 0; i < fields.size(); ++i)
            typeCell(w->view(), fields[i].toLatin1().constData(), values[i]);
        click(w, "cmdSave");
    }
    // A result that is null or not a number counts as 0.
    int count(const QString& sql, const QVariantList& binds = {}) { return db().scalar(sql, binds).toInt(); }
};

TEST_P(RangeWindowTest, CostRangeIsStoredFilledAndAudited) {
    // Has to exist before the window acts, so that a box raised by a save is recorded here.
    mb::ScopedScript boxes;
    auto w = open(RangeWindow::Kind::AgentCost);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ارتباط حسابهاي معين و مراكز ارزش"));
    EXPECT_EQ(w->view()->objectName(), QStringLiteral("DataViewMainCost"));
    const QStringList fields{"Agentcode", "FromCostCode", "ToCostCode"};
    enter(w.get(), fields, {"10101", "7", "8001"});
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    // The typed 7 must be stored as 07 and 8001 as 08001, under the user number set in SetUp.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AgentCost WHERE Agentcode = '10101' AND FromCostCode = "
                             "'07' AND ToCostCode = '08001' AND Userid = 7")),
        1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'INSERT' AND AccType = ?"),
              {QStringLiteral("محدوده مركز ارزش")}),
        1);

    // 70..7001 would be stored 70..07001, reversed for every reader: refused, nothing written.
    enter(w.get(), fields, {"10101", "70", "7001"});
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("محدوده مركزارزش درست نيست"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("اخطار"));
    EXPECT_EQ(boxes.shown()[0].icon(), mb::Information);
    // A refusal leaves the new row open with the text as typed, so the user can correct it instead
    // of starting again.
    EXPECT_EQ(w->view()->State(), CDataView::stAdding);
    EXPECT_EQ(w->view()->Fields().Item(QStringLiteral("FromCostCode"))->Value().toString(),
              QStringLiteral("70"));
    // Both counts are still those of the first save: the refused row reached neither the table nor
    // the audit trail.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AgentCost")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserAction")), 1);
}

// Each row of the table names a window kind, its fields and the outcome. Typed bounds are filled
// to the length of their own kind of code: the details 1..9999 become 0001-9999 with four digits,
// while the cost centres 70..70 already have their two.
TEST_P(RangeWindowTest, EachWindowChecksItsOwnColumns) {
    struct Case {
        RangeWindow::Kind kind;
        const char* table;
        QStringList fields, values;
        QString message;    // empty: saved
        const char* stored; // the stored bounds, "from-to"
    };
    const QStringList cost{"maincode", "FromCostCode", "ToCostCode"};
    const QStringList bound{"ACC_DET_LOWER_BOUND", "ACC_DET_UPPER_BOUND", "ACC_DET_GROUP_DESC"};
    const QStringList agentDetail{"Agentcode", "FromDetailCode", "ToDetailCode"};
    const Case cases[] = {
        {RangeWindow::Kind::MainCost, "MainCost", cost, {"101", "70", "70"}, {}, "70-70"},
        {RangeWindow::Kind::MainCost,
         "MainCost",
         cost,
         {"103", "7", "7"},
         QStringLiteral("حساب كل تعريف نشده است  "),
         ""},
        {RangeWindow::Kind::DetailBound,
         "accdetailsbound",
         bound,
         {"5", "12", QStringLiteral("اشخاص")},
         {},
         "0005-0012"},
        {RangeWindow::Kind::DetailBound,
         "accdetailsbound",
         bound,
         {"12", "5", QStringLiteral("اشخاص")},
         QStringLiteral("محدوده تفصيلي درست نيست "),
         ""},
        {RangeWindow::Kind::AgentDetail, "AgentDetail", agentDetail, {"10101", "1", "9999"}, {}, "0001-9999"},
        {RangeWindow::Kind::AgentDetail,
         "AgentDetail",
         agentDetail,
         {"1010", "1", "2"},
         QStringLiteral("طول كد معين غلط است"),
         ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table + std::string(" ") + k.values.join(QLatin1Char(' ')).toStdString());
        // Several cases share a table and the query below has no WHERE clause, so a row left by an
        // earlier case would be taken for this one's. The table name is put into the text because
        // a bind value cannot stand for it.
        db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(k.table)));
        mb::ScopedScript boxes;
        auto w = open(k.kind);
        enter(w.get(), k.fields, k.values);
        // value(0) gives an empty box when none was shown, so this one comparison serves saved and
        // refused cases alike.
        EXPECT_EQ(boxes.shown().value(0).text, k.message);
        const RangeWindow::Setup setup = RangeWindow::setup(k.kind);
        // The bound columns differ from window to window and are taken from the window's own
        // setup. After a refusal the table is empty and the result turns into an empty string,
        // which matches the empty stored text of the case.
        const QString stored =
            db().scalar(QStringLiteral("SELECT %1 || '-' || %2 FROM %3")
                            .arg(setup.fromField, setup.toField, QString::fromLatin1(k.table)))
                .toString();
        EXPECT_EQ(stored, QString::fromLatin1(k.stored));
    }
}

// One rights row for one menu key, enabled and without the right to change or delete; only the
// right to add is left to the caller.
Recordset rightsRows(const QString& key, int ins) {
    server::RowSet r;
    r.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
    r.rows << QVariantList{key, 1, ins, 0, 0, 0};
    return Recordset(r);
}

// The general-account ranges take the rights of the subsidiary ranges' command.
TEST_P(RangeWindowTest, GeneralAccountRangesTakeTheSubsidiaryRangesRights) {
    // SetUp logs in a superuser; without that flag the button depends on the rights row.
    gIsSuperUser = false;
    // Both rows grant adding, so the different outcome comes from the key alone: the window
    // listens to mnu172 and not to mnu173. The rights are loaded before the window is opened.
    for (const auto& [key, canAdd] : {std::pair{"mnu172", true}, std::pair{"mnu173", false}}) {
        SCOPED_TRACE(key);
        RefreshAccess(rightsRows(QString::fromLatin1(key), 1));
        auto w = open(RangeWindow::Kind::MainCost);
        auto* add = w->findChild<QPushButton*>(QStringLiteral("cmdNew"));
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->isEnabled(), canAdd);
    }
}

DAFTAR_ENGINES(RangeWindowTest);

} // namespace
