#include "vouchers/list/VoucherListQuery.h"

#include "core/base/JalaliCalendar.h"
#include "core/base/Money.h"
#include "platform/CConnection.h"

#include <QDateTime>
#include <QHash>

namespace vouchers {

namespace {

// A stored time as date "yyyyMMdd" and time: the text form "yyyy-MM-dd HH:mm:ss" is read by position,
// since parsing every row of a long list as a date-time costs more than the rest of the fill.
bool splitTime(const QVariant& v, QString& ymd, QTime& time) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (t.size() >= 16 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
            ymd = t.left(4) + t.mid(5, 2) + t.mid(8, 2);
            time = QTime(t.mid(11, 2).toInt(), t.mid(14, 2).toInt());
            return time.isValid();
        }
    }
    const QDateTime dt = v.toDateTime();
    if (!dt.isValid()) return false;
    ymd = dt.date().toString(QStringLiteral("yyyyMMdd"));
    time = dt.time();
    return true;
}

class TimeTexts {
public:
    QString day(const QVariant& v) {
        QString ymd;
        QTime t;
        if (!splitTime(v, ymd, t)) return QString();
        auto it = m_days.constFind(ymd);
        if (it == m_days.constEnd()) it = m_days.insert(ymd, AddDateSlashes(GregorianToShamsi(ymd, QStringLiteral("LONG"))));
        return *it;
    }
    // "Medium Time": hours 1-12 with minutes and AM/PM.
    QString time(const QVariant& v) {
        QString ymd;
        QTime t;
        return splitTime(v, ymd, t) ? t.toString(QStringLiteral("hh:mm AP")) : QString();
    }

private:
    QHash<QString, QString> m_days;
};

// A NULL of a typed column reads as "0" through toString on some drivers.
QString cellText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QString amountText(const QVariant& v) {
    return v.isNull() ? QString() : Money::fromVariant(v).toString();
}

} // namespace

QString VoucherListQuery::sql(const VoucherListRequest& r, QVariantList& binds) {
    // The rows are summed per voucher in a derived table restricted to the date range, so that the
    // heads need no grouping; the date index narrows and orders the heads, the masterid index
    // reaches the rows.
    const QString year = QString::number(r.fiscalYear % 100).rightJustified(2, QLatin1Char('0'));
    QVariantList rowBinds{r.fromDate, r.toDate};
    const QString rowConditions = r.rows.sql(rowBinds);
    QString s = QStringLiteral(
        "SELECT m.Uniqueid, m.ACC_DOC_TEMP_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, "
        "s.deb, s.cre, COALESCE(s.n, 1), t.TypeName, k.typename, m.InsertTime, "
        "m.UpdateTime, k.Editable, "
        "CASE WHEN m.userid = ? THEN 1 WHEN ? = 1 THEN 1 ELSE COALESCE(g.Access, 0) END, m.IN_date, "
        "m.CONF_IN "
        "FROM AccountMaster m "
        "JOIN UserType u ON u.TypeID = m.Typeid AND u.UserID = ? "
        "JOIN AccDocTypes t ON t.Typeid = m.Typeid "
        "JOIN AccountType k ON k.Typeid = m.subsystem_code "
        "LEFT JOIN AccessToOtherDocs g ON g.DetailUserid = m.userid AND g.MasterUserid = ? ");
    binds << r.userId << (r.administrator ? 1 : 0) << r.userId << r.userId;
    s += QStringLiteral(
             "%1 JOIN (SELECT d.masterid AS masterid, SUM(d.Debit_Amount) AS deb, SUM(d.Credit_Amount) AS cre, "
             "COUNT(*) AS n FROM AccountDetail d JOIN AccountMaster dm ON dm.Uniqueid = d.masterid "
             "WHERE dm.ISSUE_DATE BETWEEN ? AND ?")
             .arg(rowConditions.isEmpty() ? QStringLiteral("LEFT") : QString()) +
         rowConditions + QStringLiteral(" GROUP BY d.masterid) s ON s.masterid = m.Uniqueid ");
    binds << rowBinds;
    s += QStringLiteral("WHERE m.ISSUE_DATE BETWEEN ? AND ? AND substr(m.ISSUE_DATE, 1, 2) = ? "
                        "AND m.CONF_AD IS NULL AND m.Note = 0");
    binds << r.fromDate << r.toDate << year;
    if (!r.administrator) {
        s += QStringLiteral(" AND (m.userid = ? OR g.MasterUserid IS NOT NULL)");
        binds << r.userId;
    }
    FilterAliases sums;
    sums.docDebit = QStringLiteral("s.deb");
    sums.docCredit = QStringLiteral("s.cre");
    s += r.head.sql(binds, sums);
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
        TimeTexts times;
        for (const QVariantList& v : set.rows) {
            QStringList cells;
            cells.reserve(VoucherListColumns);
            cells << cellText(v.value(0)) << QString() << cellText(v.value(1))
                  << cellText(v.value(2)).trimmed() << cellText(v.value(3)) << cellText(v.value(4))
                  << amountText(v.value(5)) << amountText(v.value(6)) << cellText(v.value(7))
                  << cellText(v.value(8)) << cellText(v.value(9)).trimmed() << times.day(v.value(10))
                  << times.time(v.value(10)) << times.time(v.value(11))
                  << QString::number(v.value(12).toInt() == 1 ? 1 : 0)
                  << QString::number(v.value(13).toInt() == 1 ? 1 : 0) << cellText(v.value(14))
                  << cellText(v.value(15));
            rows.append(std::move(cells));
        }
    });
}

} // namespace vouchers
