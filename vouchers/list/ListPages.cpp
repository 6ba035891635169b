#include "vouchers/list/ListPages.h"

#include "server/api/DbError.h"

#include <algorithm>
#include <QSqlError>

namespace vouchers {

void readListRows(QSqlQuery& q, KeyColumns key, const std::function<QStringList(const QSqlQuery&)>& cells,
                  QList<QStringList>& rows, ListKey& last) {
    QVariant date, rowid, tempNo, id;
    while (q.next()) {
        rows.append(cells(q));
        id = q.value(key.id);
        tempNo = q.value(key.tempNo);
        date = q.value(key.date);
        rowid = q.value(key.rowid);
    }
    if (q.lastError().isValid()) throw server::DbError(q.lastError().text());
    if (!rows.isEmpty()) last = {date.toString(), rowid, tempNo.toString(), id.toLongLong()};
}

namespace {

constexpr int kPageRows = 100;
// A later read grows with what was read before, but stays short enough not to stall a scroll.
constexpr int kLongestRead = 5000;
int gPageRows = kPageRows;

} // namespace

QString pageSumsSql(const QString& rows, const QVariantList& rowBinds, const QString& countSql,
                    QVariantList& binds) {
    QString s = QStringLiteral("(SELECT CAST(SUM(d.Debit_Amount) AS BIGINT) %1) AS deb, ").arg(rows);
    binds << rowBinds;
    s += QStringLiteral("(SELECT CAST(SUM(d.Credit_Amount) AS BIGINT) %1) AS cre, ").arg(rows);
    binds << rowBinds;
    s += QStringLiteral("(SELECT %1 %2) AS n, ").arg(countSql, rows);
    binds << rowBinds;
    return s;
}

QString pageTailSql(const QString& rows, bool rowConditions, const QVariantList& rowBinds,
                    const VoucherConditions& head, const ListSlice& slice, QVariantList& binds) {
    QString s;
    if (rowConditions) {
        s += QStringLiteral(" AND EXISTS (SELECT 1 %1)").arg(rows);
        binds << rowBinds;
    }
    s += QStringLiteral(") x WHERE 1 = 1");
    FilterAliases heads;
    heads.master = QStringLiteral("x");
    heads.docDebit = QStringLiteral("x.deb");
    heads.docCredit = QStringLiteral("x.cre");
    s += conditionsSql(head, binds, heads);
    s += QStringLiteral(" ORDER BY x.ISSUE_DATE, x.ImportRow, x.ACC_DOC_TEMP_NO, x.Uniqueid");
    if (slice.limit > 0) {
        s += QStringLiteral(" LIMIT ?");
        binds << slice.limit;
    }
    return s;
}

QString afterKeySql(const ListKey& key, bool nullsFirst, QVariantList& binds) {
    const QString tail =
        QStringLiteral("m.ACC_DOC_TEMP_NO > ? OR (m.ACC_DOC_TEMP_NO = ? AND m.Uniqueid > ?)");
    binds << key.date << key.date;
    QString rowid;
    QVariantList rowidBinds;
    if (key.rowid.isNull()) {
        rowid = nullsFirst ? QStringLiteral("m.rowid IS NOT NULL OR (m.rowid IS NULL AND (%1))").arg(tail)
                           : QStringLiteral("m.rowid IS NULL AND (%1)").arg(tail);
    } else {
        rowid = nullsFirst
                    ? QStringLiteral("m.rowid > ? OR (m.rowid = ? AND (%1))").arg(tail)
                    : QStringLiteral("m.rowid > ? OR m.rowid IS NULL OR (m.rowid = ? AND (%1))").arg(tail);
        binds << key.rowid.toLongLong() << key.rowid.toLongLong();
    }
    binds << key.tempNo << key.tempNo << key.id;
    return QStringLiteral(" AND (m.ISSUE_DATE > ? OR (m.ISSUE_DATE = ? AND (%1)))").arg(rowid);
}

int listPageRows() {
    return gPageRows;
}

void setListPageRows(int rows) {
    gPageRows = rows > 0 ? rows : kPageRows;
}

ListFeed::ListFeed(ReadListSlice read, ListKey last, int given, int counterCol)
    : m_read(std::move(read)), m_last(std::move(last)), m_given(given), m_counterCol(counterCol) {}

bool ListFeed::read(int atLeast, int atMost, QList<QStringList>& rows) {
    ListSlice slice;
    slice.after = m_last;
    slice.limit = std::clamp(std::max(atLeast, std::min(std::max(listPageRows(), m_given), kLongestRead)), 1,
                             std::max(atMost, 1));
    QList<QStringList> page;
    ListKey last;
    if (!m_read(slice, page, last)) return false;
    for (QStringList& cells : page) {
        cells[m_counterCol] = QString::number(++m_given);
        rows.append(std::move(cells));
    }
    if (!page.isEmpty()) m_last = std::move(last);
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
    if (out.count < slice.limit) return true;
    int all = 0;
    if (!count(all)) return false;
    out.count = std::max(all, out.count);
    if (out.count > out.rows.size())
        out.rest =
            std::make_unique<ListFeed>(read, std::move(last), static_cast<int>(out.rows.size()), counterCol);
    return true;
}

} // namespace vouchers
