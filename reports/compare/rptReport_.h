#pragma once

#include "core/report/FramedReport.h"

#include <QString>

namespace layouts {

// What the comparison runs with: two date ranges ("yymmdd"), the level value 0 to 4 and the code
// ranges as the window writes them.
struct CompareRequest {
    QString from1, to1, from2, to2;
    int level = 0;
    QString strWhere;
};

// The balances of pairs of accounts of two levels in two date ranges side by side. The layout runs
// spReport_ itself as it starts, on the main connection, and prints what it returns.
class rptReport_ : public FramedReport {
public:
    explicit rptReport_(const CompareRequest& request);

    // The level table: upper and lower headings and the title.
    static QStringList headings(int level);

private:
    void start();

    CompareRequest m_request;
};

} // namespace layouts
