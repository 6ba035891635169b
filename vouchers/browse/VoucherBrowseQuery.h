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
// in the range, whatever their owner, type grant or approval mark; its access column is the
// session user's grant (VoucherBrowse_Page, VoucherBrowse_Count).
using BrowseListRequest = ListAsk;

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
// user outside the administrator group only his own (VoucherBrowse_PrintIds).
struct DocPrintRequest {
    QString fromDate, toDate;
    VoucherConditions rows;
};

// The browsing list's calls of its procedures.
class VoucherBrowseQuery {
public:
    explicit VoucherBrowseQuery(CConnection& connection) : m_conn(connection) {}

    // Every row as grid texts, read page by page; false with the connection's error on failure.
    bool fetch(const BrowseListRequest& r, QList<QStringList>& rows);
    // One slice of the rows, and the order key of its last row.
    bool fetch(const BrowseListRequest& r, const ListSlice& slice, QList<QStringList>& rows, ListKey& last);
    // How many vouchers the list holds.
    bool count(const BrowseListRequest& r, int& vouchers);

    // Voucher ids in date and number order; false with the connection's error on failure.
    bool unselectedPrintSet(const DocPrintRequest& r, QList<qint64>& ids);

private:
    CConnection& m_conn;
};

} // namespace vouchers
