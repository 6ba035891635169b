#include "vouchers/browse/VoucherBrowseQuery.h"

#include "platform/CConnection.h"
#include "vouchers/list/ListTexts.h"

namespace vouchers {

using namespace listtexts;

bool VoucherBrowseQuery::fetch(const BrowseListRequest& r, QList<QStringList>& rows) {
    return readWholeList([&](const ListSlice& slice, QList<QStringList>& page,
                             ListKey& last) { return fetch(r, slice, page, last); },
                         rows);
}

bool VoucherBrowseQuery::fetch(const BrowseListRequest& r, const ListSlice& slice, QList<QStringList>& rows,
                               ListKey& last) {
    TimeTexts times;
    SharedTexts shared;
    return readListSlice(
        m_conn, QStringLiteral("VoucherBrowse_Page"), r, slice, {0, 2, 4, 15},
        [&](const QVariantList& v) {
            QStringList cells;
            cells.reserve(BrowseListColumns);
            cells << cellText(v[0]) << QString() << cellText(v[1]) << cellText(v[2])
                  << cellText(v[3]).trimmed() << shared(cellText(v[4])) << shared(cellText(v[5]))
                  << amountText(v[6]) << amountText(v[7]) << shared(cellText(v[8])) << shared(cellText(v[9]))
                  << shared(cellText(v[10]).trimmed()) << times.day(v[11]) << times.time(v[11])
                  << times.time(v[12]) << QString::number(v[13].toInt() == 1 ? 1 : 0)
                  << QString::number(v[14].toInt() == 1 ? 1 : 0);
            return cells;
        },
        rows, last);
}

bool VoucherBrowseQuery::count(const BrowseListRequest& r, int& vouchers) {
    return countList(m_conn, QStringLiteral("VoucherBrowse_Count"), r, vouchers);
}

bool VoucherBrowseQuery::unselectedPrintSet(const DocPrintRequest& r, QList<qint64>& ids) {
    ids.clear();
    m_conn.ClearErrors();
    QVariantList args{QVariant(), r.fromDate, r.toDate, QVariant::fromValue(r.rows)};
    server::RowSet set;
    if (!m_conn.guard(
            [&](server::Connection& s) { s.call(QStringLiteral("VoucherBrowse_PrintIds"), args, &set); }))
        return false;
    for (const QVariantList& v : set.rows)
        ids << v.value(0).toLongLong();
    return true;
}

} // namespace vouchers
