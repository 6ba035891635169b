#include "server/reconciliation/MatchingKeys.h"

#include "base/Codes.h"
#include "base/Digits.h"
#include "base/TextFold.h"

namespace server::matching {

namespace {

// The words each side writes around the number, removed in this order.
const QStringList& sideWords(bool debit) {
    static const QStringList debitWords = {QStringLiteral("ابطال"), QStringLiteral("/"), QStringLiteral("چك"),
                                           QStringLiteral("واگذاري"), QStringLiteral(" ")};
    static const QStringList creditWords = {QStringLiteral("ابطال"), QStringLiteral("چك"),
                                            QStringLiteral("وصول"),  QStringLiteral("واگذاري"),
                                            QStringLiteral("/"),     QStringLiteral(" ")};
    return debit ? debitWords : creditWords;
}

QString literal(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The characters of the basic plane that `map` changes, and what it makes of them, as the two
// texts of a SQL translate().
template <typename Map> QString translation(const QString& column, Map map) {
    QString from, to;
    for (uint u = 1; u <= 0xFFFF; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const QChar c{char16_t(u)};
        const QChar m = map(c);
        if (m != c) {
            from += c;
            to += m;
        }
    }
    // A text of ASCII alone has nothing to translate, and most tracking numbers are such texts.
    return QStringLiteral("CASE WHEN octet_length(%1) = length(%1) THEN %1 ELSE "
                          "translate(coalesce(%1, ''), %2, %3) END")
        .arg(column, literal(from), literal(to));
}

// QString::trimmed() drops what QChar::isSpace() calls white space: the same set for btrim().
QString trimmedSql(const QString& expression) {
    QString spaces;
    for (uint u = 1; u <= 0xFFFF; ++u)
        if ((u < 0xD800 || u > 0xDFFF) && QChar(char16_t(u)).isSpace()) spaces += QChar(char16_t(u));
    return QStringLiteral("btrim(%1, %2)").arg(expression, literal(spaces));
}

QString withoutWordsSql(const QString& expression, bool debit) {
    QString out = expression;
    for (const QString& w : sideWords(debit))
        out = QStringLiteral("replace(%1, %2, '')").arg(out, literal(w));
    return out;
}

} // namespace

QString RemoveZero(const QString& text) {
    const QString in = withAsciiDigits(FoldPersian(text));
    QString out;
    out.reserve(in.size());
    auto digit = [&](qsizetype k) { return in[k] >= QLatin1Char('0') && in[k] <= QLatin1Char('9'); };
    for (qsizetype i = 0; i < in.size();) {
        if (!digit(i)) {
            out += in[i++];
            continue;
        }
        qsizetype j = i;
        while (j < in.size() && digit(j))
            ++j;
        out += codes::withoutLeadingZeros(in.mid(i, j - i));
        i = j;
    }
    return out;
}

QString trackingKey(const QString& number, const QString& date) {
    QString n = withAsciiDigits(number).trimmed();
    if (n.isEmpty())
        n = QStringLiteral("0");
    else if (codes::isDigitText(n))
        n = codes::withoutLeadingZeros(n);
    return n + QLatin1Char('-') + date.trimmed();
}

QString descriptionKey(const QString& description, bool debit) {
    QString key = RemoveZero(description);
    for (const QString& w : sideWords(debit))
        key.remove(w);
    return key.trimmed();
}

QStringList postgresKeyFunctions() {
    const QString folded =
        translation(QStringLiteral("t"), [](QChar c) { return asciiDigit(FoldPersian(QString(c)).at(0)); });
    const QString number = trimmedSql(translation(QStringLiteral("num"), asciiDigit));
    return {
        // A run of digits begins where no digit stands before it; its zeros go while a digit follows.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.removezero(t text) RETURNS text LANGUAGE sql "
                       "IMMUTABLE AS $$ SELECT regexp_replace(%1, '(?<![0-9])0+(?=[0-9])', '', 'g') $$")
            .arg(folded),
        // A whole number loses its leading zeros but its last digit; an empty one is 0. Each
        // argument is read once, so that the server writes the function into the statement.
        QStringLiteral("CREATE OR REPLACE FUNCTION public.daftar_tracking_key(num text, d text) RETURNS text "
                       "LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(nullif(regexp_replace(%1, "
                       "'^0+(?=[0-9]+$)', ''), ''), '0') || '-' || %2 $$")
            .arg(number, trimmedSql(QStringLiteral("coalesce(d, '')"))),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.daftar_description_key(t text, debit integer) "
                       "RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT %1 $$")
            .arg(trimmedSql(QStringLiteral("CASE WHEN debit <> 0 THEN %1 ELSE %2 END")
                                .arg(withoutWordsSql(QStringLiteral("public.removezero(t)"), true),
                                     withoutWordsSql(QStringLiteral("public.removezero(t)"), false)))),
    };
}

} // namespace server::matching
