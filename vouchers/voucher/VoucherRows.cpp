/*
 * Holds the layout and the text rules of the voucher rows grid as functions that share no state
 * but a column table built on first use. Cell text is read in two ways: amounts go through
 * readAmountCell, which accepts the whole text or nothing, while ids and row numbers go through
 * numericPrefix, which takes the leading number and drops the rest. The Enter path and the
 * optional columns are decided purely from the cells and the setting passed in, so callers must
 * hand over current values.
 */
#include "vouchers/voucher/VoucherRows.h"

#include "base/Digits.h"

#include <array>

namespace vouchers::rows {

namespace {

// Sides as they are seen: the grid runs right to left, which would mirror a plain left or right,
// and amounts must end on the same edge.
const Qt::Alignment C = Qt::AlignCenter, L = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter,
                    R = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;

// Entries match the Column enum by position alone, so a new column must go in at the same place in
// both. std::array accepts too few entries silently and leaves the rest empty.
std::array<ColumnSpec, kColumns> makeColumns() {
    return {{
        {QStringLiteral("رديف"), 600, false, C, false},
        {QStringLiteral("كد واحد"), 0, true, C, false},
        {QStringLiteral("كدسند"), 0, true, C, false},
        {QStringLiteral("رديف سند"), 0, true, C, false},
        {QStringLiteral("مركز ارزش"), 1200, false, L, false},
        {QStringLiteral("حساب تفصيلي"), 1500, false, L, false},
        {QStringLiteral("حساب معين"), 850, false, L, false},
        {QStringLiteral("شرح"), 3200, false, R, false},
        {QStringLiteral("بدهكار"), 1750, false, R, true},
        {QStringLiteral("بستانكار"), 1750, false, R, true},
        {QStringLiteral("نام ارز"), 0, false, R, false},
        {QStringLiteral("مقدار ارز"), 0, false, R, true},
        {QStringLiteral("كاربر"), 0, true, R, false},
        {QStringLiteral("تعداد بدهكار"), 0, false, R, true},
        {QStringLiteral("تعداد بستانكار"), 0, false, R, true},
        {QStringLiteral("تاريخ پيگري"), 0, false, R, false},
        {QStringLiteral("شماره پيگيري"), 0, false, R, false},
        {QStringLiteral("شرح كل"), 0, true, R, false},
        {QStringLiteral("شرح معين"), 0, true, R, false},
        {QStringLiteral("شرح تفصيلي"), 0, true, R, false},
        {QStringLiteral("شرح مركز"), 0, true, R, false},
        {QStringLiteral("دستور پرداخت"), 0, true, C, false},
        {QStringLiteral("تفصيلي دارد ؟"), 0, true, C, false},
        {QStringLiteral("مركز دارد ؟"), 0, true, C, false},
        {QStringLiteral("پيگيري دارد ؟"), 0, true, C, false},
        {QStringLiteral("ارز دارد ؟"), 0, true, C, false},
        {QStringLiteral("تعدادي دارد ؟"), 0, true, C, false},
        {QStringLiteral("تغييرات"), 0, true, C, false},
    }};
}

} // namespace

// The table lives until the program ends, so the returned reference stays valid. A column outside
// 0 to 27 makes at() throw std::out_of_range.
const ColumnSpec& column(int col) {
    static const std::array<ColumnSpec, kColumns> columns = makeColumns();
    return columns.at(static_cast<size_t>(col));
}

bool isOptional(int col) {
    return col == Currency || col == CurrencyAmount || col == DebitQty || col == CreditQty ||
           col == FollowDate || col == FollowNo;
}

bool optionalShown(const QString& setting, int col) {
    int position = 0;
    switch (col) {
    case Currency:
    case CurrencyAmount:
        position = 1;
        break;
    case DebitQty:
    case CreditQty:
        position = 2;
        break;
    case FollowDate:
        position = 3;
        break;
    case FollowNo:
        position = 5;
        break;
    default:
        return true;
    }
    // Positions count from 1, and the size test keeps at() inside the text. With "10111" position
    // 2 is "0", so both quantity columns are hidden; with "10" FollowNo (position 5) lies past the
    // end and is shown.
    return setting.size() < position || setting.at(position - 1) != QLatin1Char('0');
}

QString numericPrefix(const QString& text) {
    const QString t = withAsciiDigits(text.trimmed());
    QString out;
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-')) out += t[i];
        ++i;
    }
    auto digit = [&t](int at) { return at < t.size() && t[at].isDigit() && t[at].unicode() < 128; };
    bool any = false;
    // A separator counts only between digits, so "1,500" reads as one number and "1," as 1.
    while (digit(i) || (any && i < t.size() && t[i] == QLatin1Char(',') && digit(i + 1))) {
        if (t[i] != QLatin1Char(',')) {
            out += t[i];
            any = true;
        }
        ++i;
    }
    // A point needs a digit before or after it: "12.5" and ".5" are taken whole, "12." keeps its
    // point, and "." alone gives nothing.
    if (i < t.size() && t[i] == QLatin1Char('.') && (any || digit(i + 1))) {
        out += QLatin1Char('.');
        ++i;
        while (digit(i)) {
            out += t[i];
            any = true;
            ++i;
        }
    }
    return any ? out : QString();
}

