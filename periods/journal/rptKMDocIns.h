#pragma once

#include "core/report/FramedReport.h"

#include <array>

namespace layouts {

// The general journal voucher "سند حسابداري": one line per general account and side, debits first;
// each page's footer carries the totals so far, the last page the report footer with the
// voucher's totals; up to four signature captions.
class rptKMDocIns : public FramedReport {
public:
    rptKMDocIns();

    void setCompanyTitle(const QString& title);
    // SanadSign1 to SanadSign4 (missing or NULL counts as empty).
    void setSignatures(const QVariantList& signs);
};

// Where the non-empty captions go, right to left: one at the right, two at both ends, three at the
// right, the middle and the left, four in all four places. `middleMoved` tells that the second of
// three stands in the middle of the line.
struct SignaturePlaces {
    std::array<QString, 4> places;
    bool middleMoved = false;
};
SignaturePlaces journalSignaturePlaces(const QVariantList& signs);

} // namespace layouts
