#pragma once

#include <QString>

namespace vouchers {

struct DateRange {
    QString from, to;
};

// The list's opening range: yesterday to today in the current year, else the fiscal year's twelfth
// month from day 1 to 30. `today` is "yymmdd"; its year is read in the sliding century.
DateRange defaultListRange(int fiscalYear, const QString& today);

// The editor's lock for a listed voucher: the reviewer as text; "0" when not reviewed but the
// voucher's subsystem is not editable or the user may only view it; empty when it may be changed.
QString editLockFor(const QString& reviewer, bool subsystemEditable, bool userMayEdit);

} // namespace vouchers
