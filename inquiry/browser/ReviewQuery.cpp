/*
 * Reads from the database which voucher types an account browser may offer and, where one is
 * configured, the opening type. types() first reads two preference rows, then hands the ids it
 * parsed to activeTypes(), which keeps just the active ones. A failed read in either step gives an
 * empty optional, while a missing or unusable preference is no failure.
 */
#include "inquiry/browser/ReviewQuery.h"

#include "platform/CConnection.h"

namespace inquiry {

std::optional<ReviewQuery::Types> ReviewQuery::types() {
    Recordset keys = m_conn.OpenRecordset(QStringLiteral("SELECT lower(PreferenceKey), PrefVarCharValue FROM "
                                                         "Preferences WHERE lower(PreferenceKey) IN (?, ?)"),
                                          {QStringLiteral("generaldoctyp"), QStringLiteral("eftetahcode")});
    if (!keys.isValid()) return std::nullopt;
    Types out;
    QList<int> ids;
    for (keys.MoveFirst(); !keys.EOF_(); keys.MoveNext()) {
        const QVariant v = keys.Fields(1);
        // A null or non-numeric value leaves the opening type unset.
        if (keys.Fields(0).toString() == QLatin1String("eftetahcode")) {
            bool ok = false;
            const int id = v.toString().trimmed().toInt(&ok);
            if (!v.isNull() && ok) out.opening = id;
            continue;
        }
        if (v.isNull()) continue;
        // Parts that are no number are dropped: "3, x,7" gives 3 and 7. With no usable id at all,
        // activeTypes() gets an empty list and returns every active type.
        for (const QString& part : v.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int id = part.trimmed().toInt(&ok);
            if (ok) ids << id;
        }
    }
    const std::optional<QList<Type>> active = activeTypes(ids);
    if (!active) return std::nullopt;
    out.types = *active;
    return out;
}

std::optional<QList<ReviewQuery::Type>> ReviewQuery::activeTypes(const QList<int>& among) {
    QString sql = QStringLiteral("SELECT Typeid, TypeName FROM AccDocTypes WHERE isactive = 1");
    QVariantList binds;
    // The clause is added just for a non-empty list, as IN () is not valid SQL in general. Each id
    // gets its own placeholder, in the order of the bound values.
    if (!among.isEmpty()) {
        QStringList marks;
        for (int id : among) {
            marks << QStringLiteral("?");
            binds << id;
        }
        sql += QStringLiteral(" AND Typeid IN (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    Recordset rs = m_conn.OpenRecordset(sql + QStringLiteral(" ORDER BY Typename"), binds);
    if (!rs.isValid()) return std::nullopt;
    QList<Type> out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        out << Type{rs.Fields(0).toInt(), rs.Fields(1).toString()};
    return out;
}

} // namespace inquiry
