/*
 * Decides whether a voucher may be saved and whether it holds anything to save, working on plain
 * values and two callbacks. validateVoucher stops at the first refusal: head fields come first,
 * then the server's answer about the date, the balance from rowTotals, and last the rows.
 */
#include "vouchers/editor/VoucherRules.h"

#include "core/base/JalaliCalendar.h"
#include "vouchers/editor/VoucherRows.h"

namespace vouchers {

using namespace rows;

Totals rowTotals(const QList<QStringList>& rows) {
    Totals t;
    for (const QStringList& r : rows) {
        t.debit += cellMoney(r.value(Debit));
        t.credit += cellMoney(r.value(Credit));
    }
    return t;
}

std::optional<Refusal>
validateVoucher(const VoucherDraft& d, int fiscalYear,
                const std::function<std::optional<QString>(const QString& date, double number)>& finalDate,
                const std::function<QString()>& callError) {
    auto refuse = [](const QString& m) { return std::optional<Refusal>(Refusal{m, false}); };
    // For fiscal year 1403 the date 030515 passes, since 03 widens to 1403; 021230 is refused.
    if (d.date.trimmed().size() != 6 || ShortYearToFull(d.date.left(2).toInt()) != fiscalYear)
        return refuse(QStringLiteral("سال سند درست وارد نشده است"));
    if (d.date == QLatin1String("000000")) return refuse(QStringLiteral("تاريخ سند وارد نشده است"));
    if (d.type.trimmed().isEmpty()) return refuse(QStringLiteral("نوع سند انتخاب نشده است"));
    if (d.headDescRequired && d.description.trimmed().isEmpty())
        return refuse(QStringLiteral("شرح سند وارد نشده است"));
    const std::optional<QString> dateMessage = finalDate(d.date, leadingValue(d.tempNo));
    // callError is asked after the failed call, when its text belongs to that call.
    if (!dateMessage) return Refusal{callError(), true};
    if (!dateMessage->isEmpty()) return refuse(*dateMessage);
    // A note may be saved out of balance.
    if (!d.note) {
        const Totals t = rowTotals(d.rows);
        if (t.debit != t.credit) return refuse(QStringLiteral("سند تراز نيست "));
    }
    const QString at = QStringLiteral("در رديف ");
    for (int i = 0; i < d.rows.size(); ++i) {
        const QStringList& r = d.rows[i];
        const bool hidden = d.rowHidden.value(i, false);
        const QString n = QString::number(i + 1);
        if (!hidden && r.value(Agent).trimmed().isEmpty()) {
            // A row without an account is a spare one and is skipped, unless its id is above 0:
            // then it is already stored and may not lose its account.
            if (cellNumber(r.value(RowId)) > 0)
                return refuse(at + n + QStringLiteral(" حساب معين وارد نشده است "));
            continue;
        }
        if (flagOn(r.value(HasDetail)) && r.value(Detail).trimmed().isEmpty())
            return refuse(at + n + QStringLiteral("حساب تفصيلي وارد نشده است"));
        if (flagOn(r.value(HasCost)) && r.value(Cost).trimmed().isEmpty())
            return refuse(at + n + QStringLiteral("مركز ارزش وارد نشده است"));
    }
    // A second pass, so a missing code in row 9 is reported before zero amounts in row 2.
    for (int i = 0; i < d.rows.size(); ++i) {
        const QStringList& r = d.rows[i];
        if (r.value(Agent).trimmed().isEmpty()) continue;
        const QString n = QString::number(i + 1);
        // One side above zero is enough: 0 and 500 pass, 0 and 0 do not. Hidden rows are excused.
        if (!d.rowHidden.value(i, false) && cellNumber(r.value(Debit)) <= 0 &&
            cellNumber(r.value(Credit)) <= 0)
            return refuse(at + n + QStringLiteral(" بدهكار و بستانكار هر دو صفر هستند "));
        if (d.rowDescRequired && r.value(Desc).trimmed().isEmpty())
            return refuse(at + n + QStringLiteral(" شرح ارتيكل وارد نشده "));
    }
    return std::nullopt;
}

bool hasUnsavedChanges(const QString& type, const QString& typeAtLoad, bool dataChanged,
                       const QList<QStringList>& rows) {
    if (type != typeAtLoad || dataChanged) return true;
    for (const QStringList& r : rows)
        if (r.value(Changed) == QLatin1String("1")) return true;
    return false;
}

} // namespace vouchers
