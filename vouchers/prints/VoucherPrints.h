#pragma once

#include "server/api/ReportConditions.h"
#include "vouchers/list/VoucherBatch.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
namespace report {
class ReportViewer;
}

// The print commands of the voucher windows. Each reads what it needs on the main connection,
// asks what its layout asks, and opens the preview; it returns the preview, or null when nothing
// was printed (nothing to print, or an error, which it has shown in a box).
namespace vouchers::prints {

// The voucher editor's print: the voucher of this temporary number and date in the layout that
// SanadRepType chooses (docreport after the sort question). Nothing for a blank number.
report::ReportViewer* printVoucher(const QString& tempNo, const QString& issueDate,
                                   QWidget* parent = nullptr);

// The voucher list's print of the vouchers: the marked ones, or in docreport with no mark the
// list's range and row filter. rptMDocIns prints nothing without a mark.
report::ReportViewer* printVouchers(const QList<ListedVoucher>& marked, const QString& fromDate,
                                    const QString& toDate, QWidget* parent = nullptr);

// The voucher list's print of the list (rptAccList): the list's rows for its range, only the
// marked ones when there are any.
report::ReportViewer* printVoucherList(const QList<ListedVoucher>& marked, const QString& fromDate,
                                       const QString& toDate, QWidget* parent = nullptr);

// The browsing list's print of the list (rptAccList): every user's vouchers of the range and
// fiscal year that are not notes, only the selected ones when there are any; the row conditions
// do not apply.
report::ReportViewer* printBrowsedList(const QList<qint64>& selected, const QString& fromDate,
                                       const QString& toDate, QWidget* parent = nullptr);

// The prints that always use docreport (the browsing list): these vouchers, after the sort
// question.
report::ReportViewer* printVouchersAsDocreport(const QList<qint64>& ids, QWidget* parent = nullptr);

// The sort question of docreport: true for Yes, the rows in the order they were entered.
bool askSortByRow(QWidget* parent = nullptr);

// docreport of the vouchers that are not notes and have a row the conditions keep, every row of
// each; sorted as askSortByRow answered, only the fiscal year's vouchers when asked.
report::ReportViewer* printVouchersByConditions(const server::ReportConditions& conditions, bool byRow,
                                                bool fiscalYearOnly, QWidget* parent = nullptr);

// The note window's print of its marked heads, notes or vouchers, in the layout SanadRepType
// chooses; with no head the layout opens empty.
report::ReportViewer* printMarkedHeads(const QList<qint64>& ids, QWidget* parent = nullptr);

// The voucher viewer's print: always rptMDocIns, in its fixed order unless another is given (one of
// VoucherPrintQuery's orders). Nothing for a blank number.
report::ReportViewer* printViewedVoucher(const QString& tempNo, const QString& issueDate,
                                         QWidget* parent = nullptr, const QString& orderBy = QString());

// The older note list's print of its notes: always docreport after the sort question, subtitled
// "سند يادداشت" with its `cap` empty; the marked notes, or with no mark the notes of the range the
// user may see, narrowed by the row filter.
report::ReportViewer* printNotes(const QList<ListedVoucher>& marked, const QString& fromDate,
                                 const QString& toDate, QWidget* parent = nullptr);

// The older note list's print of the list (rptAccList): its notes of the range, only the marked
// ones when there are any.
report::ReportViewer* printNoteList(const QList<ListedVoucher>& marked, const QString& fromDate,
                                    const QString& toDate, QWidget* parent = nullptr);

// The older note editor's print: the note of this temporary number in the fiscal year, always in
// docreport after the sort question. Nothing for a blank number.
report::ReportViewer* printNote(const QString& tempNo, QWidget* parent = nullptr);

// The errors of a note's import, in the order found, in importerror.
report::ReportViewer* printImportErrors(const QStringList& messages, QWidget* parent = nullptr);

// A refused rptMDocInsOrder is told once per value; tests start again from none told.
void forgetOrderWarning();

} // namespace vouchers::prints
