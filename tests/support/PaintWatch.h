#pragma once

#include <QEvent>
#include <QObject>

// Notes a paint of the widget it watches: the window benchmarks time a fill until the grid's first
// screen is painted.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};
