#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

// A window of the fiscal periods: its name and caption, right to left, deleted when closed.
void setUpPeriodWindow(QWidget& window, const char* name, const QString& caption);
QPushButton* namedButton(QWidget* parent, const char* name, const QString& text);

// A list's grid pane and its navigation bar under it, added to the layout.
struct ListPanes {
    QWidget *grid = nullptr, *navigation = nullptr;
};
ListPanes addListPanes(QWidget* parent, QBoxLayout* layout);
