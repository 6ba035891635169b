#pragma once

#include "base/Money.h"
#include "core/report/FramedReport.h"
#include "reports/management/ManagementPrints.h"
#include "server/api/ReportConditions.h"

#include <QString>

// The multi-column trial balances of the management reports: pairs of items of two levels with
// their turnover and balances in four, six or eight amount columns. Each layout runs its procedure
// (spReport, or spReport6c for six and eight) when its report starts and prints what it returns:
// the rows, the totals of every amount column, and net lines of the closing (and opening)
// balances.
namespace layouts {

struct MultiColumnRequest {
    QString fromDate, toDate;            // "yymmdd"
    int pairing = 0;                     // 0 to 4
    server::ReportConditions conditions; // the marked items and the currency
    bool byCreation = false;             // the range on the vouchers' creation time
};

class MultiColumnLayout : public FramedReport {
public:
    // Non-zero for A4 in landscape, zero for US standard fanfold in portrait; set before the run.
    qint16 intPaperSize = 0;

    // The title of a pairing ("دفتر كل برحسب گروه" for 0).
    static QString pairingTitle(int pairing);
    // The heading of a level column by its name, empty for a name it does not know.
    static QString columnHeading(const QString& column, TrialColumns columns);

protected:
    MultiColumnLayout(const QString& layoutName, TrialColumns columns, MultiColumnRequest request);

private:
    void start();
    void rowPrinted(report::SectionEvent& e);
    void totalsPrinted(report::SectionEvent& e);

    TrialColumns m_columns;
    MultiColumnRequest m_request;
    // Of the rows printed: the closing balances DM and CM, the opening ones DA and CA, and the
    // turnover (for the total turnover of eight columns).
    Money m_dm, m_cm, m_da, m_ca, m_debit, m_credit;
    int m_row = 0;
};

class rptReport : public MultiColumnLayout {
public:
    explicit rptReport(MultiColumnRequest request);
};

class rptReport6c : public MultiColumnLayout {
public:
    explicit rptReport6c(MultiColumnRequest request);
};

class rptReport8c : public MultiColumnLayout {
public:
    explicit rptReport8c(MultiColumnRequest request);
};

} // namespace layouts
