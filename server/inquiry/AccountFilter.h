#pragma once

#include "server/chart/ChartCodes.h"

#include <QString>
#include <QVariantList>

namespace server {

// An account combination of the inquiry windows by its codes, empty where not chosen: the general
// account, the two subsidiary levels (whole codes; a second level as short as its own part is
// taken as that part), the two detail levels and the two cost-centre levels (the second as the
// whole code or its own part).
struct AccountCodes {
    QString general, subsidiary1, subsidiary2, detail1, detail2, cost1, cost2;
};

// The condition on the voucher rows of alias `row` (AccountDetail) that selects the combination,
// its values appended to `binds`; empty when no code is chosen.
QString accountFilterSql(const CodeLengths& lengths, const AccountCodes& codes, const QString& row,
                         QVariantList& binds);

} // namespace server
