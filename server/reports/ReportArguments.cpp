/*
 * Turns the text arguments of a report call into checked values: fixed-width digit strings,
 * excluded type ids, and a range split into one period per month. readReportRange picks the range
 * form from the first filled argument, and ReportRange::request later folds its periods into a
 * single balance request. Bad input ends in a DbError carrying the message for that argument.
 */
#include "server/reports/ReportArguments.h"

#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/Procedures.h"

namespace server {

// Only ASCII digits pass. The result stays text, so leading zeros survive and values of equal
// width compare in date order.
QString reportDigits(const QString& text, int length, const QString& refusal) {
    const QString t = text.trimmed();
    bool ok = t.size() == length;
    for (QChar c : t)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!ok) throw DbError(refusal);
    return t;
}

// Only a lone "-1" means no exclusions. Blank entries are skipped, so "3, ,5" gives 3 and 5, and
// empty text gives an empty list.
QList<int> reportExcludedTypes(const QString& text) {
    QList<int> out;
    const QString t = text.trimmed();
    if (t == QLatin1String("-1")) return out;
    for (const QString& part : t.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        if (p.isEmpty()) continue;
        bool ok = false;
        const int id = p.toInt(&ok);
        if (!ok) throw DbError(QStringLiteral("فهرست نوع سندها نادرست است"));
        out << id;
    }
    return out;
}

namespace {

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString monthCaption(const QString& yy, int month) {
    return QString::number(ShortYearToFull(yy.toInt())) + QLatin1Char('/') + twoDigits(month);
}

// Day 31 closes every month whatever its length, since the bounds are compared as text and need
// not be real days.
ReportPeriod month(const QString& yy, int m) {
    return {monthCaption(yy, m), yy + twoDigits(m) + QStringLiteral("01"),
            yy + twoDigits(m) + QStringLiteral("31")};
}

// Empty, negative or overflowing text is refused, so both ends of a number range must be given.
qint64 voucherNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0) throw DbError(QStringLiteral("شماره سند نادرست است"));
    return n;
}

} // namespace

// Spans the first period's start to the last one's end, so periods must be in order and not empty.
BalanceRequest ReportRange::request(const QList<int>& excluded) const {
    BalanceRequest r;
    r.fromDate = periods.first().fromDate;
    r.toDate = periods.last().toDate;
    r.byNumber = byNumber;
    r.fromNumber = fromNumber;
    r.toNumber = toNumber;
    r.numberYear = numberYear;
    VoucherTypes types;
    types.excluded = excluded;
    r.conditions.setTypes(types);
    return r;
}

// Months win over dates, and dates over numbers. The year argument must be valid in each form,
// though a date range takes its year from its own dates.
ReportRange readReportRange(ProcCall& c, int position) {
    ReportRange out;
    const QString yy = reportDigits(c.text(position), 2, QStringLiteral("سال نادرست است"));
    const QString monthFrom = c.text(position + 1).trimmed(), dateFrom = c.text(position + 3).trimmed(),
                  numberFrom = c.text(position + 5).trimmed();
    if (!monthFrom.isEmpty()) {
        const QString badMonth = QStringLiteral("ماه نادرست است");
        const int from = reportDigits(monthFrom, 2, badMonth).toInt();
        const int to = reportDigits(c.text(position + 2), 2, badMonth).toInt();
        if (from < 1 || from > 12 || to < 1 || to > 12) throw DbError(badMonth);
        for (int m = from; m <= to; ++m)
            out.periods << month(yy, m);
    } else if (!dateFrom.isEmpty()) {
        const QString badDate = notADateMessage();
        const QString from = reportDigits(dateFrom, 6, badDate),
                      to = reportDigits(c.text(position + 4), 6, badDate);
        if (from.left(2) != to.left(2)) throw DbError(QStringLiteral("محدوده تاريخ بايد در يك سال باشد"));
        const QString year = from.left(2);
        // Clips the end months to the range: 020315 to 020510 gives 020315-020331, 020401-020431
        // and 020501-020510. Testing from <= to stops reversed days within one month from yielding
        // a period.
        for (int m = from.mid(2, 2).toInt(); m <= to.mid(2, 2).toInt() && from <= to; ++m) {
            ReportPeriod p = month(year, m);
            p.fromDate = std::max(p.fromDate, from);
            p.toDate = std::min(p.toDate, to);
            out.periods << p;
        }
    } else if (!numberFrom.isEmpty()) {
        // Numbers do not tell the months, so the whole year's twelve periods are listed.
        out.byNumber = true;
        out.fromNumber = voucherNumber(numberFrom);
        out.toNumber = voucherNumber(c.text(position + 6));
        out.numberYear = yy;
        for (int m = 1; m <= 12; ++m)
            out.periods << month(yy, m);
    } else {
        throw DbError(QStringLiteral("محدوده گزارش مشخص نشده است"));
    }
    return out;
}

} // namespace server
