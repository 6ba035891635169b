#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/inquiry/AccountBalances.h"
#include "server/inquiry/BalanceSign.h"
#include "server/Procedures.h"
#include "server/reports/ReportArguments.h"
#include "server/Session.h"

#include <map>

// The comparative trial balances: periods side by side, the months of one fiscal year or a range
// of fiscal years, for the accounts of one level or the combinations of accounts along a chain of
// levels. The result's first columns name the row (code and description per level), the others
// hold one column per period (its balance, debit less credit) or two (its debit and credit
// turnover), each named by the period's caption, the turnover's followed by "بدهكار" or
// "بستانكار". The period columns are the result's own names, never SQL text.

namespace server {

namespace {

using P = ParamDef;
constexpr ParamType Text = ParamType::Text, Int16 = ParamType::Int16;

const QString kDebitSuffix = QStringLiteral("بدهكار");
const QString kCreditSuffix = QStringLiteral("بستانكار");

const ChainLevel kLevels[] = {ChainLevel::Group,    ChainLevel::Main,   ChainLevel::Agent,
                              ChainLevel::AgentSub, ChainLevel::Detail, ChainLevel::DetailSub};

struct Period {
    QString caption;
    QString fromDate, toDate; // "yymmdd"
};

struct Comparison {
    QList<Period> periods;
    bool byNumber = false;
    qint64 fromNumber = 0, toNumber = 0;
    QString numberYear;
    QList<int> excluded;
    bool turnover = false;
    bool accumulated = false;
};

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// "1403/07" for month 7 of the year "03".
QString monthCaption(const QString& yy, int month) {
    return QString::number(ShortYearToFull(yy.toInt())) + QLatin1Char('/') + twoDigits(month);
}

qint64 voucherNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0) throw DbError(QStringLiteral("شماره سند نادرست است"));
    return n;
}

bool flag(qint64 value, const QString& refusal) {
    if (value != 0 && value != 1) throw DbError(refusal);
    return value == 1;
}

// Year, month from, month to, date from, date to, voucher from, voucher to: of the three ranges
// the filled one gives the periods, the months of the range (a range whose end comes before its
// start has none).
void monthlyPeriods(ProcCall& c, Comparison& out) {
    const QString yy = reportDigits(c.text(1), 2, QStringLiteral("سال نادرست است"));
    const QString monthFrom = c.text(2).trimmed(), dateFrom = c.text(4).trimmed(),
                  numberFrom = c.text(6).trimmed();
    if (!monthFrom.isEmpty()) {
        const QString badMonth = QStringLiteral("ماه نادرست است");
        const int from = reportDigits(monthFrom, 2, badMonth).toInt();
        const int to = reportDigits(c.text(3), 2, badMonth).toInt();
        if (from < 1 || from > 12 || to < 1 || to > 12) throw DbError(badMonth);
        for (int m = from; m <= to; ++m)
            out.periods << Period{monthCaption(yy, m), yy + twoDigits(m) + QStringLiteral("01"),
                                  yy + twoDigits(m) + QStringLiteral("31")};
    } else if (!dateFrom.isEmpty()) {
        const QString badDate = QStringLiteral("تاريخ نادرست است");
        const QString from = reportDigits(dateFrom, 6, badDate), to = reportDigits(c.text(5), 6, badDate);
        if (from.left(2) != to.left(2)) throw DbError(QStringLiteral("محدوده تاريخ بايد در يك سال باشد"));
        const QString year = from.left(2);
        for (int m = from.mid(2, 2).toInt(); m <= to.mid(2, 2).toInt(); ++m) {
            const QString first = year + twoDigits(m) + QStringLiteral("01");
            const QString last = year + twoDigits(m) + QStringLiteral("31");
            out.periods << Period{monthCaption(year, m), std::max(first, from), std::min(last, to)};
        }
    } else if (!numberFrom.isEmpty()) {
        out.byNumber = true;
        out.fromNumber = voucherNumber(numberFrom);
        out.toNumber = voucherNumber(c.text(7));
        out.numberYear = yy;
        for (int m = 1; m <= 12; ++m)
            out.periods << Period{monthCaption(yy, m), yy + twoDigits(m) + QStringLiteral("01"),
                                  yy + twoDigits(m) + QStringLiteral("31")};
    } else {
        throw DbError(QStringLiteral("محدوده گزارش مشخص نشده است"));
    }
}

