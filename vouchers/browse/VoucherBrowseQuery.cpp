#include "vouchers/browse/VoucherBrowseQuery.h"

#include "platform/CConnection.h"
#include "vouchers/list/ListTexts.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vouchers {

using namespace listtexts;

namespace {

QString placeholders(qsizetype n) {
    QStringList q;
    for (qsizetype i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

} // namespace

QString VoucherBrowseQuery::where(const BrowseListRequest& r, const ListSlice& slice, QVariantList& binds) {
    // A page after the first starts at its key's date, which the date index reads from.
    const QString fromDate = slice.after && slice.after->date > r.fromDate ? slice.after->date : r.fromDate;
    QString s = QStringLiteral(
        " WHERE substr(m.ISSUE_DATE, 1, 2) = ? AND m.Note = 0 AND m.ISSUE_DATE BETWEEN ? AND ?");
    binds << yearText(r.fiscalYear) << fromDate << r.toDate;
    if (!r.only.isEmpty()) {
        s += QStringLiteral(" AND m.Uniqueid IN (%1)").arg(placeholders(r.only.size()));
        for (qint64 id : r.only)
            binds << id;
    }
    if (!slice.tempNo.isEmpty()) {
        s += QStringLiteral(" AND m.ACC_DOC_TEMP_NO = ?");
        binds << slice.tempNo;
    }
    if (slice.after) s += afterKeySql(*slice.after, slice.nullsFirst, binds);
    return s;
}

QString VoucherBrowseQuery::sql(const BrowseListRequest& r, QVariantList& binds, const ListSlice& slice) {
    if (slice.after || slice.limit > 0 || !slice.tempNo.isEmpty()) return pageSql(r, binds, slice);
    // The whole list: the rows summed per voucher in a derived table restricted to the range; with
    // row conditions only vouchers having such rows remain.
    QVariantList rowBinds{r.fromDate, r.toDate};
    const QString rowConditions = conditionsSql(r.rows, rowBinds);
    QString s = QStringLiteral(
        "SELECT m.Uniqueid, m.ACC_DOC_NO, m.ACC_DOC_TEMP_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, "
        "s.deb, s.cre, COALESCE(s.n, 0), t.TypeName, k.typename, m.InsertTime, m.UpdateTime, k.Editable, "
        "COALESCE(g.Access, 0), m.rowid "
        "FROM AccountMaster m "
        "JOIN AccDocTypes t ON t.Typeid = m.Typeid "
        "JOIN AccountType k ON k.Typeid = m.subsystem_code "
        "LEFT JOIN AccessToOtherDocs g ON g.DetailUserid = m.userid AND g.MasterUserid = ? ");
    binds << r.userId;
    s += QStringLiteral(
             "%1 JOIN (SELECT d.masterid AS masterid, CAST(SUM(d.Debit_Amount) AS BIGINT) AS deb, "
             "CAST(SUM(d.Credit_Amount) AS BIGINT) AS cre, COUNT(*) AS n FROM AccountDetail d "
             "JOIN AccountMaster dm ON dm.Uniqueid = d.masterid WHERE dm.ISSUE_DATE BETWEEN ? AND ?")
             .arg(rowConditions.isEmpty() ? QStringLiteral("LEFT") : QString()) +
         rowConditions + QStringLiteral(" GROUP BY d.masterid) s ON s.masterid = m.Uniqueid");
    binds << rowBinds;
    s += where(r, slice, binds);
    FilterAliases sums;
    sums.docDebit = QStringLiteral("s.deb");
    sums.docCredit = QStringLiteral("s.cre");
    s += conditionsSql(r.head, binds, sums);
    s += r.printOrder ? QStringLiteral(" ORDER BY m.ISSUE_DATE, m.ACC_DOC_TEMP_NO")
                      : QStringLiteral(" ORDER BY m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO, m.ACC_DOC_NO");
    return s;
}

QString VoucherBrowseQuery::pageSql(const BrowseListRequest& r, QVariantList& binds, const ListSlice& slice) {
    // A page reads the heads in the order of the list's index and stops after its last row; each
    // head's rows are summed on their own from the sums index. The temporary number is unique
    // within the year, so the final number of the whole list's order never decides.
    QVariantList rowBinds;
    const QString rowConditions = conditionsSql(r.rows, rowBinds);
    const QString rows = QStringLiteral("FROM AccountDetail d WHERE d.masterid = m.Uniqueid") + rowConditions;
    QString s = QStringLiteral("SELECT x.* FROM (SELECT m.Uniqueid AS Uniqueid, m.ACC_DOC_NO AS ACC_DOC_NO, "
                               "m.ACC_DOC_TEMP_NO AS ACC_DOC_TEMP_NO, m.Description AS Description, "
                               "m.ISSUE_DATE AS ISSUE_DATE, m.CONF_IS AS CONF_IS, ");
    s += pageSumsSql(rows, rowBinds, QStringLiteral("COUNT(*)"), binds);
    s +=
        QStringLiteral("t.TypeName AS TypeName, k.typename AS SubsystemName, m.InsertTime AS InsertTime, "
                       "m.UpdateTime AS UpdateTime, k.Editable AS Editable, COALESCE(g.Access, 0) AS Access, "
                       "m.rowid AS ImportRow "
                       "FROM AccountMaster m "
                       "JOIN AccDocTypes t ON t.Typeid = m.Typeid "
                       "JOIN AccountType k ON k.Typeid = m.subsystem_code "
                       "LEFT JOIN AccessToOtherDocs g ON g.DetailUserid = m.userid AND g.MasterUserid = ?");
    binds << r.userId;
    s += where(r, slice, binds);
    s += pageTailSql(rows, !rowConditions.isEmpty(), rowBinds, r.head, slice, binds);
    return s;
}

bool VoucherBrowseQuery::fetch(const BrowseListRequest& r, QList<QStringList>& rows) {
    ListKey last;
    return fetch(r, ListSlice(), rows, last);
}

bool VoucherBrowseQuery::fetch(const BrowseListRequest& r, ListSlice slice, QList<QStringList>& rows,
                               ListKey& last) {
    rows.clear();
    m_conn.ClearErrors();
    return m_conn.guard([&](server::Connection& s) {
        slice.nullsFirst = s.isSQLite();
        QVariantList binds;
        const QString text = sql(r, binds, slice);
        QSqlQuery q = s.exec(text, binds);
        TimeTexts times;
        SharedTexts shared;
        readListRows(
            q, {0, 2, 4, 15},
            [&](const QSqlQuery& q) {
                QStringList cells;
                cells.reserve(BrowseListColumns);
                cells << cellText(q.value(0)) << QString() << cellText(q.value(1)) << cellText(q.value(2))
                      << cellText(q.value(3)).trimmed() << shared(cellText(q.value(4)))
                      << shared(cellText(q.value(5))) << amountText(q.value(6)) << amountText(q.value(7))
                      << shared(cellText(q.value(8))) << shared(cellText(q.value(9)))
                      << shared(cellText(q.value(10)).trimmed()) << times.day(q.value(11))
                      << times.time(q.value(11)) << times.time(q.value(12))
                      << QString::number(q.value(13).toInt() == 1 ? 1 : 0)
                      << QString::number(q.value(14).toInt() == 1 ? 1 : 0);
                return cells;
            },
            rows, last);
    });
}

bool VoucherBrowseQuery::count(const BrowseListRequest& r, int& vouchers) {
    QVariantList binds;
    QString text;
    if (!r.head.isEmpty()) {
        // Conditions on a voucher's totals need the totals.
        text = QStringLiteral("SELECT COUNT(*) FROM (") + sql(r, binds) + QStringLiteral(") x");
    } else {
        // One list row per head: the rows are looked at only for a row condition.
        text = QStringLiteral("SELECT COUNT(*) FROM AccountMaster m "
                              "JOIN AccDocTypes t ON t.Typeid = m.Typeid "
                              "JOIN AccountType k ON k.Typeid = m.subsystem_code") +
               where(r, ListSlice(), binds);
        const QString rowConditions = conditionsSql(r.rows, binds);
        if (!rowConditions.isEmpty())
            text +=
                QStringLiteral(" AND EXISTS (SELECT 1 FROM AccountDetail d WHERE d.masterid = m.Uniqueid") +
                rowConditions + QLatin1Char(')');
    }
    m_conn.ClearErrors();
    return m_conn.guard([&](server::Connection& s) { vouchers = s.scalar(text, binds).toInt(); });
}

bool VoucherBrowseQuery::unselectedPrintSet(const DocPrintRequest& r, QList<qint64>& ids) {
    QVariantList binds{yearText(r.fiscalYear), r.fromDate, r.toDate};
    QString s = QStringLiteral("SELECT m.Uniqueid FROM AccountMaster m WHERE substr(m.ISSUE_DATE, 1, 2) = ? "
                               "AND m.ISSUE_DATE BETWEEN ? AND ? AND m.CONF_AD IS NULL AND m.Note = 0");
    if (!r.administrator) {
        s += QStringLiteral(" AND m.userid = ?");
        binds << r.userId;
    }
    if (!r.rows.isEmpty()) {
        s += QStringLiteral(" AND EXISTS (SELECT 1 FROM AccountDetail d WHERE d.masterid = m.Uniqueid");
        s += conditionsSql(r.rows, binds) + QLatin1Char(')');
    }
    s += QStringLiteral(" ORDER BY m.ISSUE_DATE, m.ACC_DOC_TEMP_NO");
    ids.clear();
    m_conn.ClearErrors();
    return m_conn.guard([&](server::Connection& session) {
        for (const QVariantList& v : session.select(s, binds).rows)
            ids << v.value(0).toLongLong();
    });
}

} // namespace vouchers
