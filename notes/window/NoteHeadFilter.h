#pragma once

#include <QString>
#include <QVariantList>

namespace notes {

// Which heads of the range the note window lists.
enum class HeadKind { Vouchers = 0, Notes = 1, Both = 2 };

// Whether archived heads (CONF_AD set) are listed with the others.
enum class Archived { Left, Listed };

struct HeadFilter {
    QString condition;
    QVariantList binds;
};

// Heads not archived (CONF_AD empty, unless `archived` lists them) dated from..to (six-character
// texts, both ends included) of the kind; outside the administrator group only the user's own
// heads and those of users whose heads he was granted, of the types granted to him (the UserType
// join of the head view).
HeadFilter headFilter(const QString& from, const QString& to, HeadKind kind, qint64 userId,
                      bool administrator, Archived archived = Archived::Left);

} // namespace notes
