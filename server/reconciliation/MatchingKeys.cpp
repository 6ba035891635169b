#include "server/reconciliation/MatchingKeys.h"

#include "base/Codes.h"
#include "base/Digits.h"
#include "base/TextFold.h"

namespace server::matching {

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
    static const QStringList debitWords = {QStringLiteral("ابطال"), QStringLiteral("/"), QStringLiteral("چك"),
                                           QStringLiteral("واگذاري"), QStringLiteral(" ")};
    static const QStringList creditWords = {QStringLiteral("ابطال"), QStringLiteral("چك"),
                                            QStringLiteral("وصول"),  QStringLiteral("واگذاري"),
                                            QStringLiteral("/"),     QStringLiteral(" ")};
    QString key = RemoveZero(description);
    for (const QString& w : debit ? debitWords : creditWords)
        key.remove(w);
    return key.trimmed();
}

} // namespace server::matching
