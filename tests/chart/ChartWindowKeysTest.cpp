/*
 * Opens the chart windows from the menu of a real main window and works them by key presses,
 * reading the results from the widgets, the database and the recorded message boxes. Key presses
 * go to the widget with the focus, so every test also depends on the focus moving as it would for
 * a user. Message boxes are answered by a script and modal dialogs by a runner, both set before
 * the key that opens them. The tests cover adding, editing, deleting, finding, printing and
 * closing.
 */
#include "chart/ranges/RangeWindows.h"
#include "chart/windows/ChartWindows.h"
#include "chart/windows/frmAccGroup.h"
#include "chart/windows/frmAccMain.h"
#include "core/MainWindow.h"
#include "core/windows/Modal.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/report/ReportViewer.h"
#include "tests/chart/ChartWindowSession.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The chart windows as the menu opens them inside the main window, driven by the keys alone.
class ChartKeysTest : public ChartWindowSession {
protected:
    void SetUp() override {
        ChartWindowSession::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The windows are registered before the main window exists, so its menu items can open
        // them once the tests trigger them.
        registerChartWindows();
        registerChartRangeWindows();
        // The access rows are in place before EnableMenus runs; openFromMenu gives up on a
        // disabled item.
        server::RowSet r;
        r.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
        r.rows = {{"mnu1", 1, 1, 1, 1, 0}};
        RefreshAccess(Recordset(r)); // the super user of the session then holds every item
        main = std::make_unique<MainWindow>();
        main->show();
        main->EnableMenus();
        // Without an active window the application has no focus widget, and the key helpers would
        // have nowhere to send their keys.
        QApplication::setActiveWindow(main.get());
    }
    void TearDown() override {
        // The runner set by a test captures that test's local variables by reference, so it is
        // removed before anything else happens.
        setModalRunner(nullptr);
        // The main window and the windows inside it go before the session they were opened in is
        // taken down.
        main.reset();
        ChartWindowSession::TearDown();
    }

    // Returns the content of the window that is active after the item was triggered, or null when
    // the item is missing or disabled or no window is active. Callers cast the result, so a window
    // of another type also ends as null.
    QWidget* openFromMenu(const char* item) {
        QAction* a = main->menuItem(QString::fromLatin1(item));
        if (!a || !a->isEnabled()) return nullptr;
        a->trigger();
        QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // Keys go where the user's would: to the widget that has the focus.
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void ctrl(Qt::Key key) { QTest::keyClick(focused(), key, Qt::ControlModifier); }
    static void press(Qt::Key key) { QTest::keyClick(focused(), key); }
    // The focus is read again for each character. The character travels as text as well as key
    // code, so Persian letters and digits arrive unchanged.
    static void type(const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
    }
    // The closed windows and frames go at the next turn of the event loop.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    // Created in SetUp and released explicitly in TearDown, because its end must come before the
    // base class's.
    std::unique_ptr<MainWindow> main;
};

// Adds a record in a form window and another in a grid window by keys alone, while the menu holds
// a shortcut on one of the same keys.
TEST_P(ChartKeysTest, TheWindowsKeysWinOverTheMenusAndEnterMovesOn) {
    group(QStringLiteral("10"), QStringLiteral("دارايي"));
    mb::ScopedScript boxes;
    // The spies count how often the two menu items fire; both must still be at zero at the end.
    QSignalSpy vouchers(main->menuItem(QStringLiteral("mnu22")), &QAction::triggered);
    QSignalSpy notes(main->menuItem(QStringLiteral("mnu21")), &QAction::triggered);
    // If the menu item did not hold Ctrl+S, the zero count at the end would prove nothing about
    // which of the two wins.
    ASSERT_EQ(main->menuItem(QStringLiteral("mnu22"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));

    auto* w = qobject_cast<frmAccMain*>(openFromMenu("mnu12"));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(focused(), nullptr);
    EXPECT_TRUE(w->isAncestorOf(focused())) << "opened from the menu, the window has the focus";

    ctrl(Qt::Key_N);
    ASSERT_EQ(w->view()->State(), CDataView::stAdding);
    ASSERT_EQ(focused(), w->txt_MAIN_CODE);
    // Letters stay out of the code; a digit typed on the Persian layout is an ASCII digit.
    type(QStringLiteral("1a۰0ب۱"));
    // Of the six characters typed, a and ب are dropped, and ۰ and ۱ become 0 and 1, which leaves
    // 1, 0, 0, 1. The first two digits are the group 10 added above.
    EXPECT_EQ(w->txt_MAIN_CODE->text(), QStringLiteral("1001"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), w->txt_MAIN_DESC);
    type(QStringLiteral("صندوق"));
    ctrl(Qt::Key_S);
    // A refused save would show a message box; its text is printed so that the reason can be seen
    // in the test's output.
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(w->view()->State(), CDataView::stBrowse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccMain WHERE ACC_MAIN_CODE = '1001' AND "
                                   "ACC_MAIN_DESC = 'صندوق'")),
              1);

