#pragma once

// The voucher lists read a page at a time: the first page when they are filled, the others when
// the grid reaches them. A page is its own bounded query that continues after the last row read,
// so nothing stays open on the connection between pages.

#include "platform/grid/FlexGrid.h"
#include "vouchers/filters/VoucherCondition.h"

#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vouchers {

// A row's place in both lists' order: date, import row number, temporary number and id. The
// temporary number is unique within the year a list shows, so the id only completes the key.
struct ListKey {
    QString date;
    QVariant rowid; // NULL where the voucher was not imported
    QString tempNo;
    qint64 id = 0;
};

// Which rows of a list a query reads.
struct ListSlice {
    std::optional<ListKey> after; // the rows after this one; from the first without it
    int limit = 0;                // at most this many; 0 for no bound
    QString tempNo;               // when not empty, the row of this temporary number only
    bool nullsFirst = true;       // where the engine sorts NULL import numbers
};

// " AND (...)" keeping the rows that come after `key`; the lower date bound is the caller's.
QString afterKeySql(const ListKey& key, bool nullsFirst, QVariantList& binds);

// The pieces both lists' page queries share. `rows` is "FROM AccountDetail d WHERE d.masterid =
// m.Uniqueid" with the row conditions, `rowBinds` their values.
// Each head's debit and credit sums as `deb` and `cre`, and its row count `countSql` as `n`.
QString pageSumsSql(const QString& rows, const QVariantList& rowBinds, const QString& countSql,
                    QVariantList& binds);
// After the heads' own conditions: a head only with a row the row conditions keep, the head
// conditions on the summed page `x`, the lists' order and the page's bound.
QString pageTailSql(const QString& rows, bool rowConditions, const QVariantList& rowBinds,
                    const VoucherConditions& head, const ListSlice& slice, QVariantList& binds);

// The columns of a list query that make a row's key.
struct KeyColumns {
    int id, tempNo, date, rowid;
};
// Reads the cursor to its end: each row as `cells` makes its grid texts, and the key of the last
// one into `last` (left as it was when there is none). Throws when the cursor stops on an error,
// which must not pass for a short list.
void readListRows(QSqlQuery& q, KeyColumns key, const std::function<QStringList(const QSqlQuery&)>& cells,
                  QList<QStringList>& rows, ListKey& last);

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

} // namespace vouchers
