#pragma once

#include "inquiry/browser/BrowserCalls.h"
#include "server/api/VoucherConditions.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace inquiry {

// The new browser's period frame and voucher types as a value: which of the three modes is on,
// whether its bounds are given, and the arguments every listing, the turnover window and
// automatic matching take from it.
class ReviewPeriod {
public:
    enum Mode { YearMonth, Dates, Numbers };

    bool ChkDtNo = false, OptDate = false, OptDocNo = false;
    QString yearFrom, yearTo;       // two digits, empty when none is chosen
    int monthFrom = 0, monthTo = 0; // 1..12, 0 when none is chosen
    QString fromDate, toDate;       // "yymmdd", "000000" when empty
    QString DocFrom, DocTo;         // as typed
    QList<VoucherTypeItem> types;   // the list, in list order

    Mode mode() const;
    // The refusal of a listing (empty when none). With `turnover`, a ticked box with neither
    // option chosen is refused first, as the turnover window and matching need a period.
    // Voucher numbers must be whole numbers from 1 to 2,147,483,647 in any digit form.
    QString problem(bool turnover = false) const;

    // Arguments 1 to 9 of a listing: the mode's bounds, the others empty texts, and the types
    // left out.
    QVariantList arguments() const;
    // The `Typeid` of every item not selected; none when every item is.
    QList<int> leftOut() const;
    server::VoucherConditions conditions() const;

    // The period as from-date and to-date (empty in voucher-number mode) and voucher numbers
    // (empty in the other modes).
    QString periodFrom() const;
    QString periodTo() const;
    QString numberFrom() const;
    QString numberTo() const;

    // The print's start and end lines.
    QString startText() const;
    QString endText() const;

    static QString monthName(int month);
};

} // namespace inquiry
