#include "chart/ranges/RangeWindows.h"
#include "chart/windows/ChartWindows.h"
#include "core/MenuTree.h"
#include "core/windows/CoreWindows.h"
#include "platform/grid/FlexGrid.h"
#include "tests/vouchers/VoucherWindowFixture.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Every window of the menu opens at its opening size: inside the working area, centred in it, each
// of its grids showing at least five rows. The main window has the size of a usual screen.
class WindowSizesTest : public VoucherWindowFixture {};

TEST_P(WindowSizesTest, EveryMenuWindowOpensCentredWithRoomForRows) {
    registerCoreWindows();
    registerChartWindows();
    registerChartRangeWindows();
    window->resize(1280, 800);
    logIn(1);
    ASSERT_FALSE(HasFatalFailure());
    QMdiArea* area = window->mdiArea();
    const QRect inside = area->viewport()->rect();
    int opened = 0;
    for (const MenuItemDef& def : menuTree()) {
        QWidget* w = window->openMenuWindow(def.name);
        if (!w) continue;
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (!frame) continue;
        SCOPED_TRACE(def.name.toStdString() + " " + w->objectName().toStdString());
        ++opened;
        settle();
        const QRect g = frame->geometry();
        EXPECT_TRUE(inside.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_LE(std::abs(g.center().x() - inside.center().x()), 4);
        EXPECT_LE(std::abs(g.center().y() - inside.center().y()), 4);
        for (FlexGrid* grid : w->findChildren<FlexGrid*>()) {
            if (!grid->isVisible()) continue;
            const int rows = (grid->viewport()->height()) / grid->verticalHeader()->defaultSectionSize();
            EXPECT_GE(rows, 5) << grid->objectName().toStdString();
        }
        frame->close();
        settle();
    }
    EXPECT_GT(opened, 5);
}

DAFTAR_ENGINES(WindowSizesTest);

} // namespace
