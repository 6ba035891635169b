#pragma once

#include "server/chart/ChartCodes.h"

#include <QString>
#include <QVariantList>

namespace server {

class Session;

// An account combination of the inquiry windows by its codes, empty where not chosen: the group,
// the general account, the two subsidiary levels (whole codes; a second level as short as its own
// part is taken as that part), the two detail levels and the two cost-centre levels (the second as
// the whole code or its own part).
struct AccountCodes {
    QString group, general, subsidiary1, subsidiary2, detail1, detail2, cost1, cost2;
};

// The condition on the voucher rows of alias `row` (AccountDetail) that selects the combination,
// its values appended to `binds`; empty when no code is chosen. Each code is looked up in the
// chart first, so that the condition names the rows' own ids and their indexes serve it; a code
// that names nothing makes a condition no row meets.
QString accountFilterSql(Session& session, const CodeLengths& lengths, const AccountCodes& codes,
                         const QString& row, QVariantList& binds);

} // namespace server
