#pragma once

#include "inquiry/browser/DocReviewHeader.h"
#include "inquiry/browser/frmViewGeneral.h"

#include "core/report/FramedReport.h"

#include <QList>

namespace inquiry {

// The account browser's print of its selected rows: the two balance columns, or with
// `fourColumns` (DocReview4, landscape) the two turnover columns as well; the sums and the
// difference of each pair in the footer.
class DocReview : public layouts::FramedReport {
public:
    DocReview(bool fourColumns, QList<BrowserLine> rows, const DocReviewHeader& header);

private:
    void start();
    void fetch(report::FetchEvent& e);
    void footer(report::SectionEvent& e);

    bool m_four;
    QList<BrowserLine> m_rows;
    DocReviewHeader m_header;
    int m_next = 0;
    MoneySum m_remDebit, m_remCredit, m_debit, m_credit;
};

// Shows the print of the browser's selected rows (not modal).
void showDocReview(const frmViewGeneral& browser, bool fourColumns);

} // namespace inquiry
