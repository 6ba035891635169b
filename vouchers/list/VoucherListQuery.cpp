#include "vouchers/list/VoucherListQuery.h"

#include "platform/CConnection.h"
#include "vouchers/list/ListTexts.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vouchers {

using namespace listtexts;

QString VoucherListQuery::sql(const VoucherListRequest& r, QVariantList& binds) {
    // The heads are read in the order of the date index and grouped in that same order, so that
    // neither the grouping nor the order needs a sort and each voucher's rows are summed from the
    // sums index alone. Without a row condition a voucher without rows is listed with one row and
    // no sums; with one, only vouchers with a row that meets it.
    const QString year = yearText(r.fiscalYear);
    QString s = QStringLiteral(
        "SELECT m.Uniqueid, m.ACC_DOC_TEMP_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, "
        "CAST(SUM(d.Debit_Amount) AS BIGINT), CAST(SUM(d.Credit_Amount) AS BIGINT), COUNT(*), "
        "MAX(t.TypeName), MAX(k.typename), "
        "CAST(m.InsertTime AS VARCHAR(30)), CAST(m.UpdateTime AS VARCHAR(30)), MAX(k.Editable), "
        "MAX(CASE WHEN m.userid = ? THEN 1 WHEN ? = 1 THEN 1 ELSE COALESCE(g.Access, 0) END), m.IN_date, "
        "m.CONF_IN "
        "FROM AccountMaster m "
        "JOIN UserType u ON u.TypeID = m.Typeid AND u.UserID = ? "
        "JOIN AccDocTypes t ON t.Typeid = m.Typeid "
        "JOIN AccountType k ON k.Typeid = m.subsystem_code "
        "LEFT JOIN AccessToOtherDocs g ON g.DetailUserid = m.userid AND g.MasterUserid = ? ");
    binds << r.userId << (r.administrator ? 1 : 0) << r.userId << r.userId;
    const QString rowConditions = r.rows.sql(binds);
    s += (rowConditions.isEmpty() ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN")) +
         QStringLiteral(" AccountDetail d ON d.masterid = m.Uniqueid") + rowConditions;
    s += QStringLiteral(" WHERE m.ISSUE_DATE BETWEEN ? AND ? AND substr(m.ISSUE_DATE, 1, 2) = ? "
                        "AND m.CONF_AD IS NULL AND m.Note = 0");
    binds << r.fromDate << r.toDate << year;
    if (!r.administrator) {
        s += QStringLiteral(" AND (m.userid = ? OR g.MasterUserid IS NOT NULL)");
        binds << r.userId;
    }
    s += QStringLiteral(" GROUP BY m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO, m.Uniqueid");
    const QString headConditions = r.head.sql(binds);
    if (!headConditions.isEmpty()) s += QStringLiteral(" HAVING 1 = 1") + headConditions;
    s += QStringLiteral(" ORDER BY m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO, m.Uniqueid");
    return s;
}

bool VoucherListQuery::fetch(const VoucherListRequest& r, QList<QStringList>& rows) {
    QVariantList binds;
    const QString text = sql(r, binds);
    rows.clear();
    m_conn.ClearErrors();
    return m_conn.guard([&](server::Connection& s) {
        // Read straight from the cursor: a year's list held once as values and again as texts
        // doubles the memory and the time.
        QSqlQuery q = s.exec(text, binds);
        TimeTexts times;
        SharedTexts shared;
        const QString yes = QStringLiteral("1"), no = QStringLiteral("0");
        while (q.next()) {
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
            rows.append(std::move(cells));
        }
        // A cursor that stops on an error must not pass for a short list.
        if (q.lastError().isValid()) throw server::DbError(q.lastError().text());
    });
}

} // namespace vouchers
