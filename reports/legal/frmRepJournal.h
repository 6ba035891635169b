#pragma once

#include "reports/ReportWindow.h"

class QComboBox;

namespace report {
class ReportViewer;
}

// The legal books of the fiscal year: the choice of book and its run.
class frmRepJournal : public ReportWindow {
    Q_OBJECT
public:
    explicit frmRepJournal(QWidget* parent = nullptr);

    // The chosen book's layout over the year's rows, shown; null when nothing was chosen or the
    // rows could not be read (told).
    report::ReportViewer* run();

    QComboBox* cmbType = nullptr;
    QPushButton* cmdRun = nullptr;
};
