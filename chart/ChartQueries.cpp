/*
 * Reads single values for the chart windows, with the searched code, identity or key bound to the
 * `?` of each statement. Most go through Scalar; mainKind opens a recordset instead, because it
 * has to tell a missing account from one whose kind is null.
 */
#include "chart/ChartQueries.h"

#include "platform/CConnection.h"

namespace chartqueries {

QVariant mainIdByCode(CConnection& c, const QString& code) {
    return c.Scalar(QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_MAIN_CODE = ?"), {code});
}

QVariant mainKind(CConnection& c, const QVariant& id) {
    const Recordset r =
        c.OpenRecordset(QStringLiteral("SELECT COALESCE(ACC_KIND, 0) FROM AccMain WHERE Uniqueid = ?"), {id});
    // No row gives an invalid QVariant, while a stored null has already become 0 through COALESCE.
    if (!r.isValid() || r.RecordCount() == 0) return {};
    return r.Fields(0).toInt();
}

QVariant agentIdByFullCode(CConnection& c, const QString& code) {
    return c.Scalar(QStringLiteral("SELECT Uniqueid FROM vw_AccAgent WHERE ACC_AGENT_CODE1 = ?"), {code});
}

QString detailGroupCode(CConnection& c, const QVariant& id) {
    // Without an identity the answer is empty and no query is run.
    if (id.isNull() || id.toString().isEmpty()) return {};
    return c.Scalar(QStringLiteral("SELECT ACC_DET_GROUP_CODE FROM AccDetailsGroup WHERE Uniqueid = ?"), {id})
        .toString();
}

QString detailPrefix(CConnection& c) {
    return c
        .Scalar(QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = ?"),
                {QStringLiteral("DetailPrefix")})
        .toString()
        .trimmed();
}

} // namespace chartqueries
