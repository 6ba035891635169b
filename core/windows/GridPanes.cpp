/*
 * Creates the three panes as named children and arranges them so that the grid's row takes the
 * spare height.
 */
#include "core/windows/GridPanes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

QWidget* namedPane(QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

void addGridPanes(QBoxLayout& layout, QWidget* grid, QWidget* commands, QWidget* navigation) {
    // Navigation gets an empty layout of its own, so the pane must arrive without one; Qt refuses
    // a second.
    new QVBoxLayout(navigation);
    auto* top = new QHBoxLayout;
    top->addWidget(grid, 1);
    top->addWidget(navigation);
    layout.addLayout(top, 1);
    layout.addWidget(commands);
}

GridPanes addGridPanes(QWidget& window) {
    GridPanes p{namedPane(&window, "picGrid"), namedPane(&window, "picCmd"), namedPane(&window, "picNav")};
    addGridPanes(*new QVBoxLayout(&window), p.grid, p.commands, p.navigation);
    return p;
}
