#pragma once

#include "reports/ReportWindow.h"

class JalaliDateControl;

namespace report {
class ReportViewer;
}

// The due dates of a period: the period asked for and RptPay printed.
class frmRptPay : public ReportWindow {
    Q_OBJECT
public:
    explicit frmRptPay(QWidget* parent = nullptr);

    // The layout over the period's rows, shown; null after a refused date or a failed read (told).
    report::ReportViewer* print();

    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr;
    QPushButton *CmdDone = nullptr, *Cmdreturn = nullptr;
};
