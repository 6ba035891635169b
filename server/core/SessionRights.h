#pragma once

#include "server/api/SessionInfo.h"

#include <initializer_list>
#include <QString>

namespace server {

class Session;

// The right bits a write may ask of the session: one of add, edit or delete, or any of them.
enum class Right { Add, Edit, Delete, Any };

// Whether the session holds right `right` on key `key` (matched without regard to case). User 1
// holds every right, as the windows treat it.
bool holds(const SessionInfo& info, const QString& key, Right right);
// Whether the session's group is the administrator group, which sees and may change every user's
// vouchers.
bool isAdministrator(const SessionInfo& info);

struct RightNeed {
    const char* key;
    Right right;
};
// Refuses the write, as a database error with the windows' Persian text, unless the session is
// logged in and holds every right of `all`.
void requireRights(Session& session, std::initializer_list<RightNeed> all);
// The same for the first alternative the session holds wholly.
void requireAnyOf(Session& session, std::initializer_list<std::initializer_list<RightNeed>> alternatives);

} // namespace server
