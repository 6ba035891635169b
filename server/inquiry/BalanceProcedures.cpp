#include "base/TextFold.h"
#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/Procedures.h"
#include "server/Session.h"
#include "server/vouchers/VoucherConditionSql.h"

// The balance listings of account inquiry: the account browser's level listing and turnover, and
// the level listings of the new browser with their totals. All of them read accountBalances.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Text = ParamType::Text, Int16 = ParamType::Int16, Conditions = ParamType::Conditions;

QString twoDigits(const QString& text) {
    const QString t = text.trimmed();
    return t.size() >= 2 ? t.right(2) : t.rightJustified(2, QLatin1Char('0'));
}

struct Totals {
    MoneySum debit, credit, remainDebit, remainCredit;
};

Totals totals(const QList<BalanceRow>& rows) {
    Totals t;
    for (const BalanceRow& b : rows) {
        t.debit.add(b.debit);
        t.credit.add(b.credit);
        t.remainDebit.add(b.remainDebit());
        t.remainCredit.add(b.remainCredit());
    }
    return t;
}

QStringList commaList(const QString& text) {
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty()) out << part.trimmed();
    return out;
}

bool amountListed(const QStringList& amounts, Money m) {
    if (amounts.isEmpty()) return true;
    for (const QString& a : amounts)
        if (const std::optional<Money> v = Money::read(a); v && *v == m) return true;
    return false;
}

// The browser's column filters: codes beginning with one of a comma list, a description holding a
// text, turnovers equal to one of a comma list of amounts.
QList<BalanceRow> columnFiltered(QList<BalanceRow> rows, const QString& codes, const QString& description,
                                 const QString& debits, const QString& credits) {
    const QStringList codeList = commaList(codes), debitList = commaList(debits),
                      creditList = commaList(credits);
    const QString text = FoldPersian(description.trimmed());
    QList<BalanceRow> out;
    for (BalanceRow& b : rows) {
        bool coded = codeList.isEmpty();
        for (const QString& c : codeList)
            coded = coded || b.code.startsWith(c);
        if (!coded || !amountListed(debitList, b.debit) || !amountListed(creditList, b.credit)) continue;
        if (!text.isEmpty() && !FoldPersian(b.description).contains(text)) continue;
        out << std::move(b);
    }
    return out;
}

// The browser's period: the dates given, a missing start the year's first day and a missing end
// the end of the month; within the year of the listing the month bounds the end as well.
void browserPeriod(BalanceRequest& r, const QString& yy, const QString& mm, const QString& from,
                   const QString& to) {
    const QString monthEnd = yy + mm + QStringLiteral("31");
    r.fromDate = from.trimmed().isEmpty() ? yy + QStringLiteral("0101") : from.trimmed();
    r.toDate = to.trimmed().isEmpty() ? monthEnd : to.trimmed();
    if (r.toDate.left(2) == yy && r.toDate > monthEnd) r.toDate = monthEnd;
}

// Year, month, level (0 general account ... 6 second cost centre), the seven chosen codes, the four
// column filters, the voucher conditions, from-date and to-date.
int spTop3(ProcCall& c) {
    const qint64 level = c.integer(3);
    if (level < 0 || level > 6) throw DbError(QStringLiteral("سطح حساب نادرست است"));
    BalanceRequest r;
    r.level = ChainLevel(level + 1);
    for (int i = 0; i < 7; ++i)
        if (const QString code = c.text(4 + i).trimmed(); !code.isEmpty())
            r.codes << CodeFilter{{ChainLevel(i + 1)}, code};
    r.conditions = conditionsArgument(c.arg(15));
    browserPeriod(r, twoDigits(c.text(1)), twoDigits(c.text(2)), c.text(16), c.text(17));
    c.setResult(balanceRows(
        columnFiltered(accountBalances(c.session(), r), c.text(11), c.text(12), c.text(13), c.text(14))));
    return 0;
}

// Year, month, an unused text, the seven chosen codes, the voucher conditions: the turnover and
// balance (debit less credit) of the chosen account over the year up to the end of the month, as
// the turnover dialog shows it.
int spBal3(ProcCall& c) {
    BalanceRequest r;
    r.level = ChainLevel::Main;
    for (int i = 0; i < 7; ++i)
        if (const QString code = c.text(4 + i).trimmed(); !code.isEmpty())
            r.codes << CodeFilter{{ChainLevel(i + 1)}, code};
    r.conditions = conditionsArgument(c.arg(11));
    browserPeriod(r, twoDigits(c.text(1)), twoDigits(c.text(2)), QString(), QString());
    const Totals t = r.codes.isEmpty() ? Totals() : totals(accountBalances(c.session(), r));
    const Money debit = t.debit.total(), credit = t.credit.total();
    RowSet out;
    out.columns = {QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Remain")};
    // As the dialog's grid takes them: the amounts' exact texts.
    out.rows << QVariantList{debit.toString(), credit.toString(), (debit - credit).toString()};
    c.setResult(out);
    return 0;
}

qint64 voucherNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0) throw DbError(QStringLiteral("شماره سند نادرست است"));
    return n;
}

