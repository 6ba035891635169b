/*
 * Reads lists by key: each read names the last row already held and a limit, and a page shorter
 * than its limit marks the end. readFirstPage() numbers the first rows and, if more exist, creates
 * a ListFeed that continues from their last key and counter. The paging functions reach the server
 * only through the function they are given.
 */
#include "vouchers/list/ListPages.h"

#include "platform/CConnection.h"

#include <algorithm>

namespace vouchers {

namespace {

constexpr int kPageRows = 100;
// A later read grows with what was read before, but stays short enough not to stall a scroll.
constexpr int kLongestRead = 5000;
int gPageRows = kPageRows;

// The page and count procedures share these five leading arguments, matched by position; whatever
// a caller appends starts at index 5.
QVariantList askArgs(const ListAsk& ask) {
    return {QVariant(), ask.fromDate, ask.toDate, QVariant::fromValue(ask.head),
            QVariant::fromValue(ask.rows)};
}

} // namespace

bool readListSlice(CConnection& conn, const QString& procedure, const ListAsk& ask, const ListSlice& slice,
                   KeyColumns key, const std::function<QStringList(const QVariantList&)>& cells,
                   QList<QStringList>& rows, ListKey& last) {
    QVariantList args = askArgs(ask);
    // Both branches add four arguments, so the limit and the temporary number stay at indexes 9
    // and 10.
    if (slice.after)
        args << slice.after->date << slice.after->rowid << slice.after->tempNo << slice.after->id;
    else
        args << QString() << QVariant() << QString() << 0;
    args << slice.limit << slice.tempNo;
    server::RowSet page;
    // Cleared before the call, so a failed read leaves no old rows behind.
    rows.clear();
    conn.ClearErrors();
    if (!conn.guard([&](server::Connection& s) { s.call(procedure, args, &page); })) return false;
    rows.reserve(page.rowCount());
    for (const QVariantList& v : page.rows)
        rows.append(cells(v));
    if (!page.isEmpty()) {
        // The key columns index the server's row, not the grid texts made by cells.
        const QVariantList& v = page.rows.last();
        last = {v.value(key.date).toString(), v.value(key.rowid), v.value(key.tempNo).toString(),
                v.value(key.id).toLongLong()};
    }
    return true;
}

bool countList(CConnection& conn, const QString& procedure, const ListAsk& ask, int& vouchers) {
    // The appended null at index 5 is the slot the count comes back in.
    QVariantList args = askArgs(ask) << QVariant();
    conn.ClearErrors();
    return conn.guard([&](server::Connection& s) {
        s.call(procedure, args);
        vouchers = args.value(5).toInt();
    });
}

int listPageRows() {
    return gPageRows;
}

void setListPageRows(int rows) {
    gPageRows = rows > 0 ? rows : kPageRows;
}

ListFeed::ListFeed(ReadListSlice read, ListKey last, int given, int counterCol)
    : m_read(std::move(read)), m_last(std::move(last)), m_given(given), m_counterCol(counterCol) {}

// With a page of 100 and small requests the reads grow 100, 200, 400 and so on up to 5000, within
// atMost. A request for 12000 rows is split into 5000, 5000 and 2000.
bool ListFeed::read(int atLeast, int atMost, QList<QStringList>& rows) {
    const int wanted = std::clamp(
        std::max(atLeast, std::min(std::max(listPageRows(), m_given), kLongestRead)), 1, std::max(atMost, 1));
    // However many rows the grid wants at once (select-all wants the rest), each read stays a
    // bounded page.
    for (int read = 0; read < wanted;) {
        ListSlice slice;
        slice.after = m_last;
        slice.limit = std::min(wanted - read, kLongestRead);
        QList<QStringList> page;
        ListKey last;
        if (!m_read(slice, page, last)) return false;
        for (QStringList& cells : page) {
            cells[m_counterCol] = QString::number(++m_given);
            rows.append(std::move(cells));
        }
        const bool full = page.size() == slice.limit;
        // An empty page brings no key, and taking it over would lose the place reached.
        if (!page.isEmpty()) m_last = std::move(last);
        if (!full) return true;
        read += slice.limit;
    }
    return true;
}

bool readFirstPage(const ReadListSlice& read, const std::function<bool(int&)>& count, int counterCol,
                   FirstPage& out) {
    ListSlice slice;
    slice.limit = listPageRows();
    ListKey last;
    out = FirstPage();
    if (!read(slice, out.rows, last)) return false;
    for (qsizetype i = 0; i < out.rows.size(); ++i)
        out.rows[i][counterCol] = QString::number(i + 1);
    out.count = static_cast<int>(out.rows.size());
    // A page of 37 rows under a limit of 100 is the whole list, which saves the count query.
    if (out.count < slice.limit) return true;
    int all = 0;
    if (!count(all)) return false;
    // The count is a separate call, so vouchers may have changed since the page was read; the
    // total never falls below the rows in hand.
    out.count = std::max(all, out.count);
    if (out.count > out.rows.size())
        out.rest =
            std::make_unique<ListFeed>(read, std::move(last), static_cast<int>(out.rows.size()), counterCol);
    return true;
}

bool readWholeList(const ReadListSlice& read, QList<QStringList>& rows) {
    ListSlice slice;
    slice.limit = kLongestRead;
    rows.clear();
    for (;;) {
        QList<QStringList> page;
        ListKey last;
        if (!read(slice, page, last)) return false;
        // Taken before the page is moved away. A list of exactly 10000 rows needs a third, empty
        // read to find its end.
        const bool full = page.size() == slice.limit;
        rows.append(std::move(page));
        if (!full) return true;
        slice.after = std::move(last);
    }
}

} // namespace vouchers
