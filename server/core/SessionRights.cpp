/*
 * Decides whether the rights loaded at login cover an action, and throws a DbError when they do
 * not. Both require functions first insist on a logged-in user, then test each need through holds.
 */
#include "server/core/SessionRights.h"

#include "server/Session.h"

namespace server {

namespace {

const QString kNoRight = QStringLiteral("اجازه اين كار را نداريد");

const SessionInfo& loggedIn(Session& s) {
    if (s.info().userId <= 0) throw DbError(QStringLiteral("اجازه كار با سيستم را نداريد"));
    return s.info();
}

// An empty list counts as held, so requireRights with no needs asks only for a login.
bool holdsAll(const SessionInfo& info, std::initializer_list<RightNeed> all) {
    for (const RightNeed& n : all)
        if (!holds(info, QString::fromLatin1(n.key), n.right)) return false;
    return true;
}

} // namespace

bool isAdministrator(const SessionInfo& info) {
    return info.userGroup == QStringLiteral("مدير سيستم");
}

bool holds(const SessionInfo& info, const QString& key, Right right) {
    // Tested before the map is read, so user 1 passes without any rights rows.
    if (info.userId == 1) return true;
    // sessionLogin stores its keys trimmed and in lower case; the lookup must fold the key the
    // same way or it finds nothing.
    const auto it = info.rights.constFind(key.trimmed().toLower());
    if (it == info.rights.constEnd()) return false;
    switch (right) {
    case Right::Add:
        return it->add;
    case Right::Edit:
        return it->edit;
    case Right::Delete:
        return it->remove;
    case Right::Any:
        return it->enabled || it->add || it->edit || it->remove;
    }
    return false;
}

void requireRights(Session& s, std::initializer_list<RightNeed> all) {
    if (!holdsAll(loggedIn(s), all)) throw DbError(kNoRight);
}

void requireAnyOf(Session& s, std::initializer_list<std::initializer_list<RightNeed>> alternatives) {
    const SessionInfo& info = loggedIn(s);
    for (const auto& all : alternatives)
        if (holdsAll(info, all)) return;
    // Also reached when no alternatives are given.
    throw DbError(kNoRight);
}

} // namespace server
