#pragma once

#include "inquiry/counter/CounterAccountRequest.h"

#include <QWidget>

class FlexGrid;
class QPushButton;

namespace inquiry {

// The counter-accounts of one voucher row of the turnover window: the rows on the other side of
// its voucher, read-only. One instance; a second opening lists the new request.
class frmTarafHesab : public QWidget {
    Q_OBJECT
public:
    explicit frmTarafHesab(QWidget* parent = nullptr);
    ~frmTarafHesab() override;

    static frmTarafHesab* instance();

    // The request's values replace the window's; SetList lists them.
    void setRequest(const CounterAccountRequest& request) { m_request = request; }
    const CounterAccountRequest& request() const { return m_request; }
    // Fills the grid; a database error is shown and leaves the grid empty.
    void SetList();
    // The grid with its header row only.
    void BlankGrid();

    FlexGrid* MSHFlexGrid1 = nullptr;
    QPushButton* Command1 = nullptr; // the notice letter of the listed rows
    QPushButton* return_c = nullptr;

private:
    // The notice letter of the listed rows, addressed as the request says.
    void printNotice();

    CounterAccountRequest m_request;
};

} // namespace inquiry