// The fifteen arguments of the new browser: years, months, dates or voucher numbers (one of the
// three filled), the conditions of the types left out, the group, account, two detail and cost
// codes, and a description filter.
QList<BalanceRow> reviewRows(ProcCall& c, ChainLevel level) {
    BalanceRequest r;
    r.level = level;
    r.conditions = conditionsArgument(c.arg(9));
    if (!c.text(7).trimmed().isEmpty() || !c.text(8).trimmed().isEmpty()) {
        r.byNumber = true;
        r.fromNumber = voucherNumber(c.text(7));
        r.toNumber = voucherNumber(c.text(8));
        if (const int year = c.session().info().fiscalYear; year > 0)
            r.numberYear = twoDigits(QString::number(year));
    } else if (!c.text(5).trimmed().isEmpty() || !c.text(6).trimmed().isEmpty()) {
        r.fromDate = c.text(5).trimmed();
        r.toDate = c.text(6).trimmed();
    } else if (!c.text(1).trimmed().isEmpty()) {
        r.fromDate = twoDigits(c.text(1)) + twoDigits(c.text(3)) + QStringLiteral("01");
        r.toDate = twoDigits(c.text(2).trimmed().isEmpty() ? c.text(1) : c.text(2)) + twoDigits(c.text(4)) +
                   QStringLiteral("31");
    }
    using L = ChainLevel;
    const QList<QList<ChainLevel>> codeLevels{
        {L::Group}, {L::Main, L::Agent, L::AgentSub}, {L::Detail}, {L::DetailSub}, {L::Cost, L::CostSub}};
    for (int i = 0; i < codeLevels.size(); ++i)
        if (const QString code = c.text(10 + i).trimmed(); !code.isEmpty())
            r.codes << CodeFilter{codeLevels[i], code};
    return columnFiltered(accountBalances(c.session(), r), QString(), c.text(15), QString(), QString());
}

ProcBody review(ChainLevel level) {
    return [level](ProcCall& c) {
        c.setResult(balanceRows(reviewRows(c, level)));
        return 0;
    };
}

int reviewSum(ProcCall& c) {
    bool ok = false;
    const int level = c.text(16).trimmed().toInt(&ok);
    if (!ok || level < 0 || level > 7) throw DbError(QStringLiteral("سطح حساب نادرست است"));
    const Totals t = totals(reviewRows(c, ChainLevel(level)));
    RowSet out;
    out.columns = {QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("RemDebit"),
                   QStringLiteral("RemCredit")};
    out.rows << QVariantList{t.debit.total().toVariant(), t.credit.total().toVariant(),
                             t.remainDebit.total().toVariant(), t.remainCredit.total().toVariant()};
    c.setResult(out);
    return 0;
}

QList<ParamDef> reviewParams() {
    return {P{"YearFrom", Text},    P{"YearTo", Text},    P{"MonthFrom", Text}, P{"MonthTo", Text},
            P{"DateFrom", Text},    P{"DateTo", Text},    P{"DocFrom", Text},   P{"DocTo", Text},
            P{"Types", Conditions}, P{"GroupCode", Text}, P{"Code", Text},      P{"DetCode", Text},
            P{"DetCode2", Text},    P{"CostCode", Text},  P{"Dsc", Text}};
}

} // namespace

void registerBalanceProcedures(ProcedureRegistry& r) {
    QList<ParamDef> top{P{"Year", Text}, P{"Month", Text}, P{"Level", Int16}};
    for (int i = 0; i < 7; ++i)
        top << P{QStringLiteral("Code%1").arg(i), Text};
    for (int i = 0; i < 4; ++i)
        top << P{QStringLiteral("Filter%1").arg(i), Text};
    top << P{"Where", Conditions} << P{"FromDate", Text} << P{"ToDate", Text};
    r.add({QStringLiteral("spTop3"), top, spTop3});
    QList<ParamDef> bal{P{"Year", Text}, P{"Month", Text}, P{"Unused", Text}};
    for (int i = 0; i < 7; ++i)
        bal << P{QStringLiteral("Code%1").arg(i), Text};
    bal << P{"Where", Conditions};
    r.add({QStringLiteral("spBal3"), bal, spBal3});
    const QStringList names{QStringLiteral("ReviewGroup"),  QStringLiteral("ReviewMain"),
                            QStringLiteral("ReviewAgent"),  QStringLiteral("ReviewAgentSub"),
                            QStringLiteral("ReviewDetail"), QStringLiteral("ReviewDetailSub"),
                            QStringLiteral("ReviewCost"),   QStringLiteral("ReviewCostSub")};
    for (int i = 0; i < names.size(); ++i)
        r.add({names[i], reviewParams(), review(ChainLevel(i))});
    r.add({QStringLiteral("ReviewSum"), reviewParams() << P{"Level", Text}, reviewSum});
}

} // namespace server