// Year from, year to: one period per fiscal year, captioned with its four digits.
void yearlyPeriods(ProcCall& c, Comparison& out) {
    const QString badYear = QStringLiteral("سال نادرست است");
    const int from = ShortYearToFull(reportDigits(c.text(1), 2, badYear).toInt());
    const int to = ShortYearToFull(reportDigits(c.text(2), 2, badYear).toInt());
    if (to < from) throw DbError(QStringLiteral("محدوده تاريخ درست نمي باشد"));
    for (int y = from; y <= to; ++y) {
        const QString yy = ShortYearText(y);
        out.periods << Period{QString::number(y), yy + QStringLiteral("0101"), yy + QStringLiteral("1231")};
    }
}

// The sums of each period (from the first period's start when accumulated), by the accounts of
// `levels`, with the selection tables that exist restricting their levels.
RowSet compare(Session& s, const Comparison& cmp, const QList<ChainLevel>& levels,
               const QList<CodeTable>& tables) {
    struct Line {
        QStringList descriptions;
        QList<std::pair<Money, Money>> sums;
    };
    std::map<QStringList, Line> lines;
    const int periods = int(cmp.periods.size());
    for (int p = 0; p < periods; ++p) {
        BalanceRequest r;
        r.fromDate = cmp.accumulated ? cmp.periods.first().fromDate : cmp.periods[p].fromDate;
        r.toDate = cmp.periods[p].toDate;
        r.byNumber = cmp.byNumber;
        r.fromNumber = cmp.fromNumber;
        r.toNumber = cmp.toNumber;
        r.numberYear = cmp.numberYear;
        VoucherTypes types;
        types.excluded = cmp.excluded;
        r.conditions.setTypes(types);
        for (const CodeTable& t : tables)
            if (s.tempTableExists(t.table)) r.codeTables << t;
        for (const ChainBalanceRow& b : chainBalances(s, r, levels)) {
            Line& line = lines[b.codes];
            if (line.sums.isEmpty()) {
                line.descriptions = b.descriptions;
                line.sums.resize(periods);
            }
            line.sums[p] = {b.debit, b.credit};
        }
    }
    RowSet out;
    for (int i = 0; i < levels.size(); ++i)
        out.columns << QStringLiteral("Code%1").arg(i + 1) << QStringLiteral("Dsc%1").arg(i + 1);
    for (const Period& p : cmp.periods) {
        if (cmp.turnover)
            out.columns << p.caption + kDebitSuffix << p.caption + kCreditSuffix;
        else
            out.columns << p.caption;
    }
    for (const auto& [codes, line] : lines) {
        QVariantList row;
        for (int i = 0; i < codes.size(); ++i)
            row << codes[i] << line.descriptions.value(i);
        for (const auto& [debit, credit] : line.sums) {
            if (cmp.turnover)
                row << debit.toVariant() << credit.toVariant();
            else
                row << balanceOf(debit, credit).toVariant();
        }
        out.rows << row;
    }
    return out;
}

// Excluded types, value kind (0 balance, 1 turnover) and, when `withAccumulation`, the
// accumulation (0 each period alone, 1 accumulated), from `position` on.
void readKinds(ProcCall& c, int position, bool withAccumulation, Comparison& cmp) {
    cmp.excluded = reportExcludedTypes(c.text(position));
    cmp.turnover = flag(c.integer(position + 1), QStringLiteral("نوع گزارش نادرست است"));
    if (withAccumulation)
        cmp.accumulated = flag(c.integer(position + 2), QStringLiteral("نوع گزارش نادرست است"));
}