    // In a grid window the keys work in the cell editor and on the grid.
    auto* g = qobject_cast<frmAccGroup*>(openFromMenu("mnu11"));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isAncestorOf(focused()));
    ctrl(Qt::Key_N);
    ASSERT_EQ(g->view()->State(), CDataView::stAdding);
    FlexGrid* grid = g->view()->Grid();
    // The editor opens on the current cell, so the column is chosen first.
    grid->setCol(grid->ColIndex(QStringLiteral("MainGroupCode")));
    ASSERT_TRUE(grid->EditCell());
    // The typing helper follows the focus, so the editor must have it before the next key.
    grid->editorWidget()->setFocus();
    type(QStringLiteral("x۲"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(grid->editorWidget())->text(), QStringLiteral("2"));
    // Saved straight from the open editor: the cell is taken first.
    ctrl(Qt::Key_S);
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).text.toStdString();
    EXPECT_EQ(g->view()->State(), CDataView::stBrowse);
    // The editor held the single digit 2, but the stored code is 20, filled up to two digits.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccGroups WHERE MainGroupCode = '20'")), 1);

    EXPECT_EQ(vouchers.count(), 0);
    EXPECT_EQ(notes.count(), 0);
    // Both windows are still open: neither saving nor opening the second one closed the first.
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 2);
}

// Walks through the remaining grid keys on three groups. The current row carries over from step to
// step, so their order matters.
TEST_P(ChartKeysTest, EditCancelDeleteFindAndGoToRowByKey) {
    for (const auto& [code, name] :
         {std::pair{"10", "دارايي"}, std::pair{"20", "بدهي"}, std::pair{"30", "سرمايه"}})
        group(QString::fromLatin1(code), QString::fromUtf8(name));
    auto* g = qobject_cast<frmAccGroup*>(openFromMenu("mnu11"));
    ASSERT_NE(g, nullptr);
    FlexGrid* grid = g->view()->Grid();
    ASSERT_EQ(grid->DataRows(), 3);
    QStringList asked;
    QString answer;
    // Stands in for the user at input boxes: it notes title and label, enters the current answer
    // and accepts. Other dialogs are rejected. The answer is captured by reference, so each step
    // sets it just before its key.
    setModalRunner([&](QDialog& d) {
        auto* box = qobject_cast<QInputDialog*>(&d);
        if (!box) return int(QDialog::Rejected);
        asked << box->windowTitle() + QLatin1Char('|') + box->labelText();
        box->setTextValue(answer);
        return int(QDialog::Accepted);
    });

    answer = QStringLiteral("۳");
    ctrl(Qt::Key_G);
    // Row numbers are entered from 1 and the Persian ۳ is understood: 3 becomes the data row at
    // offset 2 behind the fixed rows.
    EXPECT_EQ(grid->Row(), grid->FixedRows() + 2);
    answer = QStringLiteral("4"); // no such row: it stays
    ctrl(Qt::Key_G);
    EXPECT_EQ(grid->Row(), grid->FixedRows() + 2);
    EXPECT_EQ(asked.value(0), QStringLiteral("حركت به خط|شماره رديف را واردكنيد"));

    // Found in the current column, then found again further down.
    grid->setCol(grid->ColIndex(QStringLiteral("MainGroupName")));
    answer = QStringLiteral("ا");
    ctrl(Qt::Key_F);
    const int code = grid->ColIndex(QStringLiteral("MainGroupCode"));
    // The third row was current when Ctrl+F was pressed, yet the hit is the first row, so the
    // search is not limited to the rows below.
    EXPECT_EQ(grid->TextMatrix(grid->Row(), code), QStringLiteral("10"));
    press(Qt::Key_F3);
    // The name of group 20 has no ا, so the repeated search passes over it and stops at 30.
    EXPECT_EQ(grid->TextMatrix(grid->Row(), code), QStringLiteral("30"));

    ctrl(Qt::Key_E);
    EXPECT_EQ(g->view()->State(), CDataView::stEditing);
    ctrl(Qt::Key_Z);
    EXPECT_EQ(g->view()->State(), CDataView::stBrowse);

    // The answer must be ready before Ctrl+D, because deleting asks first. The row deleted is 30,
    // where the last search stopped.
    mb::ScopedScript boxes;
    boxes.answer(mb::Yes);
    ctrl(Qt::Key_D);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccGroups WHERE MainGroupCode = '30'")), 0);
    // The total shows that exactly one row went.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccGroups")), 2);
}

