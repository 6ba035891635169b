#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

QPushButton* namedButton(QWidget* parent, const char* name, const QString& text);

// A list's grid pane and its navigation bar under it, added to the layout.
struct ListPanes {
    QWidget *grid = nullptr, *navigation = nullptr;
};
ListPanes addListPanes(QWidget* parent, QBoxLayout* layout);
