#pragma once

#include "base/Money.h"
#include "core/report/CarriedTotals.h"
#include "core/report/FramedReport.h"

#include <QString>

namespace layouts {

// What the notice dialog fills in at the head of the letter.
struct NoticeHead {
    QString type;      // "بستانكار", "بدهكار" or "بدهكار/بستانكار"
    QString title;     // "آقاي", "خانم", "شركت", or empty
    QString addressee; // the addressee's name
    QString date;      // "yymmdd"
    QString number;    // as typed
};

// The notice letter "اعلاميه": a letter head telling the addressee that the rows below were
// entered to the debit or the credit of their account, the rows with the sums carried from page
// to page, and on the last page the totals, the balance and the signatures. The rows are ruled
// down the page.
class elamiehrpt : public FramedReport {
public:
    elamiehrpt();

    // The head's captions, each built anew from the letter's own texts.
    void setHead(const NoticeHead& head);

    static constexpr int kPageHeaderHeight = 3000;
    static constexpr int kCarriedRowHeight = 360;
    static constexpr int kLineHeight = 270;

private:
    void lastRow(report::SectionEvent& e);
    void pageFooterFormat(report::SectionEvent& e);

    CarriedTotals m_carried{*this};
    // The totals of all rows, set after the last row; the balance is printed from them.
    Money m_totalDebit, m_totalCredit;
};

} // namespace layouts
