#include "core/MainWindow.h"
#include "core/MenuTree.h"
#include "core/windows/Modal.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

TEST(MainWindow, StartsWithItsCaptionPanelsAndNoMenu) {
    MainWindow w;
    w.show();
    EXPECT_EQ(w.objectName(), QStringLiteral("mdiMain"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("سيستم حسابداري مالي"));
    EXPECT_EQ(w.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(w.mdiArea()->background().color(), QColor(255, 255, 192));

    // Nine panels in their order, by key.
    const QList<QLabel*> labels = w.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QStringList keys;
    for (const QString& key : MainWindow::panelKeys()) {
        QLabel* p = w.panel(key);
        ASSERT_NE(p, nullptr) << key.toStdString();
        keys << p->objectName();
    }
    EXPECT_EQ(keys, (QStringList{"NumLock", "CapsLock", "Version", "CurrentUser", "CurrentStation", "Alert",
                                 "Time", "Date", "FYear"}));
    EXPECT_EQ(w.panel(QStringLiteral("NumLock"))->text(), QStringLiteral("NUM"));

    // Every menu item exists and is hidden before a login.
    EXPECT_FALSE(w.menuBar()->isVisible());
    for (const MenuItemDef& def : menuTree()) {
        QAction* a = w.menuItem(def.name);
        ASSERT_NE(a, nullptr) << def.name.toStdString();
        EXPECT_FALSE(a->isVisible()) << def.name.toStdString();
    }
    EXPECT_EQ(w.menuItem(QStringLiteral("MNU22")), w.menuItem(QStringLiteral("mnu22")));
    EXPECT_EQ(w.menuItem(QStringLiteral("mnu22"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));

    QSignalSpy clicks(&w, &MainWindow::panelClicked);
    QTest::mouseClick(w.panel(QStringLiteral("FYear")), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first().first().toString(), QStringLiteral("FYear"));
}

namespace {
// A window that refuses to close while it is told to keep open.
class Stubborn : public QWidget {
public:
    bool keep = true;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (keep) e->ignore();
    }
};
} // namespace

// A child window closed by its own command takes its frame with it; one that refuses keeps it; the
// program goes on.
TEST(MainWindow, AChildClosedByItsOwnCommandLeavesNoFrame) {
    MainWindow w;
    w.show();
    auto* plain = new QWidget;
    w.addChildWindow(plain)->show();
    auto* stubborn = new Stubborn;
    w.addChildWindow(stubborn)->show();
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 2);

    plain->close();
    stubborn->close();
    QTest::qWait(20);
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w.mdiArea()->subWindowList().first()->widget(), stubborn);

    stubborn->keep = false;
    stubborn->close();
    QTest::qWait(20);
    EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(w.isVisible());
}

// A dialog without a parent opens centred over the main window, not in the screen's corner.
TEST(MainWindow, AParentlessDialogOpensCentredOverTheMainWindow) {
    MainWindow w;
    w.setGeometry(100, 80, 1000, 700);
    w.show();
    QDialog d;
    d.resize(300, 200);
    QPoint centre;
    setModalRunner([&](QDialog& shown) {
        centre = shown.geometry().center();
        return 0;
    });
    RunModal(d);
    setModalRunner(nullptr);
    EXPECT_LE((centre - w.frameGeometry().center()).manhattanLength(), 4)
        << centre.x() << "," << centre.y() << " vs " << w.frameGeometry().center().x() << ","
        << w.frameGeometry().center().y();
}
