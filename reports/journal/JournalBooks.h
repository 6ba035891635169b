#pragma once

#include "reports/ReportRows.h"

#include <QString>

// The statements of the journal and of the voucher summary: the vouchers of the fiscal year that
// are not notes, within the period when both dates are given, in three parts per voucher: debit
// lines per general account, credit lines per general account, and the voucher's description.
namespace reports {

struct JournalPeriod {
    QString from, to; // "yymmdd"; "000000" or empty for none
    int fiscalYear = 0;
    // Both dates given: the period, else the whole year.
    bool bounded() const;
};

// row (1 debit, 2 credit, 3 description), ACC_MAIN_CODE, ACC_MAIN_DESC, deb, credit,
// ACC_DOC_TEMP_NO, ISSUE_DATE, ACC_DOC_NO; by date, temporary number, row.
Statement journalStatement(const JournalPeriod& period);
// row ("A" and the account code, "B" and the code, "CCC"), ACC_MAIN_CODE, ACC_MAIN_DESC, deb,
// credit, ACC_DOC_TEMP_NO (the final number when there is one), ISSUE_DATE; by date, that
// number, row.
Statement summaryStatement(const JournalPeriod& period);

// The amounts of both statements.
QStringList journalAmountColumns();

// The journal's period label: " از تاريخ " first " تا تاريخ " last, empty without both dates.
QString journalPeriodTitle(const JournalPeriod& period);

} // namespace reports