// The fraction is cut, not rounded, so "12.9" gives 12. ".5" leaves an empty text, which reads as
// 0, as does a number beyond 64 bits.
qint64 cellId(const QString& text) {
    const QString n = numericPrefix(text);
    const qsizetype dot = n.indexOf(QLatin1Char('.'));
    return (dot < 0 ? n : n.left(dot)).toLongLong();
}

// Stops at the first character that does not fit, so "12.5x" gives 12.5. The text is not converted
// first, as numericPrefix does, so only ASCII digits count here.
double leadingValue(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    const int digitsFrom = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
    }
    if (i == digitsFrom) return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

// With a = 3 and b = 2, "7" becomes "007" and "1234" becomes "01234", while "123" and texts of
// five or more characters come back as given, outer spaces included.
QString padCode(const QString& text, int a, int b) {
    const QString t = text.trimmed();
    const int n = int(t.size());
    if (n < a) return QString(a - n, QLatin1Char('0')) + t;
    if (n > a && n < a + b) return QString(a + b - n, QLatin1Char('0')) + t;
    return text;
}

int maxLength(int col) {
    switch (col) {
    case Cost:
        return 10;
    case Detail:
        return 20;
    case Agent:
        return 6;
    case Desc:
        return 500;
    case Debit:
    case Credit:
    case CurrencyAmount:
    case User:
    case DebitQty:
        return 12;
    case CreditQty:
        return 6;
    case FollowDate:
        return 50;
    case FollowNo:
        return 15;
    default:
        return 0;
    }
}

int maxLength(int col, const codes::CodeLengths& l) {
    int length = 0;
    if (col == Agent) length = l.agentSubFull();
    if (col == Detail) length = l.detail1 + l.detail2;
    if (col == Cost) length = l.costSubFull();
    // Zero or less counts as not set: detail levels of 4 and 3 allow 7 characters, two zeros fall
    // back to the fixed 20.
    return length > 0 ? length : maxLength(col);
}

bool keyAllowed(int col, int keyAscii) {
    if (keyAscii == 13) return true;
    if (col == Desc || col == Currency || col == FollowDate) return true;
    // The range test guards the cast to char16_t, which would cut a larger code down to a
    // different character.
    return (keyAscii > 0 && keyAscii <= 0xFFFF && isAnyDigit(QChar(char16_t(keyAscii)))) || keyAscii == 8;
}

EnterMove enterMove(const EnterCells& r, int col) {
    const bool hasAgent = !r.agent.isEmpty();
    auto to = [](int c) { return EnterMove{EnterMove::ToColumn, c}; };
    const EnterMove nextVisible{EnterMove::NextVisible, -1}, nextRow{EnterMove::NextRow, -1};
    switch (col) {
    case Agent:
        // flagOn takes an empty cell as yes, so a row whose flags are not filled yet stops at
        // Detail and then at Cost instead of skipping them.
        if (!hasAgent || flagOn(r.hasDetail)) return to(Detail);
        return flagOn(r.hasCost) ? to(Cost) : to(Desc);
    case Detail:
        return flagOn(r.hasCost) ? to(Cost) : to(Desc);
    case Cost:
        return to(Desc);
    case Debit:
    case Credit:
        // With no amount above zero on either side, Enter just moves on, which lets the user reach
        // the other side. With a debit of 1500 the first flag that is on picks the target, and if
        // the three are "0" the row is finished.
        if (!hasAgent || (!positiveAmount(r.debit) && !positiveAmount(r.credit))) return nextVisible;
        if (flagOn(r.hasCurrency)) return to(Currency);
        if (flagOn(r.hasFollowUp)) return to(FollowDate);
        if (flagOn(r.hasQuantity)) return to(DebitQty);
        return nextRow;
    case CurrencyAmount:
        if (!hasAgent) return nextVisible;
        if (flagOn(r.hasQuantity)) return to(DebitQty);
        if (flagOn(r.hasFollowUp)) return to(FollowDate);
        return nextRow;
    case CreditQty:
        if (!hasAgent) return nextVisible;
        if (flagOn(r.hasFollowUp)) return to(FollowDate);
        return nextRow;
    default:
        return nextVisible;
    }
}

QString codesText(const QString& agent, const QString& detail, const QString& cost) {
    return agent.trimmed() + QLatin1Char('-') + detail.trimmed() + QLatin1Char('-') + cost.trimmed();
}

RowLabels rowLabels(const QString& mainDesc, const QString& agentDesc, const QString& detailDesc,
                    const QString& costDesc) {
    const QString none = QStringLiteral("ندارد");
    return {QStringLiteral(" حساب كل : ") + mainDesc, QStringLiteral(" حساب معين : ") + agentDesc,
            QStringLiteral(" حساب تفصيلي : ") + (detailDesc.trimmed().isEmpty() ? none : detailDesc),
            QStringLiteral(" مركز ارزش : ") + (costDesc.trimmed().isEmpty() ? none : costDesc)};
}

// Blank and unreadable stay apart here: blank is a zero amount, unreadable is no value, which is
// how VoucherRow::fromCells notices bad text. cellMoney folds both into zero.
std::optional<Money> readAmountCell(const QString& text) {
    if (text.trimmed().isEmpty()) return Money();
    return Money::read(text);
}

Money cellMoney(const QString& text) {
    return readAmountCell(text).value_or(Money());
}

} // namespace vouchers::rows
