#pragma once

#include "periods/windows/PeriodWindow.h"

class CDataView;
class JalaliDateControl;
class QLineEdit;
class QPushButton;

namespace report {
class ReportViewer;
}

// The general journal of a closed year: the year's journal vouchers, the next period with the
// final vouchers it covers, issuing it, deleting the last journal voucher, printing one.
class frmJournal : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmJournal(QWidget* parent = nullptr);
    ~frmJournal() override;

    void load();
    // The period after the year's last journal voucher; none after one that ends the year.
    void nextPeriod();
    // The final vouchers of the period: their first and last numbers and their count.
    void preview();
    void issue();
    void deleteLast();
    report::ReportViewer* print();

    CDataView* view() const { return m_view; }
    // The special voucher types, comma-separated, from the settings.
    QString specialTypes() const { return m_special; }
    JalaliDateControl *FromDate = nullptr, *ToDate = nullptr;
    QLineEdit *FromDoc = nullptr, *ToDoc = nullptr, *DocNum = nullptr;
    QPushButton *cmdRefresh = nullptr, *cmdIssue = nullptr, *cmdDelete = nullptr, *cmdPrint = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString yearPrefix() const;

    CDataView* m_view = nullptr;
    QWidget *picGrid = nullptr, *picNav = nullptr;
    QString m_special;
};
