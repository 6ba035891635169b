/*
 * Ties each menu key to a factory that creates a window, loads it and hands it over ready to show.
 */
#include "chart/ranges/RangeWindows.h"

#include "chart/ranges/RangeWindow.h"
#include "chart/tree/frmChoos.h"
#include "core/MainWindow.h"

void registerChartRangeWindows() {
    const std::pair<const char*, RangeWindow::Kind> ranges[] = {
        {"mnu161", RangeWindow::Kind::DetailBound},
        {"mnu172", RangeWindow::Kind::AgentCost},
        {"mnu173", RangeWindow::Kind::MainCost},
        {"mnu171", RangeWindow::Kind::AgentDetail},
    };
    // The kind is captured by value because the factory runs later, when the local table is gone.
    for (const auto& [menu, kind] : ranges)
        MainWindow::registerMenuWindow(QString::fromLatin1(menu), [kind] {
            auto* w = new RangeWindow(kind);
            w->load();
            return w;
        });
    MainWindow::registerMenuWindow(QStringLiteral("mnu18"), [] {
        auto* w = new frmChoos;
        w->load();
        return w;
    });
}
