/*
 * Turns the browser's filters and drill path into the arguments of its listing, balance and
 * turnover calls. All three take the year and month as two digits and the voucher restriction from
 * conditions. The listing and turnover apply the opening rule; the balance does not.
 */
#include "inquiry/browser/BrowserCalls.h"

namespace inquiry {

QString BrowserCalls::twoDigits(int n) {
    // Adding 100 keeps a negative number in range: 1402 gives "02", 7 gives "07" and -1 gives
    // "99".
    return QStringLiteral("%1").arg(((n % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

server::VoucherTypes BrowserCalls::voucherTypes(const QList<VoucherTypeItem>& items, bool openingRule,
                                                const QString& fromDate, const QString& toDate) {
    server::VoucherTypes t;
    bool openingSelected = false;
    for (const VoucherTypeItem& i : items)
        if (i.selected) {
            t.included << i.id;
            openingSelected = openingSelected || i.id == server::kOpeningVoucherType;
        }
    if (t.included.isEmpty() || t.included.size() == items.size()) return {};
    // Without the opening type in the list its vouchers count as not selected.
    if (openingRule && !openingSelected && fromDate.left(2) != toDate.left(2))
        t.openingYear = fromDate.left(2);
    return t;
}

server::VoucherConditions BrowserCalls::conditions(const BrowserFilters& f, bool openingRule) {
    server::VoucherConditions c;
    c.setTypes(voucherTypes(f.types, openingRule, f.fromDate, f.toDate));
    return c;
}

QVariantList BrowserCalls::listing(const BrowserFilters& f, const BrowsePath& path, int level) {
    // The arguments go by position: three here, seven codes, four filters, then conditions and two
    // dates, 17 in all. Switched-off filters are sent as empty strings to hold their places.
    QVariantList v{twoDigits(f.year), twoDigits(f.month), level};
    for (int i = 0; i < BrowsePath::kLevels; ++i)
        v << path.code(i);
    for (const QString& t : f.filter)
        v << (f.columnFilters ? t : QString());
    v << QVariant::fromValue(conditions(f, true)) << f.fromDate << f.toDate;
    return v;
}

ProcedureCall BrowserCalls::balance(const BrowserFilters& f, const BrowsePath& path) {
    ProcedureCall call{QStringLiteral("spBal3"), {twoDigits(f.year), twoDigits(f.month), QString()}};
    for (int i = 0; i < BrowsePath::kLevels; ++i)
        call.args << path.code(i);
    call.args << QVariant::fromValue(conditions(f, false));
    return call;
}

bool BrowserCalls::turnover(const BrowserFilters& f, const BrowsePath& path, const QString& rowDescription,
                            TurnoverRequest& out) {
    QString first;
    for (int i = 0; i < 4; ++i)
        first += path.code(i);
    // Codes of blanks count as none, and a code on levels 4 to 6 alone is not enough. On false,
    // out is left untouched.
    if (first.trimmed().isEmpty()) return false;
    TurnoverRequest r;
    r.theYear = twoDigits(f.year);
    r.theMonth = twoDigits(f.month);
    r.kolcode = path.code(0);
    r.moiencode1 = path.code(1);
    r.moiencode2 = path.code(2);
    r.tafcode1 = path.code(3);
    r.tafcode2 = path.code(4);
    r.markazcode1 = path.code(5);
    r.markazcode2 = path.code(6);
    r.FromDate = f.fromDate;
    r.ToDate = f.toDate;
    r.myWhere = conditions(f, true);
    r.addressee = rowDescription;
    out = r;
    return true;
}

} // namespace inquiry
