#pragma once

#include "chart/TurnoverCall.h"
#include "inquiry/browser/BrowsePath.h"
#include "inquiry/turnover/TurnoverRequest.h"
#include "server/api/VoucherConditions.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace inquiry {

// A voucher type of the browser's list and whether it is selected.
struct VoucherTypeItem {
    int id = 0;
    bool selected = false;
};

// What the browser's filters hold when a command runs.
struct BrowserFilters {
    int year = 0;             // four digits
    int month = 0;            // 1..12
    QString fromDate, toDate; // "yymmdd"
    QList<VoucherTypeItem> types;
    bool columnFilters = false;
    QString filter[4];
};

// The calls and requests the account browser makes, built from its filters and drill path.
class BrowserCalls {
public:
    // The types kept: none when every type or none is selected; else the selected ones and, with
    // the opening rule, when the opening type is not selected and the range spans two years, the
    // opening vouchers of the first year.
    static server::VoucherTypes voucherTypes(const QList<VoucherTypeItem>& items, bool openingRule,
                                             const QString& fromDate, const QString& toDate);
    static server::VoucherConditions conditions(const BrowserFilters& f, bool openingRule);

    // The seventeen arguments of the listing of `level`.
    static QVariantList listing(const BrowserFilters& f, const BrowsePath& path, int level);
    // The turnover dialog's call for the current account.
    static ProcedureCall balance(const BrowserFilters& f, const BrowsePath& path);
    // The turnover window's request; nothing (false) without a code on the first four levels.
    static bool turnover(const BrowserFilters& f, const BrowsePath& path, const QString& rowDescription,
                         TurnoverRequest& out);

    static QString twoDigits(int n);
};

} // namespace inquiry
