#pragma once

#include "reports/ReportRows.h"

#include <QString>

// The two legal books of the fiscal year and the statement of each.
namespace reports {

struct LegalBook {
    QString entry; // the choice's text
    QString title; // lblRep
    QString order;
    bool ledger; // Journalrpt2, else Journalrpt1
};

// In the order of the choice: the general ledger, then the journal.
const QList<LegalBook>& legalBooks();

// Every line of Rep_Journal in the fiscal year (its dates begin with the year's two digits), in
// the book's order; voucher numbers order by value.
Statement legalBookStatement(const LegalBook& book, int fiscalYear);

} // namespace reports
