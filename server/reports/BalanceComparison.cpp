#include "base/Digits.h"
#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/inquiry/BalanceSign.h"
#include "server/Procedures.h"
#include "server/Session.h"

#include <QHash>
#include <QMap>

// The comparison of the balances of two periods, side by side, for pairs of accounts of two levels
// of the chart. The sums are accountBalances' by pairs.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Text = ParamType::Text, Int16 = ParamType::Int16;

// The upper and lower level of each level value.
const std::pair<ChainLevel, ChainLevel> kLevels[] = {
    {ChainLevel::Group, ChainLevel::Main},   {ChainLevel::Main, ChainLevel::Agent},
    {ChainLevel::Agent, ChainLevel::Detail}, {ChainLevel::Detail, ChainLevel::Cost},
    {ChainLevel::Agent, ChainLevel::Cost},
};

// The code ranges as the window sends them: general, subsidiary, detail and cost-centre ranges in
// that order, separated by ";", each empty, a code, or two codes "from:to". Codes are digits;
// anything else is refused, so no text of the call reaches the statement but as a bound value.
QList<CodeRange> codeRanges(const QString& text) {
    const ChainLevel levels[] = {ChainLevel::Main, ChainLevel::Agent, ChainLevel::Detail, ChainLevel::Cost};
    const QString refusal = QStringLiteral("بازه كدها نادرست است");
    const QStringList parts = text.trimmed().isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
    if (parts.size() > 4) throw DbError(refusal);
    QList<CodeRange> out;
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].trimmed().isEmpty()) continue;
        QStringList codes = parts[i].split(QLatin1Char(':'));
        if (codes.size() > 2) throw DbError(refusal);
        for (QString& c : codes) {
            c = withAsciiDigits(c.trimmed());
            bool digits = !c.isEmpty();
            for (QChar ch : c)
                digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
            if (!digits) throw DbError(refusal);
        }
        out << CodeRange{levels[i], codes.first(), codes.last()};
    }
    return out;
}

struct Pair {
    QString upper, upperDsc, lower, lowerDsc;
    Money first[2], second[2]; // debit and credit balance in each range
};

// Ranges (from, to) as "yymmdd", the level value, four unused texts, the code ranges: one row per
// pair of accounts with rows in either range, by code; the balance of each range on its side, and
// the second range's again as `DebitCol` and `CreditCol` for the page header's sums.
int spReport(ProcCall& c) {
    const qint64 level = c.integer(5);
    if (level < 0 || level > 4) throw DbError(QStringLiteral("سطح حساب نادرست است"));
    const auto [upper, lower] = kLevels[level];
    const QList<CodeRange> ranges = codeRanges(c.text(10));
    QMap<std::pair<QString, QString>, Pair> pairs;
    for (int range = 0; range < 2; ++range) {
        BalanceRequest r;
        r.level = upper;
        r.fromDate = c.text(1 + 2 * range).trimmed();
        r.toDate = c.text(2 + 2 * range).trimmed();
        r.codeRanges = ranges;
        for (const PairBalanceRow& b : pairBalances(c.session(), r, lower)) {
            Pair& p = pairs[{b.code, b.code2}];
            p.upper = b.code;
            p.upperDsc = b.description;
            p.lower = b.code2;
            p.lowerDsc = b.description2;
            Money* balance = range == 0 ? p.first : p.second;
            balance[0] = remainDebit(b.debit, b.credit);
            balance[1] = remainCredit(b.debit, b.credit);
        }
    }
    RowSet out;
    out.columns = {QStringLiteral("A1"),       QStringLiteral("A2"),  QStringLiteral("B1"),
                   QStringLiteral("B2"),       QStringLiteral("C11"), QStringLiteral("C12"),
                   QStringLiteral("C21"),      QStringLiteral("C22"), QStringLiteral("DebitCol"),
                   QStringLiteral("CreditCol")};
    for (const Pair& p : pairs)
        out.rows << QVariantList{p.upper,
                                 p.upperDsc,
                                 p.lower,
                                 p.lowerDsc,
                                 p.first[0].toVariant(),
                                 p.first[1].toVariant(),
                                 p.second[0].toVariant(),
                                 p.second[1].toVariant(),
                                 p.second[0].toVariant(),
                                 p.second[1].toVariant()};
    c.setResult(out);
    return 0;
}

} // namespace

void registerBalanceComparisonProcedures(ProcedureRegistry& r) {
    QList<ParamDef> params{P{"FromDate1", Text}, P{"ToDate1", Text}, P{"FromDate2", Text}, P{"ToDate2", Text},
                           P{"Level", Int16}};
    for (int i = 6; i <= 9; ++i)
        params << P{QStringLiteral("Unused%1").arg(i), Text};
    params << P{"Where", Text};
    r.add({QStringLiteral("spReport_"), params, spReport, true});
}

} // namespace server
