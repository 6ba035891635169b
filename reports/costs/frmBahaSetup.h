#pragma once

#include "reports/ReportWindow.h"

class JalaliDateControl;

namespace report {
class ReportViewer;
}

// The cost of goods sold from the start of the fiscal year to a date.
class frmBahaSetup : public ReportWindow {
    Q_OBJECT
public:
    explicit frmBahaSetup(QWidget* parent = nullptr);

    // Baha over the work table filled for the date, shown; null when the date is refused.
    report::ReportViewer* print();

    JalaliDateControl* JalaliDateControl1 = nullptr;
    QPushButton *CmdDone = nullptr, *Cmdreturn = nullptr;
};
