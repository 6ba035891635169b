/*
 * Spells out a whole amount in Persian words. The setters round their input to a whole number,
 * halves to even, and store it in m_number; ConvText later cuts that number into groups of three
 * digits and joins the table words from the highest group down. Money is rounded in integer
 * arithmetic and a double through its decimal text. The setters accept values of any size, and the
 * limit of 15 digits is enforced only when the words are requested.
 */
#include "core/services/SNumber.h"

#include <cmath>

namespace {

// Index = digit. Blanks before or after a word are part of the entry.
const QString kOnes[10] = {
    QString(),
    QStringLiteral("يك "),
    QStringLiteral("دو"),
    QStringLiteral("سه "),
    QStringLiteral("چهار"),
    QStringLiteral(" پنج"),
    QStringLiteral("شش "),
    QStringLiteral("هفت "),
    QStringLiteral("هشت "),
    QStringLiteral("نه "),
};
const QString kTeens[10] = {
    QStringLiteral("ده "),     QStringLiteral("يازده "),  QStringLiteral("دوازده "), QStringLiteral("سيزده "),
    QStringLiteral(" چهارده"), QStringLiteral(" پانزده"), QStringLiteral("شانزده "), QStringLiteral("هفده "),
    QStringLiteral("هجده "),   QStringLiteral("نوزده "),
};
const QString kTens[10] = {
    QString(),
    QString(),
    QStringLiteral("بيست "),
    QStringLiteral("سي "),
    QStringLiteral(" چهل"),
    QStringLiteral(" پنجاه"),
    QStringLiteral("شصت "),
    QStringLiteral("هفتاد "),
    QStringLiteral("هشتاد "),
    QStringLiteral("نود "),
};
const QString kHundreds[10] = {
    QString(),
    QStringLiteral("صد "),
    QStringLiteral("دويست "),
    QStringLiteral("سيصد "),
    QStringLiteral(" چهارصد"),
    QStringLiteral(" پانصد"),
    QStringLiteral("ششصد "),
    QStringLiteral("هفتصد "),
    QStringLiteral("هشتصد "),
    QStringLiteral("نهصد "),
};
// Index = group number, 1 = units.
const QString kScales[6] = {
    QString(),
    QString(),
    QStringLiteral(" هزار"),
    QStringLiteral(" ميليون "),
    QStringLiteral("ميليارد "),
    QStringLiteral(" تريليون "),
};

const QString kAnd = QStringLiteral("و");
const QString kSpacedAnd = QStringLiteral(" و");

// Appends a piece of words; where the two would touch without a blank ("دو" + "ميليارد "),
// one blank goes between them. Blanks the pieces bring stay as they are.
void append(QString& words, const QString& piece) {
    if (!words.isEmpty() && !piece.isEmpty() && !words.endsWith(QLatin1Char(' ')) &&
        !piece.startsWith(QLatin1Char(' ')))
        words += QLatin1Char(' ');
    words += piece;
}

bool isBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

// Half-to-even rounding of the value's decimal text (15 significant digits).
double roundHalfEven(double value) {
    // From 1e15 up, fifteen digits no longer reach the units place, so the value is rounded
    // directly; infinities and NaN pass through unchanged.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return std::nearbyint(value);
    // Fifteen digits hide binary noise: 1.4999999999999998 reads as "1.5" and so rounds to 2,
    // where direct rounding would give 1.
    const QString text = QString::number(std::fabs(value), 'g', 15);
    // Far below one half, or rounded up to 1e15 by the fifteen digits.
    if (text.contains(QLatin1Char('e'))) return std::copysign(std::nearbyint(text.toDouble()), value);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    double whole = (dot < 0 ? text : text.left(dot)).toDouble();
    if (dot >= 0) {
        const QString fraction = text.mid(dot + 1);
        const QChar first = fraction.at(0);
        // A true half is a 5 followed by nothing but zeros. So 2.5 stays at the even 2, 3.5 goes
        // up to 4, and 2.51 goes up to 3.
        const bool exactHalf =
            first == QLatin1Char('5') && fraction.mid(1).count(QLatin1Char('0')) == fraction.size() - 1;
        if (first > QLatin1Char('5') || (first == QLatin1Char('5') && !exactHalf) ||
            (exactHalf && std::fmod(whole, 2) != 0))
            whole += 1;
    }
    return value < 0 ? -whole : whole;
}

} // namespace

void SNumber::setNNumber(double value) {
    m_number = roundHalfEven(value);
}

void SNumber::setNNumber(Money value) {
    // Division truncates toward zero and the remainder takes the sign of the amount, hence the
    // mirrored tests below. If kScale were 100, 250 units would stay at 2, while -350 units would
    // give -3 with remainder -50 and move to -4.
    const std::int64_t units = value.units();
    std::int64_t whole = units / Money::kScale;
    const std::int64_t rest = units % Money::kScale;
    const std::int64_t half = Money::kScale / 2;
    if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
    if (rest < -half || (rest == -half && whole % 2 != 0)) --whole;
    // Exact for every amount that fits() accepts, as a double holds whole numbers up to 2^53,
    // above 1e15.
    m_number = static_cast<double>(whole);
}

bool SNumber::fits() const {
    return std::isfinite(m_number) && std::fabs(m_number) < 1e15;
}

QString SNumber::ConvText() const {
    // NaN must be tested first: it also fails the "greater than zero" test below and would
    // otherwise print as zero. Negative amounts, however large, return the zero word before the
    // size check.
    if (std::isnan(m_number)) throw AmountInWordsError("amount in words: the amount is not a number");
    if (!(m_number > 0)) return QStringLiteral("صفر");
    if (!fits()) throw AmountInWordsError("amount in words: more than 15 digits");

    QString digits = QString::number(static_cast<qint64>(m_number));
    // Padding makes the length a multiple of three: 1234567 becomes 001234567, so group starts at
    // 3. Fifteen digits give at most five groups, which stays inside kScales.
    while (digits.size() % 3 != 0)
        digits.prepend(QLatin1Char('0'));

    QString words;
    int group = static_cast<int>(digits.size() / 3);
    for (qsizetype at = 0; at < digits.size(); at += 3, --group) {
        const int h = digits.at(at).digitValue();
        const int t = digits.at(at + 1).digitValue();
        const int u = digits.at(at + 2).digitValue();
        // An empty group is skipped together with its scale word: 1000005 names only the millions
        // and the units.
        if (h == 0 && t == 0 && u == 0) continue;
        if (!isBlank(words)) append(words, kAnd);
        QString w = kHundreds[h];
        if (t != 0 && !isBlank(w)) append(w, kSpacedAnd);
        // Ten to nineteen are single words chosen by the units digit, so this branch adds no
        // separate units word.
        if (t == 1) {
            append(w, kTeens[u]);
        } else {
            append(w, kTens[t]);
            // When the tens digit is 0, as in 105, the joining word comes from here, because the
            // earlier test on t added none.
            if (u != 0 && !isBlank(w)) append(w, kSpacedAnd);
            append(w, kOnes[u]);
        }
        append(w, kScales[group]);
        append(words, w);
    }
    return words;
}
