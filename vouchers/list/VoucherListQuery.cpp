#include "vouchers/list/VoucherListQuery.h"

#include "platform/CConnection.h"
#include "vouchers/list/ListTexts.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vouchers {

using namespace listtexts;

QString VoucherListQuery::from(const VoucherListRequest& r, QVariantList& binds) {
    binds << r.userId << r.userId;
    return QStringLiteral(
        "FROM AccountMaster m "
        "JOIN UserType u ON u.TypeID = m.Typeid AND u.UserID = ? "
        "JOIN AccDocTypes t ON t.Typeid = m.Typeid "
        "JOIN AccountType k ON k.Typeid = m.subsystem_code "
        "LEFT JOIN AccessToOtherDocs g ON g.DetailUserid = m.userid AND g.MasterUserid = ? ");
}

QString VoucherListQuery::where(const VoucherListRequest& r, const ListSlice& slice, QVariantList& binds) {
    // A page after the first starts at its key's date, which the date index reads from.
    const QString fromDate = slice.after && slice.after->date > r.fromDate ? slice.after->date : r.fromDate;
    QString s = QStringLiteral(" WHERE m.ISSUE_DATE BETWEEN ? AND ? AND substr(m.ISSUE_DATE, 1, 2) = ? "
                               "AND m.CONF_AD IS NULL AND m.Note = 0");
    binds << fromDate << r.toDate << yearText(r.fiscalYear);
    if (!r.administrator) {
        s += QStringLiteral(" AND (m.userid = ? OR g.MasterUserid IS NOT NULL)");
        binds << r.userId;
    }
    if (!slice.tempNo.isEmpty()) {
        s += QStringLiteral(" AND m.ACC_DOC_TEMP_NO = ?");
        binds << slice.tempNo;
    }
    if (slice.after) s += afterKeySql(*slice.after, slice.nullsFirst, binds);
    return s;
}

