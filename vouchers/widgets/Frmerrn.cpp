/*
 * Gathers the problems found in pasted rows into one grid window that later pastes keep adding to.
 * The static calls find the open window through a guarded static pointer, or make one, and hand
 * the lines to AddItems, which appends them and then refits the columns once. Resizing refits the
 * columns too, and both resizing and a change of window state send an MDI frame back to the
 * corner.
 */
#include "vouchers/widgets/Frmerrn.h"

#include "core/MainWindow.h"
#include "platform/grid/FlexGrid.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the widget is destroyed, so after the window is gone
// instance() returns null and the next line makes a new window.
QPointer<Frmerrn>& theWindow() {
    static QPointer<Frmerrn> w;
    return w;
}

} // namespace

Frmerrn::Frmerrn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Frmerrn"));
    setWindowTitle(QStringLiteral("اشكالات كپي يادداشت"));
    setLayoutDirection(Qt::RightToLeft);
    QFont f = font();
    f.setFamilies({QStringLiteral("Koodak"), QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic")});
    f.setPointSizeF(11.25);
    f.setBold(true);
    setFont(f);
    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->setRightToLeft(true);
    VSFlexGrid1->setCols(5);
    VSFlexGrid1->setFixedCols(0);
    VSFlexGrid1->setRows(1);
    VSFlexGrid1->setRowTexts(0,
                             {QStringLiteral("رديف"), QStringLiteral("مركز ارزش"), QStringLiteral("تفصيلي"),
                              QStringLiteral("معين"), QStringLiteral("بدهكار/بستانكار")});
    for (int c = 0; c < 5; ++c)
        VSFlexGrid1->setColAlignment(c, Qt::AlignCenter);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(VSFlexGrid1);
    resize(640, 240);
    // The constructor registers the window, so one made directly, not through addLines, also
    // becomes the instance that later lines go to.
    theWindow() = this;
}

Frmerrn::~Frmerrn() = default;

Frmerrn* Frmerrn::instance() {
    return theWindow().data();
}

void Frmerrn::addLine(const vouchers::ErrorLine& line, QWidget* near) {
    addLines({line}, near);
}

void Frmerrn::addLines(const QList<vouchers::ErrorLine>& lines, QWidget* near) {
    // Without this return an empty list would open an error window with no errors in it.
    if (lines.isEmpty()) return;
    Frmerrn* w = instance();
    if (!w) {
        w = new Frmerrn;
        auto* main = near ? qobject_cast<MainWindow*>(near->window()) : nullptr;
        if (main) {
            QMdiSubWindow* sub = main->addChildWindow(w);
            sub->showMinimized();
        } else {
            // A window outside the MDI area has no frame to delete it, so closing must destroy it;
            // a window merely hidden would still be found by instance().
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->showMinimized();
        }
    }
    w->AddItems(lines);
}

void Frmerrn::AddItem(const vouchers::ErrorLine& line) {
    AddItems({line});
}

void Frmerrn::AddItems(const QList<vouchers::ErrorLine>& lines) {
    for (const vouchers::ErrorLine& line : lines)
        VSFlexGrid1->addRow({QString::number(line.row), line.cost, line.detail, line.agent, line.amount});
    fitColumns();
}

void Frmerrn::fitColumns() {
    VSFlexGrid1->resizeColumnsToContents();
}

// Only an MDI frame is moved; a free window stays where the user put it. A minimized or maximized
// frame is left alone because its place belongs to that state.
void Frmerrn::toCorner() {
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    if (frame->isMinimized() || frame->isMaximized()) return;
    if (frame != this) frame->move(0, 0);
}

void Frmerrn::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitColumns();
    toCorner();
}

void Frmerrn::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) toCorner();
}
