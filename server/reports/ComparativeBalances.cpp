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

struct Comparison {
    ReportRange range;
    QList<int> excluded;
    bool turnover = false;
    bool accumulated = false;
};

bool flag(qint64 value, const QString& refusal) {
    if (value != 0 && value != 1) throw DbError(refusal);
    return value == 1;
}

// Year from, year to: one period per fiscal year, captioned with its four digits.
void yearlyPeriods(ProcCall& c, ReportRange& out) {
    const QString badYear = QStringLiteral("سال نادرست است");
    const int from = ShortYearToFull(reportDigits(c.text(1), 2, badYear).toInt());
    const int to = ShortYearToFull(reportDigits(c.text(2), 2, badYear).toInt());
    if (to < from) throw DbError(QStringLiteral("محدوده تاريخ درست نمي باشد"));
    for (int y = from; y <= to; ++y) {
        const QString yy = ShortYearText(y);
        out.periods << ReportPeriod{QString::number(y), yy + QStringLiteral("0101"),
                                    yy + QStringLiteral("1231")};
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
    const QList<ReportPeriod>& periodList = cmp.range.periods;
    const int periods = int(periodList.size());
    for (int p = 0; p < periods; ++p) {
        BalanceRequest r = cmp.range.request(cmp.excluded);
        r.fromDate = cmp.accumulated ? periodList.first().fromDate : periodList[p].fromDate;
        r.toDate = periodList[p].toDate;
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
    for (const ReportPeriod& p : periodList) {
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
    cmp.range = readReportRange(c, 1);
    readKinds(c, 8, true, cmp);
    const QList<ChainLevel> levels = simpleLevel(c.integer(11));
    c.setResult(compare(c.session(), cmp, levels, {CodeTable{levels[0], QStringLiteral("#BalanceCtr")}}));
    return 0;
}

int spAnnualSimple(ProcCall& c) {
    Comparison cmp;
    yearlyPeriods(c, cmp.range);
    readKinds(c, 3, false, cmp);
    const QList<ChainLevel> levels = simpleLevel(c.integer(5));
    c.setResult(compare(c.session(), cmp, levels, {CodeTable{levels[0], QStringLiteral("#BalanceCtr")}}));
    return 0;
}

int spMonthlyAnalytic(ProcCall& c) {
    Comparison cmp;
    cmp.range = readReportRange(c, 1);
    readKinds(c, 8, true, cmp);
    QList<CodeTable> tables;
    const QList<ChainLevel> chain = chainOf(c, 11, tables);
    c.setResult(compare(c.session(), cmp, chain, tables));
    return 0;
}

int spAnnualAnalytic(ProcCall& c) {
    Comparison cmp;
    yearlyPeriods(c, cmp.range);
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