QString VoucherListQuery::sql(const VoucherListRequest& r, QVariantList& binds, const ListSlice& slice) {
    if (slice.after || slice.limit > 0 || !slice.tempNo.isEmpty()) return pageSql(r, binds, slice);
    // The whole list: the heads are read in the order of the date index and grouped in that same
    // order, so that neither the grouping nor the order needs a sort and each voucher's rows are
    // summed from the sums index alone. Without a row condition a voucher without rows is listed
    // with one row and no sums; with one, only vouchers with a row that meets it.
    QString s = QStringLiteral(
        "SELECT m.Uniqueid, m.ACC_DOC_TEMP_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, "
        "CAST(SUM(d.Debit_Amount) AS BIGINT), CAST(SUM(d.Credit_Amount) AS BIGINT), COUNT(*), "
        "MAX(t.TypeName), MAX(k.typename), "
        "CAST(m.InsertTime AS VARCHAR(30)), CAST(m.UpdateTime AS VARCHAR(30)), MAX(k.Editable), "
        "MAX(CASE WHEN m.userid = ? THEN 1 WHEN ? = 1 THEN 1 ELSE COALESCE(g.Access, 0) END), m.IN_date, "
        "m.CONF_IN, m.rowid ");
    binds << r.userId << (r.administrator ? 1 : 0);
    s += from(r, binds);
    const QString rowConditions = conditionsSql(r.rows, binds);
    s += (rowConditions.isEmpty() ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN")) +
         QStringLiteral(" AccountDetail d ON d.masterid = m.Uniqueid") + rowConditions;
    s += where(r, slice, binds);
    s += QStringLiteral(" GROUP BY m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO, m.Uniqueid");
    const QString headConditions = conditionsSql(r.head, binds);
    if (!headConditions.isEmpty()) s += QStringLiteral(" HAVING 1 = 1") + headConditions;
    s += QStringLiteral(" ORDER BY m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO, m.Uniqueid");
    return s;
}

QString VoucherListQuery::pageSql(const VoucherListRequest& r, QVariantList& binds, const ListSlice& slice) {
    // A page reads the heads in the order of the list's index and stops after its last row; each
    // head's rows are summed on their own from the sums index. A voucher without rows counts one
    // row, as in the whole list.
    QVariantList rowBinds;
    const QString rowConditions = conditionsSql(r.rows, rowBinds);
    const QString rows = QStringLiteral("FROM AccountDetail d WHERE d.masterid = m.Uniqueid") + rowConditions;
    QString s = QStringLiteral("SELECT x.* FROM (SELECT m.Uniqueid AS Uniqueid, m.ACC_DOC_TEMP_NO AS "
                               "ACC_DOC_TEMP_NO, m.Description AS Description, m.ISSUE_DATE AS ISSUE_DATE, "
                               "m.CONF_IS AS CONF_IS, ");
    s +=
        pageSumsSql(rows, rowBinds, QStringLiteral("CASE WHEN COUNT(*) = 0 THEN 1 ELSE COUNT(*) END"), binds);
    s += QStringLiteral(
        "t.TypeName AS TypeName, k.typename AS SubsystemName, CAST(m.InsertTime AS VARCHAR(30)) AS "
        "InsertTime, CAST(m.UpdateTime AS VARCHAR(30)) AS UpdateTime, k.Editable AS Editable, "
        "CASE WHEN m.userid = ? THEN 1 WHEN ? = 1 THEN 1 ELSE COALESCE(g.Access, 0) END AS Access, "
        "m.IN_date AS IN_date, m.CONF_IN AS CONF_IN, m.rowid AS ImportRow ");
    binds << r.userId << (r.administrator ? 1 : 0);
    s += from(r, binds);
    s += where(r, slice, binds);
    s += pageTailSql(rows, !rowConditions.isEmpty(), rowBinds, r.head, slice, binds);
    return s;
}

bool VoucherListQuery::fetch(const VoucherListRequest& r, QList<QStringList>& rows) {
    ListKey last;
    return fetch(r, ListSlice(), rows, last);
}

bool VoucherListQuery::fetch(const VoucherListRequest& r, ListSlice slice, QList<QStringList>& rows,
                             ListKey& last) {
    rows.clear();
    m_conn.ClearErrors();
    return m_conn.guard([&](server::Connection& s) {
        slice.nullsFirst = s.isSQLite();
        QVariantList binds;
        const QString text = sql(r, binds, slice);
        // Read straight from the cursor: a year's list held once as values and again as texts
        // doubles the memory and the time. The cursor ends with the read.
        QSqlQuery q = s.exec(text, binds);
        TimeTexts times;
        SharedTexts shared;
        const QString yes = QStringLiteral("1"), no = QStringLiteral("0");
        readListRows(
            q, {0, 1, 3, 16},
            [&](const QSqlQuery& q) {
                QStringList cells;
                cells.reserve(VoucherListColumns);
                cells << cellText(q.value(0)) << QString() << cellText(q.value(1))
                      << cellText(q.value(2)).trimmed() << shared(cellText(q.value(3)))
                      << shared(cellText(q.value(4))) << amountText(q.value(5)) << amountText(q.value(6))
                      << shared(cellText(q.value(7))) << shared(cellText(q.value(8)))
                      << shared(cellText(q.value(9)).trimmed()) << times.day(q.value(10))
                      << times.time(q.value(10)) << times.time(q.value(11))
                      << (q.value(12).toInt() == 1 ? yes : no) << (q.value(13).toInt() == 1 ? yes : no)
                      << shared(cellText(q.value(14))) << shared(cellText(q.value(15)));
                return cells;
            },
            rows, last);
    });
}

bool VoucherListQuery::count(const VoucherListRequest& r, int& vouchers) {
    QVariantList binds;
    QString text;
    if (!r.head.isEmpty()) {
        // Conditions on a voucher's totals need the totals.
        text = QStringLiteral("SELECT COUNT(*) FROM (") + sql(r, binds) + QStringLiteral(") x");
    } else {
        // One list row per head: the rows are looked at only for a row condition.
        text = QStringLiteral("SELECT COUNT(*) ") + from(r, binds);
        text += where(r, ListSlice(), binds);
        const QString rowConditions = conditionsSql(r.rows, binds);
        if (!rowConditions.isEmpty())
            text +=
                QStringLiteral(" AND EXISTS (SELECT 1 FROM AccountDetail d WHERE d.masterid = m.Uniqueid") +
                rowConditions + QLatin1Char(')');
    }
    m_conn.ClearErrors();
    return m_conn.guard([&](server::Connection& s) { vouchers = s.scalar(text, binds).toInt(); });
}

bool VoucherListQuery::holds(const VoucherListRequest& r, const QString& tempNo, bool& held) {
    ListSlice slice;
    slice.tempNo = tempNo.trimmed();
    slice.limit = 1;
    QList<QStringList> rows;
    ListKey last;
    held = false;
    if (slice.tempNo.isEmpty()) return true;
    if (!fetch(r, slice, rows, last)) return false;
    held = !rows.isEmpty();
    return true;
}

} // namespace vouchers
