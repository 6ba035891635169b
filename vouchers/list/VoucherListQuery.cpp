/*
 * Reads the voucher list or the note list from the server and turns each result row into a row of
 * grid texts. The whole-list fetch gives the slice fetch to readWholeList as its page reader, and
 * holds asks through the same slice fetch. r.notes chooses between the two sets of procedures.
 */
#include "vouchers/list/VoucherListQuery.h"

#include "vouchers/list/ListTexts.h"

namespace vouchers {

using namespace listtexts;

bool VoucherListQuery::fetch(const VoucherListRequest& r, QList<QStringList>& rows) {
    return readWholeList([&](const ListSlice& slice, QList<QStringList>& page,
                             ListKey& last) { return fetch(r, slice, page, last); },
                         rows);
}

bool VoucherListQuery::fetch(const VoucherListRequest& r, const ListSlice& slice, QList<QStringList>& rows,
                             ListKey& last) {
    TimeTexts times;
    SharedTexts shared;
    const QString yes = QStringLiteral("1"), no = QStringLiteral("0");
    return readListSlice(
        m_conn, r.notes ? QStringLiteral("NoteList_Page") : QStringLiteral("VoucherList_Page"), r, slice,
        {0, 1, 3, 16},
        [&](const QVariantList& v) {
            QStringList cells;
            cells.reserve(VoucherListColumns);
            // The cells must follow VoucherListColumn. The empty counter cell and the double use
            // of v[10] (day, then time) shift the numbering: v[9] lands in cell 10, v[11] in cell
            // 13.
            cells << cellText(v[0]) << QString() << cellText(v[1]) << cellText(v[2]).trimmed()
                  << shared(cellText(v[3])) << shared(cellText(v[4])) << amountText(v[5]) << amountText(v[6])
                  << shared(cellText(v[7])) << shared(cellText(v[8])) << shared(cellText(v[9]).trimmed())
                  << times.day(v[10]) << times.time(v[10]) << times.time(v[11])
                  << (v[12].toInt() == 1 ? yes : no) << (v[13].toInt() == 1 ? yes : no);
            // The note list has no reviewer columns.
            if (!r.notes) cells << shared(cellText(v[14])) << shared(cellText(v[15]));
            return cells;
        },
        rows, last);
}

bool VoucherListQuery::count(const VoucherListRequest& r, int& vouchers) {
    return countList(m_conn, r.notes ? QStringLiteral("NoteList_Count") : QStringLiteral("VoucherList_Count"),
                     r, vouchers);
}

bool VoucherListQuery::holds(const VoucherListRequest& r, const QString& tempNo, bool& held) {
    ListSlice slice;
    slice.tempNo = tempNo.trimmed();
    slice.limit = 1;
    QList<QStringList> rows;
    ListKey last;
    held = false;
    // A blank number counts as not held and is answered without asking the server; the result
    // false is kept for a failed read.
    if (slice.tempNo.isEmpty()) return true;
    if (!fetch(r, slice, rows, last)) return false;
    held = !rows.isEmpty();
    return true;
}

} // namespace vouchers
