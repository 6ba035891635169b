#pragma once

#include "base/Money.h"

#include <array>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the voucher prints decide from the settings, without a database or a window.
namespace vouchers::prints {

enum class VoucherLayout { MDocIns, DocReport };

// SanadRepType: a missing row, NULL or blank counts as "2", which is rptMDocIns; any other value
// is docreport.
VoucherLayout layoutFor(const QVariant& sanadRepType);

// The columns a sort setting of rptMDocIns may name: those of vw_RepDocIns and the issuer's name
// the print joins to it.
const QStringList& repDocInsColumns();

struct OrderChoice {
    QString orderBy;      // empty: no ORDER BY
    bool refused = false; // the setting was not blank but not a list of columns either
};
// rptMDocInsOrder: a comma-separated list of repDocInsColumns(), each with an optional ASC or
// DESC, gives the ORDER BY list (written back in the view's spelling); missing or blank gives none;
// anything else gives none and is refused, so no text of the setting ever reaches the statement.
OrderChoice mDocInsOrder(const QVariant& setting);

// The three signature places of rptMDocIns, right, middle, left, from SanadSign1 to SanadSign3 (a
// missing or NULL key counts as empty): the non-empty captions in key order, one at the right,
// two at the right and the left, three at the right, the middle and the left.
std::array<QString, 3> signaturePlaces(const QVariantList& signs);

// The company title of rptMDocIns: RepCompTitle when it has a value, otherwise the login's title.
QString mDocInsCompanyTitle(const QVariant& repCompTitle, const QString& loginTitle);

// The amount in words of a docreport voucher: its total as the layout shows it, the larger of the
// two sums (they are equal for a balanced voucher), followed by " ريال "; empty when the amount
// has more digits than the words name.
QString voucherTotalInWords(Money debitTotal, Money creditTotal);

// The question every docreport print asks first; Yes keeps the rows in their voucher order.
inline const QString kSortQuestion =
    QStringLiteral("آيا مي خواهيد مرتب سازي بر اساس شماره رديف سند در هنگام درج سند صورت گيرد؟");
// Told once when rptMDocInsOrder is refused.
inline const QString kOrderRefused =
    QStringLiteral("مقدار تنظيم مرتب سازي سند (rptMDocInsOrder) نامعتبر است و ناديده گرفته شد.");

} // namespace vouchers::prints
