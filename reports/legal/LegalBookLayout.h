#pragma once

#include "core/report/FramedReport.h"
#include "platform/report/LayoutBuilder.h"
#include "reports/ReportColumns.h"

// What the two legal books share: their frame and the top of their page header (page, print date,
// company and book title, and the hidden range labels).
namespace layouts {

// Right to left as printed.
inline constexpr Column kLegalNo{10050, 1000}, kLegalDate{9050, 1000}, kLegalCode{8250, 800},
    kLegalDesc{4650, 3600}, kLegalDebit{2350, 2300}, kLegalCredit{50, 2300};
inline constexpr int kLegalLine = 285;

// The page header's first 1000 twips; the caller adds its column headings below.
report::SectionBuilder legalBookPageHeader(report::LayoutBuilder& b, int height);

// The frame both books are loaded with.
FrameSpec legalBookFrame();

} // namespace layouts
