#pragma once

#include "reports/journal/JournalBooks.h"
#include "reports/ReportWindow.h"

class JalaliDateControl;

namespace report {
class ReportViewer;
}

// The journal and the voucher summary of a period of the fiscal year.
class frmCompare : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCompare(QWidget* parent = nullptr);

    // The layout over the period's rows, shown; null after a refused date or a failed read (told).
    report::ReportViewer* printJournal();
    report::ReportViewer* printSummary();

    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command2 = nullptr;

private:
    std::optional<reports::JournalPeriod> period();
};
