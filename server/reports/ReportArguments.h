#pragma once

#include "server/inquiry/AccountBalances.h"

#include <QList>
#include <QString>

// Arguments of the report procedures as the windows send them, read or refused with a message.
namespace server {

class ProcCall;

// `length` ASCII digits after trimming, else a DbError with `refusal`.
QString reportDigits(const QString& text, int length, const QString& refusal);
// The excluded voucher type ids of a comma list, "-1" for none; an empty element (a type whose
// setting is missing) names no type, anything else not an integer is refused.
QList<int> reportExcludedTypes(const QString& text);

struct ReportPeriod {
    QString caption;
    QString fromDate, toDate; // "yymmdd"
};

// The period of a report in months of one fiscal year (captioned "1403/07"), or in years.
struct ReportRange {
    QList<ReportPeriod> periods;
    bool byNumber = false;
    qint64 fromNumber = 0, toNumber = 0;
    QString numberYear;

    // A request from the first period's start to the last one's end (periods not empty),
    // leaving out the `excluded` voucher types.
    BalanceRequest request(const QList<int>& excluded) const;
};

// Year, month from, month to, date from, date to, voucher from, voucher to from `position` on: of
// the three ranges the filled one gives the periods, the months of the range (a month range or a
// date range whose end comes before its start has none; a voucher range covers the year's months).
ReportRange readReportRange(ProcCall& c, int position);

} // namespace server
