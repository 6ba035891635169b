#pragma once

#include "core/report/FramedReport.h"

#include <QList>

namespace layouts {

// One column of a bank list, right to left after the row number.
struct BankListColumn {
    QString caption, field, format;
    int width = 0;
    bool total = false; // summed under the column at the end of the report
};

// The shape the two bank lists share: the company title, the page label, the print date and the
// title field LblCap in the page header above the column captions; one line per row with its row
// number; the totals of the summed columns in the report footer.
class BankList : public FramedReport {
protected:
    // `jtoday`: ":تاريخ تهيه" with today's date in the page header. Applies the frame, portrait on
    // `paperSize`.
    void build(const QList<BankListColumn>& columns, bool jtoday, int paperSize);
};

// Today as "yy/mm/dd".
QString todayCaption();

} // namespace layouts
