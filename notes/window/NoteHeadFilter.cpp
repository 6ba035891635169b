/*
 * Builds the WHERE text and its bound values side by side: each `?` appended to the condition must
 * be matched by a bind in the same order, dates first, user ids after.
 */
#include "notes/window/NoteHeadFilter.h"

namespace notes {

HeadFilter headFilter(const QString& from, const QString& to, HeadKind kind, qint64 userId,
                      bool administrator, Archived archived) {
    HeadFilter f;
    if (archived == Archived::Left) f.condition = QStringLiteral("(AccountMaster.CONF_AD IS NULL) AND ");
    f.condition += QStringLiteral("(AccountMaster.ISSUE_DATE BETWEEN ? AND ?");
    f.binds << from << to;
    if (kind == HeadKind::Vouchers) f.condition += QStringLiteral(" AND AccountMaster.Note = 0");
    if (kind == HeadKind::Notes) f.condition += QStringLiteral(" AND AccountMaster.Note = 1");
    f.condition += QLatin1Char(')');
    // Three placeholders take the same user id, so it is bound three times; an administrator's
    // filter ends with just the two dates.
    if (!administrator) {
        f.condition += QStringLiteral(
            " AND ((AccountMaster.userid = ? OR AccountMaster.userid IN (SELECT DetailUserid FROM "
            "AccessToOtherDocs WHERE MasterUserid = ?)) AND (UserType.UserID = ?))");
        f.binds << userId << userId << userId;
    }
    return f;
}

} // namespace notes
