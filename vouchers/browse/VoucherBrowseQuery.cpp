#include "vouchers/browse/VoucherBrowseQuery.h"

#include "platform/CConnection.h"
#include "vouchers/list/ListTexts.h"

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

QString VoucherBrowseQuery::sql(const BrowseListRequest& r, QVariantList& binds) {
    // As the voucher list: the rows summed per voucher in a derived table restricted to the range;
    // with row conditions only vouchers having such rows remain.
    QVariantList rowBinds{r.fromDate, r.toDate};
    const QString rowConditions = r.rows.sql(rowBinds);
    QString s = QStringLiteral(
        "SELECT m.Uniqueid, m.ACC_DOC_NO, m.ACC_DOC_TEMP_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, "
        "s.deb, s.cre, COALESCE(s.n, 0), t.TypeName, k.typename, m.InsertTime, m.UpdateTime, k.Editable, "
        "COALESCE(g.Access, 0) "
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
         rowConditions + QStringLiteral(" GROUP BY d.masterid) s ON s.masterid = m.Uniqueid ");
    binds << rowBinds;
    s += QStringLiteral(
        "WHERE substr(m.ISSUE_DATE, 1, 2) = ? AND m.Note = 0 AND m.ISSUE_DATE BETWEEN ? AND ?");
    binds << yearText(r.fiscalYear) << r.fromDate << r.toDate;
    if (!r.only.isEmpty()) {
        s += QStringLiteral(" AND m.Uniqueid IN (%1)").arg(placeholders(r.only.size()));
        for (qint64 id : r.only)
            binds << id;
    }
    FilterAliases sums;
    sums.docDebit = QStringLiteral("s.deb");
    sums.docCredit = QStringLiteral("s.cre");
    s += r.head.sql(binds, sums);
    s += r.printOrder ? QStringLiteral(" ORDER BY m.ISSUE_DATE, m.ACC_DOC_TEMP_NO")
                      : QStringLiteral(" ORDER BY m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO, m.ACC_DOC_NO");
    return s;
}

bool VoucherBrowseQuery::fetch(const BrowseListRequest& r, QList<QStringList>& rows) {
    QVariantList binds;
    const QString text = sql(r, binds);
    rows.clear();
    m_conn.ClearErrors();
    return m_conn.guard([&](server::Connection& s) {
        const server::RowSet set = s.select(text, binds);
        rows.reserve(set.rows.size());
        TimeTexts times;
        for (const QVariantList& v : set.rows) {
            QStringList cells;
            cells.reserve(BrowseListColumns);
            cells << cellText(v.value(0)) << QString() << cellText(v.value(1)) << cellText(v.value(2))
                  << cellText(v.value(3)).trimmed() << cellText(v.value(4)) << cellText(v.value(5))
                  << amountText(v.value(6)) << amountText(v.value(7)) << cellText(v.value(8))
                  << cellText(v.value(9)) << cellText(v.value(10)).trimmed() << times.day(v.value(11))
                  << times.time(v.value(11)) << times.time(v.value(12))
                  << QString::number(v.value(13).toInt() == 1 ? 1 : 0)
                  << QString::number(v.value(14).toInt() == 1 ? 1 : 0);
            rows.append(std::move(cells));
        }
    });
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
        s += r.rows.sql(binds) + QLatin1Char(')');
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
