#pragma once

// The voucher lists read a page at a time: the first page when they are filled, the others when
// the grid reaches them. A page is its own bounded call of the list's page procedure on the server,
// continuing after the last row read, so nothing stays open on the connection between pages.

#include "platform/grid/FlexGrid.h"
#include "vouchers/filters/VoucherCondition.h"

#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class CConnection;

namespace vouchers {

// A row's place in both lists' order: date, import row number, temporary number and id. The
// temporary number is unique within the year a list shows, so the id only completes the key.
struct ListKey {
    QString date;
    QVariant rowid; // NULL where the voucher was not imported
    QString tempNo;
    qint64 id = 0;
};

// Which rows of a list a page reads.
struct ListSlice {
    std::optional<ListKey> after; // the rows after this one; from the first without it
    int limit = 0;                // at most this many (a page is always bounded)
    QString tempNo;               // when not empty, the row of this temporary number only
};

// A list's range and conditions as its window asks for them. Whose vouchers it shows and of which
// fiscal year the server takes from the session.
struct ListAsk {
    QString fromDate, toDate;
    VoucherConditions head; // applied to each voucher's totals
    VoucherConditions rows; // applied to the rows before they are summed
    bool notes = false;     // the older note list: the notes in place of the vouchers
};

// The columns of a list page that make a row's key.
struct KeyColumns {
    int id, tempNo, date, rowid;
};
// One slice through the page procedure `procedure`, in place of `rows`: each row the procedure
// returns makes its grid texts through `cells`, and the key of the last one goes into `last` (left
// as it was when there is none). False with the connection's error on failure.
bool readListSlice(CConnection& conn, const QString& procedure, const ListAsk& ask, const ListSlice& slice,
                   KeyColumns key, const std::function<QStringList(const QVariantList&)>& cells,
                   QList<QStringList>& rows, ListKey& last);
// How many vouchers the list holds, through the count procedure `procedure`.
bool countList(CConnection& conn, const QString& procedure, const ListAsk& ask, int& vouchers);

// Rows of the first page, and of each later read at least: the first screens of a list. A later
// read takes as many rows as were read before (up to a bound), so that a walk over a year of
// vouchers needs few queries.
int listPageRows();
// Tests make pages small; 0 puts back the default.
void setListPageRows(int rows);

// Reads one slice of a list: the rows as grid texts and the key of the last one. False with the
// connection's error on failure.
using ReadListSlice = std::function<bool(const ListSlice& slice, QList<QStringList>& rows, ListKey& last)>;

// The rows after a list's first page, as the grid asks for them; each gets its counter.
class ListFeed : public GridRowFeed {
public:
    ListFeed(ReadListSlice read, ListKey last, int given, int counterCol);
    bool read(int atLeast, int atMost, QList<QStringList>& rows) override;

private:
    ReadListSlice m_read;
    ListKey m_last;
    int m_given;
    int m_counterCol;
};

// A list's first page, its whole count and the feed of the rest.
struct FirstPage {
    QList<QStringList> rows;
    int count = 0;
    std::unique_ptr<ListFeed> rest; // null when the first page holds the whole list
};

// The first page with counters; the count is asked only when that page is full. False on a
// failed read (the connection holds the error).
bool readFirstPage(const ReadListSlice& read, const std::function<bool(int&)>& count, int counterCol,
                   FirstPage& out);

// Every row of a list, read page by page in its order. False on a failed read.
bool readWholeList(const ReadListSlice& read, QList<QStringList>& rows);

} // namespace vouchers
