#pragma once

#include "base/Money.h"
#include "core/report/FramedReport.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The layouts of the analytic trial balance and ledger. Each one runs the request it is given (the
// window's twelve values by position) when its report starts and prints up to three nested levels,
// the first level's items as groups.
namespace report {
class SectionBuilder;
}

namespace layouts {

class GeneralReportLayout : public FramedReport {
public:
    // The caption of a level column by its name ("كدكل" for MainCode), empty for another column.
    static QString levelCaption(const QString& column);

protected:
    GeneralReportLayout(const QString& layoutName, const QString& procedure, QVariantList request,
                        int amountColumns);
    // Runs the request and names the level columns; false when it failed (told in a box).
    bool start();
    QString levelColumn(int i) const { return m_levelColumns.value(i); }
    int levelCount() const { return int(m_levelColumns.size()) / 2; }
    static QString amount(Money m);

private:
    QString m_procedure;
    QVariantList m_request;
    int m_amountColumns;
    QStringList m_levelColumns;
};

// The trial balance of up to three levels on A3 sheets (`balanceLevels` 2: levels 2 and 3 in the
// rows) or of up to two on A4 (1: level 2 only). Each level-1 group shows the turnover of its
// rows, a running balance (A3, and A4 in cumulative mode) or each row's own balance with the sums
// of the positive and of the negative balances (A4 otherwise), the turnover and balance carried
// from the page before, and the same as of the last row of each page in the page footer.
class GeneralBalanceReport : public GeneralReportLayout {
protected:
    GeneralBalanceReport(const QString& layoutName, int paper, int balanceLevels, QVariantList request);
    void setCumulative(bool on) { m_cumulative = on; }

private:
    void reportStart();
    void rowPrinted(report::SectionEvent& e);
    void balanceCells(report::SectionEvent& e, const QString& debitCell, const QString& creditCell) const;
    void restartGroup();

    int m_balanceLevels;
    bool m_cumulative = true;
    Money m_running[2], m_carried[2], m_balance, m_balanceSums[2];
};

class rptGeneralReport : public GeneralBalanceReport {
public:
    explicit rptGeneralReport(QVariantList request);
};

class rptGeneralReport2 : public GeneralBalanceReport {
public:
    explicit rptGeneralReport2(QVariantList request);
};

// The analytic ledger: the voucher rows under up to three nested level headers, with each level's
// turnover in its footer, the page's running turnover of the level-1 group in the page footer and
// the grand totals; each row adds an index entry of its level keys joined with "\".
class rptGeneralReportd : public GeneralReportLayout {
public:
    explicit rptGeneralReportd(QVariantList request);

private:
    void reportStart();
    QString footerCaption(int level, const report::SectionEvent& e) const;
    Money m_running[2];
};

// The page header of the trial balances' layouts: the company title in `companyLabel` and the
// title centred over the print width (right edge `right`), the range's "از تاريخ" and "تا تاريخ" in
// Label16 and Label17 at the right, the page in Field13 and the report date at the left.
void balanceTitleHeader(report::SectionBuilder& ph, const QString& companyLabel, const QString& title,
                        int right);

// The Preferences value of `AppName`, empty without a row.
QString ApplicationName();

} // namespace layouts
