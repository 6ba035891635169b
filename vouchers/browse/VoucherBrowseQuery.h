#pragma once

#include "vouchers/filters/VoucherCondition.h"
#include "vouchers/list/ListPages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class CConnection;

namespace vouchers {

// What the browsing list shows: every user's vouchers of the fiscal year that are not notes, dated
// in the range, whatever their owner, type grant or approval mark.
struct BrowseListRequest {
    int fiscalYear = 0;
    qint64 userId = 0; // whose grant fills the hidden access column
    QString fromDate, toDate;
    VoucherConditions head;  // applied to each voucher's totals
    VoucherConditions rows;  // applied to the rows before they are summed
    QList<qint64> only;      // when not empty, these vouchers only
    bool printOrder = false; // the list print's order: date, then temporary number
};

// The 17 columns of the browsing list, as the grid shows them (column 1, the counter, left empty).
enum BrowseListColumn {
    BrowseId = 0,
    BrowseCounter,
    BrowseFinalNo,
    BrowseTempNo,
    BrowseDescription,
    BrowseDate,
    BrowseIssuer,
    BrowseDebit,
    BrowseCredit,
    BrowseRows,
    BrowseType,
    BrowseSubsystem,
    BrowseInsertDate,
    BrowseInsertTime,
    BrowseUpdateTime,
    BrowseSubsystemEditable,
    BrowseAccess,
    BrowseListColumns
};

// The vouchers "print vouchers" prints when no list row is selected: those of the range and year
// that are not notes and carry no further approval mark, narrowed by the row conditions, and for a
// user outside the administrator group only his own.
struct DocPrintRequest {
    int fiscalYear = 0;
    qint64 userId = 0;
    bool administrator = false;
    QString fromDate, toDate;
    VoucherConditions rows;
};

class VoucherBrowseQuery {
public:
    explicit VoucherBrowseQuery(CConnection& connection) : m_conn(connection) {}

    // Columns: Uniqueid, ACC_DOC_NO, ACC_DOC_TEMP_NO, Description, ISSUE_DATE, CONF_IS, debit sum,
    // credit sum, row count, type name, subsystem name, InsertTime, UpdateTime, Editable, Access,
    // and the import row number of the order; of the rows of `slice` (all by default).
    static QString sql(const BrowseListRequest& r, QVariantList& binds, const ListSlice& slice = {});
    // The rows as grid texts; false with the connection's error on failure.
    bool fetch(const BrowseListRequest& r, QList<QStringList>& rows);
    // One slice of the rows, and the order key of its last row.
    bool fetch(const BrowseListRequest& r, ListSlice slice, QList<QStringList>& rows, ListKey& last);
    // How many vouchers the list holds.
    bool count(const BrowseListRequest& r, int& vouchers);

    // Voucher ids in date and number order; false with the connection's error on failure.
    bool unselectedPrintSet(const DocPrintRequest& r, QList<qint64>& ids);

private:
    static QString pageSql(const BrowseListRequest& r, QVariantList& binds, const ListSlice& slice);
    static QString where(const BrowseListRequest& r, const ListSlice& slice, QVariantList& binds);

    CConnection& m_conn;
};

} // namespace vouchers
