#pragma once

#include "platform/Recordset.h"
#include "server/api/ReportConditions.h"
#include "vouchers/list/VoucherListQuery.h"

#include <optional>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class CConnection;

namespace vouchers::prints {

// The settings the voucher prints read; an invalid value stands for a missing row.
struct PrintSettings {
    QVariant sanadRepType;
    QVariant mDocInsOrder;
    QVariant repCompTitle;
    QVariantList signs; // SanadSign1 to SanadSign3
};

// What a caller appends to docreport's stored statement.
struct Selection {
    QString condition;
    QVariantList binds;
    QString orderBy;
};

// A whole statement with its bound values.
struct Statement {
    QString sql;
    QVariantList binds;
};

// The reads of the voucher prints, and the statements they run.
class VoucherPrintQuery {
public:
    explicit VoucherPrintQuery(CConnection& connection) : m_conn(connection) {}

    std::optional<PrintSettings> settings();
    // The issuers' names by user id, the location's users.
    std::optional<QHash<qint64, QString>> userNames();
    // The rows of a statement; invalid on error.
    Recordset open(const QString& sql, const QVariantList& binds);
    // The voucher list as rptAccList prints it, by name: the rows the list shows for this request's
    // range and row conditions, only the marked ones when there are any, with their final numbers.
    Recordset voucherList(const VoucherListRequest& request, const QList<qint64>& marked);
    // The browsing list as rptAccList prints it, by the same names: the range's vouchers (only
    // these when `only` is not empty) by date and temporary number.
    Recordset browsedList(const QString& fromDate, const QString& toDate, const QList<qint64>& only);
    // docreport's rows of the list when no voucher is marked: the rows its row conditions keep of
    // the range's vouchers (the user's own unless an administrator) in the fiscal year, sorted as
    // docReportOrder says.
    Recordset listDocReport(const VoucherListRequest& list, bool byRow);
    // The ids of the vouchers with a row the conditions keep, notes too, in the order they print;
    // only the fiscal year's when asked.
    std::optional<QList<qint64>> conditionsVouchers(const server::ReportConditions& conditions,
                                                    bool fiscalYearOnly);
    // docreport's rows of these vouchers that are not notes, in that order, their rows as
    // docReportOrder says.
    Recordset vouchersDocReport(const QList<qint64>& ids, bool byRow);
    QString error() const;

    // docreport: the editor's voucher (its temporary number read as a number) in the fiscal year.
    static Selection docReportForVoucher(const QString& tempNo, int fiscalYear, bool byRow);
    // docreport: the vouchers of these ids in the fiscal year (none for no id).
    static Selection docReportForIds(const QList<qint64>& ids, int fiscalYear, bool byRow);
    // Yes to the sort question: the rows in their voucher order; No: debit rows first, then by the
    // chain of codes.
    static QString docReportOrder(bool byRow);

    // rptMDocIns over vw_RepDocIns with the issuer's name, one voucher by number and date.
    static Statement mDocInsForVoucher(const QString& tempNo, const QString& issueDate,
                                       const QString& orderBy);
    // rptMDocIns: the vouchers of these ids.
    static Statement mDocInsForIds(const QList<qint64>& ids, const QString& orderBy);
    // The voucher viewer's fixed order.
    static QString viewerOrder();
    // Debit rows before credit rows, then by number and codes.
    static QString sidesOrder();

private:
    // The rows a list procedure returns; invalid on error.
    Recordset call(const QString& procedure, QVariantList args);

    CConnection& m_conn;
};

} // namespace vouchers::prints
