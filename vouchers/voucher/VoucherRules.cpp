/*
 * Decides whether a voucher draft may be saved and whether there is anything to save.
 * validateVoucher stops at the first failing test, in a fixed order: head fields, the server's
 * answer on the date, unreadable amounts, totals and balance, then the accounts and contents of
 * the rows. rowTotals supplies the sums and counts hidden rows too.
 */
#include "vouchers/voucher/VoucherRules.h"

#include "base/JalaliCalendar.h"
#include "vouchers/voucher/VoucherRows.h"

namespace vouchers {

using namespace rows;

Totals rowTotals(const QList<VoucherRow>& rows) {
    Totals t;
    for (const VoucherRow& r : rows) {
        t.debit.add(r.debit);
        t.credit.add(r.credit);
    }
    return t;
}

std::optional<Refusal>
validateVoucher(const VoucherDraft& d, int fiscalYear,
                const std::function<std::optional<QString>(const QString& date, double number)>& finalDate,
                const std::function<QString()>& callError) {
    auto refuse = [](const QString& m) { return std::optional<Refusal>(Refusal{m, false}); };
    if (d.date.trimmed().size() != 6 || ShortYearToFull(d.date.left(2).toInt()) != fiscalYear)
        return refuse(QStringLiteral("سال سند درست وارد نشده است"));
    // "000000" has six characters, so it passes the test above when 00 is the short form of the
    // fiscal year; this line catches it.
    if (d.date == QLatin1String("000000")) return refuse(QStringLiteral("تاريخ سند وارد نشده است"));
    if (d.type.trimmed().isEmpty()) return refuse(QStringLiteral("نوع سند انتخاب نشده است"));
    if (d.headDescRequired && d.description.trimmed().isEmpty())
        return refuse(QStringLiteral("شرح سند وارد نشده است"));
    // Asked after the local head checks, so a draft that fails them costs no server call. A blank
    // tempNo is sent as 0.
    const std::optional<QString> dateMessage = finalDate(d.date, leadingValue(d.tempNo));
    if (!dateMessage) return Refusal{callError(), true};
    if (!dateMessage->isEmpty()) return refuse(*dateMessage);
    const QString at = QStringLiteral("در رديف ");
    // Must come before the sums: an unreadable amount is held as zero and would slip into the
    // totals unnoticed.
    for (int i = 0; i < d.rows.size(); ++i)
        if (d.rows[i].badAmountColumn >= 0)
            return refuse(at + QString::number(i + 1) + QLatin1Char(' ') + notAnAmountMessage());
    const Totals t = rowTotals(d.rows);
    if (!t.debit.inRange() || !t.credit.inRange()) return refuse(kSideOutOfRange);
    if (!d.note && t.debit.total() != t.credit.total()) return refuse(QStringLiteral("سند تراز نيست "));
    for (int i = 0; i < d.rows.size(); ++i) {
        const VoucherRow& r = d.rows[i];
        const bool hidden = d.rowHidden.value(i, false);
        const QString n = QString::number(i + 1);
        // A visible row without a subsidiary is passed over as empty, unless it is already stored
        // (rowId above 0), which refuses the save. A row with no entry in rowHidden counts as
        // visible.
        if (!hidden && !r.hasAgent()) {
            if (r.rowId > 0) return refuse(at + n + QStringLiteral(" حساب معين وارد نشده است "));
            continue;
        }
        if (flagOn(r.hasDetail) && r.detail.trimmed().isEmpty())
            return refuse(at + n + QStringLiteral("حساب تفصيلي وارد نشده است"));
        if (flagOn(r.hasCost) && r.cost.trimmed().isEmpty())
            return refuse(at + n + QStringLiteral("مركز ارزش وارد نشده است"));
    }
    // This second pass starts once the accounts of the whole list are accepted, so a missing
    // detail in row 5 is reported before zero amounts in row 2.
    for (int i = 0; i < d.rows.size(); ++i) {
        const VoucherRow& r = d.rows[i];
        if (!r.hasAgent()) continue;
        const QString n = QString::number(i + 1);
        // One side above zero is enough, and a negative amount counts as none. Hidden rows are
        // exempt here but still need a description when one is required.
        if (!d.rowHidden.value(i, false) && r.debit <= Money() && r.credit <= Money())
            return refuse(at + n + QStringLiteral(" بدهكار و بستانكار هر دو صفر هستند "));
        if (d.rowDescRequired && r.description.trimmed().isEmpty())
            return refuse(at + n + QStringLiteral(" شرح ارتيكل وارد نشده "));
    }
    return std::nullopt;
}

bool hasUnsavedChanges(const QString& type, const QString& typeAtLoad, bool dataChanged,
                       const QList<VoucherRow>& rows) {
    if (type != typeAtLoad || dataChanged) return true;
    for (const VoucherRow& r : rows)
        if (r.changed) return true;
    return false;
}

} // namespace vouchers
