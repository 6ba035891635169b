#pragma once

#include "base/Money.h"
#include "core/report/FramedReport.h"
#include "reports/management/ManagementPrints.h"

#include <QString>
#include <QVariantList>

// The ledger book and the voucher summary of the management reports, by one level of items. Each
// runs its procedure with the selection's seven values when its report starts and keeps its
// running sums as the rows are printed, after any page break a row brings.
namespace layouts {

// The procedures' values by position: the range, the level, two empty texts, the conditions and
// the creation-time flag.
QVariantList levelReportRequest(const ManagementSelection& selection);

class LevelReport : public FramedReport {
protected:
    LevelReport(const QString& layoutName, const QString& procedure, int timeout, QVariantList request);
    // Runs the procedure into the data control and writes the range into the page header; false
    // when it failed (told in a box).
    bool fetch();
    void showRange();
    // The rows of a procedure called with these values; an invalid recordset when it failed (told
    // in a box).
    ::Recordset call(const QString& procedure, const QVariantList& values);
    const QVariantList& request() const { return m_request; }
    int level() const { return m_request.value(2).toInt(); }
    // Portrait letter sheets, the company, fiscal year and page labels, engine setting 1500.
    static FrameSpec levelFrame();
    static QString amount(Money m);

    Money m_debit, m_credit;               // the group's running sums
    Money m_carriedDebit, m_carriedCredit; // as of the last page's end

private:
    QString m_procedure;
    int m_timeout;
    QVariantList m_request;
};

// The ledger book (`spGR`): each item of the level a group with its voucher rows, its running
// balance, the carried row on every page it runs on and its totals; the page footer shows the
// group's sums and balance as of the page's last row. The items are listed first and their rows
// read `itemsARead` items at a time as the pages reach them.
class DaftarGeneral : public LevelReport {
public:
    explicit DaftarGeneral(QVariantList request, int itemsARead = 5);
    // The caption of a result column ("شماره معين" for AgentCode), empty for another column.
    static QString columnCaption(const QString& column);

private:
    void reportStart();

    int m_itemsARead;
};

// The voucher summary (`spGeneralSanad`): one line an item and side, the credit lines set in,
// the total with its debit in words and the signatures.
class SanadGeneral : public LevelReport {
public:
    explicit SanadGeneral(QVariantList request);

private:
    void reportStart();
};

} // namespace layouts
