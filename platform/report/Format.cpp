/*
 * Turns amounts, numbers and digit codes into text under a format of up to three sections.
 * formatValue sorts a value by its type and hands what is numeric to formatMoney, while a text of
 * digits under a mask goes straight to applyMask. formatMoney picks the section by sign,
 * splitSection cuts it up, and the core is filled by applyMask or formatNumber. Both work on
 * integer units or digit strings, and no state is kept between calls.
 */
#include "platform/report/Format.h"

#include <cstdlib>
#include <QRegularExpression>
#include <QStringList>

namespace report {
namespace {

bool isPlaceholder(QChar c) {
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

struct Section {
    QString prefix, core, suffix;
    bool mask = false; // digits spread over a pattern with literal characters between them
};

// Cuts at the first and last placeholder: "(#,##0)" gives prefix "(", core "#,##0" and suffix ")".
// Without a placeholder the whole text becomes the prefix and the core stays empty, which callers
// test for.
Section splitSection(const QString& s) {
    Section out;
    int first = -1, last = -1;
    for (int i = 0; i < s.size(); ++i)
        if (isPlaceholder(s[i])) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0) {
        out.prefix = s;
        return out;
    }
    out.prefix = s.left(first);
    out.core = s.mid(first, last - first + 1);
    out.suffix = s.mid(last + 1);
    for (QChar c : out.core)
        if (!isPlaceholder(c) && c != QLatin1Char(',') && c != QLatin1Char('.')) out.mask = true;
    return out;
}

QString group(const QString& digits) {
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A comma goes in where a multiple of three digits is left: for 1234567 before i = 1 (six
        // left) and i = 4 (three left).
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// Digits fill the placeholders from the right; digits beyond the pattern go in front of it.
QString applyMask(const QString& core, QString digits) {
    QString out;
    int pendingLiterals = 0; // literals kept only when a digit or a '0' place stands left of them
    // With "##/##/##" and "512" the loop builds "/5/12"; the one literal with no digit to its left
    // is then cut, giving "5/12". "1860512" leaves a "1" over and gives "186/05/12".
    for (int i = core.size() - 1; i >= 0; --i) {
        const QChar c = core[i];
        if (isPlaceholder(c)) {
            if (!digits.isEmpty()) {
                out.prepend(digits.back());
                digits.chop(1);
                pendingLiterals = 0;
            } else if (c == QLatin1Char('0')) {
                out.prepend(QLatin1Char('0'));
                pendingLiterals = 0;
            }
        } else {
            out.prepend(c);
            ++pendingLiterals;
        }
    }
    out.remove(0, pendingLiterals);
    return digits + out;
}

QString formatNumber(const Section& sec, std::int64_t absUnits) {
    const int point = sec.core.indexOf(QLatin1Char('.'));
    const QString intSpec = point < 0 ? sec.core : sec.core.left(point);
    const QString fracSpec = point < 0 ? QString() : sec.core.mid(point + 1);
    const bool grouped = intSpec.contains(QLatin1Char(','));
    const int minInt = static_cast<int>(intSpec.count(QLatin1Char('0')));
    const int minFrac = static_cast<int>(fracSpec.count(QLatin1Char('0')));
    const int maxFrac = minFrac + static_cast<int>(fracSpec.count(QLatin1Char('#')));

    // Round half away from zero at the last decimal the format shows.
    std::int64_t units = absUnits;
    if (maxFrac < 4) {
        std::int64_t step = 1;
        for (int i = maxFrac; i < 4; ++i)
            step *= 10;
        // Rounding comes before the split so that a carry reaches the whole part: 0.999 under
        // "0.00" is 9990 units, rounds to 10000 and shows "1.00".
        units = (units + step / 2) / step * step;
    }
    const std::int64_t whole = units / Money::kScale;
    // The padding restores leading zeros of the fraction: 1.05 leaves 500 units, which must read
    // "0500", not "500".
    QString frac = QString::number(units % Money::kScale).rightJustified(4, QLatin1Char('0'));
    frac = maxFrac <= 4 ? frac.left(maxFrac) : frac + QString(maxFrac - 4, QLatin1Char('0'));
    while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    // A zero whole part has no digits of its own, so "#.##" shows 0.5 as ".5"; only '0' places
    // bring zeros back.
    QString intDigits = whole == 0 ? QString() : QString::number(whole);
    if (intDigits.size() < minInt) intDigits = intDigits.rightJustified(minInt, QLatin1Char('0'));
    // Grouping follows the padding so that filled-in zeros are grouped too: 5 under "0,000"
    // becomes "0,005".
    if (grouped) intDigits = group(intDigits);
    QString text = intDigits;
    if (!frac.isEmpty()) text += QLatin1Char('.') + frac;
    return text;
}

} // namespace

bool isNumericFormat(const QString& format) {
    if (format.isEmpty()) return false;
    const Section s = splitSection(format.section(QLatin1Char(';'), 0, 0));
    return !s.core.isEmpty() && !s.mask;
}

QString formatMoney(Money amount, const QString& format) {
    if (format.isEmpty()) return amount.toString();
    const QStringList sections = format.split(QLatin1Char(';'));
    const bool negative = amount.units() < 0;
    const std::int64_t absUnits = std::llabs(amount.units());
    QString spec = sections[0];
    bool sign = false;
    // An empty third section is honoured and shows zero as blank, whereas an empty second one
    // falls back to the first with a minus sign.
    if (amount.isZero() && sections.size() >= 3)
        spec = sections[2];
    else if (negative && sections.size() >= 2 && !sections[1].isEmpty())
        spec = sections[1];
    else
        sign = negative;

    const Section sec = splitSection(spec);
    if (sec.core.isEmpty()) return sec.prefix;
    QString body;
    if (sec.mask) {
        // Masks have no decimals, so the amount is rounded to a whole number, half away from zero.
        const std::int64_t whole = (absUnits + Money::kScale / 2) / Money::kScale;
        body = applyMask(sec.core, whole == 0 ? QString() : QString::number(whole));
    } else {
        body = formatNumber(sec, absUnits);
    }
    // The sign is dropped when rounding leaves only zeros: -0.004 under "0.00" shows "0.00", not
    // "-0.00".
    if (sign && !body.isEmpty() && body.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        body.prepend(QLatin1Char('-'));
    return sec.prefix + body + sec.suffix;
}

QString formatValue(const QVariant& value, const QString& format) {
    if (!value.isValid() || value.isNull()) return QString();
    if (value.metaType() == QMetaType::fromType<Money>())
        return format.isEmpty() ? value.value<Money>().toString() : formatMoney(value.value<Money>(), format);
    if (format.isEmpty()) return value.toString();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = value.toString();
    if (isText) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) return QString();
        // A text of digits keeps its leading zeros under a mask: year 00 dates stay "00/05/12".
        const Section sec = splitSection(format.section(QLatin1Char(';'), 0, 0));
        // Only ASCII digits count, since isDigit also accepts those of other scripts. Signed or
        // decimal text goes on to Money::parse.
        bool allDigits = true;
        for (QChar c : trimmed)
            allDigits = allDigits && c.isDigit() && c.unicode() < 128;
        if (sec.mask && allDigits) return sec.prefix + applyMask(sec.core, trimmed) + sec.suffix;
        Money m;
        if (!Money::parse(trimmed, m)) return text;
        return formatMoney(m, format);
    }
    // A bool converts to a double without error, so it must leave here or it would be formatted as
    // 1 or 0.
    if (value.typeId() == QMetaType::Bool) return text;
    bool ok = false;
    value.toDouble(&ok);
    if (!ok) return text;
    return formatMoney(Money::fromVariant(value), format);
}

} // namespace report
