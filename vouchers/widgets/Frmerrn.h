#pragma once

#include "vouchers/voucher/SilentCheck.h"

#include <QWidget>

class FlexGrid;

// The error window of pastes ("اشكالات كپي يادداشت"): one line per pasted row with a problem. It is
// made by the first line, opens minimized, and keeps its lines until the user closes it.
class Frmerrn : public QWidget {
    Q_OBJECT
public:
    explicit Frmerrn(QWidget* parent = nullptr);
    ~Frmerrn() override;

    // The open window, or null.
    static Frmerrn* instance();
    // Adds a line, making the window (a child of the main window of `near`) when none is open.
    static void addLine(const vouchers::ErrorLine& line, QWidget* near);
    // Adds the lines at once, the columns fitted once.
    static void addLines(const QList<vouchers::ErrorLine>& lines, QWidget* near);

    void AddItem(const vouchers::ErrorLine& line);
    void AddItems(const QList<vouchers::ErrorLine>& lines);

    FlexGrid* VSFlexGrid1;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fitColumns();
    void toCorner();
};
