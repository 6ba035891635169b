/*
 * Draws the listed accounts as paired debit and credit bars in one reusable window.
 * showAccountChart() finds or builds that window, puts it into the browser's MDI area if there is
 * one, and has fill() replace the chart before it is shown. The button, Escape and Enter close it
 * by one path.
 */
#include "inquiry/browser/frmShowChart.h"

#include "platform/MessageBox.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QValueAxis>

namespace inquiry {

frmShowChart::frmShowChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmShowChart"));
    setWindowTitle(QStringLiteral("نمايش نمودار"));
    setLayoutDirection(Qt::RightToLeft);
    QFont f(QStringLiteral("Arial"), 11);
    f.setPointSizeF(11.25);
    f.setBold(true);
    setFont(f);
    Chartfx1 = new QChartView(this);
    Chartfx1->setObjectName(QStringLiteral("Chartfx1"));
    ok_c = new QPushButton(QStringLiteral("تاييد"), this);
    ok_c->setObjectName(QStringLiteral("ok_c"));
    ok_c->setDefault(true);
    connect(ok_c, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the parent is the frame, so the frame is closed and takes the form
        // with it.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
}

void frmShowChart::fill(const QList<BrowserLine>& lines) {
    auto* debit = new QBarSet(QStringLiteral("بدهكار"));
    auto* credit = new QBarSet(QStringLiteral("بستانكار"));
    QStringList labels;
    for (const BrowserLine& l : lines) {
        // A chart point is a double: for drawing only.
        *debit << l.debit.toDouble();
        *credit << l.credit.toDouble();
        labels << l.code;
    }
    auto* series = new QBarSeries;
    series->append(debit);
    series->append(credit);
    auto* chart = new QChart;
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    // The series and the axis must both belong to the chart before attachAxis() can tie them.
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setVisible(true);
    // setChart() takes over the new chart but releases the old one to the caller, so it is deleted
    // here, after the swap.
    QChart* old = Chartfx1->chart();
    Chartfx1->setChart(chart);
    delete old;
}

void frmShowChart::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ok_c->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmShowChart::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // 40 twips are about 3 pixels at 96 dpi.
    const int margin = 3, button = ok_c->sizeHint().height();
    // The strip below the chart is two button heights. With a button 24 high in a form of 400, the
    // chart is 352 high and the button spans 364 to 388.
    Chartfx1->setGeometry(margin, margin, width() - margin, height() - 2 * button);
    ok_c->setGeometry(0, height() - 2 * button + button / 2, width() - margin, button);
}

void showAccountChart(const QList<BrowserLine>& lines, QWidget* browser) {
    // The pointer turns null when the closed window is deleted, so the next call builds a new one;
    // a window still open is refilled.
    static QPointer<frmShowChart> window;
    QMdiArea* area = nullptr;
    for (QWidget* w = browser; w && !area; w = w->parentWidget())
        area = qobject_cast<QMdiArea*>(w);
    if (!window) {
        window = new frmShowChart;
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (area) {
            window->resize(area->viewport()->size());
            QMdiSubWindow* sub =
                area->addSubWindow(window, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            // The frame needs the attribute too, or closing it would just hide it with the form
            // inside.
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->move(0, 0);
        } else {
            window->setWindowFlags(Qt::Tool);
        }
    }
    window->fill(lines);
    window->show();
    window->raise();
}

} // namespace inquiry
