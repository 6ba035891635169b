#include "core/MainWindow.h"
#include "core/MenuTree.h"
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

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
    EXPECT_EQ(keys, (QStringList{"NumLock", "CapsLock", "Version", "CurrentUser", "CurrentStation", "Alert", "Time",
                                 "Date", "FYear"}));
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
