#pragma once

#include "core/report/FramedReport.h"
#include "platform/report/LayoutBuilder.h"

// What the two legal books share: their frame and the top of their page header (page, print date,
// company and book title, and the hidden range labels).
namespace layouts {

struct LegalColumn {
    int left, width;
};
// Right to left as printed.
inline constexpr LegalColumn kLegalNo{10050, 1000}, kLegalDate{9050, 1000}, kLegalCode{8250, 800},
    kLegalDesc{4650, 3600}, kLegalDebit{2350, 2300}, kLegalCredit{50, 2300};
inline constexpr int kLegalLine = 285;

// The page header's first 1000 twips; the caller adds its column headings below.
report::SectionBuilder legalBookPageHeader(report::LayoutBuilder& b, int height);

// A line's field in one of the columns.
report::ControlBuilder legalCell(report::SectionBuilder& s, const QString& name, LegalColumn c, int top,
                                 const QString& dataField = QString(), const QString& format = QString());

// The frame both books are loaded with.
FrameSpec legalBookFrame();

} // namespace layouts
