#pragma once

#include "server/api/LedgerReports.h"

#include <QString>
#include <QWidget>
#include <vector>

class DataCombo;
class JalaliDateControl;
class QPushButton;
class QTabWidget;

namespace report {
class ReportViewer;
}

namespace reports {

// The ledgers and trial balances of the fiscal year: a voucher and date range common to all, an
// account range per level, a print button per report.
class frmDaftarkol : public QWidget {
    Q_OBJECT
public:
    explicit frmDaftarkol(QWidget* parent = nullptr);

    // Fills the lists; false, with the database's text shown, when they cannot be read.
    bool load();
    // Prints one report with the current choices; null when nothing is printed.
    report::ReportViewer* print(server::LedgerReport report);

    // What a print of `report` asks for, and the range caption; false, with its message shown,
    // when a date box names no real day.
    bool composeRange(server::LedgerReport report, server::LedgerRange& range, QString& caption);

    DataCombo *doc1 = nullptr, *doc2 = nullptr;
    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr;
    QTabWidget* SSTab1 = nullptr;
    DataCombo *cent1 = nullptr, *cent2 = nullptr, *taf1 = nullptr, *taf2 = nullptr;
    DataCombo *moyen1 = nullptr, *moyen2 = nullptr, *main1 = nullptr, *main2 = nullptr;
    QPushButton *costbalance = nullptr, *daftarcost = nullptr, *tafsilrpt = nullptr, *agentbalance = nullptr,
                *moeinjamerpt = nullptr, *agentrpt = nullptr, *report_c = nullptr, *balancekol = nullptr;
    // Clear, in turn: doc2, doc1, main1, main2, moyen2, moyen1, taf2, taf1, cent1, cent2.
    std::vector<QPushButton*> Command1;
    QPushButton* Return_c = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace reports
