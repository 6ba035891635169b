#pragma once

#include "vouchers/filters/VoucherCondition.h"
#include "vouchers/list/ListPages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class CConnection;

namespace vouchers {

// What the voucher list shows: the fiscal year's vouchers that are not notes and carry no further
// approval mark, dated in the range, of types granted to the user, and for a user outside the
// administrator group only his own and those of owners who granted him access.
struct VoucherListRequest {
    int fiscalYear = 0;
    qint64 userId = 0;
    bool administrator = false;
    QString fromDate, toDate;
    VoucherConditions head; // applied to each voucher's totals
    VoucherConditions rows; // applied to the rows before they are summed
};

// The 18 columns of the list, as the grid shows them (column 1, the counter, left empty).
enum VoucherListColumn {
    ColId = 0,
    ColCounter,
    ColTempNo,
    ColDescription,
    ColDate,
    ColIssuer,
    ColDebit,
    ColCredit,
    ColRows,
    ColType,
    ColSubsystem,
    ColInsertDate,
    ColInsertTime,
    ColUpdateTime,
    ColSubsystemEditable,
    ColAccess,
    ColReviewDate,
    ColReviewer,
    VoucherListColumns
};

class VoucherListQuery {
public:
    explicit VoucherListQuery(CConnection& connection) : m_conn(connection) {}

    // The selection with its bound values, of the rows of `slice` (all by default). Its column 16,
    // after those the grid shows, is the import row number of the order.
    static QString sql(const VoucherListRequest& r, QVariantList& binds, const ListSlice& slice = {});
    // The rows as grid texts; false with the connection's error on failure.
    bool fetch(const VoucherListRequest& r, QList<QStringList>& rows);
    // One slice of the rows, and the order key of its last row.
    bool fetch(const VoucherListRequest& r, ListSlice slice, QList<QStringList>& rows, ListKey& last);
    // How many vouchers the list holds.
    bool count(const VoucherListRequest& r, int& vouchers);
    // Whether the list holds the voucher of this temporary number.
    bool holds(const VoucherListRequest& r, const QString& tempNo, bool& held);

private:
    static QString pageSql(const VoucherListRequest& r, QVariantList& binds, const ListSlice& slice);
    static QString from(const VoucherListRequest& r, QVariantList& binds);
    static QString where(const VoucherListRequest& r, const ListSlice& slice, QVariantList& binds);

    CConnection& m_conn;
};

} // namespace vouchers
