#pragma once

#include "platform/report/Report.h"

namespace layouts {

// The errors of a note's import from a text file, one numbered line each, in the order found.
class importerror : public report::Report {
public:
    importerror();

private:
    int m_counter = 0;
    int m_pageCounter = 0;
};

} // namespace layouts
