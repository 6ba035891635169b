#pragma once

#include "inquiry/browser/BrowsePath.h"

#include <QString>

namespace inquiry {

// What the browser's prints say above their rows: the accounts chosen on the other levels of the
// drill path and the period.
struct DocReviewHeader {
    QString general, subsidiary, detail, cost; // Label2 ... Label5
    QString from, to;                          // lblfrom, lblto

    static DocReviewHeader of(const BrowsePath& path, const QString& fromDate, const QString& toDate);
};

} // namespace inquiry