// Prints two groups with different status and checks the text, order and position of the items
// placed on the first page.
TEST_P(ChartKeysTest, PrintPreviewsTheReportFormRightToLeftWithItsCheckBoxes) {
    group(QStringLiteral("10"), QStringLiteral("دارايي"));
    // The update has no condition, so it must run between the two inserts: group 10 is switched
    // off and group 20 keeps its status.
    db().exec(QStringLiteral("UPDATE AccGroups SET Status = 0"));
    group(QStringLiteral("20"), QStringLiteral("بدهي"));
    auto* g = qobject_cast<frmAccGroup*>(openFromMenu("mnu11"));
    ASSERT_NE(g, nullptr);
    ctrl(Qt::Key_P);
    // The preview opens inside the main window, beside the list.
    report::ReportViewer* preview = nullptr;
    // All windows are searched by type, so the test does not depend on which one is active after
    // printing.
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        if (auto* v = qobject_cast<report::ReportViewer*>(sub->widget())) preview = v;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->report().name, QStringLiteral("rptPublic"));
    // The first page is read by index below, so it has to exist.
    ASSERT_GE(preview->pageCount(), 1);
    QList<const report::PlacedItem*> codes, names, states;
    const report::PlacedItem* heading = nullptr;
    // The loop variable is a reference, so the addresses kept point to the report's own items and
    // hold as long as the preview keeps them.
    for (const report::PlacedItem& i : preview->report().Pages->pages[0].items) {
        if (i.name == QLatin1String("Label1")) heading = &i;
        if (i.name == QLatin1String("fldMainGroupCode")) codes << &i;
        if (i.name == QLatin1String("fldMainGroupName")) names << &i;
        if (i.name == QLatin1String("fldStatus")) states << &i;
    }
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text, QStringLiteral("AccGroups"));
    // One item per group in each column; the sizes are asserted before the lists are read by
    // index.
    ASSERT_EQ(codes.size(), 2);
    ASSERT_EQ(names.size(), 2);
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(codes[0]->text, QStringLiteral("10"));
    EXPECT_EQ(names[1]->text, QStringLiteral("بدهي"));
    // The grid's first column stands at the right.
    EXPECT_GT(codes[0]->rect.left(), names[0]->rect.right());
    EXPECT_GT(names[0]->rect.left(), states[0]->rect.right());
    EXPECT_EQ(states[0]->kind, report::PlacedItem::CheckBox);
    // The items follow the grid's rows: the first is group 10 with status 0, the second group 20.
    EXPECT_FALSE(states[0]->checked);
    EXPECT_TRUE(states[1]->checked);
}

// "بستن", Ctrl+Q and the frame's close box close the window inside the main window; the main
// window and the program stay.
TEST_P(ChartKeysTest, ClosingCommandsCloseTheWindowAlone) {
    // The trace prints these as numbers: 0 is the button, 1 is Ctrl+Q, 2 is the frame.
    enum How { CloseButton, CtrlQ, Frame };
    const struct {
        const char* item;
        How how;
    } cases[] = {
        {"mnu141", CloseButton}, {"mnu151", CloseButton},
        {"mnu152", CloseButton}, {"mnuMDocDsc", CloseButton},
        {"mnu172", CloseButton}, {"mnu141", CtrlQ},
        {"mnu12", CtrlQ},        {"mnu161", CtrlQ},
        {"mnu11", Frame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.how));
        QWidget* w = openFromMenu(c.item);
        ASSERT_NE(w, nullptr);
        // Exactly one window also confirms that the case before left none behind.
        ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
        if (c.how == CloseButton) {
            auto* close = w->findChild<QPushButton*>(QStringLiteral("cmdClose"));
            ASSERT_NE(close, nullptr);
            QTest::mouseClick(close, Qt::LeftButton);
        } else if (c.how == CtrlQ) {
            ctrl(Qt::Key_Q);
        } else {
            main->mdiArea()->activeSubWindow()->close();
        }
        // A closed window leaves the list only when it is deleted, so the pending deletions have
        // to run before the list is checked.
        settle();
        EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
        // Ctrl+Q is the case that matters most here: it must end the inner window and leave the
        // main window standing.
        EXPECT_TRUE(main->isVisible());
    }
}

DAFTAR_ENGINES(ChartKeysTest);

} // namespace
