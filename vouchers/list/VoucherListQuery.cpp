#include "vouchers/list/VoucherListQuery.h"

#include "core/base/JalaliCalendar.h"
#include "core/base/Money.h"
#include "platform/CConnection.h"

#include <QDateTime>

namespace vouchers {

namespace {

QDateTime timeOf(const QVariant& v) {
    QDateTime t = v.toDateTime();
    if (!t.isValid()) t = QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t;
}

QString jalaliDay(const QVariant& v) {
    const QDateTime t = timeOf(v);
    if (!t.isValid()) return QString();
    return AddDateSlashes(
        GregorianToShamsi(t.date().toString(QStringLiteral("yyyyMMdd")), QStringLiteral("LONG")));
}

// "Medium Time": hours 1-12 with minutes and AM/PM.
QString mediumTime(const QVariant& v) {
    const QDateTime t = timeOf(v);
    return t.isValid() ? t.time().toString(QStringLiteral("hh:mm AP")) : QString();
}

// A NULL of a typed column reads as "0" through toString on some drivers.
QString cellText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QString amountText(const QVariant& v) {
    return v.isNull() ? QString() : Money::fromVariant(v).toString();
}

} // namespace

QString VoucherListQuery::sql(const VoucherListRequest& r, QVariantList& binds) {
    // The date range is tested on ISSUE_DATE itself so that the index on (ISSUE_DATE, rowid,
    // ACC_DOC_TEMP_NO) both narrows and orders the heads; rows are reached by their masterid index.
    QString s = QStringLiteral(
        "SELECT m.Uniqueid, m.ACC_DOC_TEMP_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, "
        "SUM(d.Debit_Amount), SUM(d.Credit_Amount), COUNT(*), t.TypeName, k.typename, m.InsertTime, "
        "m.UpdateTime, k.Editable, "
        "CASE WHEN m.userid = ? THEN 1 WHEN ? = 1 THEN 1 ELSE COALESCE(g.Access, 0) END, m.IN_date, "
        "m.CONF_IN "
        "FROM AccountMaster m "
        "JOIN UserType u ON u.TypeID = m.Typeid AND u.UserID = ? "
        "JOIN AccDocTypes t ON t.Typeid = m.Typeid "
        "JOIN AccountType k ON k.Typeid = m.subsystem_code "
        "LEFT JOIN AccessToOtherDocs g ON g.DetailUserid = m.userid AND g.MasterUserid = ? "
        "LEFT JOIN AccountDetail d ON d.masterid = m.Uniqueid "
        "WHERE m.ISSUE_DATE BETWEEN ? AND ? AND substr(m.ISSUE_DATE, 1, 2) = ? "
        "AND m.CONF_AD IS NULL AND m.Note = 0");
    const QString year = QString::number(r.fiscalYear % 100).rightJustified(2, QLatin1Char('0'));
    binds << r.userId << (r.administrator ? 1 : 0) << r.userId << r.userId << r.fromDate << r.toDate << year;
    if (!r.administrator) {
        s += QStringLiteral(" AND (m.userid = ? OR g.MasterUserid IS NOT NULL)");
        binds << r.userId;
    }
    s += r.rows.sql(binds);
    s += QStringLiteral(
        " GROUP BY m.Uniqueid, m.ACC_DOC_TEMP_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, t.TypeName, "
        "k.typename, m.InsertTime, m.UpdateTime, k.Editable, m.userid, g.Access, m.IN_date, m.CONF_IN, "
        "m.rowid");
    const QString having = r.head.sql(binds);
    if (!having.isEmpty()) s += QStringLiteral(" HAVING 1 = 1") + having;
    s += QStringLiteral(" ORDER BY m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO");
    return s;
}

bool VoucherListQuery::fetch(const VoucherListRequest& r, QList<QStringList>& rows) {
    QVariantList binds;
    const QString text = sql(r, binds);
    rows.clear();
    m_conn.ClearErrors();
    return m_conn.guard([&](server::Session& s) {
        const server::RowSet set = s.select(text, binds);
        rows.reserve(set.rows.size());
        for (const QVariantList& v : set.rows) {
            QStringList cells;
            cells.reserve(VoucherListColumns);
            cells << cellText(v.value(0)) << QString() << cellText(v.value(1))
                  << cellText(v.value(2)).trimmed() << cellText(v.value(3)) << cellText(v.value(4))
                  << amountText(v.value(5)) << amountText(v.value(6)) << cellText(v.value(7))
                  << cellText(v.value(8)) << cellText(v.value(9)).trimmed() << jalaliDay(v.value(10))
                  << mediumTime(v.value(10)) << mediumTime(v.value(11))
                  << QString::number(v.value(12).toInt() == 1 ? 1 : 0)
                  << QString::number(v.value(13).toInt() == 1 ? 1 : 0) << cellText(v.value(14))
                  << cellText(v.value(15));
            rows.append(std::move(cells));
        }
    });
}

} // namespace vouchers