QList<ChainLevel> simpleLevel(qint64 level) {
    if (level < 0 || level > 5) throw DbError(QStringLiteral("سطح حساب نادرست است"));
    return {kLevels[level]};
}

// The chain of the flags of levels 0 to 5 from `position` on, outermost first, each level with its
// selection table #BalanceCtr1 to #BalanceCtr6.
QList<ChainLevel> chainOf(ProcCall& c, int position, QList<CodeTable>& tables) {
    QList<ChainLevel> chain;
    for (int i = 0; i < 6; ++i) {
        if (!flag(c.integer(position + i), QStringLiteral("سطح حساب نادرست است"))) continue;
        chain << kLevels[i];
        tables << CodeTable{kLevels[i], QStringLiteral("#BalanceCtr%1").arg(i + 1)};
    }
    if (chain.isEmpty()) throw DbError(QStringLiteral("هيچ سرفصلي انتخاب نشده است"));
    return chain;
}

int spMonthlySimple(ProcCall& c) {
    Comparison cmp;
    monthlyPeriods(c, cmp);
    readKinds(c, 8, true, cmp);
    const QList<ChainLevel> levels = simpleLevel(c.integer(11));
    c.setResult(compare(c.session(), cmp, levels, {CodeTable{levels[0], QStringLiteral("#BalanceCtr")}}));
    return 0;
}

int spAnnualSimple(ProcCall& c) {
    Comparison cmp;
    yearlyPeriods(c, cmp);
    readKinds(c, 3, false, cmp);
    const QList<ChainLevel> levels = simpleLevel(c.integer(5));
    c.setResult(compare(c.session(), cmp, levels, {CodeTable{levels[0], QStringLiteral("#BalanceCtr")}}));
    return 0;
}

int spMonthlyAnalytic(ProcCall& c) {
    Comparison cmp;
    monthlyPeriods(c, cmp);
    readKinds(c, 8, true, cmp);
    QList<CodeTable> tables;
    const QList<ChainLevel> chain = chainOf(c, 11, tables);
    c.setResult(compare(c.session(), cmp, chain, tables));
    return 0;
}

int spAnnualAnalytic(ProcCall& c) {
    Comparison cmp;
    yearlyPeriods(c, cmp);
    readKinds(c, 3, false, cmp);
    QList<CodeTable> tables;
    const QList<ChainLevel> chain = chainOf(c, 5, tables);
    c.setResult(compare(c.session(), cmp, chain, tables));
    return 0;
}

} // namespace

void registerComparativeBalanceProcedures(ProcedureRegistry& r) {
    const QList<ParamDef> monthly{P{"Year", Text},     P{"MonthFrom", Text}, P{"MonthTo", Text},
                                  P{"DateFrom", Text}, P{"DateTo", Text},    P{"DocFrom", Text},
                                  P{"DocTo", Text},    P{"DocTypes", Text},  P{"RemTurn", Int16},
                                  P{"SepBulk", Int16}};
    const QList<ParamDef> yearly{P{"YearFrom", Text}, P{"YearTo", Text}, P{"DocTypes", Text},
                                 P{"RemTurn", Int16}};
    QList<ParamDef> flags;
    for (int i = 0; i < 6; ++i)
        flags << P{QStringLiteral("Level%1").arg(i), Int16};
    r.add({QStringLiteral("sp_MonthlySimpBlnc_"), QList<ParamDef>(monthly) << P{"Level", Int16},
           spMonthlySimple, true});
    r.add({QStringLiteral("sp_AnnualSimpBlnc_"), QList<ParamDef>(yearly) << P{"Level", Int16}, spAnnualSimple,
           true});
    r.add({QStringLiteral("sp_MonthlyAnlyzBlnc_"), monthly + flags, spMonthlyAnalytic, true});
    r.add({QStringLiteral("sp_AnnualAnlyzBlnc_"), yearly + flags, spAnnualAnalytic, true});
}

} // namespace server
