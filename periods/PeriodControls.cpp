/*
 * Makes buttons that can be found by object name, and stacks a list's grid pane above its
 * navigation bar.
 */
#include "periods/PeriodControls.h"

#include "core/windows/GridPanes.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

QPushButton* namedButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

ListPanes addListPanes(QWidget* parent, QBoxLayout* layout) {
    ListPanes p{namedPane(parent, "picGrid"), namedPane(parent, "picNav")};
    // The bar gets an empty layout, to be reached through navigation->layout() when buttons are
    // added.
    new QHBoxLayout(p.navigation);
    layout->addWidget(p.grid, 1);
    layout->addWidget(p.navigation);
    return p;
}
