#include "vouchers/list/VoucherListQuery.h"

#include "core/base/JalaliCalendar.h"
#include "core/base/Money.h"
#include "platform/CConnection.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace vouchers {

namespace {

// Texts that repeat down a long list (dates, names, times) are kept once and shared by every cell
// that shows them, which keeps a year's list small and its fill quick.
class SharedTexts {
public:
    const QString& operator()(const QString& text) {
        auto it = m_texts.constFind(text);
        if (it == m_texts.constEnd()) it = m_texts.insert(text, text);
        return *it;
    }

private:
    QHash<QString, QString> m_texts;
};

// A stored time arrives as text "yyyy-MM-dd HH:mm:ss..." and is read by position: parsing every
// row as a date-time costs more than the rest of the fill. Another form is parsed.
class TimeTexts {
public:
    // The creation day as Jalali text with slashes.
    QString day(const QVariant& v) {
        const QString t = v.toString();
        if (v.isNull() || t.isEmpty()) return QString();
        if (isIso(t)) {
            if (!clock(t).isValid()) return QString();
            const QString key = t.left(10);
            auto it = m_days.constFind(key);
            if (it == m_days.constEnd())
                it = m_days.insert(key, jalali(t.left(4) + t.mid(5, 2) + t.mid(8, 2)));
            return *it;
        }
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? jalali(dt.date().toString(QStringLiteral("yyyyMMdd"))) : QString();
    }
    // "Medium Time": hours 1-12 with minutes and AM/PM.
    QString time(const QVariant& v) {
        const QString t = v.toString();
        if (v.isNull() || t.isEmpty()) return QString();
        if (isIso(t)) {
            const QString key = t.mid(11, 5);
            auto it = m_times.constFind(key);
            if (it == m_times.constEnd()) it = m_times.insert(key, medium(clock(t)));
            return *it;
        }
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? medium(dt.time()) : QString();
    }

private:
    static bool isIso(const QString& t) {
        return t.size() >= 16 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-') &&
               t.at(13) == QLatin1Char(':');
    }
    static QTime clock(const QString& t) {
        return QTime(QStringView(t).mid(11, 2).toInt(), QStringView(t).mid(14, 2).toInt());
    }
    static QString jalali(const QString& ymd) {
        return AddDateSlashes(GregorianToShamsi(ymd, QStringLiteral("LONG")));
    }
    static QString medium(const QTime& time) {
        return time.isValid() ? time.toString(QStringLiteral("hh:mm AP")) : QString();
    }

    QHash<QString, QString> m_days;
    QHash<QString, QString> m_times;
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
    // The heads are read in the order of the date index and grouped in that same order, so that
    // neither the grouping nor the order needs a sort and each voucher's rows are summed from the
    // sums index alone. Without a row condition a voucher without rows is listed with one row and
    // no sums; with one, only vouchers with a row that meets it.
    const QString year = QString::number(r.fiscalYear % 100).rightJustified(2, QLatin1Char('0'));
    QString s = QStringLiteral(
        "SELECT m.Uniqueid, m.ACC_DOC_TEMP_NO, m.Description, m.ISSUE_DATE, m.CONF_IS, "
        "SUM(d.Debit_Amount), SUM(d.Credit_Amount), COUNT(*), MAX(t.TypeName), MAX(k.typename), "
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
    return m_conn.guard([&](server::Session& s) {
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
