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
// administrator group only his own and those of owners who granted him access. The server decides
// the user, his group and the year from the session (VoucherList_Page, VoucherList_Count). A
// request for notes reads the older note list's notes (NoteList_Page, NoteList_Count), in the
// first 16 columns.
using VoucherListRequest = ListAsk;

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
    VoucherListColumns,
    NoteListColumns = ColReviewDate
};

// The voucher list's calls of its procedures.
class VoucherListQuery {
public:
    explicit VoucherListQuery(CConnection& connection) : m_conn(connection) {}

    // Every row as grid texts, read page by page; false with the connection's error on failure.
    bool fetch(const VoucherListRequest& r, QList<QStringList>& rows);
    // One slice of the rows, and the order key of its last row.
    bool fetch(const VoucherListRequest& r, const ListSlice& slice, QList<QStringList>& rows, ListKey& last);
    // How many vouchers the list holds.
    bool count(const VoucherListRequest& r, int& vouchers);
    // Whether the list holds the voucher of this temporary number.
    bool holds(const VoucherListRequest& r, const QString& tempNo, bool& held);

private:
    CConnection& m_conn;
};

} // namespace vouchers
