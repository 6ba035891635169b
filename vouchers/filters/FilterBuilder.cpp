/*
 * Turns the raw text of a filter form into typed voucher conditions. The builders share one helper
 * for the number, date and description bounds and another for amounts, and both helpers append to
 * the condition set they are given. Blank input adds no condition. An unreadable number or date is
 * dropped silently, while an unreadable amount is also reported through a flag.
 */
#include "vouchers/filters/FilterBuilder.h"

#include "base/JalaliCalendar.h"
#include "base/Money.h"

namespace vouchers {

namespace {

// Accepts ASCII 0 to 9 only, so Persian digits, signs and separators fail, as does empty text.
bool digitsOnly(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}

// Each bound stands alone and is inclusive: from 10 with no upper number gives just TempNo >= 10.
void addRange(VoucherConditions& to, const FilterInput& in) {
    if (const auto n = parseNumber(in.fromNumber)) to.add({FilterColumn::TempNo, FilterOp::GreaterEqual, *n});
    if (const auto n = parseNumber(in.toNumber)) to.add({FilterColumn::TempNo, FilterOp::LessEqual, *n});
    if (isFilterDate(in.fromDate)) to.add({FilterColumn::IssueDate, FilterOp::GreaterEqual, in.fromDate});
    if (isFilterDate(in.toDate)) to.add({FilterColumn::IssueDate, FilterOp::LessEqual, in.toDate});
    if (!in.headDescription.isEmpty())
        to.add({FilterColumn::HeadDescription, FilterOp::Contains, in.headDescription});
}

// Adds the amount comparison of one amount group; returns the side it compared.
AmountSide addAmount(VoucherConditions& to, const QString& amount, const QString& opText,
                     std::optional<AmountSide> side, FilterColumn debit, FilterColumn credit, bool& bad) {
    const AmountSide chosen = side.value_or(AmountSide::Both);
    const auto value = parseAmount(amount);
    // The flag is only ever raised, so a later call sharing it cannot clear an earlier failure.
    if (!value && !amount.trimmed().isEmpty()) bad = true;
    const auto op = filterOpFromText(opText);
    if (!value || !op) return side ? chosen : AmountSide::Both;
    const QVariant v = value->toVariant();
    // With no single side chosen, a match on either column is enough.
    if (chosen == AmountSide::Debit)
        to.add({debit, *op, v});
    else if (chosen == AmountSide::Credit)
        to.add({credit, *op, v});
    else
        to.addAnyOf({{debit, *op, v}, {credit, *op, v}});
    return chosen;
}

} // namespace

std::optional<Money> parseAmount(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    return Money::read(text);
}

std::optional<qint64> parseNumber(const QString& text) {
    const QString t = text.trimmed();
    // Any 18 digits fit in a qint64, so the conversion below cannot overflow.
    if (!digitsOnly(t) || t.size() > 18) return std::nullopt;
    return t.toLongLong();
}

bool isFilterDate(const QString& text) {
    if (text.size() != 6 || !digitsOnly(text) || text == QLatin1String("000000")) return false;
    // Month and day are the middle and last pairs: 021231 gives month 12, day 31, which passes the
    // range test but not the calendar check.
    const int m = text.mid(2, 2).toInt(), d = text.mid(4, 2).toInt();
    if (m < 1 || m > 12 || d < 1 || d > 31) return false;
    // A day past the month's end comes back as another day.
    return ShamsiAddDays(text, 0) == text;
}

VoucherFilter buildVoucherFilter(const FilterInput& in) {
    VoucherFilter f;
    addRange(f.head, in);
    if (!in.rowDescription.isEmpty())
        f.rows.add({FilterColumn::RowDescription, FilterOp::Contains, in.rowDescription});
    // Row and head amounts share badAmount, so it does not tell which one failed.
    f.rowAmountSide = addAmount(f.rows, in.rowAmount, in.rowAmountOp, in.rowAmountSide,
                                FilterColumn::RowDebit, FilterColumn::RowCredit, f.badAmount);
    f.amountSide = addAmount(f.head, in.amount, in.amountOp, in.amountSide, FilterColumn::DocDebit,
                             FilterColumn::DocCredit, f.badAmount);
    return f;
}

// Puts everything in one set and ignores the row fields; either output pointer may be null.
VoucherConditions buildTurnoverFilter(const FilterInput& in, AmountSide* chosenSide, bool* badAmount) {
    VoucherConditions c;
    addRange(c, in);
    bool bad = false;
    const AmountSide side = addAmount(c, in.amount, in.amountOp, in.amountSide, FilterColumn::TurnoverDebit,
                                      FilterColumn::TurnoverCredit, bad);
    if (chosenSide) *chosenSide = side;
    if (badAmount) *badAmount = bad;
    return c;
}

} // namespace vouchers
