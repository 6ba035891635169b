#pragma once

#include "platform/Recordset.h"

class CConnection;

// The grants of the voucher access windows: other users' vouchers (AccessToOtherDocs) and voucher
// types (UserType), per user of the location.
namespace voucheraccess {

// UserID, UserName of the location's users, by name.
Recordset users(CConnection& c);

// TID, UserID, UserName, Access of the users whose vouchers `user` was granted.
Recordset grantedUsers(CConnection& c, qint64 user);
// UserID, UserName of the other users not granted to `user` yet.
Recordset notGrantedUsers(CConnection& c, qint64 user);
bool grantUser(CConnection& c, qint64 user, qint64 otherUser, bool edit);
// Grants edit access to every user that notGrantedUsers lists, in one statement.
bool grantAllUsers(CConnection& c, qint64 user);
bool removeUserGrant(CConnection& c, qint64 tid);

// TID, Typename of the voucher types granted to `user` (also types no longer active).
Recordset grantedTypes(CConnection& c, qint64 user);
// Typeid, Typename of the active types not granted yet.
Recordset notGrantedTypes(CConnection& c, qint64 user);
bool grantType(CConnection& c, qint64 user, qint64 typeId);
bool grantAllTypes(CConnection& c, qint64 user);
bool removeTypeGrant(CConnection& c, qint64 tid);

} // namespace voucheraccess
