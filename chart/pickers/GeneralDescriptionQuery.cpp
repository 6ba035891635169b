/*
 * Reads general descriptions with SQL built from fragments and writes them through stored
 * procedures, all over one connection. Both reads collect conditions and bound values side by
 * side, let restrictTo add what the reader may see, and pass the recordset to rowsOf. Each write
 * clears the connection's errors first, so that those found afterwards belong to its own call. The
 * version obtained by a read is what update and remove expect back.
 */
#include "chart/pickers/GeneralDescriptionQuery.h"

#include "base/TextFold.h"
#include "chart/pickers/PickerCondition.h"
#include "platform/CConnection.h"
#include "platform/Recordset.h"
#include "server/api/RowVersion.h"

namespace {

// Shared by both reads; rowsOf fetches these columns by name, so the two must change together.
const QString kSelect =
    QStringLiteral("SELECT DescId, Descript, UserID, PublicDesc, TimeStamp FROM GeneralDescription");

QList<GeneralDescriptionRow> rowsOf(Recordset rs) {
    QList<GeneralDescriptionRow> out;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
        GeneralDescriptionRow r;
        r.id = rs.Fields(QStringLiteral("DescId")).toLongLong();
        r.text = rs.Fields(QStringLiteral("Descript")).toString();
        r.userId = rs.Fields(QStringLiteral("UserID")).toLongLong();
        r.isPublic = rs.Fields(QStringLiteral("PublicDesc")).toInt() != 0;
        // The number from the recordset becomes the byte form in which update and remove send the
        // version.
        r.version = server::rowVersionToBytes(rs.Fields(QStringLiteral("TimeStamp")).toLongLong());
        out << r;
    }
    return out;
}

void restrictTo(const DescriptionReader& reader, QStringList& conditions, QVariantList& binds) {
    if (reader.seesAll()) return;
    // The parentheses matter once the conditions are joined: without them, "DescId = ? AND UserID
    // = ? OR PublicDesc = 1" would match every public row.
    conditions << QStringLiteral("(UserID = ? OR PublicDesc = 1)");
    binds << reader.userId;
}

} // namespace

bool DescriptionReader::seesAll() const {
    // The comparison is exact, so an empty or differently spelled group leaves the reader
    // restricted.
    return group == QStringLiteral("مدير");
}

QString GeneralDescriptionQuery::searchText(const QString& typed) {
    // "ab - c" becomes "abc" before folding. A text of only blanks and hyphens ends up empty, and
    // list then applies no search.
    QString t = typed;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('-'));
    return FoldPersian(t);
}

QList<GeneralDescriptionRow> GeneralDescriptionQuery::list(const DescriptionReader& reader,
                                                           const QString& search) {
    QStringList conditions;
    QVariantList binds;
    restrictTo(reader, conditions, binds);
    const QString find = searchText(search);
    if (!find.isEmpty()) {
        // The column is folded in SQL just as the typed text is here. The escape character must be
        // the backslash LikeContainsPattern uses: "50%" is bound as "%50\%%".
        conditions << FoldPersianSql(QStringLiteral("Descript")) + QStringLiteral(" LIKE ? ESCAPE '\\'");
        binds << LikeContainsPattern(find);
    }
    QString sql = kSelect;
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // DescId settles the order of rows with equal text.
    sql += QStringLiteral(" ORDER BY Descript, DescId");
    return rowsOf(m_conn.OpenRecordset(sql, binds));
}

std::optional<GeneralDescriptionRow> GeneralDescriptionQuery::read(const DescriptionReader& reader,
                                                                   qint64 id) {
    QStringList conditions{QStringLiteral("DescId = ?")};
    // The id is bound first because its placeholder comes first; restrictTo appends behind it.
    QVariantList binds{id};
    restrictTo(reader, conditions, binds);
    const QList<GeneralDescriptionRow> rows = rowsOf(m_conn.OpenRecordset(
        kSelect + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")), binds));
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

qint64 GeneralDescriptionQuery::insert(const QString& text, qint64 userId, bool isPublic) {
    m_conn.ClearErrors();
    // The empty fourth value is the slot from which the new key is read after the call.
    QVariantList v{text.trimmed(), userId, isPublic ? 1 : 0, QVariant()};
    if (m_conn.ExecSP(QStringLiteral("insert_GeneralDescription"), v) != 0 || !m_conn.Errors().isEmpty())
        return 0;
    return v.value(3).toLongLong();
}

int GeneralDescriptionQuery::update(qint64 id, const QString& text, qint64 userId, bool isPublic,
                                    const QByteArray& version) {
    m_conn.ClearErrors();
    QVariantList v{id, text.trimmed(), userId, isPublic ? 1 : 0, version};
    const int rc = m_conn.ExecSP(QStringLiteral("update_GeneralDescription"), v);
    // Any error on the connection turns the result into 1, so a return code of 0 or -1 cannot be
    // taken for a save or a changed row.
    return m_conn.Errors().isEmpty() ? rc : 1;
}

int GeneralDescriptionQuery::remove(qint64 id, const QByteArray& version) {
    m_conn.ClearErrors();
    QVariantList v{id, version};
    const int rc = m_conn.ExecSP(QStringLiteral("delete_GeneralDescription"), v);
    // The result is formed as in update, so an engine error never reads as a successful deletion.
    return m_conn.Errors().isEmpty() ? rc : 1;
}
