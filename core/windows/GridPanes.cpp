#include "core/windows/GridPanes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

QWidget* namedPane(QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

GridPanes addGridPanes(QWidget& window) {
    GridPanes p{namedPane(&window, "picGrid"), namedPane(&window, "picCmd"), namedPane(&window, "picNav")};
    new QVBoxLayout(p.navigation);
    auto* layout = new QVBoxLayout(&window);
    auto* top = new QHBoxLayout;
    top->addWidget(p.grid, 1);
    top->addWidget(p.navigation);
    layout->addLayout(top, 1);
    layout->addWidget(p.commands);
    return p;
}
