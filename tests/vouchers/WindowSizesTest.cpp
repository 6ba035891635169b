#include "chart/ranges/RangeWindows.h"
#include "chart/windows/ChartWindows.h"
#include "core/MenuTree.h"
#include "core/windows/CoreWindows.h"
#include "platform/grid/FlexGrid.h"
#include "tests/vouchers/VoucherWindowFixture.h"
#include "vouchers/editor/frmAccountDetail.h"

#include <functional>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Every window of the menu opens at its opening size: inside the working area, centred in it, each
// of its grids showing at least five rows. The main window has the size of a usual screen.
class WindowSizesTest : public VoucherWindowFixture {
protected:
    // Logged in as the administrator; `look` sees each menu window opened in its frame.
    int openEveryMenuWindow(const std::function<void(const MenuItemDef&, QWidget&, QMdiSubWindow&)>& look) {
        registerCoreWindows();
        registerChartWindows();
        registerChartRangeWindows();
        window->resize(1280, 800);
        logIn(1);
        if (HasFatalFailure()) return 0;
        int opened = 0;
        for (const MenuItemDef& def : menuTree()) {
            QWidget* w = window->openMenuWindow(def.name);
            if (!w) continue;
            auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            if (!frame) continue;
            ++opened;
            settle();
            look(def, *w, *frame);
            frame->close();
            settle();
        }
        // The voucher editor, from the list's Ctrl+N.
        auto* list = qobject_cast<frmAccountMaster*>(window->openMenuWindow(QStringLiteral("mnu22")));
        if (!list) return opened;
        settle();
        list->mastergrid->setFocus();
        press(Qt::Key_N, Qt::ControlModifier);
        settle();
        if (frmAccountDetail* e = frmAccountDetail::instance()) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(e->parentWidget())) {
                ++opened;
                look(MenuItemDef{0, QStringLiteral("editor"), QString(), QString()}, *e, *frame);
            }
        }
        return opened;
    }
};

TEST_P(WindowSizesTest, EveryMenuWindowOpensCentredWithRoomForRows) {
    const int opened = openEveryMenuWindow([&](const MenuItemDef& def, QWidget& w, QMdiSubWindow& frame) {
        SCOPED_TRACE(def.name.toStdString() + " " + w.objectName().toStdString());
        // The area as the login left it (the menu bar shown).
        const QRect inside = window->mdiArea()->viewport()->rect();
        const QRect g = frame.geometry();
        EXPECT_TRUE(inside.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_LE(std::abs(g.center().x() - inside.center().x()), 4);
        EXPECT_LE(std::abs(g.center().y() - inside.center().y()), 4);
        for (FlexGrid* grid : w.findChildren<FlexGrid*>()) {
            if (!grid->isVisible()) continue;
            const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
            EXPECT_GE(rows, 5) << grid->objectName().toStdString();
        }
    });
    EXPECT_GT(opened, 5);
}

// Not a test: a picture of the main window with each menu window open, into the folder named by
// DAFTAR_SCREENSHOTS, for a person to look at (scripts/screenshots.sh runs it under Xvfb).
TEST_P(WindowSizesTest, DISABLED_PicturesOfEveryMenuWindow) {
    const QString folder = qEnvironmentVariable("DAFTAR_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "DAFTAR_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    openEveryMenuWindow([&](const MenuItemDef& def, QWidget&, QMdiSubWindow&) {
        const QString file = QStringLiteral("%1/%2-%3.png").arg(folder, engineName(GetParam()), def.name);
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    });
}

DAFTAR_ENGINES(WindowSizesTest);

} // namespace
