#pragma once

class QBoxLayout;
class QWidget;

// The panes a list window gives its data view: the grid with a narrow navigation bar beside it
// and the command bar under both, laid out in the window.
struct GridPanes {
    QWidget* grid = nullptr;
    QWidget* commands = nullptr;
    QWidget* navigation = nullptr;
};
GridPanes addGridPanes(QWidget& window);
// The same three panes placed in a layout of the window's.
void addGridPanes(QBoxLayout& layout, QWidget* grid, QWidget* commands, QWidget* navigation);

// An empty pane of a window under the name its window gives it.
QWidget* namedPane(QWidget* parent, const char* name);
