#pragma once

#include "platform/report/LayoutBuilder.h"

namespace layouts {

// The empty report header and the page header of the list layouts between `left` and `right`:
// the company title `lblComp`, the title `lblRep`, `pagel`, `LBLREportDate`, the range captions
// `lblAz` and `lblTa` when asked, the hidden "از حساب " and "تا حساب ", and the lines above and
// below the column headings at `headTop` and `headBottom`.
report::SectionBuilder ListPageHeader(report::LayoutBuilder& b, int left, int right, int headTop,
                                      int headBottom, bool rangeCaptions);

} // namespace layouts
