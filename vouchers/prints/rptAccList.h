#pragma once

#include "core/report/FramedReport.h"

namespace layouts {

// The voucher list "فهرست اسناد" on A3: one line per voucher, numbered in print order. The
// description column and the columns of entry and change times are shown only to users who hold
// their rights.
class rptAccList : public FramedReport {
public:
    rptAccList();

    // The rights "Col4" (description) and "Col1011" (entry and change times).
    void showColumns(bool description, bool times);

    // "##/##/##  HH:mm" of a stored time, empty when there is none.
    static QString dateAndTime(const QVariant& stored);
};

} // namespace layouts
