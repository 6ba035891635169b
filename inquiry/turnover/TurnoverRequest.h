#pragma once

#include "server/api/VoucherConditions.h"

#include <QString>

class QWidget;

namespace inquiry {

// What the account turnover window lists. Every opener fills all of it: a value it leaves empty is
// sent empty, never one kept from an earlier opening.
struct TurnoverRequest {
    QString theYear;  // the fiscal year's last two digits
    QString theMonth; // the month chosen in the opener, two digits
    QString groupcode, kolcode;
    QString moiencode1, moiencode2;    // subsidiary, second-level subsidiary (whole codes)
    QString tafcode1, tafcode2;        // detail accounts of the two levels
    QString markazcode1, markazcode2;  // cost centres of the two levels
    QString FromDate, ToDate;          // "yymmdd"
    QString DocNFrom, DocNTo;          // a temporary-number range, empty when not used
    server::VoucherConditions myWhere; // the types the opener chose (a filter window adds its terms)
    QString addressee;                 // whom a notice letter of the rows is addressed to

    bool operator==(const TurnoverRequest&) const = default;
};

// Shows the turnover window (one instance, in the main window of `opener`) listing `request`,
// brought to the front.
void openTurnover(const TurnoverRequest& request, QWidget* opener = nullptr);

} // namespace inquiry
