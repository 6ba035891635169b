#pragma once

#include "inquiry/browser/frmViewGeneral.h"

#include <QWidget>

class QPushButton;
class QChartView;

namespace inquiry {

// The chart of the browser's listed accounts: debit and credit turnover, one point per account.
class frmShowChart : public QWidget {
    Q_OBJECT
public:
    explicit frmShowChart(QWidget* parent = nullptr);
    void fill(const QList<BrowserLine>& lines);

    QChartView* Chartfx1 = nullptr;
    QPushButton* ok_c = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// Fills the one chart window and shows it over the main window's working area.
void showAccountChart(const QList<BrowserLine>& lines, QWidget* browser);

} // namespace inquiry
