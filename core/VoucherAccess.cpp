/*
 * Builds the SQL that lists, adds and removes grants of other users' vouchers and of voucher
 * types. Each "not granted" fragment serves both a listing and the matching grant-all insert, so
 * what is offered and what is inserted follow the same conditions. Values are bound in the order
 * of the question marks, those of the leading text before those of the fragment.
 */
#include "core/VoucherAccess.h"

#include "platform/CConnection.h"

namespace voucheraccess {

namespace {
// Takes the same user ID twice: first to leave out the user's own row, then to look for existing
// grants. Callers must name columns through the alias a.
const QString kNotGrantedUsers = QStringLiteral(
    "FROM AccUsers a WHERE a.UserID <> ? AND NOT EXISTS (SELECT 1 FROM AccessToOtherDocs d "
    "WHERE d.MasterUserid = ? AND d.DetailUserid = a.UserID)");
// Takes the user ID once. The isactive test keeps inactive types out of both the listing and
// grantAllTypes.
const QString kNotGrantedTypes = QStringLiteral(
    "FROM AccDocTypes t WHERE t.isactive = 1 AND NOT EXISTS (SELECT 1 FROM UserType u "
    "WHERE u.UserID = ? AND u.TypeID = t.Typeid)");
} // namespace

Recordset users(CConnection& c) {
    return c.OpenRecordset(QStringLiteral("SELECT UserID, UserName FROM AccUsers ORDER BY UserName"));
}

// The inner join leaves out grants whose DetailUserid has no AccUsers row. TID identifies the
// grant for removeUserGrant.
Recordset grantedUsers(CConnection& c, qint64 user) {
    return c.OpenRecordset(QStringLiteral("SELECT d.TID, a.UserID, a.UserName, d.Access FROM AccessToOtherDocs d "
                                          "JOIN AccUsers a ON d.DetailUserid = a.UserID WHERE d.MasterUserid = ? "
                                          "ORDER BY a.UserName"),
                           {user});
}

Recordset notGrantedUsers(CConnection& c, qint64 user) {
    return c.OpenRecordset(QStringLiteral("SELECT a.UserID, a.UserName ") + kNotGrantedUsers +
                               QStringLiteral(" ORDER BY a.UserName"),
                           {user, user});
}

// Has no test for an existing grant, unlike grantAllUsers, so otherUser should come from
// notGrantedUsers.
bool grantUser(CConnection& c, qint64 user, qint64 otherUser, bool edit) {
    return c.Execute(QStringLiteral("INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (?, ?, ?)"),
                     {user, otherUser, edit ? 1 : 0});
}

// The first value fills MasterUserid, the other two belong to kNotGrantedUsers. Existing grants
// are filtered out, so they keep the Access they have.
bool grantAllUsers(CConnection& c, qint64 user) {
    return c.Execute(QStringLiteral("INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) SELECT ?, "
                                    "a.UserID, 1 ") +
                         kNotGrantedUsers,
                     {user, user, user});
}

bool removeUserGrant(CConnection& c, qint64 tid) {
    return c.Execute(QStringLiteral("DELETE FROM AccessToOtherDocs WHERE TID = ?"), {tid});
}

// Inactive types are listed so that their grants can still be removed by TID.
Recordset grantedTypes(CConnection& c, qint64 user) {
    return c.OpenRecordset(QStringLiteral("SELECT u.TID, t.Typename FROM UserType u JOIN AccDocTypes t ON "
                                          "u.TypeID = t.Typeid WHERE u.UserID = ? ORDER BY t.Typename"),
                           {user});
}

Recordset notGrantedTypes(CConnection& c, qint64 user) {
    return c.OpenRecordset(QStringLiteral("SELECT t.Typeid, t.Typename ") + kNotGrantedTypes +
                               QStringLiteral(" ORDER BY t.Typename"),
                           {user});
}

bool grantType(CConnection& c, qint64 user, qint64 typeId) {
    return c.Execute(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (?, ?)"), {user, typeId});
}

// The first value is the UserID to insert, the second the one kNotGrantedTypes compares with.
bool grantAllTypes(CConnection& c, qint64 user) {
    return c.Execute(QStringLiteral("INSERT INTO UserType (UserID, TypeID) SELECT ?, t.Typeid ") + kNotGrantedTypes,
                     {user, user});
}

// Expects the TID of the grant row, not a type ID.
bool removeTypeGrant(CConnection& c, qint64 tid) {
    return c.Execute(QStringLiteral("DELETE FROM UserType WHERE TID = ?"), {tid});
}

} // namespace voucheraccess
